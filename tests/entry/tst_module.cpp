// The module's entry points as a host drives them.

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/SqlHelpers.h"
#include "core/StationSettings.h"
#include "db/Result.h"
#include "entry/Exports.h"
#include "entry/ModuleRuntime.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "returns/ReturnLabel.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <libpq-fe.h>

namespace {

// Drives the module's exported entry points as a host program would. One libpq connection is
// opened and handed to DBSync, then the weighing list is opened modally and modelessly, refused
// after a failed synchronisation, and released with LibExit. The tests share that connection and
// the module's globals, so they rely on running in declaration order. The test that breaks the
// synchronisation repairs it before it ends, and the releasing test has to stay last.
class OffsetClock : public Clock
{
public:
    explicit OffsetClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    // Frozen at construction, so the offset from the server's time does not depend on when the
    // module asks.
    QDateTime m_at;
};

// Closes the modal window that opens next and reports whether it was the list.
struct ModalWatcher
{
    bool sawList = false;
    // Call this before the modal opening, which blocks in its own event loop; the shot fires
    // inside that loop. The lambda holds this object's address, so the watcher must still exist 50
    // ms later.
    void arm()
    {
        QTimer::singleShot(50, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            sawList = qobject_cast<TF_PesagemDesossa *>(modal) != nullptr;
            // Closing the window ends its modal loop and lets the entry point return. With no
            // modal window there is nothing to close and sawList stays false.
            if (modal)
                modal->close();
        });
    }
};

const QString SyncRefused = QStringLiteral(
    "A conexão com o banco de dados recebida do sistema não pôde ser usada. A Entrada Produção não será "
    "aberta: feche e abra o sistema novamente.");
const QString ClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

} // namespace

class ModuleTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    ScriptedPrompt m_prompt;
    // Owned by the test, not by the module: it is finished in the last test, after LibExit.
    PGconn *m_host = nullptr;

    // Accepts both outcomes of a successful statement, because the setup mixes inserts, which
    // return no rows, with selects that call functions.
    void handOver(const char *sql)
    {
        PGresult *r = PQexec(m_host, sql);
        QVERIFY(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        PQclear(r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_host = PQconnectdb(m_test.conninfoAs(QStringLiteral("operador")).toUtf8().constData());
        QCOMPARE(PQstatus(m_host), CONNECTION_OK);
        handOver("select zelta.set_nls_parameters(), pkg_zelta.set_empresa(1)");
        // The rows have to be there before DBSync runs. The row '*BDE*DEFAULT COMPANY' is read
        // back below as the parameter DEFAULT COMPANY, with its c_value "1" and not its n_value 2.
        handOver("insert into zelta.zelta_session (name, c_value, n_value) values "
                 "('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)");
        DBSync(nullptr, m_host, nullptr);
        QVERIFY(m_prompt.messages().isEmpty());
        QCOMPARE(TDataModule_Library::instance()->Database1.param(QStringLiteral("DEFAULT COMPANY")),
                 QStringLiteral("1"));
    }

    // Return labels are the box's template layout, composed on the host's
    // session from the start.
    void returnLabelsComposedOnTheHostsSession()
    {
        db::Database &db = TDataModule_Library::instance()->Database1;
        // value(0) on an empty result gives a default value instead of an out-of-range access, so
        // a missing box ends up as id 0 and shows in the check of label.found.
        const qint64 caixa =
            db
                .execute(QStringLiteral(
                    "SELECT id_lote_entrada FROM zelta_pcp.lote_entrada WHERE numero_caixa = '0000910001'"))
                .rows.value(0)
                .value(0)
                .toLongLong();
        const ReturnLabel label = ReturnLabel::read(db, caixa);
        QVERIFY(label.found);
        const QByteArray bytes = label.compose(ReturnLabel::moduleComposer());
        // A ZPL label opens with ^XA, and ^FD...^FS encloses one printed field. The last check
        // makes sure no "<<" of the layout is left in the composed bytes.
        QVERIFY2(bytes.startsWith("^XA"), bytes.constData());
        QVERIFY(bytes.contains("^FD0000910001^FS"));
        QVERIFY(bytes.contains("PESO: 25.000 KG"));
        QVERIFY(!bytes.contains("<<"));
    }

    // A positive number puts the local clock behind the server. The two uneven rows lie one minute
    // either side of three hours: 10740 seconds behind still opens the list, 10860 seconds ahead
    // does not.
    void modalOpeningChecksTheClocks_data()
    {
        QTest::addColumn<int>("localBehindSeconds");
        QTest::addColumn<bool>("shown");
        QTest::newRow("server 2h59 ahead") << (2 * 3600 + 59 * 60) << true;
        QTest::newRow("server 3h01 behind") << -(3 * 3600 + 60) << false;
        QTest::newRow("same time") << 0 << true;
    }
    void modalOpeningChecksTheClocks()
    {
        QFETCH(int, localBehindSeconds);
        QFETCH(bool, shown);
        // The sign is turned here: 10740 gives a clock 2h59 before the server's time, and -10860
        // one 3h01 after it.
        const OffsetClock clock(DataHoraServidor(dataBase()).addSecs(-localBehindSeconds));
        Clock::install(&clock);
        m_prompt.clear();
        ModalWatcher watcher;
        // A refused opening returns at once, so an armed shot would still be pending when the
        // watcher goes out of scope.
        if (shown)
            watcher.arm();
        Ex_F_PesagemDesossa(nullptr, 1);
        // Uninstalled before the checks: a failing QCOMPARE returns from the test, and the module
        // would keep a pointer to a clock that no longer exists.
        Clock::install(nullptr);
        QCOMPARE(watcher.sawList, shown);
        QCOMPARE(m_prompt.texts().contains(ClockWarning), !shown);
    }

    // Ten hours is far past the difference that stops the modal opening, so a clock check here
    // would show. The second argument chooses the mode: 1 opens modally, 0 modelessly.
    void modelessOpeningNeverChecksTheClock()
    {
        const OffsetClock clock(DataHoraServidor(dataBase()).addSecs(-10 * 3600));
        Clock::install(&clock);
        m_prompt.clear();
        Ex_F_PesagemDesossa(nullptr, 0);
        Clock::install(nullptr);
        QVERIFY(!m_prompt.texts().contains(ClockWarning));
        TF_PesagemDesossa *list = nullptr;
        // The modeless call returns no window, so the list is looked up among the top-level
        // widgets. Asking for a visible one leaves out a list that was closed but still exists.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<TF_PesagemDesossa *>(w); candidate && candidate->isVisible())
                list = candidate;
        }
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Entrada Produção"));
        list->close();
    }

    void aFailedSynchronisationReachesTheOperatorAndNotTheHost()
    {
        // libpq returns a connection object even when connecting fails, so DBSync gets a real
        // handle with a bad status, and the handle still has to be finished.
        PGconn *broken = PQconnectdb("host=/nonexistent dbname=x connect_timeout=1");
        m_prompt.clear();
        DBSync(nullptr, broken, nullptr); // must not throw
        QVERIFY(!m_prompt.messages().isEmpty());
        QCOMPARE(m_prompt.messages().last().kind, QStringLiteral("error"));
        PQfinish(broken);

        // The module then refuses to open the list rather than connecting by
        // itself from the station's settings, here as the administrator.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(dir.filePath(QStringLiteral("station.ini"))));
        // These settings hold a connection that works, so if the module fell back on them,
        // isConnected() below would be true.
        StationSettings().setConninfo(m_test.conninfo());
        m_prompt.clear();
        // Counts hidden windows too, so a list that was created but not shown would also be
        // noticed.
        const int windows = int(QApplication::topLevelWidgets().size());
        Ex_F_PesagemDesossa(nullptr, 0);
        QCOMPARE(m_prompt.texts(), QStringList{SyncRefused});
        QCOMPARE(m_prompt.messages().last().kind, QStringLiteral("error"));
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        QVERIFY(!dataBase().isConnected());
        qunsetenv("PESAGEM_CONFIG");

        // Give the module its working connection back for the remaining tests.
        handOver("insert into zelta.zelta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '1', 1)");
        DBSync(nullptr, m_host, nullptr);
    }

    // The search dialog exists from the module's start, before DBSync
    // chooses the language, and still follows it.
    void theGlobalDialogsFollowTheSynchronisedLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("title");
        // Language 3 gives the English title and 1 the Portuguese one. The Portuguese row comes
        // last and so leaves the module in that language for the next test.
        QTest::newRow("english") << QByteArray("3") << QStringLiteral("Search ");
        QTest::newRow("portuguese") << QByteArray("1") << QStringLiteral("Pesquisa ");
    }
    void theGlobalDialogsFollowTheSynchronisedLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, title);
        const QByteArray row = "insert into zelta.zelta_session (name, c_value, n_value) values "
                               "('*BDE*LANGUAGE', '" +
                               language + "', 1)";
        handOver(row.constData());
        DBSync(nullptr, m_host, nullptr);
        // Posted events wait for an event loop, and none runs here. Delivering the language
        // changes now lets the dialog retitle itself before the title is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(TF_PesquisaGlobal5::instance()->windowTitle(), title);
    }

    // Runs last: releases the module's globals, application object included.
    // Every window the module made goes with them: two modeless lists (the
    // first no longer the list reference), their hidden stop windows, the
    // search and error dialogs.
    void releaseLeavesNoWindowAndTheHostConnectionOpen()
    {
        Ex_F_PesagemDesossa(nullptr, 0);
        Ex_F_PesagemDesossa(nullptr, 0);
        // A QPointer turns null when its widget is destroyed, so the windows can still be asked
        // about after LibExit, where plain pointers would dangle.
        QList<QPointer<QWidget>> windows;
        int lists = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            windows.append(w);
            if (qobject_cast<TF_PesagemDesossa *>(w) && w->isVisible())
                ++lists;
        }
        QCOMPARE(lists, 2);
        // The application object goes with this call, so what follows uses libpq, the cleared
        // pointers and static queries.
        QCOMPARE(LibExit(), 0);
        for (const QPointer<QWidget> &w : std::as_const(windows))
            QVERIFY2(!w, w ? w->metaObject()->className() : "");
        QVERIFY(!ModuleRuntime::isStarted());
        QVERIFY(!ReturnLabel::moduleComposer());
        // An answered query shows that LibExit left the host's connection open; after that the
        // test closes it itself.
        PGresult *r = PQexec(m_host, "select 1");
        QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
        PQclear(r);
        PQfinish(m_host);
    }
};

// Written out instead of QTEST_MAIN, which would create an application object of its own before
// the module could.
int main(int argc, char **argv)
{
    // The module creates its own application object, as inside a host that has none.
    ModuleRuntime::ensureStarted();
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    ModuleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_module.moc"
