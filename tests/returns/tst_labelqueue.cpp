// The label queue: labels to one port go out in order, a dead printer holds
// up only its own port, and stopping the queue drains it or drops what is
// left within the ports' time-outs, reporting every job once.

#include "devices/PortNameSettings.h"
#include "returns/LabelQueue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// A printer on a parallel port that is switched off: nobody ever reads.
struct DeadPrinter
{
    int master = -1;
    int slave = -1;
    QString path;
    DeadPrinter()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = QString::fromLocal8Bit(name);
    }
    ~DeadPrinter()
    {
        ::close(slave);
        ::close(master);
    }
};

// More than a terminal's buffers take: writing it to a dead printer blocks
// until the write time-out.
const QByteArray Grande(4 << 20, 'x');

} // namespace

class LabelQueueTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PrinterPort::Options m_options;

    struct Fim
    {
        int job;
        PrintResult result;
    };

    // Collects the queue's reports in order.
    static QList<Fim> *escuta(LabelQueue &queue, QObject *context)
    {
        auto *fins = new QList<Fim>;
        connect(&queue, &LabelQueue::finished, context, [fins](int job, const PrintResult &r) {
            fins->append({job, r});
        });
        connect(context, &QObject::destroyed, [fins] { delete fins; });
        return fins;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_options.portsFile = m_dir.filePath(QStringLiteral("station.ini"));
        m_options.serialSettingsFile = m_dir.filePath(QStringLiteral("PORT.INI"));
        m_options.captureFolder = m_dir.filePath(QStringLiteral("captura"));
        m_options.connectTimeoutMs = 1000;
        m_options.writeTimeoutMs = 3000;
    }

    // Labels to one port arrive in the order they were queued, each once.
    void onePortKeepsOrder()
    {
        LabelQueue queue(m_options);
        QObject context;
        QList<Fim> *fins = escuta(queue, &context);
        QList<int> jobs;
        for (int i = 1; i <= 5; ++i)
            jobs << queue.enqueue(QStringLiteral("CAPTURE"), QByteArray("label ") + QByteArray::number(i));
        QTRY_COMPARE_WITH_TIMEOUT(fins->size(), 5, 10000);
        QCOMPARE(queue.pending(), 0);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(fins->at(i).job, jobs.at(i));
            QVERIFY2(fins->at(i).result.ok, qPrintable(fins->at(i).result.error));
            QFile f(fins->at(i).result.file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("label ") + QByteArray::number(i + 1));
        }
    }

    // A printer that takes nothing holds up its own port only: the label
    // queued after it for another port is printed while the dead one is
    // still running out its time-out.
    void deadPrinterBlocksOnlyItsPort()
    {
        DeadPrinter dead;
        QVERIFY(!dead.path.isEmpty());
        PortNameSettings(m_options.portsFile).setMapping(QStringLiteral("LPT3"), dead.path);
        LabelQueue queue(m_options);
        QObject context;
        QList<Fim> *fins = escuta(queue, &context);
        const int morto = queue.enqueue(QStringLiteral("LPT3"), Grande);
        const int vivo = queue.enqueue(QStringLiteral("CAPTURE"), QByteArray("caixa 1"));
        // The sentinel: the dead port's own end.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(fins->cbegin(), fins->cend(), [&](const Fim &f) { return f.job == morto; }), 15000);
        QCOMPARE(fins->size(), 2);
        QCOMPARE(fins->at(0).job, vivo);
        QVERIFY2(fins->at(0).result.ok, qPrintable(fins->at(0).result.error));
        QCOMPARE(fins->at(1).job, morto);
        QVERIFY(!fins->at(1).result.ok);
        QVERIFY(!fins->at(1).result.error.isEmpty());
    }

    // Stopping drains what is waiting while there is time.
    void stopDrains()
    {
        auto queue = std::make_unique<LabelQueue>(m_options);
        QObject context;
        QList<Fim> *fins = escuta(*queue, &context);
        for (int i = 0; i < 3; ++i)
            queue->enqueue(QStringLiteral("CAPTURE"), QByteArray("drain"));
        queue->stop(10000);
        QCOMPARE(fins->size(), 3);
        for (const Fim &f : *fins)
            QVERIFY2(f.result.ok, qPrintable(f.result.error));
        QCOMPARE(queue->enqueue(QStringLiteral("CAPTURE"), QByteArray("late")), 0);
    }

    // Out of time, the label being written is let run out its time-out and
    // the rest are dropped, each reported once; stop() never waits longer
    // than the one label's time-out.
    void stopAbandonsTheRest()
    {
        DeadPrinter dead;
        PortNameSettings(m_options.portsFile).setMapping(QStringLiteral("LPT4"), dead.path);
        auto queue = std::make_unique<LabelQueue>(m_options);
        QObject context;
        QList<Fim> *fins = escuta(*queue, &context);
        for (int i = 0; i < 4; ++i)
            queue->enqueue(QStringLiteral("LPT4"), Grande);
        QElapsedTimer clock;
        clock.start();
        queue->stop(0);
        QVERIFY2(clock.elapsed() < 2 * m_options.writeTimeoutMs + 2000,
                 "stop waited for more than one label");
        QCOMPARE(fins->size(), 4);
        for (const Fim &f : *fins)
            QVERIFY(!f.result.ok);
        QVERIFY(fins->last().result.error.contains(QStringLiteral("encerrado")));
        // Nothing more comes after stop.
        queue.reset();
        QCoreApplication::processEvents();
        QCOMPARE(fins->size(), 4);
    }
};

QTEST_GUILESS_MAIN(LabelQueueTest)
#include "tst_labelqueue.moc"
