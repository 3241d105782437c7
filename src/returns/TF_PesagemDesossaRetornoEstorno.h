#pragma once

#include "ReturnReversal.h"
#include "forms/TFilter5.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class ReturnDevices;

// "Estorno Pesagem": reverses the order's last return, or the one whose box
// label is read or typed. A thin dialog over ReturnReversal; every outcome
// is shown in the large message window and the dialog ends with OK.
//
// With the return window's serial reader it starts in "Leitor": a label read
// picks the return, typing is off. Without one (or with a keyboard reader)
// it starts in "Manual": the operator chooses the last return (F2) or types
// a label (F3), which is completed as the return window completes it.
class TF_PesagemDesossaRetornoEstorno : public TFilter5
{
    Q_OBJECT

public:
    using Completa = std::function<QString(const QString &)>;
    // dispositivos: the return window's devices, whose serial reader the
    // dialog reads while it is open (null: none); completa: what a typed
    // label becomes (empty: kept as typed).
    TF_PesagemDesossaRetornoEstorno(db::Database &database, qint64 idOrdemProducao, int codigoEmpresa,
                                    ReturnDevices *dispositivos = nullptr, Completa completa = {},
                                    QWidget *parent = nullptr);

    QGroupBox *grpFormaEntrada;
    QRadioButton *rdbEntradaLeitor;
    QRadioButton *rdbEntradaManual;
    QRadioButton *rdbUltimaPesagem;
    QRadioButton *rdbEtiqueta;
    QLineEdit *edtEtiqueta;
    QToolButton *btnPesquisar;
    QLabel *lblProduto;
    QLabel *lblDataProducao;
    QLabel *lblDataValidade;
    QLabel *lblPecas;
    QLabel *lblPeso;

public Q_SLOTS:
    void SpeedButton2Click() override;
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void edtEtiquetaExit();
    // A complete code from the reader.
    void ComDataPacketLeitorPacket(const QString &codigo);

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void mostra(const std::optional<ReturnReversal::Retorno> &r);

    bool modoLeitor() const;

    ReturnReversal m_estorno;
    ReturnDevices *m_dispositivos;
    Completa m_completa;
    std::optional<ReturnReversal::Retorno> m_atual;
};
