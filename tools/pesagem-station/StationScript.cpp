/*
 * Drives a weighing station from text lines in place of an operator at its window, and prints what
 * happens. The constructor fills m_steps with named lambdas; run() splits a line into a name and
 * arguments, calls the matching step and lets the event loop run. Steps call the station's own
 * click and exit handlers, while connectStation() turns the station's signals into output lines
 * and into the counters and readings that other steps look at. Questions are answered from
 * m_prompt, so an answer is queued before the step that asks. The date and line are set before
 * open, which builds the list and then the station; close drops both.
 */
#include "StationScript.h"

#include "core/ExceptionHandler.h"
#include "devices/DeviceState.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/StationContext.h"
#include "weighing/StationReversal.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

namespace {

using Origem = WeighingStation::ConfirmacaoPedido::Origem;

// Gives the word printed after CONFIRM. There is no default case, so a compiler that checks enum
// switches can point out a new Origem; a value without a case prints as empty text.
QString origemText(Origem origem)
{
    switch (origem) {
    case Origem::Botao:
        return QStringLiteral("button");
    case Origem::PesagemAutomatica:
        return QStringLiteral("automatic");
    case Origem::ProtocoloPrix:
        return QStringLiteral("push-protocol");
    case Origem::PesoManual:
        return QStringLiteral("manual-weight");
    case Origem::QuantidadeManual:
        return QStringLiteral("manual-quantity");
    case Origem::Gancheira:
        return QStringLiteral("hook-rack");
    case Origem::Etiqueta:
        return QStringLiteral("label");
    }
    return QString();
}

// Always three decimals and a dot, whatever the system locale, so output can be compared as text:
// 12.5 gives "12.500".
QString kg(double value)
{
    return QString::number(value, 'f', 3);
}

// The result is false both for "off" and for a word that is neither, so the caller must look at
// *ok before using it. The comparison is case-sensitive: "ON" sets *ok to false.
bool onOff(const QString &text, bool *ok)
{
    *ok = text == QLatin1String("on") || text == QLatin1String("off");
    return text == QLatin1String("on");
}

} // namespace

// The database and the stream are kept, not owned, so both must outlive the script. m_prompt
// writes to the same stream, which keeps its output in order with that of the steps.
StationScript::StationScript(db::Database &database, QTextStream &out, QObject *parent)
    : QObject(parent), m_db(&database), m_out(out), m_prompt(out), m_data(QDate::currentDate())
{
    addSteps();
    addCarcassSteps();
    addPalletSteps();
    addReturnSteps();
}

// Covers a script that ends without a close step. After close, m_station is null, so FormClose()
// is not run a second time from here.
StationScript::~StationScript()
{
    if (m_station)
        m_station->FormClose();
}

QString StationScript::help()
{
    // Written by hand and not built from m_steps, so a step that is added, renamed or given other
    // arguments needs its line changed here too.
    return QStringLiteral(
        "Steps (one a line; '#' at the start or after a space starts a comment):\n"
        "  date YYYY-MM-DD | today | today-N   production date of the list (before open)\n"
        "  date DD/MM/YYYY                     the same\n"
        "  line ID                             the line of the next open\n"
        "  open ORDER [PRODUCT]                after line: open the station on an order (and type the "
        "product)\n"
        "  open LINE ORDER                     open the station on an order of a line\n"
        "  close                               close the station\n"
        "  mode B|M|L|A                        scale, manual, reader, reader and scale (or their names)\n"
        "  scale ROW                           choose the station's scale (0 = default)\n"
        "  f1                                  open or close the weighing session\n"
        "  automatic on|off                    \"Pesagem Automática\"\n"
        "  manual-weighing on|off              \"Pesagem Manual\"\n"
        "  manual-barcode on|off               \"F12 - Manual\"\n"
        "  product CODE                        type the product code and leave it\n"
        "  weight KG                           type the weight and leave it\n"
        "  quantity N                          type the quantity and leave it\n"
        "  scan TEXT | barcode TEXT            a barcode from the serial reader\n"
        "  lot NUMBER                          type the lot number and leave it\n"
        "  weigh KG                            the scale settles at this gross weight\n"
        "  lift                                the scale returns to zero\n"
        "  hold                                the load rests: the scale sends the same stable weight\n"
        "  manual KG                           type the weight and leave it (as weight)\n"
        "  key F1|F5|F8|F9|F10|Alt+F10|F12     press a key (F10 reverses the last weighing)\n"
        "  reverse LABEL                       Alt+F10: reverse what LABEL points to in the order\n"
        "  confirm                             F5\n"
        "  trolley KG | hook-tare KG           type a tare and leave it\n"
        "  hook-rack | tare                    F8 | F9\n"
        "  beam on|off                         \"Balancim\"\n"
        "  container ROW | rods N              industrial container and its rods\n"
        "  reset                               clear after a weighing\n"
        "  wait-weight [SECONDS]               wait for the scale's next weight taken\n"
        "  wait-scale STATE [SECONDS]          wait for the scale's state (connected, lost, ...)\n"
        "  wait MS                             let the station run\n"
        "  answer yes|no|ok|cancel             answer the next question\n"
        "  input TEXT | input-cancel           answer the next input box\n"
        "  release USER | refuse               answer the next supervisor's release\n"
        "  expect-message TEXT                 the last message was exactly TEXT\n"
        "  show | totals                       print the station's state | totals\n"
        "  printer PORT                        print each recording's labels to PORT (tcp://HOST:PORT,\n"
        "                                      capture:/FOLDER, LPT1 ...): one LABEL line per line "
        "printed\n"
        "  hook-box on|off                     the \"Gancheira\" box\n"
        "  pieces N                            pieces on the hook rack (the counter)\n"
        "  labels-read                         the labels read for the rack\n"
        "  rows N                              the order's last N weighings as recorded\n"
        "  rack BOXES...                       the boxes of racks and whether they are in stock\n"
        "  pallet ID                           a pallet's boxes, their weighings, whether dismantled\n"
        "Returns (after open; see return-help):\n"
        "  return-open ... return-copy         the return window, its reversal and second copies\n");
}

