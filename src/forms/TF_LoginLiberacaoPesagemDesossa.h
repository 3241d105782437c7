#pragma once

#include "TFilter5.h"

#include "core/LoginCheck.h"

namespace db {
class Database;
}

class QLabel;
class QLineEdit;

// "Login para Liberação": a supervisor releases an action (closing an order
// by hand, or a second copy of a label) with a database user and password,
// proved on a separate connection (LoginCheck), and an employee row that
// allows releases of that purpose; on that login the server records the
// release for the station's session, and the protected action then uses it
// there. The dialog closes after one attempt, accepted or not; only a
// refused permission is explained (in the words of the purpose's right),
// and a try made while wrong passwords in a row make the station wait is not
// taken. A server that does not answer in time ends the attempt too: the
// dialog closes and the station's error box tells the operator
// (LoginCheck::release). Enter runs OK and Esc Cancel from anywhere. The caller shows it
// modally and reads Conected, Username and UserCode. The password is
// forgotten when the dialog closes.
class TF_LoginLiberacaoPesagemDesossa : public TFilter5
{
    Q_OBJECT

public:
    explicit TF_LoginLiberacaoPesagemDesossa(db::Database &database, QWidget *parent = nullptr,
                                             LoginCheck::Purpose purpose = LoginCheck::Purpose::Weighing);

    QLabel *Label1;
    QLineEdit *Edit1;
    QLineEdit *Edit2; // taken as typed: passwords are case-sensitive

    // The release was accepted: the password and the permission.
    bool Conected = false;
    // The user who released, upper-cased, and the role's id on the server.
    QString Username;
    qint64 UserCode = 0;

public Q_SLOTS:
    void B_OkClick();
    void B_CancelClick();
    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }
    void done(int result) override;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();

    db::Database *m_db;
    LoginCheck::Purpose m_purpose;
    QLabel *m_usuarioLabel;
    QLabel *m_senhaLabel;
    bool m_activated = false;
};
