// The weighing station's speed on the demo plant (offscreen):
//   - opening: the window built and shown with every query opened;
//   - frame to display: a TOLEDO frame written to the scale's pseudo-terminal
//     at 50 frames per second until the gross display shows it.
//
//   QT_QPA_PLATFORM=offscreen bench-station OPERATOR_CONNINFO [OPENINGS] [FRAMES]

#include "BenchSupport.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "core/Formats.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/gui/TF_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using BenchSupport::percentile;
using BenchSupport::selectOrder;

// Measures in two stages over one connection and one list. First it builds and drops a window
// several times, then it keeps a single window open and streams frames to it through the
// pseudo-terminal, processing events itself because no event loop is running.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-station OPERATOR_CONNINFO [OPENINGS] [FRAMES]\n");
        return 2;
    }
    const int openings = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const int frames = argc > 3 ? std::max(1, atoi(argv[3])) : 500;

    QTemporaryDir dir;
    // Must be set before the first use of PortNameSettings, so that the port mapping below goes to
    // the temporary folder and not to the machine's own settings.
    qputenv("PESAGEM_CONFIG", QFile::encodeName(dir.filePath(QStringLiteral("station.ini"))));
    qunsetenv("CLIENTNAME");
    PseudoTerminal com1;
    QString error;
    if (!com1.open(dir.filePath(QStringLiteral("com1")), &error)) {
        std::fprintf(stderr, "pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    // The station opens COM1 by its usual name and reaches the pseudo-terminal through this
    // mapping.
    PortNameSettings().setMapping(QStringLiteral("COM1"), com1.linkPath());

    db::Database db;
    db.open(QString::fromLocal8Bit(argv[1]));
    {
        db::SqlQuery q(db);
        q.setSql(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        q.open();
    }
    ProductionEntryList list(db);
    if (!selectOrder(list, 2, 2001)) {
        std::fprintf(stderr, "order 2001 of line 2 not found (demo plant?)\n");
        return 1;
    }

    std::vector<double> opening;
    // The clock stops before close(), so only the opening counts. The window is destroyed at the
    // end of each turn, before the next one is built. The list is shared, so its search is not in
    // the figure.
    for (int i = 0; i < openings; ++i) {
        QElapsedTimer t;
        t.start();
        TF_PesagemDesossaDetalhe window(list, nullptr);
        window.show();
        QCoreApplication::processEvents();
        opening.push_back(double(t.nsecsElapsed()) / 1e6);
        window.close();
    }
    std::printf("window opening (ms): p50 %.1f  p99 %.1f  max %.1f  (%d openings)\n",
                percentile(opening, 0.5), percentile(opening, 0.99),
                *std::max_element(opening.begin(), opening.end()), openings);

    TF_PesagemDesossaDetalhe window(list, nullptr);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.estacao().escolheModo(WeighingStation::Balanca);
    window.estacao().SpeedButton10Click(); // session open
    std::vector<double> latency;
    // Resident memory each minute of streaming: it must stay flat.
    const auto residentKb = [] {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0LL;
        // The second field is the resident size in pages; times 4 gives kilobytes for pages of 4
        // kB, so 25,000 pages are 100,000 kB.
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields.at(1).toLongLong() * 4 : 0LL;
    };
    const long long residentStart = residentKb();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < frames; ++i) {
        // Neighbouring frames differ by at least 0.001, from 10.000 to 10.996 and round again, so
        // the display cannot already show the expected text from the frame before.
        const double kg = 10.0 + (i % 997) * 0.001;
        const QString expected = Formats::weight(kg);
        // Counted from the start of the stream and not from the last frame, so one slow frame does
        // not shift the rest: frame 50 is due at 1000 ms.
        const qint64 due = qint64(i) * 20; // 50 frames per second
        while (clock.elapsed() < due)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QElapsedTimer t;
        t.start();
        // Frames 0, 3, 6 and so on are sent as unstable, the others as stable.
        com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, kg, i % 3 != 0, 3, 0));
        // A weight not shown within a second is given up and stays in the figures with about 1000
        // ms.
        while (window.Label8->text() != expected && t.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
        latency.push_back(double(t.nsecsElapsed()) / 1e6);
        // 3000 frames at 50 per second are one minute, so the default of 500 frames prints none of
        // these lines.
        if ((i + 1) % 3000 == 0)
            std::printf("minute %d: resident %lld kB (%+lld kB)\n", (i + 1) / 3000, residentKb(),
                        residentKb() - residentStart);
    }
    std::printf("resident memory: %lld kB at the start of streaming, %lld kB at the end\n", residentStart,
                residentKb());
    std::printf("frame to display (ms): p50 %.2f  p99 %.2f  max %.2f  (%d frames at 50/s)\n",
                percentile(latency, 0.5), percentile(latency, 0.99),
                *std::max_element(latency.begin(), latency.end()), frames);
    return 0;
}