// Returns false every time, so a step can record its error and leave with one "return fail(...)".
// The waits and expect-message pass status 1 when what they wait for or compare does not hold;
// wrong usage takes the default status. run() does not clear these fields, so they mean something
// only after a step has returned false.
bool StationScript::fail(const QString &why, int status)
{
    m_error = why;
    m_status = status;
    return false;
}

// A scale settling at `bruto` (several stable frames), or emptied (moving,
// then zero), through the station's own frame handling, in the format of
// the station's scale.
void StationScript::balanca(double bruto)
{
    const int decimais = m_station->balancas().parametroPeriferico.NumeroDecimais;
    auto envia = [&](double peso, bool estavel) {
        // The counter goes up for every frame, here and in the hold step, so two frames with the
        // same weight still carry different sequence numbers.
        const QByteArray frame = ScaleFrames::frame(m_formato, peso, estavel, decimais, ++m_sequencia);
        // An empty result means there is no frame to send for these values, and the station is
        // then not called.
        if (!frame.isEmpty())
            m_station->frameBalanca(QString::fromLatin1(frame));
        // Whatever the station queued for this frame runs before the next frame arrives, as it
        // would with a real scale sending at intervals.
        QCoreApplication::processEvents();
    };
    // Remembered for the hold step, which sends this load again. A negative weight is kept as 0.
    m_bruto = qMax(0.0, bruto);
    // Zero and negative weights both take the emptying path: one moving frame at 0.5, then two
    // stable zeros. This is also how lift works.
    if (bruto <= 0) {
        envia(0.5, false);
        envia(0, true);
        envia(0, true);
        return;
    }
    // One moving frame comes before the stable ones, so the load is seen to arrive and then
    // settle. "weigh 12.5" sends 12.5 moving once and 12.5 stable three times.
    envia(bruto, false);
    for (int i = 0; i < 3; ++i)
        envia(bruto, true);
}

// m_station is null until open succeeds and again after close, so steps that use it call this
// first and return false when it does.
bool StationScript::needStation()
{
    return m_station ? true : fail(QStringLiteral("no station is open (open LINE ORDER first)"));
}

// Polls done() on this thread while running the event loop, since the signals that make it true
// are delivered here. done() is tested before the deadline, so a condition that already holds
// succeeds even with ms at 0. A slow event handler can make the wait last longer than ms.
bool StationScript::waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() returns at once when nothing is pending, so without this pause the loop
        // would keep a processor core busy.
        QThread::msleep(2);
    }
    return true;
}

