#pragma once

#include "forms/TF_DetailGrid5.h"

#include <QVector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;
class TNumEdit;

// The weighing station's layout: toolbar keys, the order and mode, the
// entry form, the tares, the live weight, the totals and the grid of
// weighings. Only widgets; TF_PesagemDesossaDetalhe gives them life.
class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TCF_PesagemDesossaDetalhe(QWidget *parent = nullptr);

    // Toolbar.
    QToolButton *SpeedButton10; // "F1-&Abrir" / "F1-E&ncerrar"
    QToolButton *B_Produto;
    QToolButton *B_Especie;
    QToolButton *B_Tipificacao;
    QToolButton *B_Confirma;
    QToolButton *B_Qualidade;
    QToolButton *B_Peso;
    QToolButton *B_Gancheira;
    QToolButton *B_Tara;
    QToolButton *B_Ultima;
    QToolButton *B_EstornoEtiqueta;
    QToolButton *B_Lote;
    QToolButton *B_Retornar;
    QWidget *pnlParar;
    QToolButton *btnParar;

    // Order and mode.
    QComboBox *cmbOrdemProducao;
    QLineEdit *txtOrdemProducao;
    QLabel *lblTerminal;
    QGroupBox *cxRadioGroup1;
    QButtonGroup *grupoModo;
    QRadioButton *rbModo[4];
    QLabel *lblBalanca;
    QComboBox *cmbBalanca;
    QLabel *lblEstadoBalanca;
    QCheckBox *CheckBox1;        // "&Pesagem Automática"
    QCheckBox *ChkPesagemManual; // "Pesagem Manual"
    QCheckBox *b_Liga;           // on/off switch

    // Entry form.
    QLineEdit *Edit3; // product code
    QLabel *Label13;  // its description
    QLineEdit *Edit4; // lot number
    QLabel *Label16;
    QWidget *Panel_Etiqueta;
    QLineEdit *Edit6;
    QCheckBox *CheckBox2; // "F12 - Manual "
    QToolButton *btnOp;
    TNumEdit *Edit1; // piece number
    TNumEdit *Edit2; // weight
    QWidget *pnlQtdManual;
    TNumEdit *nEdtQtdManual;
    QWidget *pnlDadosEspecie;
    QComboBox *DBLookupComboBox1;
    QComboBox *DBLookupComboBox2;
    QComboBox *DBLookupComboBox3;
    QWidget *Panel_Enderecamento;
    QComboBox *DBLookupComboBox4;

    // Tares.
    QGroupBox *Panel3;
    QLabel *lblTaraCarretilha;
    TNumEdit *NumEdit1;
    QCheckBox *CheckGancheira;
    QLabel *lblTaraGancheira;
    TNumEdit *edtTaraGancheira;
    QSpinBox *SpinGancheira;
    QCheckBox *chkBalancim;
    TNumEdit *edtTaraBalancim;
    QGroupBox *pnlRecipiente;
    QComboBox *cmbRecipienteIndustrial;
    QSpinBox *edtVaras;
    QLabel *lblTaraCarrinho;
    QLabel *lblTaraVara;
    QLabel *lblTaraTotalRecipiente;

    // Live weight.
    QWidget *pnlPeso;
    QLabel *Label8;        // gross
    QLabel *Label19;       // tare
    QLabel *Label22;       // net
    QLabel *lblEstadoPeso; // "ESTÁVEL" / "INSTÁVEL" beside the net's colour
    QLabel *Label28;       // "Peso Confirmado!"
    QLabel *lblAguardandoPesagem;
    QWidget *pnlMensagem;
    QLabel *lblMensagem;

    // Totals and grid.
    QGroupBox *pnlTotalOP;
    QGroupBox *pnlTotalProduto;
    QGroupBox *pnlTotalDIA;
    QLabel *lblTotalOP;
    QLabel *lblTotalProduto;
    QLabel *lblTotalDIA;
    QTableView *cxGrid1DBTableView1;
    QTimer *Timer1;

protected:
    // The fixed captions; the derived window sets again the ones that
    // follow the station's state.
    void retranslateUi() override;

private:
    // A label that only names the field beside it, kept with its source text
    // so a language change can set it again.
    QLabel *caption(const char *text, QWidget *parent);

    struct Caption
    {
        QLabel *label;
        const char *text;
    };
    QVector<Caption> m_captions;
};
