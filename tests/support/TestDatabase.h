#pragma once

#include <QString>

// A database of its own for one test executable, cloned from the template
// that holds the schema and the demo plant. Dropped again on destruction.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // libpq conninfo of the clone, as the cluster's administrator.
    QString conninfo() const { return m_conninfo; }
    // The same database as another role (password taken from the cluster's passfile).
    QString conninfoAs(const QString &user) const;
    QString name() const { return m_name; }
    // The cluster's administrative conninfo (database "postgres").
    static QString adminConninfo();

private:
    QString m_name;
    QString m_conninfo;
};
