#pragma once

#include "weighing/StationLabelPrinter.h"
#include "TCF_PesagemDesossaDetalhe.h"
#include "weighing/WeighingStation.h"
#include "WidgetStationDialogs.h"

#include <memory>

class LabelsRead;
class TF_PesagemDesossaLeituraEtiqueta;

class ProductionEntryList;
class QSoundEffect;
class TF_PesagemQuarteioImpressora;
class TF_ControleParadaProducao;

// "Detalhes Entrada Produção": the weighing station. A thin window over
// WeighingStation: it forwards the operator's keys and edits and shows the
// station's state, the live weight and the scale's connection.
class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe
{
    Q_OBJECT

public:
    // lista: the production-entry list whose current line and entry are
    // weighed; controleParada: the station's stop control (may be null).
    TF_PesagemDesossaDetalhe(ProductionEntryList &lista, TF_ControleParadaProducao *controleParada,
                             QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    WeighingStation &estacao() { return m_station; }
    // The printer port of this window (".\PORTIMPRESSORA.INI").
    QString portaImpressora() const { return m_portaImpressora; }
    // "&Impressora": the printer-port window, made with this window; its
    // list holds the station's printer port.
    QToolButton *B_Impressora = nullptr;
    QToolButton *B_CarregarGrf = nullptr;
    TF_PesagemQuarteioImpressora *F_PesagemQuarteioImpressora = nullptr;
    void B_ImpressoraClick();
    void B_CarregarGrfClick();
    // "Ret&ornar Matéria-Prima": the return window on the current order, on
    // the station's scale and reader, released meanwhile.
    void B_RetornarClick();

    enum class Som
    {
        OK,
        Erro,
    };
    void TocarSom(Som som);
    // "Peso Confirmado!" shown; Timer1 hides it again.
    void mostraPesoConfirmado();

    // The printer-port file's choice for a window (section) with a default.
    static QString LePortaImpressora(const QString &section, const QString &padrao);

public Q_SLOTS:
    void B_ConfirmaClick();
    void btnPararClick();

protected:
    void retranslateUi() override;
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void renderOrdens();
    void renderBalancas();
    void renderTotais();
    void mostraLeitura(double bruto, double liquido, WeightCapture::Cor cor,
                       WeighingStation::Estabilidade estabilidade);
    void apagaLeitura();
    void ajustaDisplays();
    void ajustaColunas();
    void mostraEstadoBalanca(DeviceState state);
    void focaControle(const QString &name);
    void fillCombo(QComboBox *combo, const db::SqlQuery &query, const QString &field);
    bool teclaDeFuncao(int key, Qt::KeyboardModifiers modifiers);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void perguntaCodigoBarras();
    // F3 in the product field: the product search.
    void pesquisaProduto();

    WidgetStationDialogs m_dialogs;
    WeighingStation m_station;
    // The labels of each recording, to the printer port of this window.
    StationLabelPrinter m_impressao{m_station};
    TF_ControleParadaProducao *m_controleParada;
    QSoundEffect *PlayerOK = nullptr;
    QSoundEffect *PlayerErro = nullptr;
    QString m_portaImpressora;
    bool m_rendering = false;
    double m_pesoExibido = 0; // the station's weight as last put in the field
    // The labels read for a hook rack, while a rack's labels are read.
    void mostraEtiquetasLidas();
    std::unique_ptr<TF_PesagemDesossaLeituraEtiqueta> m_leituraEtiqueta;
    const LabelsRead *m_listaLida = nullptr;
    // The net display's palettes and state words, one per colour, made once:
    // a reading only switches among them.
    QPalette m_paletaPeso[3];
    QString m_estadoPeso[3];
    int m_corPeso = -1;
    int m_estabilidade = -1;
    bool m_shown = false;
};
