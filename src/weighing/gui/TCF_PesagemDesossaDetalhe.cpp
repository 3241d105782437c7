/*
 * Builds the weighing window entirely in code. The constructor creates each widget once, names it,
 * places it in nested layouts under the client area and, as its last step, calls retranslateUi()
 * to fill in the fixed texts. Labels that only name a field go through caption(), which records
 * them with their source text so that retranslateUi() can set them again after a language change.
 * No signal is connected and no data is loaded here: the widgets are public members for the
 * derived window to drive.
 */
#include "TCF_PesagemDesossaDetalhe.h"

#include "forms/TNumEdit.h"
#include "forms/ToolBarBand.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hands back the pointer it was given with its type kept, so a widget can be created, named and
// stored in its member in one expression. The name is read as Latin-1, so keep it to plain ASCII.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The count of decimals sets the kind of field: 3 for weights down to the gram, 0 for whole
// numbers such as a piece number or a quantity.
TNumEdit *numEdit(QWidget *parent, const char *name, int decimals)
{
    auto *edit = named(new TNumEdit(parent), name);
    edit->setDecimals(decimals);
    edit->setShowSeparator(false);
    return edit;
}

// A large bold number for reading from a distance. The minimum width follows the font, six pixels
// per point, so size 36 reserves 216 pixels and size 20 reserves 120; right alignment keeps the
// last digit in place as the number grows.
QLabel *display(QWidget *parent, const char *name, int pointSize)
{
    auto *label = named(new QLabel(QStringLiteral("0.000"), parent), name);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(pointSize * 6);
    return label;
}

} // namespace

TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    // The object name is that of the derived window, not of this class, so a lookup or style sheet
    // rule that goes by object name must use it.
    setObjectName(QStringLiteral("TF_PesagemDesossaDetalhe"));
    // The station fills its screen and follows it when resized.
    setSizeable(true);
    // Adds to the flags already set instead of replacing them. In Qt, changing the flags hides a
    // window that is already on screen, so this belongs in the constructor, before the first show.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // As large as the screen from the start, so it fills the screen even where
    // the window manager does not maximise it.
    if (QScreen *tela = screen())
        resize(tela->availableGeometry().size());
    // These four come from the base form. They are hidden or disabled rather than deleted, so the
    // inherited pointers stay valid.
    B_Novo->hide();
    B_Grava->hide();
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);

    ToolBarBand *bar = Panel_ToolBar;
    // Every function stays within reach on a narrow screen.
    bar->setWrapping(true);
    // Both texts stay empty at this point; retranslateUi() gives each of these buttons its
    // caption. A button added here needs an entry there too, or it stays blank.
    auto add = [&](const char *name) {
        return bar->addButton(QLatin1String(name), QString(), QString(), B_Sair);
    };
    SpeedButton10 = add("SpeedButton10");
    B_Produto = add("B_Produto");
    B_Especie = add("B_Especie");
    B_Tipificacao = add("B_Tipificacao");
    B_Confirma = add("B_Confirma");
    B_Qualidade = add("B_Qualidade");
    B_Peso = add("B_Peso");
    B_Gancheira = add("B_Gancheira");
    B_Tara = add("B_Tara");
    B_Ultima = add("B_Ultima");
    B_EstornoEtiqueta = add("B_EstornoEtiqueta");
    B_Lote = add("B_Lote");
    B_Retornar = add("B_Retornar");
    pnlParar = named(new QWidget(this), "pnlParar");
    btnParar = add("btnParar");

    auto *root = new QVBoxLayout(clientArea());

    // Order, mode and scale.
    auto *top = new QHBoxLayout;
    top->addWidget(caption(QT_TR_NOOP("Ordem de Produção"), clientArea()));
    cmbOrdemProducao = named(new QComboBox(clientArea()), "cmbOrdemProducao");
    cmbOrdemProducao->setMinimumWidth(380);
    top->addWidget(cmbOrdemProducao, 1);
    txtOrdemProducao = named(new QLineEdit(clientArea()), "txtOrdemProducao");
    // Filled by code only; the operator chooses the order in the combo box beside it.
    txtOrdemProducao->setReadOnly(true);
    txtOrdemProducao->setMaximumWidth(90);
    top->addWidget(txtOrdemProducao);
    lblTerminal = named(new QLabel(clientArea()), "lblTerminal");
    top->addWidget(lblTerminal);
    root->addLayout(top);

    auto *modeRow = new QHBoxLayout;
    cxRadioGroup1 = named(new QGroupBox(clientArea()), "cxRadioGroup1");
    auto *modes = new QHBoxLayout(cxRadioGroup1);
    // The loop index becomes the button's id, so checkedId() gives the mode: 0 scale, 1 manual, 2
    // reader, 3 reader and scale, in the order of modos in retranslateUi(). Nothing is checked
    // here, so checkedId() is -1 until a mode is set.
    grupoModo = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        rbModo[i] = new QRadioButton(cxRadioGroup1);
        rbModo[i]->setObjectName(QStringLiteral("rbModo%1").arg(i));
        grupoModo->addButton(rbModo[i], i);
        modes->addWidget(rbModo[i]);
    }
    modeRow->addWidget(cxRadioGroup1);
    lblBalanca = named(caption(QT_TR_NOOP("Balança"), clientArea()), "lblBalanca");
    modeRow->addWidget(lblBalanca);
    cmbBalanca = named(new QComboBox(clientArea()), "cmbBalanca");
    cmbBalanca->setMinimumWidth(200);
    modeRow->addWidget(cmbBalanca);
    lblEstadoBalanca = named(new QLabel(clientArea()), "lblEstadoBalanca");
    // A long state wraps rather than widening the window past the screen.
    lblEstadoBalanca->setWordWrap(true);
    lblEstadoBalanca->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    modeRow->addWidget(lblEstadoBalanca, 1);
    CheckBox1 = named(new QCheckBox(clientArea()), "CheckBox1");
    modeRow->addWidget(CheckBox1);
    ChkPesagemManual = named(new QCheckBox(clientArea()), "ChkPesagemManual");
    modeRow->addWidget(ChkPesagemManual);
    b_Liga = named(new QCheckBox(clientArea()), "b_Liga");
    modeRow->addWidget(b_Liga);
    modeRow->addStretch();
    root->addLayout(modeRow);

    // Entry form and tares beside the live weight.
    auto *middle = new QHBoxLayout;
    auto *form = new QGridLayout;
    // Row counter of the form. Widgets sharing a row use r as it stands, and the last one of the
    // row advances it: Edit3 and Label13 land on row 0, Lote on row 1, and Panel_Enderecamento
    // ends up on row 7. A row that forgets the increment is overlapped by the next.
    int r = 0;
    form->addWidget(caption(QT_TR_NOOP("Produto"), clientArea()), r, 0);
    Edit3 = named(new QLineEdit(clientArea()), "Edit3");
    form->addWidget(Edit3, r, 1);
    Label13 = named(new QLabel(clientArea()), "Label13");
    form->addWidget(Label13, r++, 2);
    form->addWidget(caption(QT_TR_NOOP("Lote"), clientArea()), r, 0);
    Edit4 = named(new QLineEdit(clientArea()), "Edit4");
    form->addWidget(Edit4, r, 1);
    Label16 = named(new QLabel(clientArea()), "Label16");
    form->addWidget(Label16, r++, 2);
    // A widget of its own around the row, so that the whole row can be shown or hidden in one
    // call. Its margins are zero to keep its contents in line with the rows around it; the other
    // panels of this form do the same.
    Panel_Etiqueta = named(new QWidget(clientArea()), "Panel_Etiqueta");
    auto *labelRow = new QHBoxLayout(Panel_Etiqueta);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->addWidget(caption(QT_TR_NOOP("Etiqueta"), Panel_Etiqueta));
    Edit6 = named(new QLineEdit(Panel_Etiqueta), "Edit6");
    labelRow->addWidget(Edit6, 1);
    CheckBox2 = named(new QCheckBox(Panel_Etiqueta), "CheckBox2");
    labelRow->addWidget(CheckBox2);
    btnOp = named(new QToolButton(Panel_Etiqueta), "btnOp");
    labelRow->addWidget(btnOp);
    form->addWidget(Panel_Etiqueta, r++, 0, 1, 3);
    form->addWidget(caption(QT_TR_NOOP("Número"), clientArea()), r, 0);
    Edit1 = numEdit(clientArea(), "Edit1", 0);
    form->addWidget(Edit1, r++, 1);
    form->addWidget(caption(QT_TR_NOOP("Peso"), clientArea()), r, 0);
    Edit2 = numEdit(clientArea(), "Edit2", 3);
    form->addWidget(Edit2, r++, 1);
    pnlQtdManual = named(new QWidget(clientArea()), "pnlQtdManual");
    auto *qtd = new QHBoxLayout(pnlQtdManual);
    qtd->setContentsMargins(0, 0, 0, 0);
    qtd->addWidget(caption(QT_TR_NOOP("Quantidade"), pnlQtdManual));
    nEdtQtdManual = numEdit(pnlQtdManual, "nEdtQtdManual", 0);
    qtd->addWidget(nEdtQtdManual);
    form->addWidget(pnlQtdManual, r++, 0, 1, 2);
    pnlDadosEspecie = named(new QWidget(clientArea()), "pnlDadosEspecie");
    auto *especie = new QHBoxLayout(pnlDadosEspecie);
    especie->setContentsMargins(0, 0, 0, 0);
    DBLookupComboBox1 = named(new QComboBox(pnlDadosEspecie), "DBLookupComboBox1");
    DBLookupComboBox2 = named(new QComboBox(pnlDadosEspecie), "DBLookupComboBox2");
    DBLookupComboBox3 = named(new QComboBox(pnlDadosEspecie), "DBLookupComboBox3");
    for (QComboBox *combo : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        // The width follows the longest entry, and the minimum of ten characters keeps an empty
        // list from shrinking to a sliver before its entries are loaded.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumContentsLength(10);
    }
    especie->addWidget(caption(QT_TR_NOOP("Espécie"), pnlDadosEspecie));
    especie->addWidget(DBLookupComboBox1);
    especie->addWidget(caption(QT_TR_NOOP("Tipificação"), pnlDadosEspecie));
    especie->addWidget(DBLookupComboBox2);
    especie->addWidget(caption(QT_TR_NOOP("Qualidade"), pnlDadosEspecie));
    especie->addWidget(DBLookupComboBox3);
    form->addWidget(pnlDadosEspecie, r++, 0, 1, 3);
    Panel_Enderecamento = named(new QWidget(clientArea()), "Panel_Enderecamento");
    auto *endereco = new QHBoxLayout(Panel_Enderecamento);
    endereco->setContentsMargins(0, 0, 0, 0);
    endereco->addWidget(caption(QT_TR_NOOP("Endereço"), Panel_Enderecamento));
    DBLookupComboBox4 = named(new QComboBox(Panel_Enderecamento), "DBLookupComboBox4");
    endereco->addWidget(DBLookupComboBox4, 1);
    form->addWidget(Panel_Enderecamento, r++, 0, 1, 3);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    auto *taresColumn = new QHBoxLayout;
    Panel3 = named(new QGroupBox(clientArea()), "Panel3");
    auto *tares = new QGridLayout(Panel3);
    lblTaraCarretilha = named(new QLabel(Panel3), "lblTaraCarretilha");
    tares->addWidget(lblTaraCarretilha, 0, 0);
    NumEdit1 = numEdit(Panel3, "NumEdit1", 3);
    tares->addWidget(NumEdit1, 0, 1);
    CheckGancheira = named(new QCheckBox(Panel3), "CheckGancheira");
    tares->addWidget(CheckGancheira, 1, 0);
    SpinGancheira = named(new QSpinBox(Panel3), "SpinGancheira");
    // Holds the value at 1 until the range is widened. A spin box clamps what it is given, so
    // setValue(3) would still give 1 here: set the new range first, then the value.
    SpinGancheira->setRange(1, 1);
    tares->addWidget(SpinGancheira, 1, 1);
    lblTaraGancheira = named(new QLabel(Panel3), "lblTaraGancheira");
    tares->addWidget(lblTaraGancheira, 2, 0);
    edtTaraGancheira = numEdit(Panel3, "edtTaraGancheira", 1);
    tares->addWidget(edtTaraGancheira, 2, 1);
    chkBalancim = named(new QCheckBox(Panel3), "chkBalancim");
    tares->addWidget(chkBalancim, 3, 0);
    edtTaraBalancim = numEdit(Panel3, "edtTaraBalancim", 3);
    // Read-only to the operator; setting the value from code still works.
    edtTaraBalancim->setReadOnly(true);
    tares->addWidget(edtTaraBalancim, 3, 1);
    taresColumn->addWidget(Panel3);
    pnlRecipiente = named(new QGroupBox(clientArea()), "pnlRecipiente");
    auto *container = new QGridLayout(pnlRecipiente);
    cmbRecipienteIndustrial = named(new QComboBox(pnlRecipiente), "cmbRecipienteIndustrial");
    container->addWidget(cmbRecipienteIndustrial, 0, 0, 1, 2);
    container->addWidget(caption(QT_TR_NOOP("Varas"), pnlRecipiente), 1, 0);
    edtVaras = named(new QSpinBox(pnlRecipiente), "edtVaras");
    // Zero is a valid entry, and a value set above 999 is clamped to 999.
    edtVaras->setRange(0, 999);
    container->addWidget(edtVaras, 1, 1);
    // These three labels show figures, so they are not registered through caption(): a language
    // change leaves their numbers alone.
    lblTaraCarrinho = named(new QLabel(QStringLiteral("0.000"), pnlRecipiente), "lblTaraCarrinho");
    lblTaraVara = named(new QLabel(QStringLiteral("0.000"), pnlRecipiente), "lblTaraVara");
    lblTaraTotalRecipiente =
        named(new QLabel(QStringLiteral("0.000"), pnlRecipiente), "lblTaraTotalRecipiente");
    container->addWidget(caption(QT_TR_NOOP("Recipiente"), pnlRecipiente), 2, 0);
    container->addWidget(lblTaraCarrinho, 2, 1);
    container->addWidget(caption(QT_TR_NOOP("Varas"), pnlRecipiente), 3, 0);
    container->addWidget(lblTaraVara, 3, 1);
    container->addWidget(caption(QT_TR_NOOP("Total"), pnlRecipiente), 4, 0);
    container->addWidget(lblTaraTotalRecipiente, 4, 1);
    taresColumn->addWidget(pnlRecipiente);
    taresColumn->addStretch();

    left->addLayout(taresColumn);
    // Takes up the spare height, so the form and the tares stay at the top of their column.
    left->addStretch();
    // The stretch factors share the width 4 to 5 with pnlPeso below: of 900 pixels the form gets
    // about 400 and the weight 500, as far as the minimum sizes allow.
    middle->addLayout(left, 4);

    pnlPeso = named(new QWidget(clientArea()), "pnlPeso");
    auto *weights = new QGridLayout(pnlPeso);
    weights->addWidget(caption(QT_TR_NOOP("Bruto"), pnlPeso), 0, 0);
    Label8 = display(pnlPeso, "Label8", 28);
    weights->addWidget(Label8, 0, 1);
    weights->addWidget(caption(QT_TR_NOOP("Tara"), pnlPeso), 1, 0);
    Label19 = display(pnlPeso, "Label19", 20);
    weights->addWidget(Label19, 1, 1);
    weights->addWidget(caption(QT_TR_NOOP("Líquido"), pnlPeso), 2, 0);
    Label22 = display(pnlPeso, "Label22", 36);
    // A label does not paint its palette's background by default; without this, a colour set there
    // for the net weight would not show.
    Label22->setAutoFillBackground(true);
    weights->addWidget(Label22, 2, 1);
    // The text is registered with caption(), so whatever other code writes into this label is
    // overwritten at the next retranslateUi(). Show or hide the label instead of changing its
    // text. The same holds for lblAguardandoPesagem.
    Label28 = named(caption(QT_TR_NOOP("Peso Confirmado!"), pnlPeso), "Label28");
    weights->addWidget(Label28, 4, 0, 1, 2);
    lblAguardandoPesagem =
        named(caption(QT_TR_NOOP("Aguardando Pesagem ..."), pnlPeso), "lblAguardandoPesagem");
    weights->addWidget(lblAguardandoPesagem, 5, 0, 1, 2);
    lblEstadoPeso = named(new QLabel(pnlPeso), "lblEstadoPeso");
    lblEstadoPeso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont estado = lblEstadoPeso->font();
    estado.setPointSize(16);
    estado.setBold(true);
    lblEstadoPeso->setFont(estado);
    // Row 3 puts the state right under the net weight although it is added after rows 4 and 5: the
    // row number decides the place, not the order of the calls.
    weights->addWidget(lblEstadoPeso, 3, 1);
    weights->setColumnStretch(1, 1);
    middle->addWidget(pnlPeso, 5);
    root->addLayout(middle);

    // Hiding this panel gives its height back to the rest of the window, since a layout keeps no
    // room for a hidden widget.
    pnlMensagem = named(new QWidget(clientArea()), "pnlMensagem");
    auto *message = new QHBoxLayout(pnlMensagem);
    lblMensagem = named(new QLabel(pnlMensagem), "lblMensagem");
    message->addWidget(lblMensagem);
    root->addWidget(pnlMensagem);

    auto *totals = new QHBoxLayout;
    pnlTotalOP = named(new QGroupBox(clientArea()), "pnlTotalOP");
    pnlTotalProduto = named(new QGroupBox(clientArea()), "pnlTotalProduto");
    pnlTotalDIA = named(new QGroupBox(clientArea()), "pnlTotalDIA");
    lblTotalOP = named(new QLabel(pnlTotalOP), "lblTotalOP");
    lblTotalProduto = named(new QLabel(pnlTotalProduto), "lblTotalProduto");
    lblTotalDIA = named(new QLabel(pnlTotalDIA), "lblTotalDIA");
    // Pairs each box with its label, so the three totals are built alike. The layout made inside
    // the loop is owned by its box, so no pointer to it is kept.
    for (auto [box, label] : {std::pair{pnlTotalOP, lblTotalOP}, std::pair{pnlTotalProduto, lblTotalProduto},
                              std::pair{pnlTotalDIA, lblTotalDIA}}) {
        // Wrapped, so three totals side by side fit a station's screen.
        label->setWordWrap(true);
        (new QVBoxLayout(box))->addWidget(label);
        totals->addWidget(box);
    }
    root->addLayout(totals);

    cxGrid1DBTableView1 = named(new QTableView(clientArea()), "cxGrid1DBTableView1");
    // Weighings are selected as whole rows and cannot be edited in place. No model is set here, so
    // selectionModel() is null until the window sets one.
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->setWordWrap(false);
    // The only row of the root layout with a stretch factor, so spare height goes to the grid
    // first.
    root->addWidget(cxGrid1DBTableView1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    // Fires once, three seconds after start(), which is not called here. Calling start() again
    // while it runs begins the three seconds anew.
    Timer1->setSingleShot(true);
    // Must stay last, since it touches the widgets created above. During construction a virtual
    // call does not reach an override in a derived class, so the derived window has to set its own
    // texts once its constructor runs.
    TCF_PesagemDesossaDetalhe::retranslateUi();
}

