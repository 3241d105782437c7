#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Database;
class SqlQuery;
} // namespace db

// Small shared statements and text routines used throughout the station.
// Each runs on the given connection (the station's one connection) and lets
// database errors propagate, unless said otherwise.

// The hand-over rows the host left in zelta.zelta_session ("*BDE*NAME"),
// as lines "NAME=VALUE" in n_value order; the rows are deleted afterwards.
QStringList LeParametrosSessaoBDE(db::Database &database);
// The server's current date and time.
QDateTime DataHoraServidor(db::Database &database);
// The operator: the session's database user, upper-cased.
QString UsuarioBanco(db::Database &database);
// The session's current company.
int EmpresaAtual(db::Database &database);
// The company's name upper-cased; "<Todas>" for codes <= 0; empty when unknown.
QString NomeEmpresa(db::Database &database, qint64 codigoEmpresa);
// The current company's logo; nullopt when absent or on any failure (never throws).
std::optional<QImage> LogotipoEmpresa(db::Database &database);
// First column of "SELECT column FROM table WHERE keyColumn = :1 [AND (filter)]",
// the key bound as text; null when there is no row. Table, column and filter
// are SQL written by the station's code, never operator input.
QVariant BuscaValor(db::Database &database, const QString &table, const QString &column,
                    const QString &keyColumn, const QVariant &keyValue, const QString &filter = QString());
// "SELECT expression FROM zelta.config_zelta"; null when the table is empty.
QVariant ValorConfig(db::Database &database, const QString &expression);
// The next value of a sequence; any failure becomes "Sequence NAME não existe!".
qint64 ProximoValorSequencia(db::Database &database, const QString &sequenceName);
// The session's IN-list table.
void LimpaClausulaIn(db::Database &database, qint64 chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other type
// raises "Tipo de dado inválido!" before anything is written.
void InsereClausulaIn(db::Database &database, qint64 chave, const QVariant &valor);
// Every number of the list into NUMERO under the key, in one statement (the
// list travels as one array value); nothing is sent for an empty list.
void InsereClausulaIn(db::Database &database, qint64 chave, const QList<qlonglong> &valores);
// Replaces every occurrence left to right, without rescanning the replacement.
QString SubstituiTexto(const QString &text, const QString &search, const QString &replacement);
// SubstituiTexto on every line of the query's statement.
void SubstituiNasLinhas(db::SqlQuery &query, const QString &search, const QString &replacement);
// Whether the current record of a data set was changed (see SqlQuery::recordModified).
bool RegistroAlterado(const db::SqlQuery *query);
// The station's name: the remote-desktop client name, or the computer name.
QString NomeEstacao();
// The computer name as the station knows it (at most 15 characters).
QString NomeComputador();
// Pairs of hex digits read as UTF-16 little-endian text; an odd trailing digit is ignored.
QString HexParaTexto(const QString &hex);
// Records that a label layout was used now.
void RegistraUsoLayout(db::Database &database, qint64 idLayout);
