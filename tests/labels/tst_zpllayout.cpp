// Template labels from the database: the layout's statement run with the
// caller's parameters, one label per row at the station's resolution, the
// errors that stop before anything is sent, and the layout's use date.

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "labels/ZplLabelError.h"
#include "labels/ZplLabelLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using db::Database;

namespace {

constexpr qint64 TresLinhas = 900001;
constexpr qint64 DoisParametros = 900002;
constexpr qint64 SemSql = 900003;
// Greater than 4294967296, so it does not fit in 32 bits.
constexpr qint64 IdGrande = 5000000001LL;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Layouts are stored by the administrator and used by the operator, as at a station. A trigger
// counts the writes of the use date and the port "capture:" writes the jobs into a folder, so the
// tests can tell what was sent and what was recorded, above all when nothing should have been.
class TestZplLayout : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the connections that use the database.
    TestDatabase m_test;
    Database m_db;
    Database m_admin;

    // The connection is a parameter because it decides the rights, and also the transaction, in
    // which the query runs.
    QVariant scalar(Database &database, const QString &sql)
    {
        db::SqlQuery q(database);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    // How many times the layout's use date was written since the last reset.
    qint64 usos(qint64 id)
    {
        // Asked over the administrator's own connection, so it counts committed writes: one still
        // open or rolled back on the operator's side does not show.
        return scalar(m_admin, QStringLiteral("SELECT count(*) FROM public.uso_layout WHERE id = %1").arg(id))
            .toLongLong();
    }

    static QStringList capturedFiles(const QString &folder)
    {
        QStringList files;
        // Sorted by name. A test compares this list with the one print() returns, so the file
        // names have to sort in the order of sending.
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name))
            files << QDir(folder).filePath(name);
        return files;
    }

    static TParametrosEtiquetaList lote(const QVariant &id)
    {
        // The name is in small letters while the stored statements write :ID_LOTE_ENTRADA, so
        // callers may use either case.
        TParametrosEtiquetaList p;
        p.Add(QStringLiteral("id_lote_entrada"), id, db::FieldType::Integer);
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        // Doubled quotes are single ones in the stored text. Layout 900001 gives three rows in
        // falling order when its parameter is above 0 and no row otherwise, and has no 600 dpi
        // template; the statement of 900003 is two blanks.
        m_admin.execute(QStringLiteral(
            "INSERT INTO zelta_ven.layout_exp (id_layout_exp, codigo_empresa, descricao_etiqueta, "
            "novo_layout, "
            "sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES "
            "(900001, 1, 'TRES LINHAS', 1, 'SELECT N, ''ETQ '' || N AS NOME FROM generate_series(1, 3) N "
            " WHERE :ID_LOTE_ENTRADA > 0 ORDER BY N DESC', '^XA^FD<<NOME>> 203^FS^XZ', "
            " '^XA^FD<<NOME>> 300^FS^XZ', NULL),"
            "(900002, 1, 'DOIS PARAMETROS', 1, 'SELECT 1 AS A WHERE :ID_LOTE_ENTRADA > 0 AND "
            ":OUTRO_PARAMETRO > 0',"
            " '^XA^FD<<A>>^FS^XZ', NULL, NULL),"
            "(900003, 1, 'SEM SQL', 1, '  ', '^XA^XZ', NULL, NULL),"
            "(5000000001, 1, 'ID GRANDE', 1, 'SELECT L.ID_LAYOUT_EXP, L.DESCRICAO_ETIQUETA FROM "
            " ZELTA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP', "
            " '^XA^FD<<ID_LAYOUT_EXP>> <<DESCRICAO_ETIQUETA>>^FS^XZ', NULL, NULL)"));
        // Counts every write of a layout's use date.
        m_admin.execute(QStringLiteral(
            "CREATE TABLE public.uso_layout (id bigint);"
            "CREATE FUNCTION public.conta_uso() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS "
            "$$ BEGIN INSERT INTO public.uso_layout VALUES (NEW.id_layout_exp); RETURN NEW; END $$;"
            "CREATE TRIGGER conta_uso AFTER UPDATE OF data_utilizacao ON zelta_ven.layout_exp "
            " FOR EACH ROW EXECUTE FUNCTION public.conta_uso();"));
        // Connected after the layouts and the trigger are in place.
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
    }

    // Clears the counts before each test and data row. The use date in the layout itself stays as
    // an earlier test left it.
    void init() { m_admin.execute(QStringLiteral("DELETE FROM public.uso_layout")); }

    // Three rows, three labels in the rows' order, each its own job, and
    // the use date written once, after the sending.
    void threeRowsThreeLabels()
    {
        ZplLabelLayout layout(m_db);
        const ZplLabelLayout::Composition c = layout.compose(TresLinhas, lote(1), QStringLiteral("1"));
        // ETQ 3 comes first because the statement sorts downwards; the labels must not be put into
        // another order.
        const QVector<QByteArray> expected{"^XA^FDETQ 3 203^FS^XZ", "^XA^FDETQ 2 203^FS^XZ",
                                           "^XA^FDETQ 1 203^FS^XZ"};
        QCOMPARE(c.labels, expected);
        QCOMPARE(usos(TresLinhas), 0); // composing alone is no use

        QTemporaryDir dir;
        // Takes the finished composition and does not run the statement again, so what is printed
        // is what was compared above.
        const QStringList files = layout.print(c, QStringLiteral("capture:") + dir.path(), {});
        QCOMPARE(files, capturedFiles(dir.path()));
        QCOMPARE(files.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fileBytes(files.at(i)), expected.at(i) + "\r\n");
        // One for the whole print and not one per label: three files, one use.
        QCOMPARE(usos(TresLinhas), 1);
        QVERIFY(!scalar(m_db, QStringLiteral("SELECT data_utilizacao FROM zelta_ven.layout_exp WHERE "
                                             "id_layout_exp = 900001"))
                     .isNull());
    }

    void resolution_data()
    {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("error");
        // The code picks the template column: 1 for 203 dpi, 2 for 300 and 3 for 600.
        QTest::newRow("203 dpi") << QStringLiteral("1") << QByteArray("^XA^FDETQ 3 203^FS^XZ") << QString();
        QTest::newRow("300 dpi") << QStringLiteral("2") << QByteArray("^XA^FDETQ 3 300^FS^XZ") << QString();
        // The 600 dpi column is NULL. The error names the field, and no other resolution is used
        // in its place, since the label would come out in the wrong size.
        QTest::newRow("600 dpi, no template")
            << QStringLiteral("3") << QByteArray()
            << QStringLiteral(
                   "O campo Código ZPL 600 dpi do Layout Etiqueta (900001) está vazio. Por favor verifique.");
        QTest::newRow("unknown code")
            << QStringLiteral("4") << QByteArray()
            << QStringLiteral(
                   "A resolução (4) da impressora da estação não tem Código ZPL no Layout Etiqueta "
                   "(900001). Por favor verifique.");
    }

    void resolution()
    {
        QFETCH(QString, resolucao);
        QFETCH(QByteArray, first);
        QFETCH(QString, error);
        ZplLabelLayout layout(m_db);
        try {
            const ZplLabelLayout::Composition c = layout.compose(TresLinhas, lote(1), resolucao);
            // Both outcomes are checked: composing where an error was due fails here, and an
            // unexpected error fails below, where its text is compared with an empty one.
            QVERIFY2(error.isEmpty(), "composed where an error was due");
            QCOMPARE(c.labels.value(0), first);
        } catch (const ZplLabelError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    void stationResolution_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<QString>("codigo");
        // The same station name gives 2 in one empresa and 3 in the other, so both parts are
        // needed to find the row.
        QTest::newRow("DEMO, 300 dpi") << 1 << QStringLiteral("DEMO") << QStringLiteral("2");
        QTest::newRow("DEMO, 600 dpi") << 2 << QStringLiteral("DEMO") << QStringLiteral("3");
        // Without a row the answer is 1, the code for 203 dpi, and not an error.
        QTest::newRow("no station row") << 1 << QStringLiteral("SEM ESTACAO") << QStringLiteral("1");
    }

    void stationResolution()
    {
        QFETCH(int, empresa);
        QFETCH(QString, estacao);
        QFETCH(QString, codigo);
        QCOMPARE(ZplLabelLayout(m_db).resolucaoEstacao(empresa, estacao), codigo);
    }

    // Each error stops before any byte reaches the port and before the use date.
    void errorsSendNothing_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("error");
        // The statement uses two parameters and only one is given; the missing one must be named
        // instead of being bound as NULL.
        QTest::newRow("a parameter not given")
            << DoisParametros << QStringLiteral("ID_LOTE_ENTRADA") << QStringLiteral("1")
            << QStringLiteral(
                   "Parâmetro (OUTRO_PARAMETRO) informado no SQL do Layout de Etiqueta (900002) não "
                   "previsto na Rotina de Impressão");
        // The value 0 makes the condition > 0 false, so the statement runs well and returns
        // nothing, which counts as an error here.
        QTest::newRow("no row") << TresLinhas << QStringLiteral("ID_LOTE_ENTRADA") << QStringLiteral("0")
                                << QStringLiteral(
                                       "O Comando SQL do Layout Etiqueta (900001) não retornou dados: "
                                       "nenhuma etiqueta a imprimir.");
        // Declared as an integer but not readable as one: the message is the program's own, with
        // the name and value, and not the server's.
        QTest::newRow("a value that is not a number")
            << TresLinhas << QStringLiteral("ID_LOTE_ENTRADA") << QStringLiteral("12a")
            << QStringLiteral(
                   "Atenção Problemas no parâmetro ID_LOTE_ENTRADA com valor 12a e tipo de dados 2");
        // Two blanks count as an empty statement. The row has no parameter name, so the list stays
        // empty.
        QTest::newRow("blank statement")
            << SemSql << QString() << QString()
            << QStringLiteral(
                   "O campo Comando SQL do Layout Etiqueta (900003) está vazio. Por favor verifique.");
        QTest::newRow("not a template layout")
            << qint64(1) << QString() << QString()
            << QStringLiteral("Layout Etiqueta (1) não localizado. Por favor "
                              "verifique.");
    }

    void errorsSendNothing()
    {
        QFETCH(qint64, id);
        QFETCH(QString, parametro);
        QFETCH(QString, valor);
        QFETCH(QString, error);
        TParametrosEtiquetaList p;
        if (!parametro.isEmpty())
            p.Add(parametro, valor, db::FieldType::Integer);
        QTemporaryDir dir;
        try {
            // Composes and prints in one call, so an error in the first half must keep the second
            // from starting.
            ZplLabelLayout(m_db).ImprimeEtiquetaZPL(p, QStringLiteral("capture:") + dir.path(), QString(),
                                                    QStringLiteral("1"), id, {});
            QFAIL("printed where an error was due");
        } catch (const ZplLabelError &e) {
            QCOMPARE(e.message(), error);
        }
        // Looks at files of any name, hidden ones included, so a job that was begun and left
        // behind would also be noticed.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(usos(id), 0);
    }

    // Ids past 32 bits reach the statement whole.
    void idsAreBoundAs64Bit()
    {
        TParametrosEtiquetaList p;
        // Given as text and declared an integer. Cut to 32 bits it would become 705032705, which
        // is none of the layouts inserted here, so the label could not appear.
        p.Add(QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("5000000001"), db::FieldType::Integer);
        const ZplLabelLayout::Composition c = ZplLabelLayout(m_db).compose(IdGrande, p, QStringLiteral("1"));
        QCOMPARE(c.labels, QVector<QByteArray>{"^XA^FD5000000001 ID GRANDE^FS^XZ"});
    }

    // The stored statement reads; it cannot write, not through a function
    // the operator may call, nor by ending the read-only work first.
    void storedStatementOnlyReads_data()
    {
        QTest::addColumn<QString>("sql");
        // Starts with SELECT, but the function writes the use date. Only a read-only transaction
        // on the server stops it.
        QTest::newRow("write through a function")
            << QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao(900003) AS A");
        // The COMMIT would end the read-only transaction and leave the last statement free to
        // write, so the text must not be run as several statements.
        QTest::newRow("a second statement after a commit") << QStringLiteral(
            "SELECT 1 AS A; COMMIT; SELECT pkg_layout_exp.setar_data_utilizacao(900003) AS A");
    }

    void storedStatementOnlyReads()
    {
        QFETCH(QString, sql);
        bool refused = false;
        try {
            // The fourth argument is run in place of the layout's own statement. Both statements
            // aim at layout 900003, which is why its count is checked below and not that of the
            // layout passed here.
            ZplLabelLayout(m_db).compose(TresLinhas, lote(1), QStringLiteral("1"), sql);
        } catch (const db::DbError &) {
            refused = true;
        }
        QVERIFY(refused);
        // The read-only transaction must be gone after the error, or the connection's later work
        // would run inside it.
        QVERIFY(!m_db.inTransaction());
        QCOMPARE(usos(SemSql), 0);
    }

    // Inside the caller's transaction the statement reads in a savepoint:
    // the caller's work goes on writable afterwards, and printing waits for
    // the commit.
    void insideCallersTransaction()
    {
        ZplLabelLayout layout(m_db);
        db::Transaction t(m_db);
        const ZplLabelLayout::Composition c = layout.compose(TresLinhas, lote(1), QStringLiteral("1"));
        QCOMPARE(c.labels.size(), 3);
        QVERIFY(m_db.inTransaction());
        // A real write after composing: it would throw if the read-only mode had outlasted the
        // savepoint.
        scalar(m_db, QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao(900003)"));
        QTemporaryDir dir;
        // Sent labels cannot be called back if the caller rolls back, so printing is refused while
        // the transaction is open.
        QVERIFY_THROWS_EXCEPTION(ZplLabelError, layout.print(c, QStringLiteral("capture:") + dir.path(), {}));
        QVERIFY(capturedFiles(dir.path()).isEmpty());
        t.rollback();
        // The write made above is undone with the caller's transaction. A count of 1 would mean
        // that composing or printing had committed it on the way.
        QCOMPARE(usos(SemSql), 0);
        QCOMPARE(usos(TresLinhas), 0);
    }

    // A demo box at 300 dpi: its values in fixed formats and the UNICODE text.
    void demoBoxLabel()
    {
        const ZplLabelLayout::Composition c =
            ZplLabelLayout(m_db).compose(11, lote(100001), QStringLiteral("2"));
        QCOMPARE(c.labels.size(), 1);
        const QByteArray label = c.labels.first();
        // Read from the database, so the test follows the date stored for the box and does not
        // hold one of its own.
        const QByteArray validade =
            scalar(m_db,
                   QStringLiteral("SELECT to_char(data_validade, 'DD/MM/YYYY') FROM zelta_pcp.lote_entrada "
                                  "WHERE id_lote_entrada = 100001"))
                .toString()
                .toUtf8();
        QVERIFY(label.startsWith("^XA^CI28^PW1218^LL609"));
        QVERIFY(label.contains("^FDPeso: 61.25 kg^FS"));
        QVERIFY(label.contains(QByteArray("^FDValidade: " + validade + "^FS")));
        // The accents and the dash go out as UTF-8 even though the field is under ^FH; only
        // command characters are escaped there.
        QVERIFY(label.contains(QStringLiteral("^FH^FDNº SIF 1234 – Açougue^FS").toUtf8()));
        // The id is filled with zeros to ten digits: 100001 becomes 0000100001.
        QVERIFY(label.contains("^BCN,135,Y,N,N^FD0000100001^FS"));
        // An unknown placeholder is left in the label as it is, so any << here would mean a column
        // that the statement does not supply.
        QVERIFY(!label.contains("<<"));
    }
};

QTEST_GUILESS_MAIN(TestZplLayout)
#include "tst_zpllayout.moc"
