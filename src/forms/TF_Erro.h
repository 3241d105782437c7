#pragma once

#include "core/ErrorTranslator.h"

#include <QDialog>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// "Mensagem": where every exception that no window handles ends. The
// database phrases the operator's message (pkg_erro.mensagem_erro); the raw
// text stays as technical information the operator can copy. Online
// accounting inconsistencies ("CTB_ONLINE") are listed in their own window
// instead. Borderless, white, centred; one instance for the process.
class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Erro(db::Database &database, QWidget *parent = nullptr);

    // The exception handler. A failing translation never hides the error:
    // the operator then sees its raw text.
    void Translate(const std::exception &E);

    // The window that lists the session's accounting inconsistencies, put
    // in place by the layer that owns it (the reports) when the module
    // starts. Without one, such an error shows as any other.
    using JanelaInconsistencias = std::function<void(db::Database &database, QWidget *parent)>;
    static void setJanelaInconsistencias(JanelaInconsistencias janela);

    QLabel *Image1;
    QPlainTextEdit *Memo1;
    QPushButton *B_OK;
    QMenu *PopupMenu1;
    QAction *CopiarInformacoesTecnicas1;
    QAction *Fechar1;

    // The raw text of the last error.
    QString sMensagemTecnica;

public Q_SLOTS:
    void B_OKClick();
    void CopiarInformacoesTecnicas1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void mostra();
    void processaInconsistencias(const QString &technical);
    void mostraInconsistencias();
    static JanelaInconsistencias &janelaInconsistencias();

    db::Database *m_db;
    ErrorTranslator m_translator;
};
