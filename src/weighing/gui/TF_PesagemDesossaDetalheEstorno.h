#pragma once

#include "weighing/WeighingReversal.h"
#include "forms/TFilter5.h"

#include <QVariant>

class PacketSplitter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace db {
class Database;
}

// "Informe o Número da Etiqueta....": the operator reads a label with the
// station's serial reader ("Leitor") or types it ("Manual"); what it points
// to in the order (a box, a carcass label, a hook rack) is shown under
// "Detalhes da Etiqueta" and OK confirms it. The lookup is WeighingReversal's;
// the dialog reverses nothing: its caller reverses the confirmed target
// after it closes.
class TF_PesagemDesossaDetalheEstorno : public TFilter5
{
    Q_OBJECT

public:
    // `leitor`: the station's serial reader, or null when it has none.
    TF_PesagemDesossaDetalheEstorno(db::Database &database, WeighingReversal &estorno,
                                    const QVariant &idOrdemProducao, PacketSplitter *leitor,
                                    QWidget *parent = nullptr);

    QRadioButton *chkLeitor;
    QRadioButton *chkManual;
    QLineEdit *edtEtiqueta;
    QGroupBox *grpDetalhes;
    QLabel *lblProduto;
    QLabel *lblDataProducao;
    QLabel *lblQuantidade;
    QLabel *lblNumeroSerie;
    QLabel *lblPesoBruto;
    QLabel *lblTara;
    QLabel *lblPesoLiquido;
    QLabel *lblLote;
    QLabel *lblUsuario;
    QLabel *lblEtiqueta;

    // What OK confirmed (invalid after Cancel).
    const WeighingReversal::Alvo &alvo() const { return m_alvo; }

public Q_SLOTS:
    // A label from the reader, or typed and left.
    void ComDataPacket1Packet(const QString &packet);
    void chkLeitorClick();
    void chkManualClick();
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void limpaDetalhes();
    void mostra(const WeighingReversal::Alvo &alvo);
    void edtEtiquetaExit();

    db::Database *m_db;
    WeighingReversal *m_estorno;
    QVariant m_ordem;
    WeighingReversal::Alvo m_alvo;
    QString m_usuario;
    QString m_lido; // the text last looked up, so leaving the edit twice reads it once
    QList<QLabel *> m_titulos;
};
