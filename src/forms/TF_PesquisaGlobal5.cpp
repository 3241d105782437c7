/*
 * Runs a caller's SELECT in a modal grid and hands back one value from the chosen row. Open loads
 * the rows through m_search, runs the dialog, reads the value and closes the query. Meanwhile
 * filtering and sorting change m_search and then call renderRows, which binds the grid to the
 * result again. Buttons, menu items and keys lead to the same slots, and m_style decides whether
 * the word search is available.
 */
#include "TF_PesquisaGlobal5.h"

#include "GuardedConnect.h"
#include "QueryTableModel.h"
#include "ToolBarBand.h"
#include "WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Set by the first object constructed while this is null, and cleared only by that object's
// destructor. A second object alive at that moment does not take its place.
TF_PesquisaGlobal5 *s_instance = nullptr;
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Database &database, QWidget *parent)
    : TF_Global_Form5(parent), m_search(database)
{
    if (!s_instance)
        s_instance = this;
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setSizeable(true);
    resize(640, 420);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QString(), QString());
    B_Cancela = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QString(), QString());
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QString(), QString());
    // Matches the empty edit; the textChanged connection below keeps the button in step from here
    // on.
    B_Localiza->setEnabled(false);

    // The search panel.
    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The operators by position (SearchQuery::Predicado); the first three are words.
    ComboBox2->addItems({QString(), QString(), QString(), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                         QStringLiteral("<>")});
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    auto *panel = new QGridLayout(Panel1);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addWidget(Word_Search, 0, 0, 1, 3);
    panel->addWidget(ComboBox1, 1, 0);
    panel->addWidget(ComboBox2, 1, 1);
    auto *cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    panel->addLayout(cases, 1, 2);

    // The rows.
    DBGrid1 = new QTableView(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_model = new QueryTableModel(this);
    DBGrid1->setModel(m_model);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    // The pop-up menus: the keys they show are handled by keyPressEvent.
    PopupMenu1 = new QMenu(this);
    Localizar1 = PopupMenu1->addAction(QString());
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->addAction(QString());
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    PopupMenu2 = new QMenu(this);
    Localizar2 = PopupMenu2->addAction(QString());
    Localizar2->setShortcut(QKeySequence(Qt::Key_Return));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(Word_Search->mapToGlobal(pos)); });

    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    connectGuarded(Localizar2, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OKClick(); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { DBGrid1TitleClick(column); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); });
    // Comes last because it writes to the widgets and actions created above. Virtual dispatch in a
    // constructor stops at this class, which the qualified name makes plain.
    TF_PesquisaGlobal5::retranslateUi();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Pesquisa "));
    ToolBarBand::setCaption(B_OK, tr("&OK"), QString());
    ToolBarBand::setCaption(B_Cancela, tr("&Cancela"), QString());
    ToolBarBand::setCaption(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    // The items are replaced in place, so the chosen operator survives a language change.
    // Positions 0 to 2 must stay the three words, because the position is what the search
    // receives.
    ComboBox2->setItemText(0, tr("Iniciado"));
    ComboBox2->setItemText(1, tr("Finalizado"));
    ComboBox2->setItemText(2, tr("Contendo"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar2->setText(tr("Localizar"));
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    if (s_instance == this)
        s_instance = nullptr;
}

TF_PesquisaGlobal5 *TF_PesquisaGlobal5::instance()
{
    return s_instance;
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField, const QVariantMap &params)
{
    // Runs before anything else changes, so a statement that fails leaves by exception with the
    // dialog never shown.
    m_search.open(SQL, params, OrderField);
    // Must be set before exec(), as showEvent picks the focus by it and B_LocalizaClick tests it.
    m_style = Style;
    renderRows();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    B_Localiza->setVisible(wordSearch);
    Localizar1->setEnabled(wordSearch);
    if (wordSearch) {
        ComboBox1->clear();
        ComboBox1->addItems(m_search.columnNames());
        // DefaultField counts the columns of the statement, row ids included, so the choice is
        // made before those are removed. With a row id first and DefaultField 3, index 2 is
        // selected; removing item 0 moves the selection to index 1, still the same column.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // Going backwards keeps the indexes still to be visited valid after a removal.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            if (SearchQuery::isRowId(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        }
        // From 1-based to 0-based: DefaultOperator 3 selects index 2, "Contendo".
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    QVariant result;
    if (exec() == Accepted) {
        const db::SqlQuery &query = m_search.query();
        // The grid's row number is used directly as the query's record number, so the model must
        // show the records in query order. Without a current cell the query's own position is
        // used.
        const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : query.recNo();
        // ResultField is 1-based, so 2 reads column 1. An empty result or a position out of range
        // leaves the returned value null, even after OK.
        if (row >= 0 && row < query.recordCount() && ResultField >= 1 && ResultField <= query.fieldCount())
            result = query.value(row, ResultField - 1);
    }
    // Only after the value has been read. The model was given a pointer to this query, so it is
    // reloaded once the query is closed.
    m_search.close();
    m_model->reload();
    return result;
}

void TF_PesquisaGlobal5::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick()
{
    reject();
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    // The disabled button is not enough of a guard: F3, Enter in the edit and the menu items get
    // here without it. An index below 0 means no column is selected, as after a DefaultField of 0.
    if (m_style != pgWordSearch || Word_Search->text().isEmpty() || ComboBox1->currentIndex() < 0)
        return;
    const WaitCursor wait;
    const int rows = m_search.search(ComboBox1->currentText(), ComboBox2->currentIndex(), caseOption(),
                                     Word_Search->text());
    // Must precede the click below: it makes row 0 current, and that is the row Open reads after
    // OK.
    renderRows();
    // A single match ends the dialog just as the button would. Zero or several rows leave it open
    // for another search.
    if (rows == 1)
        B_OK->click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    // The header reports the model's column number, which hidden columns do not shift.
    const QString name = m_model->fieldName(column);
    if (name.isEmpty() || !m_search.isActive())
        return;
    const WaitCursor wait;
    m_search.sort(name);
    // Sorting also puts the selection back on the first row, because renderRows sets it anew.
    renderRows();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    if (m_style == pgWordSearch) {
        Word_Search->setFocus();
        // The text typed in an earlier search is still there, so selecting it lets new typing
        // replace it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent *event)
{
    // Marks the key as handled before the work starts, and keeps an exception from crossing Qt's
    // event loop.
    const auto run = [this, event](const std::function<void()> &work) {
        event->accept();
        ExceptionHandler::guard(work);
    };
    switch (event->key()) {
    case Qt::Key_F3:
        run([this] { B_LocalizaClick(); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter searches in the value edit and picks the row anywhere else.
        if (focusWidget() == Word_Search)
            run([this] { B_LocalizaClick(); });
        else
            run([this] { B_OKClick(); });
        return;
    case Qt::Key_Escape:
        run([this] { B_CancelaClick(); });
        return;
    default:
        TF_Global_Form5::keyPressEvent(event);
    }
}

void TF_PesquisaGlobal5::renderRows()
{
    m_model->setQuery(&m_search.query());
    // Set for every column, visible ones too, because the view may still hide positions that held
    // a row id in the previous statement.
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, SearchQuery::isRowId(m_model->fieldName(c)));
    if (m_model->rowCount() > 0) {
        int first = 0;
        // Looks for the first visible column to hold the current cell: with a row id in column 0
        // it stops at 1. If all are hidden, column 0 is used.
        while (first < m_model->columnCount() && DBGrid1->isColumnHidden(first))
            ++first;
        DBGrid1->setCurrentIndex(m_model->index(0, first < m_model->columnCount() ? first : 0));
    }
}

SearchQuery::CaseOption TF_PesquisaGlobal5::caseOption() const
{
    if (RadioMinuscula->isChecked())
        return SearchQuery::CaseOption::Lower;
    if (RadioIdentico->isChecked())
        return SearchQuery::CaseOption::Identical;
    // The three radio buttons exclude one another and RadioMaiuscula starts checked, so it is what
    // remains here.
    return SearchQuery::CaseOption::Upper;
}
