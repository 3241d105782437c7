/*
 * Turns an exception into the texts the error dialog needs and keeps the accounting
 * inconsistencies in the database. technicalText builds the raw form, and mensagemErro takes text
 * in that form and returns what the operator reads. The static methods work on text alone, while
 * the others run a statement on the database given to the constructor, which must outlive this
 * object.
 */
#include "ErrorTranslator.h"

#include "ExceptionHandler.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QRegularExpression>

using db::SqlQuery;

ErrorTranslator::ErrorTranslator(db::Database &database) : m_db(&database) {}

QString ErrorTranslator::technicalText(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&error);
    // With SQLSTATE 23505 and message "x" the text is "ERROR:  23505: x". The two spaces after the
    // colon matter, because mensagemErro's pattern expects them.
    if (dbError && !dbError->sqlState().isEmpty())
        return QStringLiteral("ERROR:  ") + dbError->sqlState() + QStringLiteral(": ") + dbError->message();
    return ExceptionHandler::textOf(error);
}

bool ErrorTranslator::isAccountingInconsistency(const QString &technical)
{
    return technical.contains(QLatin1String("CTB_ONLINE"));
}

QString ErrorTranslator::technicalInformation(const QString &shown, const QString &technical)
{
    // The empty string puts a blank line between the shown message and the second heading.
    return QStringList{
        QCoreApplication::translate("ErrorTranslator", "****** Mensagem Exibida ******"), shown, QString(),
        QCoreApplication::translate("ErrorTranslator", "****** Mensagem Técnica ******"), technical}
        .join(QLatin1Char('\n'));
}

QString ErrorTranslator::mensagemErro(const QString &technical)
{
    // A lost connection (class 08) already carries the station's own words,
    // in the operator's language and saying that the station reconnects;
    // the server's translation would replace them by its generic text. So
    // does a row another station held past the lock time-out (55P03).
    static const QRegularExpression stationWords(QStringLiteral("^ERROR:  (?:08[0-9A-Z]{3}|55P03): (.+)$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    // "ERROR:  55P03: Registro em uso" returns "Registro em uso". The dot also matches line
    // breaks, so a message of several lines comes back whole.
    const QRegularExpressionMatch own = stationWords.match(technical);
    if (own.hasMatch())
        return own.captured(1);
    SqlQuery query(*m_db);
    query.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem"));
    // The parameter's name is the digit in ":1", bound by name like any other.
    query.bind(QStringLiteral("1"), technical);
    query.open();
    return query.value(QStringLiteral("mensagem")).toString();
}

int ErrorTranslator::gravaInconsistencia(const QString &technical)
{
    SqlQuery query(*m_db);
    // The function is called through a SELECT so that its count comes back as a column.
    query.setSql(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia(:MENSAGEM) linhas"));
    query.bind(QStringLiteral("MENSAGEM"), technical);
    query.open();
    return query.value(QStringLiteral("linhas")).toInt();
}

void ErrorTranslator::zeraInconsistencia()
{
    SqlQuery query(*m_db);
    // Both steps sit in one DO block, a single statement to the server, so if the DELETE fails the
    // database work of the first call is undone too.
    query.setSql(QStringList{QStringLiteral("DO $$"), QStringLiteral("BEGIN"),
                             QStringLiteral("    PERFORM pkg_inconsistencia_contabil.zera_inconsistencia();"),
                             QStringLiteral("    DELETE FROM zelta_fis.inconsistencia_contabilizacao;"),
                             QStringLiteral("END"), QStringLiteral("$$")});
    query.execSql();
}
