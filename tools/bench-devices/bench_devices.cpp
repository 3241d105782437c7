// Speed of the scale path: frames parsed per second on one core, and the
// time from bytes written to a pseudo-terminal to a parsed weight.
//
//   build/bin/bench-devices [--benchmark_filter=...]

#include "core/Formats.h"
#include "devices/ComPort.h"
#include "devices/PacketSplitter.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// 64 frames of a weight settling and holding, as a scale sends them.
std::vector<QString> frames(const char *format)
{
    // The format must take a character and then an int, in that order. The first 32 frames carry M
    // and weights from 12000 to 12499: i = 14 gives 14 * 37 = 518, which wraps to 18 and so to
    // 12018. The last 32 carry S and hold 12345.
    std::vector<QString> result;
    for (int i = 0; i < 64; ++i) {
        const int weight = i < 32 ? 12000 + (i * 37) % 500 : 12345;
        result.push_back(QString::asprintf(format, i < 32 ? 'M' : 'S', weight));
    }
    return result;
}

// Positions count from 1 and include the start byte: in a frame holding S and 012345, the start
// byte is 1, S is 2 and the weight fills 3 to 8. Three decimals make it 12.345.
void configureFixed(TBalanca &parser)
{
    parser.setPosicaoCaracterEstabilizacao(2);
    parser.setCaracterPesoEstavel(QStringLiteral("S"));
    parser.setPosicaoInicioPeso(3);
    parser.setTamanhoPeso(6);
    parser.setCasasDecimaisPeso(3);
    parser.setUtilizaEstabilizacaoBalanca(1);
}