// Keeps the pointer and not a copy, so text must be a string literal or live as long as the
// window. QT_TR_NOOP at the calls marks the text for translation without translating it. The label
// stays blank until retranslateUi() next runs.
QLabel *TCF_PesagemDesossaDetalhe::caption(const char *text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    m_captions.append({label, text});
    return label;
}

// Can run again at any time. It puts back the fixed captions, so texts that depend on the
// station's state must be set again afterwards.
void TCF_PesagemDesossaDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes Entrada Produção"));
    // F1 is as wide as the longer of its two captions, so switching never clips it.
    ToolBarBand::setCaption(SpeedButton10, tr("F1-E&ncerrar"), QString());
    // Measures the first caption before the second replaces it, then keeps the larger width: with
    // 110 and 90 the button stays at 110. It ends up reading "F1-&Abrir", whatever it read before.
    const int f1 = SpeedButton10->minimumWidth();
    ToolBarBand::setCaption(SpeedButton10, tr("F1-&Abrir"), QString());
    SpeedButton10->setMinimumWidth(qMax(f1, SpeedButton10->minimumWidth()));
    // The letter or digit after & differs from button to button, and CheckBox1 below uses P. Keep
    // a new one distinct, because Qt treats a shared mnemonic as ambiguous. The F keys named here
    // are only text; nothing in this method binds them.
    const std::pair<QToolButton *, QString> buttons[] = {
        {B_Produto, tr("F2-P&roduto")},     {B_Especie, tr("F3-&Espécie")},
        {B_Tipificacao, tr("F4-&Tipif.")},  {B_Confirma, tr("F5 - &Confirma")},
        {B_Qualidade, tr("F6-&Qual.")},     {B_Peso, tr("F&7-Peso")},
        {B_Gancheira, tr("F8-&Gancheira")}, {B_Tara, tr("F&9-Tara")},
        {B_Ultima, tr("F10-&Ultima")},      {B_EstornoEtiqueta, tr("Alt+F10-Et&iq.")},
        {B_Lote, tr("F11-&Lote")},          {B_Retornar, tr("Ret&ornar Matéria-Prima")},
        {btnParar, tr("Alt+F12-Parar")},
    };
    for (const auto &[button, text] : buttons)
        ToolBarBand::setCaption(button, text, QString());

    cxRadioGroup1->setTitle(tr("Forma de Entrada"));
    const QString modos[4] = {tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")};
    for (int i = 0; i < 4; ++i)
        rbModo[i]->setText(modos[i]);
    CheckBox1->setText(tr("&Pesagem Automática"));
    ChkPesagemManual->setText(tr("Pesagem Manual"));
    b_Liga->setText(tr("Liga"));
    CheckBox2->setText(tr("F12 - Manual "));
    btnOp->setText(tr("OP"));
    Panel3->setTitle(tr("Taras"));
    lblTaraCarretilha->setText(tr("Tara Carretilha"));
    CheckGancheira->setText(tr("Gancheira"));
    lblTaraGancheira->setText(tr("Tara Gancheira"));
    chkBalancim->setText(tr("Balancim"));
    pnlRecipiente->setTitle(tr("Recipiente Industrial"));
    pnlTotalOP->setTitle(tr("Total OP"));
    pnlTotalProduto->setTitle(tr("Total Produto"));
    pnlTotalDIA->setTitle(tr("Total Dia"));
    // as_const lets the loop read the list without detaching it, which could copy it. tr() looks
    // each source text up again in the current language, so the stored text must stay
    // untranslated.
    for (const Caption &c : std::as_const(m_captions))
        c.label->setText(tr(c.text));
}