// Runs one script line. Blank and comment lines count as success and are not echoed. False means
// that the step is unknown or failed, with the reason left by fail().
bool StationScript::run(const QString &line)
{
    QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return true;
    // A comment may follow a step: '#' after a space ends what the step
    // reads (a barcode or a text never carries it there).
    static const QRegularExpression comentario(QStringLiteral("\\s#.*$"));
    // Cuts from the first '#' that follows white space: "open 3 120 # first" becomes "open 3 120",
    // while "scan AB#12" stays whole.
    text.remove(comentario);
    text = text.trimmed();
    // Only the first space separates the name from the rest, so a text argument keeps its inner
    // spaces. Without a space the whole line is the name and rest is empty.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    const QString name = space < 0 ? text : text.left(space);
    const QString rest = space < 0 ? QString() : text.mid(space + 1).trimmed();
    const auto step = m_steps.constFind(name);
    if (step == m_steps.constEnd())
        return fail(QStringLiteral("unknown step: %1").arg(name));
    // Arguments: the rest split at spaces; steps that take a text use it whole.
    QStringList args = rest.isEmpty() ? QStringList() : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Index 0 is the whole rest and the words start at 1: "open 3 120" gives "3 120", "3", "120".
    // Steps taking free text read a.value(0), the others a.value(1) onwards. A missing word reads
    // as an empty string, which converts to the number 0.
    args.prepend(rest);
    // A password typed for a supervisor's release is never echoed.
    if (name == QLatin1String("return-copy") && args.size() > 3) {
        QStringList shown = args.mid(1);
        // shown has lost the whole-text entry, so its index 2 is the third word, args[3]. The size
        // test above guarantees that this element exists.
        shown[2] = QStringLiteral("********");
        m_out << "> " << name << ' ' << shown.join(QLatin1Char(' ')) << Qt::endl;
    } else {
        m_out << "> " << text << Qt::endl;
    }
    // Stays true when the step throws, because the assignment below is then never reached: the
    // error is printed and run() still reports success, so the script can go on.
    bool ok = true;
    try {
        ok = (*step)(args);
        // Signals still queued by the step are delivered now, so their output appears before the
        // echo of the next line.
        QCoreApplication::processEvents();
        // The labels of a recording are printed before the next step.
        if (m_printer)
            m_printer->aguarda();
    } catch (const std::exception &e) {
        // What the window shows in its error box and goes on from (a lost
        // connection among them: the next step resets it), printed as the
        // operator's message.
        ExceptionHandler::handle(e);
    }
    return ok;
}

// Called both by the printer step and when a station opens, so the port may be given before or
// after open. The old printer goes first, and no new one is made until there is both a station and
// a port.
void StationScript::connectPrinter()
{
    m_printer.reset();
    if (!m_station || m_impressora.isEmpty())
        return;
    m_printer = std::make_unique<StationLabelPrinter>(*m_station);
    m_printer->setPortaImpressora(m_impressora);
    // The connection ends when the printer object is destroyed, so replacing the printer does not
    // leave a second handler printing the same label twice.
    connect(m_printer.get(), &StationLabelPrinter::etiquetaEnviada, this,
            [this](const QByteArray &etiqueta, const PrintResult &resultado) {
                m_out << "LABEL " << m_impressora;
                if (!resultado.file.isEmpty())
                    m_out << " " << resultado.file;
                m_out << Qt::endl;
                // Prints the label's non-empty lines with a prefix and without their carriage
                // return: "AB\r\n\r\nCD" gives "LABEL | AB", a line with nothing after the prefix
                // for the lone "\r", and "LABEL | CD".
                for (const QByteArray &linha : etiqueta.split('\n')) {
                    if (!linha.isEmpty())
                        m_out << "LABEL | "
                              << QString::fromLatin1(linha.chopped(linha.endsWith('\r') ? 1 : 0)) << Qt::endl;
                }
            });
}

