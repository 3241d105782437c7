#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <libpq-fe.h>

// What a host does before handing its connection to the module: open the
// connection, prepare its session (language settings, company) and leave the
// hand-over rows the module reads.
class HostSession
{
public:
    ~HostSession();

    // Throws std::runtime_error with the server's message.
    void connect(const QString &conninfo);
    void prepare(int company);
    void writeHandOver(const QString &name, const QString &value, int order);
    PGconn *handle() const { return m_conn; }

private:
    void exec(const char *sql, const QList<QByteArray> &params = {});

    PGconn *m_conn = nullptr;
};
