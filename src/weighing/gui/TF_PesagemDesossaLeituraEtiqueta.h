#pragma once

#include "forms/TFilter5.h"

#include <functional>

class CaseLineEdit;
class LabelsRead;
class QCheckBox;
class QLabel;
class QTableWidget;

// "Etiquetas Lidas": the traceability labels read for one hook rack, how
// many were read against the pieces the rack holds, and a field to type a
// label by hand. Always on top, not modal; OK only once the rack is
// complete, and it closes only through OK or Cancel.
class TF_PesagemDesossaLeituraEtiqueta : public TFilter5
{
    Q_OBJECT

public:
    // `lerCodigo` reads a typed label as the station reads a scanned one.
    TF_PesagemDesossaLeituraEtiqueta(LabelsRead &lista, std::function<void(const QString &)> lerCodigo,
                                     bool manualObrigatorio, QWidget *parent = nullptr);

    void AtualizaResumoEtiquetas();

    QTableWidget *grdEtq;
    CaseLineEdit *edtCodBarManual;
    QCheckBox *cbCodBarManual;
    QLabel *lblGancheira;
    QLabel *lblLidas;
    QLabel *lblRestantes;

public slots:
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    void edtCodBarManualExit();

protected:
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cbCodBarManualClick(bool checked);

    LabelsRead &m_lista;
    std::function<void(const QString &)> m_lerCodigo;
    QLabel *m_tituloManual;
    QLabel *m_tituloGancheira;
    QLabel *m_tituloLidas;
    QLabel *m_tituloRestantes;
};
