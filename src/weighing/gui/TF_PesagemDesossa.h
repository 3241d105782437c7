#pragma once

#include "weighing/ProductionEntryList.h"
#include "forms/TF_Consult_Form5.h"

class ProductionEntryModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTableView;
class QWidget;
class TF_ControleParadaProducao;
class TF_PesagemDesossaImpressao;

// "Entrada Produção": the production orders of one line and date with how
// much of each is weighed; the door to the weighing station. A thin window
// over ProductionEntryList.
class TF_PesagemDesossa : public TF_Consult_Form5
{
    Q_OBJECT

public:
    explicit TF_PesagemDesossa(db::Database &database, QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;

    ProductionEntryList &lista() { return m_list; }
    ProductionEntryModel *model() const { return m_model; }
    // The station's stop control, created with this window.
    TF_ControleParadaProducao *controleParada() const { return m_controleParada; }

    QComboBox *DBLookupComboBox2;
    QDateEdit *AdrockDateTimeEdit1;
    QComboBox *cmbProcessos;
    QWidget *pnlSituacao;
    QCheckBox *chkProgramada;
    QCheckBox *chkIniciado;
    QCheckBox *chkEncerrada;
    QLabel *lblTerminal;
    QTableView *cxGrid1DBBandedTableView1;
    QLabel *lblRodape;
    QPlainTextEdit *DBMemo1;
    QToolButton *btnIniciar;
    QWidget *pnlParar;
    QToolButton *btnParar;
    QToolButton *B_Encerra;
    QToolButton *B_EncerrarOP;

public Q_SLOTS:
    void B_LocalizaClick() override;
    void btnIniciarClick();
    void B_EncerrarOPClick();
    // "Encerrar Ordem": closes the current order by hand after a supervisor's release.
    void B_EncerraClick();
    void btnPararClick();
    // "&Imprime": the production-entry report of the selected entry.
    void b_imprimeClick();

Q_SIGNALS:
    // The report window, just before it is shown modally.
    void reportOpened(TF_PesagemDesossaImpressao *window);

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void aplicaIdiomaCalendario();
    void FormShow();
    void fillLines();
    void fillProcesses();
    void renderFilters();
    void renderList();
    void renderRodape();
    void currentRowChanged();
    void titleClicked(int column);
    void selectLine(int index);

    ProductionEntryList m_list;
    ProductionEntryModel *m_model;
    TF_ControleParadaProducao *m_controleParada;
    QWidget *m_filterPanel;
    QWidget *m_processPanel;
    QLabel *m_processoLabel;
    QLabel *m_linhaLabel;
    QLabel *m_dataLabel;
    bool m_shown = false;
    bool m_filling = false;
};
