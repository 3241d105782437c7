/*
 * Builds a weighing station the way an operator reaches it: connection and company, production
 * list, selected order, station. prepare() stops before FormCreate and FormShow, which open() then
 * runs in that order. DatabaseChange is independent of this and pairs one SQL change with its
 * undoing.
 */
#include "StationFixture.h"

#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QDate>
#include <QtDebug>

void StationFixture::connect(db::Database &db, const QString &conninfo, int empresa)
{
    db.open(conninfo);
    db::SqlQuery q(db);
    q.setSql(QStringLiteral("select pkg_zelta.set_empresa(%1)").arg(empresa));
    q.open();
}

std::unique_ptr<ProductionEntryList> StationFixture::lista(db::Database &db, qint64 linha, qint64 ordem)
{
    auto list = std::make_unique<ProductionEntryList>(db);
    list->FormShow();
    list->selecionaLinha(linha);
    list->data = QDate::currentDate();
    list->idProcesso = 0; // every process of the line
    // Null stands for a failed search as well as for an order that cannot be selected; prepare()
    // reports both with the same reason.
    if (!list->Localizar() || !list->selecionaOrdem(ordem))
        return nullptr;
    return list;
}

bool StationFixture::open(const TestDatabase &test, const QString &user, qint64 linha, qint64 ordem,
                          int empresa, QString *error)
{
    if (!prepare(test, user, linha, ordem, empresa, error))
        return false;
    station->FormCreate();
    station->FormShow();
    return true;
}

bool StationFixture::prepare(const TestDatabase &test, const QString &user, qint64 linha, qint64 ordem,
                             int empresa, QString *error)
{
    connect(db, test.conninfoAs(user), empresa);
    list = lista(db, linha, ordem);
    if (!list) {
        if (error)
            *error = QStringLiteral("order %1 is not on line %2's list").arg(ordem).arg(linha);
        return false;
    }
    // The station is declared last in the fixture, so it is destroyed before the dialogs, list and
    // connection it was made from.
    station = std::make_unique<WeighingStation>(db, StationContext::fromList(*list), dialogs);
    return true;
}

DatabaseChange::DatabaseChange(db::Database &admin, const QString &apply, const QString &restore)
    : m_admin(&admin), m_restore(restore)
{
    // If `apply` throws, the object was never built, so the destructor does not run and `restore`
    // is not executed.
    db::SqlQuery q(admin);
    q.setSql(apply);
    q.execSql();
}

DatabaseChange::~DatabaseChange()
{
    // An exception leaving a destructor would end the program, so a DbError becomes a warning.
    try {
        db::SqlQuery q(*m_admin);
        q.setSql(m_restore);
        q.execSql();
    } catch (const db::DbError &e) {
        qWarning("restoring the test database failed: %s", qPrintable(e.message()));
    }
}