// Runs after the station is constructed but before FormCreate(), so signals sent while it is being
// created are printed too. The connections belong to this station object and end with it; a new
// station needs this call again.
void StationScript::connectStation()
{
    connectPrinter();
    WeighingStation *s = m_station.get();
    connect(s, &WeighingStation::pesoCapturado, this, [this](double peso) {
        // wait-weight watches this count to notice a new weight, even one equal to the last.
        ++m_taken;
        m_out << "WEIGHT taken " << kg(peso) << Qt::endl;
    });
    connect(s, &WeighingStation::confirmacaoSolicitada, this,
            [this](const WeighingStation::ConfirmacaoPedido &p) {
                // Shows the request as the station raised it; the result of recording it is
                // reported separately by the "recorded:" line.
                m_out << "CONFIRM " << origemText(p.origem) << " net=" << kg(p.Peso_Gravar)
                      << " gross=" << kg(p.bruto) << " tare=" << kg(p.taraTotal)
                      << " quantity=" << p.quantidade << " mode=" << p.formaEntrada
                      << " order=" << p.idOrdemProducao.toString() << Qt::endl;
            });
    connect(s, &WeighingStation::pesagemGravada, this,
            [this](const QList<qint64> &ids) { m_out << "recorded: " << ids.size() << Qt::endl; });
    connect(s, &WeighingStation::codigoBarraLido, this,
            [this](const QString &code) { m_out << "BARCODE " << code << Qt::endl; });
    connect(s, &WeighingStation::estadoBalancaAlterado, this, [this](DeviceState state) {
        if (state == m_scaleState)
            return;
        // Kept so that only changes are printed; a station repeating the same state adds no lines.
        m_scaleState = state;
        m_out << "SCALE " << deviceStateText(state) << Qt::endl;
    });
    connect(s, &WeighingStation::leituraExibida, this,
            [this](double bruto, double liquido, WeightCapture::Cor) {
                // Readings are stored and not printed, as they may come with every frame;
                // printState() shows the latest one when asked.
                m_gross = bruto;
                m_net = liquido;
                m_shown = true;
            });
    // Only the flag is cleared. The old numbers stay in m_gross and m_net, so they must not be
    // used without checking m_shown.
    connect(s, &WeighingStation::leituraApagada, this, [this] { m_shown = false; });
}

// Uses m_station without a check, so callers make sure that a station is open.
void StationScript::printState()
{
    static const char *const modos[] = {"scale", "manual", "reader", "reader-scale"};
    const WeighingStation &s = *m_station;
    // The mode indexes modos, whose order matches the lists in the mode step; the bound keeps an
    // unexpected mode inside the array. A reading prints as gross/net, such as "12.500/11.200", or
    // as "none" when nothing is shown.
    m_out << "STATE order=" << s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toString()
          << " mode=" << modos[qBound(0, s.modo(), 3)]
          << " session=" << (s.captura.Pesando ? "open" : "closed")
          << " reading=" << (m_shown ? kg(m_gross) + QLatin1Char('/') + kg(m_net) : QStringLiteral("none"))
          << " tare=" << kg(s.tares().total()) << " weight=" << kg(s.peso) << " quantity=" << s.quantidade
          << " number=" << s.numero << " confirm=" << (s.confirmacaoArmada() ? "enabled" : "disabled")
          << " scale=" << deviceStateText(s.estadoBalanca()) << Qt::endl;
}

