/*
 * Wraps one libpq connection that the object owns from connect to destruction. The other calls
 * need connect to have succeeded, and they all send their SQL through exec, which turns a server
 * error into an exception.
 */
#include "HostSession.h"

#include <QList>
#include <stdexcept>

HostSession::~HostSession()
{
    // libpq returns a connection object even when connecting failed, and that one must be finished
    // too.
    if (m_conn)
        PQfinish(m_conn);
}

void HostSession::connect(const QString &conninfo)
{
    m_conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
}

void HostSession::prepare(int company)
{
    exec("SELECT zelta.set_nls_parameters()");
    exec("SELECT pkg_zelta.set_empresa($1)", {QByteArray::number(company)});
}

void HostSession::writeHandOver(const QString &name, const QString &value, int order)
{
    // The prefix marks the row as a hand-over parameter: LANGUAGE is stored as *BDE*LANGUAGE, with
    // its position in n_value.
    exec("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ($1, $2, $3)",
         {QByteArrayLiteral("*BDE*") + name.toUtf8(), value.toUtf8(), QByteArray::number(order)});
}

void HostSession::exec(const char *sql, const QList<QByteArray> &params)
{
    // Holds bare pointers into params, which must stay alive and unchanged until PQexecParams
    // returns.
    QList<const char *> values;
    for (const QByteArray &p : params)
        values << p.constData();
    PGresult *result =
        PQexecParams(m_conn, sql, int(values.size()), nullptr, values.constData(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // Copied before PQclear, which frees the text the result owns.
    const std::string message = PQresultErrorMessage(result);
    PQclear(result);
    // An INSERT ends with PGRES_COMMAND_OK and a SELECT with PGRES_TUPLES_OK, so both count as
    // success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(message);
}
