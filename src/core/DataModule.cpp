/*
 * Brings a session onto Database1 in one of two ways. DBSync adopts a connection the host has
 * already prepared and reads its parameters from the session. connectFromSettings opens a
 * connection of its own, and the after-connect hook then sets role, language settings and company.
 * The newest instance registers itself for instance(), which dataBase() relies on.
 */
#include "DataModule.h"

#include "SqlHelpers.h"
#include "StationSettings.h"
#include "Translations.h"
#include "db/SqlQuery.h"

#include <libpq-fe.h>

using db::SqlQuery;

namespace {
TDataModule_Library *s_instance = nullptr;

// Text that is not a whole number, including empty text, means company 1; " 7 " gives 7.
int toCompany(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 1;
}
} // namespace

TDataModule_Library::TDataModule_Library()
{
    s_instance = this;
    // The hook captures this, so the object has to stay at its address while Database1 can still
    // connect.
    Database1.afterConnect = [this](db::Database &) { Database1AfterConnect(); };
}

TDataModule_Library::~TDataModule_Library()
{
    Database1.close();
    // Clears the pointer only if it is still this object's, so that a later instance stays
    // registered.
    if (s_instance == this)
        s_instance = nullptr;
}

TDataModule_Library *TDataModule_Library::instance()
{
    return s_instance;
}

void TDataModule_Library::DBSync(PGconn *handle)
{
    // Set first, so that an exception from any step below leaves the state at Failed; only the
    // last line changes it.
    m_syncState = SyncState::Failed;
    Database1.close();
    Database1.adopt(handle);
    const QStringList params = LeParametrosSessaoBDE(Database1);
    // Adopting a handle is not a connect: the host's session already has its
    // role, language settings and company, so no after-connect step here.
    Database1.setParams(params);
    // Reads LANGUAGE from the list just set, so it has to follow setParams.
    Translations::apply(Translations::fromParameter(Database1.param(QStringLiteral("LANGUAGE"))));
    m_syncState = SyncState::Synchronised;
}

void TDataModule_Library::connectFromSettings(const StationSettings &settings)
{
    // Role and parameters are stored before open(), because Database1AfterConnect reads both while
    // the connection is being opened.
    m_role = settings.role();
    QStringList params;
    if (!settings.defaultCompany().isEmpty())
        params << QStringLiteral("DEFAULT COMPANY=") + settings.defaultCompany();
    Database1.close();
    Database1.setParams(params);
    Database1.open(settings.conninfo());
}

void TDataModule_Library::Database1AfterConnect()
{
    SqlQuery query(Database1);
    if (!m_role.isEmpty()) {
        // PostgreSQL enables a role by membership; the role name is quoted as
        // an identifier since it comes from the station's configuration.
        char *quoted = PQescapeIdentifier(Database1.handle(), m_role.toUtf8().constData(),
                                          size_t(m_role.toUtf8().size()));
        // PQescapeIdentifier returns null on failure and leaves the reason in the connection.
        if (!quoted)
            throw db::DbError(QString::fromUtf8(PQerrorMessage(Database1.handle())));
        const QString role = QString::fromUtf8(quoted);
        // libpq allocated the quoted name, so libpq's own function frees it, after the copy into
        // role.
        PQfreemem(quoted);
        query.setSql(QStringLiteral("SET ROLE ") + role);
        query.execSql();
    }
    // Runs after SET ROLE, so this call and SetEmpresa are already executed with the role's
    // rights.
    query.setSql(QStringLiteral("SELECT zelta.set_nls_parameters()"));
    query.open();
    SetEmpresa(toCompany(Database1.param(QStringLiteral("DEFAULT COMPANY"))));
}

void TDataModule_Library::SetEmpresa(qint64 codigoEmpresa)
{
    SqlQuery query(Database1);
    query.setSql(QStringLiteral("SELECT pkg_zelta.set_empresa(:empresa)"));
    query.bind(QStringLiteral("empresa"), codigoEmpresa);
    query.open();
}