// Registers the steps. The lambdas run long after this function has returned, so they capture this
// and copies of the local helpers, never references to locals.
void StationScript::addSteps()
{
    // Stores the number and returns true, or fails with the text it could not read. A missing
    // argument is empty text and fails as well. The decimal separator is a dot: "12.5" is read,
    // "12,5" is refused.
    auto numberArg = [this](const QStringList &a, int i, double *value) {
        bool ok = false;
        *value = a.value(i).toDouble(&ok);
        return ok ? true : fail(QStringLiteral("a number was expected: %1").arg(a.value(i)));
    };

    m_steps[QStringLiteral("date")] = [this](const QStringList &a) {
        const QString d = a.value(0);
        if (d == QLatin1String("today")) {
            m_data = QDate::currentDate();
        } else if (d.startsWith(QLatin1String("today-"))) {
            // mid(6) is what follows "today-", so "today-3" goes back three days.
            m_data = QDate::currentDate().addDays(-d.mid(6).toInt());
        } else {
            // The ISO form is tried first and the day-first form only if that is invalid;
            // 2024-05-03 and 03/05/2024 give the same day. The date takes effect when open hands
            // it to the list.
            m_data = QDate::fromString(d, Qt::ISODate);
            if (!m_data.isValid())
                m_data = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
            if (!m_data.isValid())
                return fail(QStringLiteral("a date DD/MM/YYYY or YYYY-MM-DD was expected: %1").arg(d));
        }
        return true;
    };
    m_steps[QStringLiteral("open")] = [this](const QStringList &a) {
        if (m_station)
            return fail(QStringLiteral("a station is already open (close it first)"));
        // "open ORDER [PRODUCT]" after "line ID"; otherwise "open LINE ORDER".
        const bool depoisDeLinha = m_linha > 0;
        const qint64 linha = depoisDeLinha ? m_linha : a.value(1).toLongLong();
        const qint64 ordem = depoisDeLinha ? a.value(1).toLongLong() : a.value(2).toLongLong();
        const QString produto = depoisDeLinha ? a.value(2) : QString();
        if (linha <= 0 || ordem <= 0)
            return fail(depoisDeLinha ? QStringLiteral("open ORDER [PRODUCT]")
                                      : QStringLiteral("open LINE ORDER"));
        // Follows the list window's path: show, choose the line, set date and process, search,
        // then choose the order among the results. The search depends on the choices made before
        // it, so the order of these calls matters. A failure leaves no station, and the next open
        // starts with a new list.
        m_list = std::make_unique<ProductionEntryList>(*m_db);
        m_list->FormShow();
        if (!m_list->selecionaLinha(linha))
            return fail(QStringLiteral("line %1 is not among the operator's lines").arg(linha));
        m_list->data = m_data;
        m_list->idProcesso = 0;
        if (!m_list->Localizar())
            return fail(QStringLiteral("the list of line %1 could not be searched").arg(linha));
        if (!m_list->selecionaOrdem(ordem))
            return fail(QStringLiteral("order %1 is not on line %2's list of %3")
                            .arg(ordem)
                            .arg(linha)
                            .arg(m_data.toString(Qt::ISODate)));
        // The list has the last word: an order that was found can still be refused here, before
        // any station exists.
        if (!m_list->podeIniciar())
            return fail(QStringLiteral("the list refuses to open order %1").arg(ordem));
        m_station = std::make_unique<WeighingStation>(*m_db, StationContext::fromList(*m_list), m_prompt);
        connectStation();
        // A station that cannot be made does not open, as its window does
        // not; one that cannot show everything stays open, as its window does.
        try {
            m_station->FormCreate();
        } catch (...) {
            // The printer was built on this station, so it goes first. The exception is passed on
            // for run() to print, and with m_station null again the next open is not refused as a
            // second station.
            m_printer.reset();
            m_station.reset();
            throw;
        }
        m_station->FormShow();
        // Only the short form of open carries a product; it is applied after FormShow(), as if
        // typed into the open window.
        if (!produto.isEmpty()) {
            m_station->codigoProduto = produto;
            m_station->aplicaProduto();
        }
        printState();
        return true;
    };
    m_steps[QStringLiteral("line")] = [this](const QStringList &a) {
        // Text that is not a number gives 0, which fails and also puts open back to its LINE ORDER
        // form.
        m_linha = a.value(1).toLongLong();
        return m_linha > 0 ? true : fail(QStringLiteral("line ID"));
    };
    m_steps[QStringLiteral("printer")] = [this](const QStringList &a) {
        if (a.value(0).isEmpty())
            return fail(QStringLiteral("printer PORT"));
        // The port is kept apart from the printer object, so it outlives close and is used again
        // by the next station.
        m_impressora = a.value(0);
        connectPrinter();
        return true;
    };
    m_steps[QStringLiteral("close")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        // The window closes whatever its closing runs into.
        const auto closed = qScopeGuard([this] {
            m_printer.reset();
            m_station.reset();
            m_list.reset();
        });
        // The guard above runs on return and on an exception alike, so the station still has its
        // list and printer during FormClose(), and they are dropped in the order printer, station,
        // list.
        m_station->FormClose();
        return true;
    };
    m_steps[QStringLiteral("mode")] = [this](const QStringList &a) {
        static const QStringList modos = {QStringLiteral("scale"), QStringLiteral("manual"),
                                          QStringLiteral("reader"), QStringLiteral("reader-scale")};
        static const QStringList letras = {QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("L"),
                                           QStringLiteral("A")};
        // The position in either list is the mode number given to the station, so both must keep
        // the same order. Names must match exactly, letters in either case: "reader-scale", "A"
        // and "a" all give 3.
        int modo = modos.indexOf(a.value(0));
        if (modo < 0)
            modo = letras.indexOf(a.value(0).toUpper());
        if (!needStation())
            return false;
        if (modo < 0)
            return fail(QStringLiteral("mode B|M|L|A (scale|manual|reader|reader-scale)"));
        m_station->escolheModo(modo);
        return true;
    };
    m_steps[QStringLiteral("scale")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        const int row = a.value(1).toInt();
        // Rows count from 0, so a station with two scales takes 0 and 1. A missing row reads as 0,
        // the default scale.
        if (row < 0 || row >= m_station->balancas().quantidade())
            return fail(
                QStringLiteral("the station has %1 scale(s)").arg(m_station->balancas().quantidade()));
        m_station->cmbBalancaClick(row);
        return true;
    };
    m_steps[QStringLiteral("f1")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        if (!m_station->tela.f1Habilitado || !m_station->teclasAtivas())
            m_out << "IGNORED f1 is disabled" << Qt::endl;
        m_station->SpeedButton10Click();
        return true;
    };
    // Makes an on/off step out of an action. The action runs only after the station and the
    // argument have been checked, so the lambdas passed in may use m_station directly.
    auto toggle = [this](std::function<void(bool)> action) {
        return [this, action](const QStringList &a) {
            bool ok = false;
            const bool on = onOff(a.value(1), &ok);
            if (!needStation())
                return false;
            if (!ok)
                return fail(QStringLiteral("on or off was expected"));
            action(on);
            return true;
        };
    };
    m_steps[QStringLiteral("automatic")] = toggle([this](bool on) { m_station->CheckBox1Click(on); });
    m_steps[QStringLiteral("manual-weighing")] =
        toggle([this](bool on) { m_station->ChkPesagemManualClick(on); });
    m_steps[QStringLiteral("manual-barcode")] = toggle([this](bool on) { m_station->entradaManualEtiqueta(on); });
    m_steps[QStringLiteral("beam")] = toggle([this](bool on) { m_station->chkBalancimClick(on); });
    m_steps[QStringLiteral("product")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // aplicaProduto() takes no argument, so the code must be in the field before it is called,
        // just as typing comes before leaving the field.
        m_station->codigoProduto = a.value(0);
        m_station->aplicaProduto();
        return true;
    };
    m_steps[QStringLiteral("weight")] = [this, numberArg](const QStringList &a) {
        double value = 0;
        if (!needStation() || !numberArg(a, 1, &value))
            return false;
        // An operator could not type here, so the value is dropped. The step still succeeds and
        // the script goes on; the IGNORED line is the only sign.
        if (m_station->tela.pesoSomenteLeitura) {
            m_out << "IGNORED the weight field is read-only" << Qt::endl;
            return true;
        }
        m_station->peso = value;
        m_station->Edit2Exit();
        return true;
    };
    m_steps[QStringLiteral("quantity")] = [this, numberArg](const QStringList &a) {
        double value = 0;
        if (!needStation() || !numberArg(a, 1, &value))
            return false;
        // The field is set before its exit handler runs, in the same order as weight.
        m_station->quantidade = value;
        m_station->nEdtQtdManualExit();
        return true;
    };
    m_steps[QStringLiteral("barcode")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // The whole rest of the line is the barcode, inner spaces included.
        m_station->DataPacketLeitorPacket(a.value(0));
        return true;
    };
    // Copies the step, so it must come after barcode is registered; before that, value() would
    // return an empty function. The same goes for manual, the copy of weight below.
    m_steps[QStringLiteral("scan")] = m_steps.value(QStringLiteral("barcode"));
    m_steps[QStringLiteral("lot")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        m_station->Edit4Exit(a.value(0));
        return true;
    };
    m_steps[QStringLiteral("manual")] = m_steps.value(QStringLiteral("weight"));
    m_steps[QStringLiteral("weigh")] = [this, numberArg](const QStringList &a) {
        double value = 0;
        if (!needStation() || !numberArg(a, 1, &value))
            return false;
        // A weight of 0 or less empties the scale, like lift.
        balanca(value);
        return true;
    };
    // Repeats the last load as three stable frames with no moving frame before them, so the
    // station sees a resting load and not a new one. After lift it repeats zero.
    m_steps[QStringLiteral("hold")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        const int decimais = m_station->balancas().parametroPeriferico.NumeroDecimais;
        for (int i = 0; i < 3; ++i) {
            const QByteArray frame = ScaleFrames::frame(m_formato, m_bruto, true, decimais, ++m_sequencia);
            if (!frame.isEmpty())
                m_station->frameBalanca(QString::fromLatin1(frame));
            QCoreApplication::processEvents();
        }
        return true;
    };
    m_steps[QStringLiteral("lift")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        balanca(0);
        return true;
    };
    m_steps[QStringLiteral("key")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // Keys that do just what another step does are sent on to it, so its own checks apply:
        // "key f5" becomes "F5" and runs confirm. F10, Alt+F10 and F12 are handled below before
        // this table is read.
        static const QHash<QString, QString> teclas = {{QStringLiteral("F1"), QStringLiteral("f1")},
                                                       {QStringLiteral("F5"), QStringLiteral("confirm")},
                                                       {QStringLiteral("F8"), QStringLiteral("hook-rack")},
                                                       {QStringLiteral("F9"), QStringLiteral("tare")}};
        const QString tecla = a.value(1).toUpper();
        if (tecla == QLatin1String("F10") || tecla == QLatin1String("ALT+F10")) {
            // Both reversal keys need the station's keys to be active; plain F10 also needs its
            // own button enabled.
            if (!m_station->teclasAtivas() ||
                (tecla == QLatin1String("F10") && !m_station->tela.f10Habilitado)) {
                m_out << "IGNORED " << a.value(1) << " is disabled" << Qt::endl;
                return true;
            }
            StationReversal &estorno = m_station->estorno();
            if (tecla == QLatin1String("F10"))
                estorno.SpeedButton11Click();
            else
                estorno.btnEstornarEtiquetasClick();
            // The click returns nothing, so the outcome is read from the result it leaves. Nothing
            // is printed when no reversal was made.
            if (estorno.ultimoResultado().estornado)
                m_out << "reversed: " << estorno.ultimoResultado().ids.size() << Qt::endl;
            return true;
        }
        if (tecla == QLatin1String("F12")) {
            // F12 has no on or off of its own: it asks for the opposite of what the box shows now,
            // while manual-barcode sets a given state.
            m_station->entradaManualEtiqueta(!m_station->tela.f12ManualMarcado);
            return true;
        }
        if (!teclas.contains(tecla))
            return fail(
                QStringLiteral("key %1: the station has no such key here (F1, F5, F8, F9, F12)").arg(tecla));
        // The target is looked up when the key is pressed, so it may be registered later than this
        // step. The list keeps the usual layout, with the whole text at 0 and words from 1.
        return m_steps.value(teclas.value(tecla))(QStringList{QString(), tecla});
    };
    m_steps[QStringLiteral("reverse")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // The label is queued first so that it is waiting when the reversal asks for it. Going
        // through the key step applies the same enabled check as pressing Alt+F10.
        m_prompt.queueReversal(a.value(0));
        return m_steps.value(QStringLiteral("key"))(QStringList{QString(), QStringLiteral("Alt+F10")});
    };
    m_steps[QStringLiteral("confirm")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        // F5 does nothing at the window unless confirmation is armed and the keys are active, so
        // the step reports that and succeeds. A script that must know whether something was
        // recorded should look for the "recorded:" line.
        if (!m_station->confirmacaoArmada() || !m_station->teclasAtivas()) {
            m_out << "IGNORED confirm is disabled" << Qt::endl;
            return true;
        }
        m_station->confirma(Origem::Botao);
        return true;
    };
    m_steps[QStringLiteral("trolley")] = [this, numberArg](const QStringList &a) {
        double value = 0;
        if (!needStation() || !numberArg(a, 1, &value))
            return false;
        // Unlike weight and quantity, the tare handlers take the value as an argument, so no field
        // is set first.
        m_station->NumEdit1Exit(value);
        return true;
    };
    m_steps[QStringLiteral("hook-tare")] = [this, numberArg](const QStringList &a) {
        double value = 0;
        if (!needStation() || !numberArg(a, 1, &value))
            return false;
        m_station->edtTaraGancheiraExit(value);
        return true;
    };
    m_steps[QStringLiteral("hook-rack")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        m_station->B_GancheiraClick(false);
        return true;
    };
    m_steps[QStringLiteral("tare")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        m_station->B_TaraClick(false);
        return true;
    };
    m_steps[QStringLiteral("container")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // The row goes to the station as given, with no range check here; a missing one is passed
        // as 0. The rods step treats its number the same way.
        m_station->escolheRecipiente(a.value(1).toInt());
        return true;
    };
    m_steps[QStringLiteral("rods")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        m_station->edtVarasExit(a.value(1).toInt());
        return true;
    };
    m_steps[QStringLiteral("reset")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        m_station->LimpaDados();
        return true;
    };
    m_steps[QStringLiteral("wait-weight")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // a always holds the whole text at index 0, so a size above 1 means that seconds were
        // given; otherwise the wait is 10 s.
        const int seconds = a.size() > 1 ? a.value(1).toInt() : 10;
        // Only weights taken from now on count: with m_taken at 4, the wait ends at 5. A weight
        // already taken during an earlier weigh step does not satisfy it.
        const int before = m_taken;
        if (!waitFor([&] { return m_taken > before; }, seconds * 1000))
            return fail(QStringLiteral("no weight was taken within %1 s").arg(seconds), 1);
        return true;
    };
    m_steps[QStringLiteral("wait-scale")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        const QString wanted = a.value(1);
        const int seconds = a.size() > 2 ? a.value(2).toInt() : 10;
        // Accepts the state's name in any case, or its enum number. The state is read anew on each
        // poll, and one already reached ends the wait at once, unlike wait-weight.
        auto matches = [&] {
            return deviceStateText(m_station->estadoBalanca()).compare(wanted, Qt::CaseInsensitive) == 0 ||
                   QString::number(int(m_station->estadoBalanca())) == wanted;
        };
        if (!waitFor(matches, seconds * 1000))
            return fail(QStringLiteral("the scale did not become %1 within %2 s (it is %3)")
                            .arg(wanted)
                            .arg(seconds)
                            .arg(deviceStateText(m_station->estadoBalanca())),
                        1);
        return true;
    };
    m_steps[QStringLiteral("wait")] = [this](const QStringList &a) {
        const int ms = a.value(1).toInt();
        // The condition is never true, so the full time passes while events keep running. The
        // false that waitFor() returns is expected here and is not a failure.
        waitFor([] { return false; }, ms);
        return true;
    };
    m_steps[QStringLiteral("answer")] = [this](const QStringList &a) {
        static const QHash<QString, OperatorPrompt::Answer> answers = {
            {QStringLiteral("yes"), OperatorPrompt::Answer::Yes},
            {QStringLiteral("no"), OperatorPrompt::Answer::No},
            {QStringLiteral("ok"), OperatorPrompt::Answer::Ok},
            {QStringLiteral("cancel"), OperatorPrompt::Answer::Cancel}};
        if (!answers.contains(a.value(1)))
            return fail(QStringLiteral("answer yes|no|ok|cancel"));
        // Queued for a question still to come, so this step belongs before the one that asks. It
        // needs no station and can also prepare an answer for open.
        m_prompt.queueAnswer(answers.value(a.value(1)));
        return true;
    };
    m_steps[QStringLiteral("input")] = [this](const QStringList &a) {
        m_prompt.queueInput(a.value(0));
        return true;
    };
    m_steps[QStringLiteral("input-cancel")] = [this](const QStringList &) {
        // No value means that the box was cancelled, which differs from input without text: that
        // queues an empty string.
        m_prompt.queueInput(std::nullopt);
        return true;
    };
    m_steps[QStringLiteral("release")] = [this](const QStringList &a) {
        // The user name is put in upper case before it is queued, so "release ana" and "release
        // ANA" are the same.
        m_prompt.queueRelease({true, a.value(1).toUpper(), 0});
        return true;
    };
    m_steps[QStringLiteral("refuse")] = [this](const QStringList &) {
        m_prompt.queueRelease({});
        return true;
    };
    m_steps[QStringLiteral("expect-message")] = [this](const QStringList &a) {
        // Compares the whole text exactly, including case. A difference ends with status 1, as a
        // timeout does, to tell a failed check from wrong usage.
        if (m_prompt.lastMessage() != a.value(0))
            return fail(QStringLiteral("the last message was \"%1\"").arg(m_prompt.lastMessage()), 1);
        return true;
    };
    m_steps[QStringLiteral("show")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        printState();
        return true;
    };
    m_steps[QStringLiteral("totals")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        const db::SqlQuery &t = m_station->Q_Total;
        for (const char *parte : {"OP", "PRODUTO", "DIA"}) {
            // Joins prefix and part into a column name, so "PESO_" with "DIA" reads PESO_DIA.
            // Without an active query, a result or that column it gives 0, so totals prints its
            // three lines in any case.
            auto v = [&](const char *prefix) {
                const QString column = QLatin1String(prefix) + QLatin1String(parte);
                return t.isActive() && !t.isEmpty() && t.hasField(column) ? t.value(column).toDouble() : 0.0;
            };
            // Totals have two decimals, while the weights printed through kg() have three.
            m_out << "TOTAL " << parte << " weighings=" << v("PESAGENS_")
                  << " kg=" << QString::number(v("PESO_"), 'f', 2)
                  << " planned=" << QString::number(v("PREVISTO_KG_"), 'f', 2)
                  << " remaining=" << QString::number(v("RESTANTE_KG_"), 'f', 2) << Qt::endl;
        }
        return true;
    };
}
