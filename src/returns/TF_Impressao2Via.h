#pragma once

#include "SecondCopy.h"
#include "forms/TFilter5.h"

class QLabel;
class QLineEdit;
class QToolButton;

// "Impressão Segunda Via": shows the box to be printed again and asks for
// the reason (digits only, or chosen in the search: F3 or "..."; Enter
// shows the reason's description). Ends with OK only with a reason that
// exists;
// a box no longer in stock ends it at once with Cancel. The return window
// opens it once a supervisor released the copy; it only reads, so nothing
// is open on the connection while it waits for the operator.
class TF_Impressao2Via : public TFilter5
{
    Q_OBJECT

public:
    TF_Impressao2Via(SecondCopy &copia, qint64 idLoteEntrada, QWidget *parent = nullptr);

    QString motivo() const;
    // False when the box is not in stock (the dialog then refuses to show).
    bool caixaValida() const { return m_etiqueta.has_value(); }
    QString numeroCaixa() const { return m_etiqueta ? m_etiqueta->numeroCaixa : QString(); }

    QLineEdit *edtMotivo;
    QToolButton *btnMotivo;
    QLabel *txtMotivo;
    QLabel *lblDetalhes;

public Q_SLOTS:
    void SpeedButton2Click() override;
    bool edtMotivoExit();
    void btnMotivoClick();
    int exec() override;

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SecondCopy *m_copia;
    std::optional<SecondCopy::Etiqueta> m_etiqueta;
    QString m_recusa;
    QLabel *m_lblMotivo;
};
