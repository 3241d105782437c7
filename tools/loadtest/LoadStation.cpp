#include "LoadStation.h"

#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "core/OperatorPrompt.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/StationConfirmation.h"
#include "weighing/StationContext.h"
#include "weighing/StationDialogs.h"
#include "weighing/WeighingStation.h"

#include <QDate>
#include <QDateTime>

#include <chrono>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstring>
#include <memory>
#include <random>

namespace {

// Remembers what the station told the operator last, and whether it was the
// dialog of a database failure; answers Yes/Ok, as an operator who goes on
// with the weighing.
class LastMessage : public OperatorPrompt
{
public:
    LastMessage() { OperatorPrompt::install(this); }
    ~LastMessage() override { OperatorPrompt::install(nullptr); }
    LastMessage(const LastMessage &) = delete;
    LastMessage &operator=(const LastMessage &) = delete;

    void largeMessage(const QString &text, int) override { last = text; }
    void standardMessage(const QString &text, int, bool) override { last = text; }
    Answer messageBox(Icon icon, const QString &title, const QString &text, Buttons buttons) override
    {
        // The station reports a transaction the server failed (not a refusal)
        // in this one dialog; the turn failed whatever it says next.
        if (icon == Icon::Error && title == QLatin1String(".:: Erro ::.")) {
            falhou = true;
            erro = text;
        }
        last = text;
        return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }

    QString last;
    bool falhou = false;
    QString erro;
};

// A weight outside the limits or a release would be a question only an
// operator answers: in a load run it is a refusal.
class NoDialogs : public StationDialogs
{
public:
    Liberacao liberacaoSupervisor() override { return {}; }
    bool mensagemPesagem(const QString &, int) override { return false; }
};

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

int LoadStation::run(const Options &o, FILE *out)
{
    // The station's scale and reader ports exist, as at a real station; the
    // scale's frames are handed to the station directly.
    QTemporaryDir dir;
    qputenv("PESAGEM_CONFIG", QFile::encodeName(dir.filePath(QStringLiteral("station.ini"))));
    PseudoTerminal com1;
    PseudoTerminal com3;
    for (auto [port, name] :
         {std::pair{&com1, QStringLiteral("COM1")}, std::pair{&com3, QStringLiteral("COM3")}}) {
        QString error;
        if (!port->open(dir.filePath(name.toLower()), &error)) {
            std::fprintf(stderr, "pseudo-terminal: %s\n", qPrintable(error));
            return 2;
        }
        PortNameSettings().setMapping(name, port->linkPath());
    }

    LastMessage messages;
    NoDialogs dialogs;
    db::Database db;
    std::unique_ptr<ProductionEntryList> list;
    std::unique_ptr<WeighingStation> station;
    try {
        db.open(o.conninfo);
        db.execute(QStringLiteral("SELECT pkg_zelta.set_empresa(1)"));
        list = std::make_unique<ProductionEntryList>(db);
        list->FormShow();
        list->selecionaLinha(o.linha);
        list->data = QDate::currentDate();
        list->idProcesso = 0;
        if (!list->Localizar() || !list->selecionaOrdem(o.ordem)) {
            std::fprintf(stderr, "order %lld is not on line %lld's list of today\n", o.ordem, o.linha);
            return 2;
        }
        station = std::make_unique<WeighingStation>(db, StationContext::fromList(*list), dialogs);
        station->FormCreate();
        station->FormShow();
        if (o.leitor) {
            station->escolheModo(WeighingStation::Leitor);
        } else {
            station->escolheModo(WeighingStation::Balanca);
            station->codigoProduto = o.codigoProduto;
            station->aplicaProduto();
            station->CheckBox1Click(true);
            station->tela.f1Habilitado = true;
            station->SpeedButton10Click();
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "opening the station: %s\n", qPrintable(e.message()));
        return 2;
    }

    // A pallet's weighings are told only by the signal that follows its commit.
    QList<qint64> gravadas;
    QObject::connect(station.get(), &WeighingStation::pesagemGravada,
                     [&gravadas](const QList<qint64> &ids) { gravadas += ids; });

    std::fprintf(out, "ready\n");
    std::fflush(out);
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin) || std::strncmp(line, "go ", 3) != 0)
        return 2;
    const qint64 start = std::atoll(line + 3);

    auto frame = [&](double bruto, bool estavel) {
        station->frameBalanca(
            QString::fromLatin1(ScaleFrames::frame(ScaleFrames::Format::Toledo, bruto, estavel, 3, 0)));
    };
    std::mt19937 random(unsigned(o.seed));
    std::uniform_int_distribution<int> gramas(55000, 75000);
    const double periodMs = 1000.0 / o.rate;
    qint64 ultimaGravada = 0; // a label refused before its confirmation leaves the last outcome in place
    for (int t = 0; t < o.ticks; ++t) {
        const qint64 due = start + qint64(o.phase + t * periodMs);
        const qint64 wait = due - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0)
            QThread::msleep(unsigned(wait));

        const QString caixa = o.leitor ? o.caixas.value(t) : QString();
        if (o.leitor && caixa.isEmpty())
            continue;
        const bool pallet = caixa.startsWith(QLatin1Char('P'));
        const char *kind = pallet ? "pallet" : o.leitor ? "box" : "scale";
        messages.last.clear();
        messages.falhou = false;
        gravadas.clear();
        // Each confirmation is timed from when it was due, not from when this
        // station got round to it: a station held up by a slow one counts
        // its wait too.
        const auto desdeDevida = [due] {
            const auto agora = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            return double(agora.count() - due * 1000) / 1000.0;
        };
        try {
            if (o.leitor) {
                station->DataPacketLeitorPacket(caixa);
            } else {
                // The scale empties, then a load settles on it.
                frame(0.5, false);
                frame(0, true);
                const double bruto = gramas(random) / 1000.0;
                frame(bruto, false);
                frame(bruto, true);
                frame(bruto, true);
            }
        } catch (const db::DbError &e) {
            std::fprintf(out, "error %s %.3f %s %s\n", kind, desdeDevida(), o.leitor ? qPrintable(caixa) : "0",
                         qPrintable(oneLine(e.message())));
            std::fflush(out);
            continue;
        }
        const double ms = desdeDevida();
        const StationConfirmation &c = station->confirmacao();
        const QList<qint64> ids = pallet ? gravadas : c.ultimasPesagens();
        if (messages.falhou) {
            std::fprintf(out, "error %s %.3f %s %s\n", kind, ms, o.leitor ? qPrintable(caixa) : "0",
                         qPrintable(oneLine(messages.erro)));
        } else if (pallet ? !ids.isEmpty()
                          : c.ultimoDesfecho() == StationConfirmation::Desfecho::Gravada && !ids.isEmpty() &&
                                ids.first() != ultimaGravada) {
            if (!pallet)
                ultimaGravada = ids.first();
            QString pecas;
            for (qint64 id : ids)
                pecas += QLatin1Char(' ') + QString::number(id);
            std::fprintf(out, "ok %s %.3f %s%s\n", kind, ms, o.leitor ? qPrintable(caixa) : "0",
                         qPrintable(pecas));
        } else {
            const QString text = messages.last.isEmpty() ? QStringLiteral("(no message)") : messages.last;
            std::fprintf(out, "refused %s %.3f %s %s\n", kind, ms, o.leitor ? qPrintable(caixa) : "0",
                         qPrintable(oneLine(text)));
        }
        std::fflush(out);
    }
    station->FormClose();
    return 0;
}
