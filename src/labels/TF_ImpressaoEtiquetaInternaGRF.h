#pragma once

#include "PrinterGraphicsUpload.h"
#include "forms/TF_Global_Form5.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

// "Selecionar Pacotes GRF": the printer graphics packages, those the
// station's layouts need marked, and the layouts themselves. "&Arquivos"
// opens the file window for the marked packages and the port of PORT.INI;
// "&Porta" the port window. A view over PrinterGraphicsUpload.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Global_Form5
{
    Q_OBJECT

public:
    // layouts: the station's label layouts (IN-list key 99); empty keeps
    // the key as the caller filled it.
    TF_ImpressaoEtiquetaInternaGRF(db::Database &database, const QList<qlonglong> &layouts,
                                   const PrinterPort::Options &options, QWidget *parent = nullptr);

    PrinterGraphicsUpload &upload() { return m_upload; }

    QTabWidget *PageControl1;
    QTableWidget *GridPacotes;
    QTableWidget *GridLayouts;
    QPushButton *B_SelecionarTodos;
    QPushButton *B_DesmarcarTodos;
    QPushButton *B_InverterSelecao;
    QToolButton *B_Arquivos;
    QToolButton *B_Porta;
    QToolButton *B_Sair;

    // Where PORT.INI is read (empty: the working folder).
    void setSettingsFolder(const QString &folder) { m_settingsFolder = folder; }

public slots:
    void B_ArquivosClick();
    void B_PortaClick();
    void B_SairClick();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    void mostraPacotes();
    void lePacotes();

    PrinterGraphicsUpload m_upload;
    QList<qlonglong> m_layouts;
    QString m_settingsFolder;
    bool m_shown = false;
};
