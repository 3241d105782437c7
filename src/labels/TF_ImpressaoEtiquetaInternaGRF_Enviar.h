#pragma once

#include "PrinterGraphicsUpload.h"
#include "forms/TF_Global_Form5.h"

class QPlainTextEdit;
class QTableWidget;
class QToolButton;

// "Selecionar Arquivos": the files of the chosen packages, the log of the
// last sending, and "&Enviar", which sends the marked files to the port.
// The window keeps answering while files are on their way; each log line
// and status shows as its file's outcome arrives. Closing it sends no
// further file.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Global_Form5
{
    Q_OBJECT

public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(PrinterGraphicsUpload &upload, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetaInternaGRF_Enviar() override;

    QTableWidget *GridArquivos;
    QPlainTextEdit *Memo1;
    QToolButton *B_Enviar;

public slots:
    void B_EnviarClick();
    void done(int result) override;

protected:
    void retranslateUi() override;

private:
    void mostraArquivos();
    void mostraArquivo(int indice);
    void leArquivos();

    PrinterGraphicsUpload &m_upload;
};
