// Network scales on 127.0.0.1: opening through the station's routines, the
// wait for the connection, and a scale that drops, cannot be reached, goes
// silent or comes back, without stale weights after a reconnection.

#include "ScriptedPrompt.h"
#include "SimProcess.h"
#include "devices/NetworkScale.h"
#include "devices/Rotinas.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <csignal>

namespace {

// A port on 127.0.0.1 that nothing listens on (just released).
quint16 freePort()
{
    // With no port given, listen() lets the system pick a free one. The destructor closes the
    // listener on return, so a connection to that port is refused until a test starts something
    // there.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// The port is a parameter so that a test can aim at a live scale, at a port nobody serves, or at 0
// for settings without a port.
TParametrizacaoPeriferico networkScale(int port)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = port;
    return p;
}

// Positions count from 1 and include the start byte. In "\x02S012000\r" character 2 is "S", so the
// weight is stable, and the six digits from character 3, 012000, give 12.000 with three decimals.
// A frame with "M" in that place is read as not stable.
void configure(TBalanca &parser)
{
    parser.setPosicaoCaracterEstabilizacao(2);
    parser.setCaracterPesoEstavel(QStringLiteral("S"));
    parser.setPosicaoInicioPeso(3);
    parser.setTamanhoPeso(6);
    parser.setCasasDecimaisPeso(3);
    parser.setUtilizaEstabilizacaoBalanca(1);
}

} // namespace

class NetworkScaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openAndWaitThroughTheStationRoutines()
    {
        // The simulator is started on port 0 and the port actually opened is taken from what
        // start() returns, so runs don't compete for a fixed number.
        SimProcess sim;
        const int port = SimProcess::portOf(sim.start(
            QStringLiteral(SCALE_SIM),
            {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--rate"), QStringLiteral("50"),
             QStringLiteral("put"), QStringLiteral("2.5"), QStringLiteral("0")}));
        QVERIFY(port > 0);
        ScriptedPrompt prompt;
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        QSignalSpy data(&socket, &NetworkScale::dataReceived);
        // False here does not mean failure: the connection is still being made when the routine
        // returns. The result that counts is that of AguardaConexaoBalanca.
        QVERIFY(!AbrePortaBalanca(&socket, networkScale(port))); // readings come later
        QVERIFY(AguardaConexaoBalanca(socket));
        QVERIFY(socket.isActive());
        QTRY_VERIFY(!data.isEmpty());
        // The simulated 2.5 travels as 002500 because the frame has no decimal point. contains()
        // is used since one read may carry more than a single frame.
        QVERIFY(data.first().at(0).toByteArray().contains("\x02S002500\r"));
        FechaDispositivo(&socket);
        QCOMPARE(socket.state(), DeviceState::Closed);
        QVERIFY(prompt.messages().isEmpty());
    }

    void unreachableScaleWarnsAndKeepsTrying()
    {
        ScriptedPrompt prompt;
        const quint16 port = freePort();
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        // Short retry delays keep the later recovery well inside its 3000 ms limit.
        socket.setReconnectDelays(20, 80);
        QVERIFY(!AbrePortaBalanca(&socket, networkScale(port)));
        QVERIFY(!AguardaConexaoBalanca(socket));
        // Lost, not Closed: the device stays open and goes on retrying, which the second half of
        // this test depends on.
        QCOMPARE(socket.state(), DeviceState::Lost);
        QCOMPARE(
            prompt.texts(),
            QStringList{QString::fromUtf8("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou "
                                          "está indisponível.")
                            .arg(port)});
        QCOMPARE(prompt.messages().first().caption, QString::fromUtf8(".:: Advertência ::."));

        // The scale comes up: found by itself.
        QTcpServer server;
        // Nothing calls open again. The waiting macro below runs the event loop, and that lets the
        // pending retry reach this listener.
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), DeviceState::Connected, 3000);
    }

    void addressMissingWarns()
    {
        ScriptedPrompt prompt;
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        TParametrizacaoPeriferico p = networkScale(0);
        QVERIFY(!AbrePortaBalanca(&socket, p));
        // Without a usable port no attempt is started, so the state stays Closed instead of
        // becoming Lost, and no retry follows.
        QCOMPARE(socket.state(), DeviceState::Closed);
        QCOMPARE(prompt.texts(),
                 QStringList{QString::fromUtf8("Não foi possível abrir a porta de comunicação "
                                               "\"127.0.0.1:0\rEndereço ou porta da balança não "
                                               "informados.")});
    }

    void dropAndReconnectWithoutStaleWeights()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> client;
        // Every new connection replaces the pointer, so after a reconnection client refers to the
        // new socket. The server owns the sockets, and QPointer turns null if one is deleted.
        connect(&server, &QTcpServer::newConnection, this, [&] { client = server.nextPendingConnection(); });

        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        socket.setReconnectDelays(20, 80);
        TBalanca parser;
        configure(parser);
        ScaleConnection connection;
        connection.attach(&socket);
        // 2 and 13 are the "\x02" and "\r" that open and close each frame in the data below.
        connection.setFrameCharacters(2, 13);
        connection.setParser(&parser);
        QStringList frames;
        connect(&connection, &ScaleConnection::frameReceived, this, [&](const QString &frame) {
            frames << frame;
            parser.processarString(frame);
        });
        // Created before the port is opened, otherwise the Connecting state expected at the end
        // would be missed.
        QSignalSpy states(&connection, &ScaleConnection::stateChanged);
        AbrePortaBalanca(&socket, networkScale(server.serverPort()));
        QTRY_VERIFY(client);
        QTRY_COMPARE(connection.state(), DeviceState::Connected);

        // A frame split across two writes and two glued: cut as frames.
        client->write("\x02S0120");
        // Flushing and pausing makes the first piece arrive in a read of its own; otherwise both
        // writes could be merged and the split would go untested.
        client->flush();
        QTest::qWait(20);
        client->write("00\r\x02S012000\r\x02M0");
        // The pieces "\x02S0120" and "00\r" make the first frame and the glued one is the second.
        // The trailing "\x02M0" has no end byte and stays pending.
        QTRY_COMPARE(frames.size(), 2);
        QCOMPARE(parser.Peso(), 12.0);
        QVERIFY(parser.PesoEstavel());

        // Dropped by the scale: reported, the half frame and the weight forgotten.
        const auto seen = [&states] {
            QList<DeviceState> list;
            for (const QList<QVariant> &args : std::as_const(states))
                list << args.at(0).value<DeviceState>();
            return list;
        };
        client->disconnectFromHost();
        QTRY_VERIFY(seen().contains(DeviceState::Lost));
        // No frame brought this zero: losing the connection clears the parser given to setParser.
        QCOMPARE(parser.Peso(), 0.0);
        QVERIFY(!parser.PesoEstavel());

        // Reconnected by itself; the first thing read is what the scale sends now.
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), DeviceState::Connected, 3000);
        // The old socket may still be behind the pointer, so its state is checked as well before
        // writing.
        QTRY_VERIFY(client && client->state() == QAbstractSocket::ConnectedState);
        // Had the pending "\x02M0" survived the drop, "12000\r" would complete it as
        // "\x02M012000\r", a false 12.000. With it discarded, those bytes have no start byte and
        // only the second piece counts, for three frames in total.
        client->write("12000\r\x02M000000\r");
        QTRY_COMPARE(frames.size(), 3);
        QCOMPARE(frames.last(), QStringLiteral("\x02M000000\r"));
        QCOMPARE(parser.Peso(), 0.0);
        QVERIFY(!parser.PesoEstavel());
        // Connecting appears only once: during the retries the state remains Lost until the
        // connection is back.
        QCOMPARE(seen(), QList<DeviceState>({DeviceState::Connecting, DeviceState::Connected,
                                             DeviceState::Lost, DeviceState::Connected}));
    }

    void silentScaleCountsAsDropped()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            // The connection is accepted but never written to, so the client sees a live peer that
            // sends nothing.
            server.nextPendingConnection();
            ++connections;
        });
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        socket.setReconnectDelays(20, 40);
        socket.setSilenceTimeout(100);
        QSignalSpy states(&socket, &NetworkScale::stateChanged);
        socket.setHost(QStringLiteral("127.0.0.1"));
        socket.setPort(server.serverPort());
        socket.open();
        // A second connection can only come from the client giving up the silent one. More may
        // follow, as each new one is silent too, hence >=.
        QTRY_VERIFY(connections >= 2);
        QVERIFY(states.contains(QList<QVariant>{QVariant::fromValue(DeviceState::Lost)}));
        socket.close();
        QCOMPARE(socket.state(), DeviceState::Closed);
    }

    void backoffIsBounded()
    {
        ReconnectBackoff backoff(100, 1000);
        QList<int> delays;
        for (int i = 0; i < 7; ++i)
            delays << backoff.nextDelay();
        // The delay doubles from the first value and is capped by the second: after 800 comes
        // 1000, not 1600.
        QCOMPARE(delays, QList<int>({100, 200, 400, 800, 1000, 1000, 1000}));
        backoff.reset();
        QCOMPARE(backoff.nextDelay(), 100);
    }

    void simulatorScaleUnpluggedAndBack()
    {
        // The simulator ended and started again on the same port.
        const quint16 port = freePort();
        // The port is fixed beforehand, not left to the simulator, because the restarted one must
        // answer where the socket keeps retrying.
        const QStringList args = {QStringLiteral("--tcp"), QString::number(port), QStringLiteral("--rate"),
                                  QStringLiteral("50"),    QStringLiteral("put"), QStringLiteral("4"),
                                  QStringLiteral("0")};
        SimProcess sim;
        QVERIFY(SimProcess::portOf(sim.start(QStringLiteral(SCALE_SIM), args)) == port);
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        socket.setReconnectDelays(20, 100);
        TBalanca parser;
        configure(parser);
        ScaleConnection connection;
        connection.attach(&socket);
        connection.setFrameCharacters(2, 13);
        connection.setParser(&parser);
        connect(&connection, &ScaleConnection::frameReceived, this,
                [&](const QString &frame) { parser.processarString(frame); });
        socket.setHost(QStringLiteral("127.0.0.1"));
        socket.setPort(port);
        socket.open();
        QTRY_COMPARE(parser.Peso(), 4.0);
        sim.kill();
        QTRY_COMPARE(connection.state(), DeviceState::Lost);
        QCOMPARE(parser.Peso(), 0.0);
        QStringList again = args;
        // The weight is the second argument from the end, so "4" becomes "6". A different value
        // proves that the reading comes from the restarted simulator.
        again.replace(again.size() - 2, QStringLiteral("6"));
        QVERIFY(SimProcess::portOf(sim.start(QStringLiteral(SCALE_SIM), again)) == port);
        QTRY_COMPARE_WITH_TIMEOUT(parser.Peso(), 6.0, 5000);
        QVERIFY(parser.PesoEstavel());
    }

    // A connected scale that stops sending is reported silent (the
    // connection itself is kept), drops the parser's history, and is
    // communicating again at its next frame.
    void silentSimulatorIsReportedAndComesBack()
    {
        const quint16 port = freePort();
        SimProcess sim;
        QVERIFY(SimProcess::portOf(sim.start(QStringLiteral(SCALE_SIM), {"--tcp", QString::number(port),
                                                                         "--rate", "20", "put", "5", "0"})) ==
                port);
        NetworkScale socket(QStringLiteral("ssClientBalanca"));
        TBalanca parser;
        configure(parser);
        ScaleConnection connection;
        connection.attach(&socket);
        connection.setFrameCharacters(2, 13);
        connection.setParser(&parser);
        connect(&connection, &ScaleConnection::frameReceived, this,
                [&](const QString &frame) { parser.processarString(frame); });
        AbrePortaBalanca(&socket, networkScale(port));
        QTRY_COMPARE(parser.Peso(), 5.0);
        // Waits until an interval between frames has been measured before the sender is stopped.
        QTRY_VERIFY(connection.framePeriod() > 0);

        // Created after the connection is up, so it records just the change to Silent and the one
        // back.
        QSignalSpy states(&connection, &ScaleConnection::stateChanged);
        const pid_t pid = pid_t(sim.process().processId());
        // SIGSTOP freezes the process but leaves its TCP connection open, unlike sim.kill() in the
        // previous test, which ends in Lost.
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        QVERIFY(states.wait(5000));
        QCOMPARE(connection.state(), DeviceState::Silent);
        QCOMPARE(socket.state(), DeviceState::Connected);
        QCOMPARE(parser.Peso(), 0.0);
        QVERIFY(!parser.PesoEstavel());

        QCOMPARE(::kill(pid, SIGCONT), 0);
        QTRY_COMPARE(connection.state(), DeviceState::Connected);
        QTRY_COMPARE(parser.Peso(), 5.0);
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.at(1).at(0).value<DeviceState>(), DeviceState::Connected);
        FechaDispositivo(&socket);
        QCOMPARE(connection.state(), DeviceState::Closed);
    }
};

// Supplies a main() with an event loop but no GUI; sockets, timers and the waiting macros need
// that loop.
QTEST_GUILESS_MAIN(NetworkScaleTest)
#include "tst_networkscale.moc"
