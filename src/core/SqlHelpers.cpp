/*
 * Runs small statements on the caller's connection and turns their first row into a Qt value,
 * beside a few text and station-name routines. Each database function builds its own SqlQuery and
 * binds its values by name. DbError passes through, except that the logo lookup swallows it and
 * the sequence lookup rewords it. The IN-list functions share one table keyed by chave: inserts
 * add to what a key already holds, and LimpaClausulaIn empties that key.
 */
#include "SqlHelpers.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QMetaType>
#include <unistd.h>

using db::Database;
using db::DbError;
using db::SqlQuery;

QStringList LeParametrosSessaoBDE(Database &database)
{
    SqlQuery query(database);
    query.setSql(QStringLiteral("select name, c_value from zelta.zelta_session where name like '*BDE*%' "
                                "order by n_value"));
    query.open();
    QStringList lines;
    for (query.first(); !query.eof(); query.next()) {
        QString name = query.value(QStringLiteral("name")).toString();
        // A row named "*BDE*NAME" with the value 5 becomes the line "NAME=5".
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + query.value(QStringLiteral("c_value")).toString();
    }
    query.close();
    // The delete comes after the whole result was read, so a failed read throws first and leaves
    // the rows in place.
    query.setSql(QStringLiteral("delete from zelta.zelta_session where name like '*BDE*%'"));
    query.execSql();
    return lines;
}

QDateTime DataHoraServidor(Database &database)
{
    SqlQuery query(database);
    // LOCALTIMESTAMP(0) is rounded to whole seconds and carries no zone. Inside a transaction
    // PostgreSQL gives the moment the transaction began, so repeated calls there return the same
    // value.
    query.setSql(QStringLiteral("SELECT LOCALTIMESTAMP(0) \"Data\""));
    query.open();
    return query.value(QStringLiteral("Data")).toDateTime();
}

QString UsuarioBanco(Database &database)
{
    SqlQuery query(database);
    // session_user stays the login name after a SET ROLE, while current_user would show the
    // enabled role instead of the operator.
    query.setSql(QStringLiteral("select upper(session_user) \"USER\""));
    query.open();
    return query.value(QStringLiteral("USER")).toString();
}

int EmpresaAtual(Database &database)
{
    SqlQuery query(database);
    query.setSql(QStringLiteral("select pkg_zelta.get_empresa() empresa"));
    query.open();
    return query.value(QStringLiteral("empresa")).toInt();
}

