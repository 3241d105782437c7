#pragma once

#include "ReturnWeighing.h"
#include "forms/TF_Single_Form5.h"

#include <memory>

class ReturnDevices;
struct TParametrizacaoPeriferico;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TNumEdit;

// "Pesagem Retorno de Matéria-Prima": the return weighing window, opened
// from the weighing station. A thin window over ReturnWeighing: the label,
// the product, the weights on the scale, the confirmation and the grid of
// the order's returns; Ctrl+F2 reverses a return, F10 prints a second copy
// of the selected return's label. Scale readings come in through
// LeituraGenerica, from the window's own scale (usaDispositivos), whose
// serial reader reads labels as if typed into edtManualID.
class TF_PesagemDesossaRetorno : public TF_Single_Form5
{
    Q_OBJECT

public:
    TF_PesagemDesossaRetorno(db::Database &database, qint64 idOrdemProducao, qint64 codigoProduto,
                             int codigoEmpresa, const QString &nomeTerminal, const QString &portaImpressora,
                             QWidget *parent = nullptr);

    ~TF_PesagemDesossaRetorno() override;

    ReturnWeighing &pesagem() { return m_pesagem; }

    // Opens the scale and the serial reader of the station's parameters
    // (portaBalanca: the serial port the station found its scale on),
    // closed with the window. The station must have released them.
    void usaDispositivos(const TParametrizacaoPeriferico &parametros, const QString &portaBalanca);
    ReturnDevices *dispositivos() const { return m_dispositivos.get(); }

    QPushButton *btnAbrirPesagem;
    QPushButton *btnEstorno;
    QPushButton *btnSegundaViaGarrao;
    QPushButton *btnConfirma;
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
    void edtManualIDExit();
    void edtProdutoExit();
    // One scale reading: the gross weight and whether it is stable.
    void LeituraGenerica(double bruto, bool estavel);
    // A label from the serial reader: never completed, read as it came.
    void ComDataPacketLeitorPacket(const QString &codigo);

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void atualizaGrid();
    void mostraCaixa();

    db::Database *m_db;
    ReturnWeighing m_pesagem;
    int m_empresa;
    QString m_nomeTerminal;
    QString m_porta;
    QList<qint64> m_caixasGrid; // the return box of each grid row
    QLabel *m_lblEtiqueta;
    QLabel *m_lblProduto;
    QLabel *m_lblPecas;
    QLabel *m_lblTara;
    std::unique_ptr<ReturnDevices> m_dispositivos;
};
