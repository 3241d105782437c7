#pragma once

#include "ScriptedStationDialogs.h"
#include "db/Database.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/WeighingStation.h"

#include <QString>
#include <memory>

class TestDatabase;

// The weighing station on the demo plant as an operator opens it: a
// connection as that operator on a company, the production-entry list on a
// line with one order selected, and the station (without its window) made
// and shown on it. Every test of the station starts here.
class StationFixture
{
public:
    // Connects as `user`, finds the order on the line's list of today and
    // opens the station on it. False (with a reason) when the order is not
    // on the list.
    bool open(const TestDatabase &test, const QString &user, qint64 linha, qint64 ordem, int empresa = 1,
              QString *error = nullptr);
    // The same, with the station made but not yet created and shown.
    bool prepare(const TestDatabase &test, const QString &user, qint64 linha, qint64 ordem, int empresa = 1,
                 QString *error = nullptr);

    db::Database db;
    std::unique_ptr<ProductionEntryList> list;
    ScriptedStationDialogs dialogs;
    std::unique_ptr<WeighingStation> station;

    // The pieces, for tests that build the window themselves.
    static void connect(db::Database &db, const QString &conninfo, int empresa);
    static std::unique_ptr<ProductionEntryList> lista(db::Database &db, qint64 linha, qint64 ordem);
};

// A change to the shared test database undone when the scope ends, also when
// a check fails half-way: runs `apply` now and `restore` at destruction.
class DatabaseChange
{
public:
    DatabaseChange(db::Database &admin, const QString &apply, const QString &restore);
    ~DatabaseChange();
    DatabaseChange(const DatabaseChange &) = delete;
    DatabaseChange &operator=(const DatabaseChange &) = delete;

private:
    db::Database *m_admin;
    QString m_restore;
};

// In a test slot: `station`, the station of a StationFixture opened on the
// demo plant as `user` (the test class has a TestDatabase m_test), or the
// slot fails with the reason.
#define OPEN_STATION(fixture, user, linha, ordem)                                                            \
    StationFixture fixture;                                                                                  \
    {                                                                                                        \
        QString why;                                                                                         \
        QVERIFY2(fixture.open(m_test, QStringLiteral(user), linha, ordem, 1, &why), qPrintable(why));        \
    }                                                                                                        \
    WeighingStation &station = *fixture.station
