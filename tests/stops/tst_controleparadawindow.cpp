// The stop window and its calls from the production-entry list, driven like
// an operator on the offscreen platform.

#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "SettableClock.h"
#include "TestDatabase.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "stops/StopTileGrid.h"
#include "stops/TF_ControleParadaProducao.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using db::Database;
using db::SqlQuery;

namespace {

// These texts are compared whole with what the prompt received, accents and punctuation included,
// so a change of wording in the window has to be made here too.
const QString MotivoObrigatorio = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");
const QString ConfirmaLogoff = QStringLiteral("Confirma o Logoff da Aplicação?");

// QTest hands the click to the label itself, whatever lies over it. This tests what a tile does
// with a click; touchOnScreen also tests that a click can reach it.
void touch(StopTileGrid *grid, int index)
{
    QTest::mouseClick(grid->tile(index), Qt::LeftButton);
}

// Whether the operator sees every tile of a grid: shown, with its size, and
// inside the part of the grid that scrolls.
bool allTilesShown(StopTileGrid *grid)
{
    // An empty grid counts as not shown. Otherwise the loop would have nothing to reject, and a
    // QTRY_VERIFY on this would pass before the tiles exist.
    if (grid->tileCount() == 0)
        return false;
    for (int i = 0; i < grid->tileCount(); ++i) {
        QLabel *tile = grid->tile(i);
        // isVisible() stays true for a tile that its parent clips, so the rectangle is checked
        // too. A tile's geometry is in its parent's coordinates, hence the comparison with the
        // parent's rect; a tile cut off at an edge fails.
        if (!tile->isVisible() || tile->size().isEmpty() ||
            !tile->parentWidget()->rect().contains(tile->geometry()))
            return false;
    }
    return true;
}

// Touches a tile where the operator would: the window under the tile's
// centre gets the press and release, and delivers them to whatever it shows there.
void touchOnScreen(StopTileGrid *grid, int index)
{
    QLabel *tile = grid->tile(index);
    QWidget *window = grid->window();
    // The click goes to the QWindow, which takes a position relative to itself, so the tile's
    // centre is mapped up to the top-level widget. windowHandle() is null until the native window
    // exists, so callers wait for the window to be exposed first.
    const QPoint at = tile->mapTo(window, tile->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

} // namespace

// Each test builds its own window or list on the operator's connection and reads the stop back
// from the table. Opening a stop blocks until its window closes, so the operator's part is a
// lambda given to onNextModal beforehand. A failed check in the lambda leaves only the lambda; the
// flag set on its last line and verified after the call shows that it ran to the end.
class ControleParadaWindowTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after both connections opened with its connection
    // strings.
    TestDatabase m_test;
    Database m_db;
    Database m_admin;
    ScriptedPrompt m_prompt;

    // Also serves to call functions for their effect, such as set_empresa, on the very session the
    // windows use. Without a row it gives an invalid QVariant, which toLongLong() turns into 0.
    QVariant scalar(const QString &sql)
    {
        SqlQuery query(m_db);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.value(0);
    }

    // The station's newest stop: end, reason, line, table.
    QVector<QVariant> newestStop()
    {
        // The highest id is the newest stop. The values are read without checking for a row, so
        // call this only after a stop was opened at this station.
        SqlQuery query(m_db);
        query.setSql(QStringLiteral("select data_hora_final, id_categoria_parada_motivo, id_linha_producao,"
                                    "       id_tabela_pcp from zelta_pcp.controle_parada_producao"
                                    " where estacao_trabalho = :ESTACAO"
                                    " order by id_controle_parada_producao desc limit 1"));
        query.bind(QStringLiteral("ESTACAO"), NomeEstacao());
        query.open();
        return {query.value(0), query.value(1), query.value(2), query.value(3)};
    }

    // Counts the open stops of all stations, so one left by an earlier test would spoil the
    // result; cleanup() closes them.
    qint64 openStops()
    {
        return scalar(QStringLiteral("select count(*) from zelta_pcp.controle_parada_producao"
                                     " where data_hora_final is null"))
            .toLongLong();
    }

    // Touches a category other than the first and its first reason;
    // returns the reason's id.
    static qint64 chooseReason(TF_ControleParadaProducao *window)
    {
        // The first category's reasons are already shown when the stop opens. Touching the second
        // one makes the reasons grid load again, so the id must be read after this touch.
        touch(window->DBCtrlGrid1, 1);
        touch(window->DBCtrlGrid2, 0);
        return window->DBCtrlGrid2->tileId(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        m_admin.open(m_test.conninfo());
    }

    // Runs before each test and each data row. One test switches this shared session to company 1,
    // and the tests count prompt messages from zero, so both are set back here.
    void init()
    {
        scalar(QStringLiteral("select pkg_zelta.set_empresa(2)"));
        m_prompt.clear();
    }

    void cleanup()
    {
        // Runs after a failed test as well. The confirmed logoff leaves its stop open on purpose,
        // and without this the next test would start with it. The stop gets a reason along with
        // its end, as one closed by the operator has.
        m_admin.execute(QStringLiteral("update zelta_pcp.controle_parada_producao set data_hora_final ="
                                       " LOCALTIMESTAMP(0), id_categoria_parada_motivo = 101"
                                       " where data_hora_final is null"));
    }

    void theStopCoversTheScreenAndClosesOnlyWithAReason()
    {
        TF_ControleParadaProducao window(m_db);
        window.gerenciarParada(TPrograma::EntradaProducao, 6);
        qint64 chosen = 0;
        bool checked = false;
        onNextModal([&](QWidget *modal) {
            QCOMPARE(modal, &window);
            QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(window.geometry(), window.screen()->availableGeometry());
            QCOMPARE(window.B_Sair->text(), QStringLiteral("&Voltar"));
            QCOMPARE(window.lblOperador->text(), QStringLiteral("OPERADOR"));
            QCOMPARE(window.lblLinhaProducao->text(), QStringLiteral("DESOSSA SERRA AZUL"));
            QCOMPARE(window.lblEstacaoTrabalho->text(), QStringLiteral("BALANÇA SERRA AZUL 01"));
            // The prefix leaves the last digit free, so the check holds from 0 to 9 seconds after
            // the stop began.
            QVERIFY(window.lblCronometro->text().startsWith(QStringLiteral("00:00:0")));
            // Every category, alphabetical; the first one's reasons.
            QCOMPARE(window.DBCtrlGrid1->tileCount(), 6);
            QCOMPARE(window.DBCtrlGrid1->tile(0)->text(), QStringLiteral("FALTA DE MATÉRIA-PRIMA"));
            QCOMPARE(window.DBCtrlGrid2->tileCount(), 3);

            // Neither Esc nor "&Voltar" closes it before a reason is touched.
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(window.isVisible());
            window.B_Sair->click();
            QVERIFY(window.isVisible());
            // One message for each refused attempt: the first from Esc, the second from the
            // button.
            QCOMPARE(m_prompt.texts(), (QStringList{MotivoObrigatorio, MotivoObrigatorio}));

            // A reason, then another category: the reason must be touched again.
            touch(window.DBCtrlGrid1, 0);
            touch(window.DBCtrlGrid2, 0);
            QCOMPARE(window.DBCtrlGrid2->selected(), window.DBCtrlGrid2->tileId(0));
            touch(window.DBCtrlGrid1, 1);
            // 0 means that no tile is selected. Changing the category drops the reason, so a
            // reason of one category can't be saved under another.
            QCOMPARE(window.DBCtrlGrid2->selected(), 0);
            QCOMPARE(window.DBCtrlGrid1->selected(), window.DBCtrlGrid1->tileId(1));
            window.B_Sair->click();
            QVERIFY(window.isVisible());

            chosen = chooseReason(&window);
            window.B_Sair->click();
            QVERIFY(!window.isVisible());
            checked = true;
        });
        window.ativaParadaProducao();
        QVERIFY(checked);
        QVERIFY(!window.controle().parado());
        const QVector<QVariant> stop = newestStop();
        QVERIFY(!stop[0].isNull());
        QCOMPARE(stop[1].toLongLong(), chosen);
        // Esc, the first click and the click after the change of category make three; the close
        // with a reason asked nothing.
        QCOMPARE(m_prompt.messages().size(), 3);
    }

    // Every category shows its reasons, the first one's when the stop opens
    // and another's after its tile is touched, so a stop can always be closed.
    void theStopClosesAfterASecondCategoryAndAReason()
    {
        TF_ControleParadaProducao window(m_db);
        window.gerenciarParada(TPrograma::EntradaProducao, 6);
        bool checked = false;
        qint64 chosen = 0;
        onNextModal([&](QWidget *) {
            // touchOnScreen needs a native window and tiles already laid out, so the test waits
            // for exposure and then for both grids.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(allTilesShown(window.DBCtrlGrid1));
            QTRY_VERIFY(allTilesShown(window.DBCtrlGrid2));
            const qint64 firstReason = window.DBCtrlGrid2->tileId(0);

            touchOnScreen(window.DBCtrlGrid1, 0);
            QCOMPARE(window.DBCtrlGrid1->selected(), window.DBCtrlGrid1->tileId(0));
            QTRY_VERIFY(allTilesShown(window.DBCtrlGrid2));
            // Touching the category already shown keeps its reasons; only another category brings
            // other ids.
            QCOMPARE(window.DBCtrlGrid2->tileId(0), firstReason);

            touchOnScreen(window.DBCtrlGrid1, 1);
            QCOMPARE(window.DBCtrlGrid1->selected(), window.DBCtrlGrid1->tileId(1));
            // The new tiles get their places later in the event loop. A touch sent before that
            // could land beside them.
            QTRY_VERIFY(allTilesShown(window.DBCtrlGrid2));
            QVERIFY(window.DBCtrlGrid2->tileId(0) != firstReason);

            chosen = window.DBCtrlGrid2->tileId(0);
            touchOnScreen(window.DBCtrlGrid2, 0);
            QCOMPARE(window.DBCtrlGrid2->selected(), chosen);
            // Esc follows the same rule as the button: with a reason touched it closes the stop
            // without a message.
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
            checked = true;
        });
        window.ativaParadaProducao();
        QVERIFY(checked);
        QVERIFY(m_prompt.messages().isEmpty());
        const QVector<QVariant> stop = newestStop();
        QVERIFY(!stop[0].isNull());
        QCOMPARE(stop[1].toLongLong(), chosen);
    }

    // The hidden window closes without a question while no stop is open, as
    // when the application closes all its windows.
    void withoutAStopTheHiddenWindowClosesSilently()
    {
        TF_ControleParadaProducao window(m_db);
        window.gerenciarParada(TPrograma::EntradaProducao, 6);
        QVERIFY(!window.controle().parado());
        // close() returns true only if the window accepts its close event, so a refusal would show
        // here even though the window was never visible.
        QVERIFY(window.close());
        QApplication::closeAllWindows();
        QVERIFY(m_prompt.messages().isEmpty());
    }

    void aTouchedTileFlashesWithoutBlocking()
    {
        TF_ControleParadaProducao window(m_db);
        window.gerenciarParada(TPrograma::EntradaProducao, 6);
        // With no duration the highlight ends at the next pass of the event loop, so the test sees
        // both colours without waiting in real time.
        window.DBCtrlGrid1->setFlashDuration(0);
        bool checked = false;
        onNextModal([&](QWidget *) {
            StopTileGrid *grid = window.DBCtrlGrid1;
            QCOMPARE(grid->tileColour(2), StopTileGrid::TileColour);
            touch(grid, 2);
            // The touch returned at once with the tile highlighted; it turns
            // yellow when the highlight's time is over.
            QCOMPARE(grid->tileColour(2), StopTileGrid::FlashColour);
            QCoreApplication::processEvents();
            QCOMPARE(grid->tileColour(2), StopTileGrid::SelectedColour);
            QCOMPARE(grid->tileColour(1), StopTileGrid::TileColour);
            // The stop still needs a reason here; without one the window would stay open and
            // ativaParadaProducao() would not return.
            chooseReason(&window);
            window.B_Sair->click();
            checked = true;
        });
        window.ativaParadaProducao();
        QVERIFY(checked);
    }

    void logoffEndsOnlyWhenConfirmed_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void logoffEndsOnlyWhenConfirmed()
    {
        QFETCH(bool, confirmed);
        TF_ControleParadaProducao window(m_db);
        int ended = 0;
        // Stands in for ending the application, which would take the test process with it.
        // Counting the calls also shows a second one.
        window.encerraAplicacao = [&] { ++ended; };
        window.gerenciarParada(TPrograma::EntradaProducao, 6);
        bool visibleAfterLogoff = false;
        onNextModal([&](QWidget *) {
            // The answer has to be ready before the click, because click() runs the whole question
            // before it returns.
            m_prompt.answer(confirmed ? OperatorPrompt::Answer::Yes : OperatorPrompt::Answer::No);
            window.B_Logoff->click();
            // Noted before the window is closed below; afterwards it would be hidden in both rows.
            // After "no" the stop is still running and needs a reason to close.
            visibleAfterLogoff = window.isVisible();
            if (visibleAfterLogoff) {
                chooseReason(&window);
                window.B_Sair->click();
            }
        });
        window.ativaParadaProducao();
        QCOMPARE(m_prompt.texts(), QStringList{ConfirmaLogoff});
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("warning"));
        QCOMPARE(visibleAfterLogoff, !confirmed);
        QCOMPARE(ended, confirmed ? 1 : 0);
        // After a logoff the stop stays open, to be shown at the next start.
        QCOMPARE(openStops(), confirmed ? 1 : 0);
    }

    void operatorInputRestartsTheIdleCount_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("counts");
        QTest::newRow("key press") << QStringLiteral("key") << true;
        QTest::newRow("left button") << QStringLiteral("left") << true;
        QTest::newRow("right button") << QStringLiteral("right") << true;
        QTest::newRow("middle button") << QStringLiteral("middle") << false;
        QTest::newRow("menu selection") << QStringLiteral("menu") << true;
        QTest::newRow("mouse move") << QStringLiteral("move") << false;
        QTest::newRow("timer") << QStringLiteral("timer") << false;
    }