QString NomeEmpresa(Database &database, qint64 codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QCoreApplication::translate("SqlHelpers", "<Todas>");
    SqlQuery query(database);
    query.setSql(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE Codigo_Empresa = :empresa"));
    query.bind(QStringLiteral("empresa"), codigoEmpresa);
    query.open();
    // A missing row and a NULL name both come back as an empty string.
    return query.isEmpty() ? QString() : query.value(QStringLiteral("razao_social")).toString().toUpper();
}

std::optional<QImage> LogotipoEmpresa(Database &database)
{
    try {
        SqlQuery query(database);
        query.setSql(QStringLiteral("SELECT LOGOTIPO FROM ZELTA_FIS.EMPRESA "
                                    "WHERE CODIGO_EMPRESA = pkg_zelta.get_empresa()"));
        query.open();
        if (query.isEmpty() || query.isNull(QStringLiteral("logotipo")))
            return std::nullopt;
        QImage image;
        // The image format is recognised from the bytes themselves; data Qt cannot read counts as
        // no logo.
        if (!image.loadFromData(query.value(QStringLiteral("logotipo")).toByteArray()))
            return std::nullopt;
        return image;
    } catch (...) {
        return std::nullopt;
    }
}

QVariant BuscaValor(Database &database, const QString &table, const QString &column, const QString &keyColumn,
                    const QVariant &keyValue, const QString &filter)
{
    SqlQuery query(database);
    query.addLine(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the filter from widening the search: "a = 1 OR b = 2"
    // still applies only to rows with the wanted key.
    if (!filter.isEmpty())
        query.addLine(QStringLiteral("AND (") + filter + QLatin1Char(')'));
    // Texts reach the server without a type, so it infers one from the key column and "42" also
    // matches an integer key. A null key is bound as NULL, which equals nothing, so no row is
    // found.
    query.bind(QStringLiteral("1"), keyValue.isNull() ? QVariant() : QVariant(keyValue.toString()));
    query.open();
    // A row whose column is NULL gives a null value too, just as no row does.
    return query.isEmpty() ? QVariant() : query.value(0);
}

QVariant ValorConfig(Database &database, const QString &expression)
{
    SqlQuery query(database);
    query.setSql(QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ZELTA.CONFIG_ZELTA"));
    query.open();
    // The statement has exactly the one expression, so its column is the first.
    return query.isEmpty() ? QVariant() : query.value(0);
}

// A number drawn from a sequence is not given back by a rollback, so callers must expect gaps.
qint64 ProximoValorSequencia(Database &database, const QString &sequenceName)
{
    const QString name = sequenceName.trimmed();
    try {
        SqlQuery query(database);
        // The name is bound and resolved by the server, never spliced.
        query.setSql(QStringLiteral("SELECT nextval(CAST(:SEQUENCIA AS regclass)) SEQUENCIAL"));
        // The regclass cast reads the name as an SQL identifier: unquoted letters fold to lower
        // case and a schema may precede it. An unknown name raises the error reworded below.
        query.bind(QStringLiteral("SEQUENCIA"), name);
        query.open();
        return query.value(0).toLongLong();
    } catch (const DbError &e) {
        // Only the server's answer says the sequence is missing.
        if (e.isConnectionLost())
            throw;
        throw DbError(QCoreApplication::translate("SqlHelpers", "Sequence %1 não existe!").arg(name));
    }
}

void LimpaClausulaIn(Database &database, qint64 chave)
{
    SqlQuery query(database);
    query.setSql(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.bind(QStringLiteral("Chave"), chave);
    query.execSql();
}

void InsereClausulaIn(Database &database, qint64 chave, const QVariant &valor)
{
    // Holds the column name together with the parenthesis that closes the column list, so that it
    // fits between the fixed halves of the INSERT.
    QString column;
    // The variant's type picks the column, not its content: the text "12" goes to CARACTER and the
    // integer 12 to NUMERO. A variant without a type falls to the default branch.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        column = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw DbError(QCoreApplication::translate("SqlHelpers", "Tipo de dado inválido!"));
    }
    SqlQuery query(database);
    query.setSql(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , ") + column +
                 QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query.bind(QStringLiteral("CHAVE"), chave);
    // Bound with its own type, so dates do not depend on the session's date style.
    query.bind(QStringLiteral("DADOS"), valor);
    query.execSql();
}

void InsereClausulaIn(Database &database, qint64 chave, const QList<qlonglong> &valores)
{
    if (valores.isEmpty())
        return;
    // The numbers 3, 15 and 7 become "{3,15,7}", which UNNEST turns into three rows under the same
    // key. A number listed twice gives two rows. Digits and minus signs need no quoting.
    QString array;
    array.reserve(valores.size() * 8 + 2);
    array += QLatin1Char('{');
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            array += QLatin1Char(',');
        array += QString::number(valores.at(i));
    }
    array += QLatin1Char('}');
    SqlQuery query(database);
    query.setSql(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , NUMERO ) "
                                "SELECT :CHAVE , UNNEST(CAST(:DADOS AS bigint[]))"));
    query.bind(QStringLiteral("CHAVE"), chave);
    query.bind(QStringLiteral("DADOS"), array);
    query.execSql();
}

QString SubstituiTexto(const QString &text, const QString &search, const QString &replacement)
{
    // An empty search text would match at every position without moving forward, and the loop
    // below would never end.
    if (search.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(search, from);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        // Continues after the match in the source text, not in the result: replacing "a" by "aa"
        // in "a-a" gives "aa-aa" and stops.
        from = at + search.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

void SubstituiNasLinhas(SqlQuery &query, const QString &search, const QString &replacement)
{
    // Each line is searched by itself, so a search text that spans a line break is not found.
    QStringList lines = query.sql();
    for (QString &line : lines)
        line = SubstituiTexto(line, search, replacement);
    query.setSql(lines);
}

bool RegistroAlterado(const SqlQuery *query)
{
    // No data set at all counts as unchanged.
    return query && query->recordModified();
}

QString NomeComputador()
{
    // The station names were 15 characters at most on the plant's first
    // stations; keeping the cut keeps existing station keys valid.
    char buffer[256] = {};
    // The call is offered one byte less than the buffer holds, so the zeroed last byte ends the
    // text even if the name was cut.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(buffer).left(15);
}

QString NomeEstacao()
{
    const QString client = qEnvironmentVariable("ClientName").trimmed();
    // A client name is used only if it has at least four characters and none of the listed
    // placeholders or characters. "PC1" gives way to the computer name, while "desossa-02" becomes
    // "DESOSSA-02". The cut to 15 characters applies to the computer name only.
    const bool useComputer = client.isEmpty() || client == QLatin1String("Console") ||
                             client == QLatin1String("MS Sans Serif") || client.size() < 4 ||
                             client.contains(QLatin1Char('?')) || client.contains(QChar(0x00FF));
    return (useComputer ? NomeComputador() : client).toUpper();
}

QString HexParaTexto(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const int byte = QStringView(hex).mid(i, 2).toInt(&ok, 16);
        // An unreadable pair becomes a zero byte instead of being skipped, so the bytes after it
        // keep their place in the two-byte units.
        bytes.append(char(ok ? byte : 0));
    }
    QString text;
    // The low byte comes first: "41004200" gives the bytes 41 00 42 00, read as 0x0041 and 0x0042,
    // the text "AB". A last byte without a partner is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(ushort(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
    return text;
}

void RegistraUsoLayout(Database &database, qint64 idLayout)
{
    SqlQuery query(database);
    query.setSql(QStringList{QStringLiteral(" select "),
                             QStringLiteral("   pkg_layout_exp.setar_data_utilizacao(:id_layout_exp) ")});
    query.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    // The server function does the recording and is called through a SELECT, hence open() rather
    // than execSql(). Its result is not read.
    query.open();
}
