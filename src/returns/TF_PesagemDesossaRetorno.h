#pragma once

#include "ReturnWeighing.h"
#include "forms/TF_Single_Form5.h"

#include <memory>

class ComPort;
class PortDevice;
class ReturnDevices;
class TF_QuarteioImpressora;
struct TParametrizacaoPeriferico;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

// "Pesagem Retorno de Matéria-Prima": the return weighing window, opened
// from the weighing station. A thin window over ReturnWeighing: the label,
// the product, the weights on the scale, the confirmation and the grid of
// the order's returns; Ctrl+F2 reverses a return, F10 prints a second copy
// of the selected return's label. Scale readings come in through
// LeituraGenerica, from the window's own scale (usaDispositivos), whose
// serial reader reads labels as if typed into edtManualID. A push-protocol
// (Prix) scale weighs on command: F5 sends it the read command and its
// answer is confirmed. F3 searches the product in edtProduto and the box in
// edtManualID. The window keeps its own printer-port list
// (F_QuarteioImpressora, PORTIMPRESSORA.INI under the window's name); its
// labels go to the station's printer port all the same.
class TF_PesagemDesossaRetorno : public TF_Single_Form5
{
    Q_OBJECT

public:
    TF_PesagemDesossaRetorno(db::Database &database, qint64 idOrdemProducao, qint64 codigoProduto,
                             int codigoEmpresa, const QString &nomeTerminal, const QString &portaImpressora,
                             double taraCarretilha, QWidget *parent = nullptr);

    ~TF_PesagemDesossaRetorno() override;

    ReturnWeighing &pesagem() { return m_pesagem; }

    // Opens the scale and the serial reader of the station's parameters
    // (portaBalanca: the serial port the station found its scale on),
    // closed with the window. The station must have released them. A push
    // scale of the parameters weighs on command (F5).
    void usaDispositivos(const TParametrizacaoPeriferico &parametros, const QString &portaBalanca);
    // The station's own scale and serial reader, lent while the window is
    // open (ReturnDevices::empresta).
    void usaDispositivosDaEstacao(const TParametrizacaoPeriferico &parametros, PortDevice *balanca,
                                  ComPort *leitor);
    ReturnDevices *dispositivos() const { return m_dispositivos.get(); }

    QPushButton *btnAbrirPesagem;
    QPushButton *btnEstorno;
    QPushButton *btnSegundaViaGarrao;
    QPushButton *btnConfirma;
    QLabel *LedConfirma;
    QLabel *lblAguardandoPesagem;
    QToolButton *btnProduto;
    QToolButton *btnEtiqueta;
    TF_QuarteioImpressora *F_QuarteioImpressora;
    QCheckBox *chkManual;
    QCheckBox *chkPesagemAuto;
    QLineEdit *edtManualID;
    QLineEdit *edtProduto;
    QLabel *lblDescricaoProduto;
    QLabel *lblDataProducao;
    QLabel *lblDataValidade;
    QLabel *lblPesoEtiqueta;
    QLabel *txtPesoBruto;
    QLabel *txtTara;
    QLabel *txtPesoLiquido;
    QLabel *lblPesagemDesativada;
    QSpinBox *edtPecas;
    QLineEdit *edtTara;
    QLabel *lblMensagem;
    QTableWidget *grdRetorno;

public Q_SLOTS:
    void btnAbrirPesagemClick();
    void btnConfirmaClick();
    void btnEstornoClick();
    void btnSegundaViaGarraoClick();
    void btnProdutoClick();
    void btnEtiquetaClick();
    void chkManualClick();
    void edtManualIDExit();
    void edtProdutoExit();
    void edtPecasExit();
    // One scale reading: the gross weight and whether it is stable.
    void LeituraGenerica(double bruto, bool estavel);
    // A label from the serial reader: never completed, read as it came.
    void ComDataPacketLeitorPacket(const QString &codigo);

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's devices made for the parameters (the signals wired), not
    // yet reading.
    void preparaDispositivos(const TParametrizacaoPeriferico &parametros);
    void atualizaGrid();
    void mostraCaixa();
    // The scale's weight is confirmed (F5, the automatic weighing, a push
    // scale's answer).
    void confirmaPesagem();
    // Confirmation allowed or not; a push scale's F5 is always on.
    void habilitaConfirma(bool pode);
    // Ready for the next label and weight (ReiniciaPesagem).
    void reiniciaTela();
    void mostraPesagem();

    db::Database *m_db;
    ReturnWeighing m_pesagem;
    int m_empresa;
    QString m_nomeTerminal;
    QString m_porta;
    QString m_codigoProdutoEntrada; // the station's product, offered when the weighing opens
    QList<qint64> m_caixasGrid;     // the return box of each grid row
    QLabel *m_lblEtiqueta;
    QLabel *m_lblProduto;
    QLabel *m_lblPecas;
    QLabel *m_lblTara;
    QLabel *m_lblPesoBruto; // the weight captions
    QLabel *m_lblTaraPeso;
    QLabel *m_lblLiquido;
    std::unique_ptr<ReturnDevices> m_dispositivos;
};