    void operatorInputRestartsTheIdleCount()
    {
        QFETCH(QString, input);
        QFETCH(bool, counts);
        const QDateTime start = QDateTime::currentDateTime();
        // Installed before the window is built, so the window's first activity is exactly the
        // start time, and destroyed after it, so the window never outlives its clock.
        SettableClock clock(start);
        TF_ControleParadaProducao window(m_db);
        window.gerenciarParada(TPrograma::EntradaProducao, 6);
        // A widget apart from the stop window: the rows that count show that input anywhere in the
        // application is noticed.
        QWidget target;
        QMenu menu;
        clock.set(start.addSecs(60));

        const auto mouse = [](QEvent::Type type, Qt::MouseButton button) {
            return QMouseEvent(type, QPointF(1, 1), QPointF(1, 1), button, button, Qt::NoModifier);
        };
        if (input == QLatin1String("key")) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&target, &event);
        } else if (input == QLatin1String("left") || input == QLatin1String("right") ||
                   input == QLatin1String("middle")) {
            const Qt::MouseButton button = input == QLatin1String("left")    ? Qt::LeftButton
                                           : input == QLatin1String("right") ? Qt::RightButton
                                                                             : Qt::MiddleButton;
            QMouseEvent event = mouse(QEvent::MouseButtonPress, button);
            QCoreApplication::sendEvent(&target, &event);
        } else if (input == QLatin1String("menu") || input == QLatin1String("move")) {
            QMouseEvent event = mouse(QEvent::MouseMove, Qt::NoButton);
            // The same mouse move is sent in both rows; only the receiver differs. Over a menu it
            // counts as a selection, over a plain widget it does not.
            QCoreApplication::sendEvent(
                input == QLatin1String("menu") ? static_cast<QObject *>(&menu) : &target, &event);
        } else {
            // The window's own timer keeps ticking while nobody is there. If its events counted as
            // activity, the idle time would never add up.
            QTimerEvent event(window.cronoTimer->timerId());
            QCoreApplication::sendEvent(&target, &event);
        }
        // The clock moved 60 seconds after the window was set up, so input that counts gives start
        // + 60 and the rest leaves start.
        QCOMPARE(window.controle().ultimaAtividade(), counts ? start.addSecs(60) : start);
    }

    void theListStartsStopControlAndStopsOnTheChosenOrder()
    {
        TF_PesagemDesossa list(m_db);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        ProductionStopControl &control = list.controleParada()->controle();
        QVERIFY(!list.btnParar->isHidden());
        QVERIFY(list.btnParar->isEnabled());
        QVERIFY(control.ativo());
        QCOMPARE(control.vIdLinhaProducaoAtiva, 6);
        QCOMPARE(control.intervaloOcioso(), 300000);

        // Another line: the stop control follows it.
        const int line7 = list.DBLookupComboBox2->findText(QStringLiteral("INDUSTRIALIZADOS SERRA AZUL"));
        QVERIFY(line7 >= 0);
        list.DBLookupComboBox2->setCurrentIndex(line7);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the test emits it as the operator's choice would.
        Q_EMIT list.DBLookupComboBox2->activated(line7);
        QCOMPARE(control.vIdLinhaProducaoAtiva, 7);

        qint64 chosen = 0;
        onNextModal([&](QWidget *modal) {
            QCOMPARE(modal, list.controleParada());
            chosen = chooseReason(list.controleParada());
            list.controleParada()->B_Sair->click();
        });
        QTest::mouseClick(list.btnParar, Qt::LeftButton);
        QCOMPARE(control.vIdTabelaPCP, 701);
        const QVector<QVariant> stop = newestStop();
        QVERIFY(!stop[0].isNull());
        QCOMPARE(stop[1].toLongLong(), chosen);
        QCOMPARE(stop[2].toLongLong(), 7);
        QCOMPARE(stop[3].toLongLong(), 701);
    }

    void aCompanyWithoutStopControlHasNoStopButton()
    {
        // Set before the list is built, on the connection the list is given; init() puts company 2
        // back for the next test.
        scalar(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        TF_PesagemDesossa list(m_db);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // isHidden() tells that the button itself was hidden; isVisible() would also be false if
        // only a parent were not shown.
        QVERIFY(list.btnParar->isHidden());
        QVERIFY(!list.controleParada()->controle().ativo());
    }
};

QTEST_MAIN(ControleParadaWindowTest)
#include "tst_controleparadawindow.moc"
