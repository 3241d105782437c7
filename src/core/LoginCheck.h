#pragma once

#include <QByteArray>
#include <QString>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace db {
class Database;
}

// Proving a person by the database: the server of the station's connection
// must accept the typed user and password on a separate connection of their
// own. Only the typed password counts: no passfile, no password from the
// environment, and a server that lets the user in without asking for the
// password proves nothing. The password is passed as typed, neither kept nor
// logged.
namespace LoginCheck {

// The role a typed user name logs in as: trimmed, in lower case (the
// plant's roles are unquoted names).
QString roleName(const QString &typedUser);

// The connection string of the second login: every keyword libpq knows is
// given a value, taken from the station's connection (the server it reached:
// host, address, port, database, SSL settings) or fixed (user, password, no
// passfile), so no PG* variable of the environment (PGHOSTADDR, PGSSLMODE
// ...) and no service file (PGSERVICE) can send the typed password elsewhere. Empty without a live
// station connection or with an empty user or password.
QByteArray loginConninfo(PGconn *station, const QString &typedUser, const QString &password);

// Whether the server accepts the user and password. The login waits as the
// station's own connection does (its connect time-out, at most its statement
// time-out plus reply margin). Never throws: a refusal, an unreachable or
// silent server and a station without a connection are all "no".
bool connects(const db::Database &station, const QString &typedUser, const QString &password);

// The outcome of a release asked of a supervisor.
enum class Release
{
    Refused,    // the user and password were not accepted
    NotAllowed, // accepted, but the user may not release
    Granted,    // the server recorded the release for the station's session
};

// What a release is given for. Each kind has its own right in the
// employee's row and is used only by its own kind of action.
enum class Purpose
{
    Weighing,   // a protected action of the weighing (closing an order by hand): LIBERA_PESAGEM_DESOSSA
    SecondCopy, // a second copy of a label: PERMITE_IMPRESSAO_2_VIA
};

// Logs the supervisor in as connects() does and, on that login, records on
// the server a release of one action of that purpose for the station's
// database session (pkg_liberacao.libera_sessao, libera_segunda_via). No step
// waits longer than the station's own statements do: the login has the
// station's connect time-out, and the call its statement time-out on the
// server and its reply wait with the cancel request. Throws DbError, in the
// operator's words, when the server did not answer in time (the login or the
// call: the station's lost-connection texts) or gave the call up after the
// statement time-out (the release log locked by another session: the
// station's time-out text); the supervisor then tries again. Database errors
// of the station's own connection propagate too.
Release release(db::Database &station, const QString &typedUser, const QString &password,
                Purpose purpose = Purpose::Weighing);

// USER_ID of the user in the server's catalogue of roles (zelta.all_users);
// 0 when unknown. username is upper-cased. Database errors propagate.
qint64 userCode(db::Database &station, const QString &username);

// Whether the user's employee row allows releases (closing orders by hand):
// an active row with LIBERA_PESAGEM_DESOSSA = 1. Database errors propagate.
bool mayRelease(db::Database &station, const QString &username);

// Wrong passwords in a row slow the next try: after the third, the dialogs
// accept no try for a few seconds (the station's clock). Shared by every
// credential dialog of the process.
constexpr int FreeTries = 3;
constexpr int WaitSeconds = 5;
// Seconds still to wait before a try is accepted; 0 when one may try now.
int secondsToWait();
// Counts a try: a wrong password adds to the run, a right one ends it.
void recordTry(bool accepted);

} // namespace LoginCheck