// The mask 63 replaces a modulo, so the input must hold 64 frames; index 64 wraps to frame 0. The
// parser keeps its state from one iteration to the next, so the moving and held halves follow each
// other as one stream. Handing Peso() to DoNotOptimize keeps the compiler from dropping the
// result.
void run(benchmark::State &state, TBalanca &parser, const std::vector<QString> &input)
{
    size_t i = 0;
    for (auto _ : state) {
        parser.processarString(input[i++ & 63]);
        benchmark::DoNotOptimize(parser.Peso());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_processarString_stabilityCharacter(benchmark::State &state)
{
    TBalanca parser;
    configureFixed(parser);
    run(state, parser, frames("\x02%c%06d\r"));
}
BENCHMARK(BM_processarString_stabilityCharacter);

void BM_processarString_repeats(benchmark::State &state)
{
    TBalanca parser;
    configureFixed(parser);
    // Must come after configureFixed, which switches the stability character on; called the other
    // way round, this benchmark would measure the same path as the one above.
    parser.setUtilizaEstabilizacaoBalanca(0);
    parser.setQuantidadeVerificacoesPeso(3);
    run(state, parser, frames("\x02%c%06d\r"));
}
BENCHMARK(BM_processarString_repeats);

void BM_processarString_brackets(benchmark::State &state)
{
    TBalanca parser;
    parser.setProtocoloCapturaPeso(2);
    parser.setUtilizaEstabilizacaoBalanca(1);
    std::vector<QString> input;
    // Rebuilds each plain frame in the bracket layout: M012018 becomes [U012.018] and S012345
    // becomes [012.345], so a held weight has no letter at all.
    for (const QString &frame : frames("%c%06d"))
        input.push_back(QStringLiteral("[%1%2.%3]\r\n")
                            .arg(frame.startsWith(QLatin1Char('M')) ? QStringLiteral("U") : QString())
                            .arg(frame.mid(1, 3))
                            .arg(frame.mid(4)));
    run(state, parser, input);
}
BENCHMARK(BM_processarString_brackets);

void BM_processarString_weighingNumber(benchmark::State &state)
{
    TBalanca parser;
    configureFixed(parser);
    parser.setFormaEnvioPeso(1);
    parser.setPosicaoInicioIndicadorPesagem(2);
    run(state, parser, frames("\x02%c001 %06d\r"));
}
BENCHMARK(BM_processarString_weighingNumber);

void BM_PacketSplitter(benchmark::State &state)
{
    PacketSplitter splitter;
    splitter.setStartString(QStringLiteral("\x02"));
    splitter.setStopString(QStringLiteral("\r"));
    int64_t packets = 0;
    QObject::connect(&splitter, &PacketSplitter::packet, [&packets](const QString &) { ++packets; });
    // Reads of 7 bytes: frames split and glued.
    QByteArray stream;
    for (const QString &frame : frames("\x02%c%06d\r"))
        stream += frame.toLatin1();
    size_t at = 0;
    for (auto _ : state) {
        splitter.feed(stream.mid(qsizetype(at), 7));
        // A frame is 9 bytes, so the stream is 576 and the offset wraps at 569. The last possible
        // read, at 568, still finds 7 bytes, which is why the byte count below can be iterations
        // times 7.
        at = (at + 7) % size_t(stream.size() - 7);
    }
    state.counters["packets"] = double(packets);
    state.SetBytesProcessed(int64_t(state.iterations()) * 7);
}
BENCHMARK(BM_PacketSplitter);

// Bytes written to the terminal's master side until the weight is parsed:
// read by the serial port, cut by the splitter, parsed. The figures are the
// median and the 99th percentile over the iterations.
void BM_PtyBytesToWeight(benchmark::State &state)
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("openpty failed");
        return;
    }
    // Raw mode stops the terminal from holding input until a newline and from turning the carriage
    // return that ends a frame into a newline.
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);

    ComPort port(QStringLiteral("bench"));
    port.setPort(QString::fromLocal8Bit(name));
    if (!port.open()) {
        state.SkipWithError("cannot open the terminal");
        return;
    }
    ScaleConnection connection;
    connection.attach(&port);
    // Start byte 2 and stop byte 13, the same two that the frames written below carry.
    connection.setFrameCharacters(2, 13);
    TBalanca parser;
    configureFixed(parser);
    bool parsed = false;
    QObject::connect(&connection, &ScaleConnection::frameReceived, [&](const QString &frame) {
        parser.processarString(frame);
        parsed = true;
    });

    std::vector<double> latencies;
    int weight = 0;
    for (auto _ : state) {
        // The weight changes with each frame and runs from 000000 to 999998, padded with zeros so
        // that it always fills the six digits the parser reads.
        const QByteArray frame = QByteArray("\x02S") +
                                 QByteArray::number(weight++ % 999999).rightJustified(6, '0') +
                                 QByteArray("\r");
        // Cleared before the write, since the wait below ends as soon as the flag is set.
        parsed = false;
        const auto start = std::chrono::steady_clock::now();
        if (::write(master, frame.constData(), size_t(frame.size())) != frame.size()) {
            state.SkipWithError("write failed");
            break;
        }
        // The port's data and the frame signal arrive through the event loop, so it has to run
        // here; waiting for events avoids spinning on the processor.
        while (!parsed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        latencies.push_back(seconds);
    }
    port.close();
    ::close(master);
    ::close(slave);
    // Nothing was timed if the first write failed, and back() needs at least one value.
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    // With 5000 sorted values, 0.50 picks index 2500 and 0.99 picks index 4950; the min keeps p =
    // 1 inside the vector. Seconds become milliseconds.
    const auto percentile = [&latencies](double p) {
        return latencies[std::min(latencies.size() - 1, size_t(p * double(latencies.size())))] * 1e3;
    };
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = latencies.back() * 1e3;
}
// Manual time makes the library use the value given to SetIterationTime. The fixed count sets how
// many latencies the percentiles rest on. The main column is in microseconds, the counters in
// milliseconds.
BENCHMARK(BM_PtyBytesToWeight)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the options it knows, so whatever remains is a mistake on
    // the command line.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
