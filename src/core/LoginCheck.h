#pragma once

#include <QString>

namespace db {
class Database;
}

// Proving a person by the database: the server of the station's connection
// must accept the typed user and password on a separate connection of their
// own. Only the typed password counts: no passfile, no password from the
// environment, and a server that lets the user in without asking for the
// password proves nothing. The password is neither kept nor logged.
namespace LoginCheck {

// The role a typed user name logs in as: trimmed, in lower case (the
// plant's roles are unquoted names).
QString roleName(const QString &typedUser);

// Whether the server accepts the user and password. Never throws: a refusal,
// an unreachable server and a station without a connection are all "no".
bool connects(const db::Database &station, const QString &typedUser, const QString &password);

// USER_ID of the user in the server's catalogue of roles (zelta.all_users);
// 0 when unknown. username is upper-cased. Database errors propagate.
qint64 userCode(db::Database &station, const QString &username);

// Whether the user's employee row allows releases (closing orders by hand):
// an active row with LIBERA_PESAGEM_DESOSSA = 1. Database errors propagate.
bool mayRelease(db::Database &station, const QString &username);

} // namespace LoginCheck
