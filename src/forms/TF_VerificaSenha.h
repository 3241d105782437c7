#pragma once

#include "TFilter5.h"

#include "db/SqlQuery.h"

class CaseLineEdit;
class QLabel;
class QLineEdit;

// "Login": a second person confirms an action by typing a database user and
// password; they are proved on a separate connection (LoginCheck). A refused
// password keeps the dialog open with "Senha e usuário não combinam !".
// The caller shows it modally and reads Conectou and Usuario. The password
// is forgotten when the dialog closes.
class TF_VerificaSenha : public TFilter5
{
    Q_OBJECT

public:
    explicit TF_VerificaSenha(db::Database &database, QWidget *parent = nullptr);

    QLabel *Label1;
    CaseLineEdit *Usuario;
    QLineEdit *Senha; // taken as typed: passwords are case-sensitive
    // Reaches the station's connection before a login is tried.
    db::SqlQuery Query1;

    // The credentials were accepted.
    bool Conectou = false;

public Q_SLOTS:
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    void done(int result) override;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();

    db::Database *m_db;
    QLabel *m_usuarioLabel;
    QLabel *m_senhaLabel;
};
