#pragma once

#include "ReturnReversal.h"
#include "forms/TFilter5.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// "Estorno Pesagem": reverses the order's last return, or the one whose box
// label is read or typed. A thin dialog over ReturnReversal; every outcome
// is shown in the large message window and the dialog ends with OK.
class TF_PesagemDesossaRetornoEstorno : public TFilter5
{
    Q_OBJECT

public:
    TF_PesagemDesossaRetornoEstorno(db::Database &database, qint64 idOrdemProducao, int codigoEmpresa,
                                    QWidget *parent = nullptr);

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
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void edtEtiquetaExit();

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void mostra(const std::optional<ReturnReversal::Retorno> &r);

    ReturnReversal m_estorno;
    std::optional<ReturnReversal::Retorno> m_atual;
};
