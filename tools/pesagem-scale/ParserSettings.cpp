/*
 * Turns one NAME=VALUE text into a checked write on a TBalanca or a TParametrizacaoPeriferico.
 * Each apply splits the text, looks the name up in a map built by parserSetters or
 * parameterSetters, and runs the function stored there, which converts the value and stores it.
 * The converters share one contract: they return false and fill the error text when the value is
 * refused, and apply then puts the name in front. The same maps feed the name lists, so a new map
 * entry is at once settable and listed. Nothing is kept between calls, as the maps are rebuilt
 * each time.
 */
#include "ParserSettings.h"

#include "devices/FrameEscapes.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"

#include <functional>
#include <limits>
#include <map>

namespace {

bool split(const QString &assignment, QString *name, QString *value, QString *error)
{
    // The first equals sign divides the text, so a value may hold more of them: "A=B=C" gives the
    // name "A" and the value "B=C".
    const qsizetype equals = assignment.indexOf(QLatin1Char('='));
    // Covers both a missing sign (-1) and an empty name (0). An empty value passes here, so "A="
    // is left to the converter to accept or refuse. The name is not trimmed, so a space before the
    // sign becomes part of it and the lookup fails.
    if (equals <= 0) {
        *error = QStringLiteral("expected NAME=VALUE, got \"%1\"").arg(assignment);
        return false;
    }
    *name = assignment.left(equals);
    *value = assignment.mid(equals + 1);
    return true;
}

// Base for the whole-number converters. Both bounds are inclusive, and the output is written only
// after the check, so a refused text leaves the caller's value as it was.
bool integer(const QString &text, qint64 min, qint64 max, qint64 *value, QString *error)
{
    bool ok = false;
    // Spaces around the number are tolerated. Empty text, trailing letters and numbers too big for
    // 64 bits all clear ok, so they end in the same message as a range error.
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < min || number > max) {
        *error = QStringLiteral("\"%1\" is not a whole number from %2 to %3").arg(text).arg(min).arg(max);
        return false;
    }
    *value = number;
    return true;
}

bool short16(const QString &text, qint16 *value, QString *error)
{
    qint64 number = 0;
    // The range check makes the narrowing cast below exact: 32767 passes, while 32768 is refused
    // instead of wrapping to -32768.
    if (!integer(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), &number,
                 error))
        return false;
    *value = qint16(number);
    return true;
}

bool long32(const QString &text, qint32 *value, QString *error)
{
    qint64 number = 0;
    if (!integer(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), &number,
                 error))
        return false;
    *value = qint32(number);
    return true;
}

bool flag(const QString &text, bool *value, QString *error)
{
    qint64 number = 0;
    // Only the numbers 0 and 1 count as a flag; words such as "true" fail as not being whole
    // numbers.
    if (!integer(text, 0, 1, &number, error))
        return false;
    *value = number == 1;
    return true;
}

bool real(const QString &text, double *value, QString *error)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    // QString reads doubles in the C locale, so "1.5" is accepted and "1,5" is refused. No range
    // is applied.
    if (!ok)
        *error = QStringLiteral("\"%1\" is not a number").arg(text);
    return ok;
}

bool text(const QString &raw, QString *value, QString *error)
{
    // The value goes on untrimmed, unlike the numbers, so spaces in it reach the unescaping
    // intact.
    return FrameEscapes::unescape(raw, value, error);
}

std::map<QString, std::function<bool(TBalanca &, const QString &, QString *)>> parserSetters()
{
    using F = std::function<bool(TBalanca &, const QString &, QString *)>;
    // Wraps a qint16 setter of TBalanca as a map function. The setter is captured as a member
    // pointer and called only after the conversion succeeds, so a refused value never reaches the
    // parser.
    const auto s16 = [](void (TBalanca::*set)(qint16)) {
        return F([set](TBalanca &b, const QString &v, QString *e) {
            qint16 n = 0;
            if (!short16(v, &n, e))
                return false;
            (b.*set)(n);
            return true;
        });
    };
    // Keys must match exactly, including case. The map also sorts them, which gives the order of
    // the listed names.
    return {
        {QStringLiteral("PosicaoCaracterEstabilizacao"), s16(&TBalanca::setPosicaoCaracterEstabilizacao)},
        {QStringLiteral("PosicaoInicioPeso"), s16(&TBalanca::setPosicaoInicioPeso)},
        {QStringLiteral("TamanhoPeso"), s16(&TBalanca::setTamanhoPeso)},
        {QStringLiteral("CasasDecimaisPeso"), s16(&TBalanca::setCasasDecimaisPeso)},
        {QStringLiteral("UtilizaEstabilizacaoBalanca"), s16(&TBalanca::setUtilizaEstabilizacaoBalanca)},
        {QStringLiteral("QuantidadeVerificacoesPeso"), s16(&TBalanca::setQuantidadeVerificacoesPeso)},
        {QStringLiteral("ProtocoloCapturaPeso"), s16(&TBalanca::setProtocoloCapturaPeso)},
        {QStringLiteral("TamanhoBuffer"), s16(&TBalanca::setTamanhoBuffer)},
        {QStringLiteral("FormaEnvioPeso"), s16(&TBalanca::setFormaEnvioPeso)},
        {QStringLiteral("PosicaoInicioIndicadorPesagem"), s16(&TBalanca::setPosicaoInicioIndicadorPesagem)},
        {QStringLiteral("CaracterPesoEstavel"), F([](TBalanca &b, const QString &v, QString *e) {
             QString t;
             if (!text(v, &t, e))
                 return false;
             b.setCaracterPesoEstavel(t);
             return true;
         })},
        {QStringLiteral("UtilizaProtocoloPrt1"), F([](TBalanca &b, const QString &v, QString *e) {
             bool on = false;
             if (!flag(v, &on, e))
                 return false;
             b.setUtilizaProtocoloPrt1(on);
             return true;
         })},
        {QStringLiteral("CaracterInicioString"), F([](TBalanca &b, const QString &v, QString *e) {
             qint32 n = 0;
             if (!long32(v, &n, e))
                 return false;
             b.setCaracterInicioString(n);
             return true;
         })},
    };
}

std::map<QString, std::function<bool(TParametrizacaoPeriferico &, const QString &, QString *)>>
parameterSetters()
{
    using P = TParametrizacaoPeriferico;
    using F = std::function<bool(P &, const QString &, QString *)>;
    // These helpers capture a pointer to a data member and let the converter write straight into
    // that field. For the integer kinds a refused value leaves the field unchanged, because
    // integer checks before anything is stored.
    const auto i32 = [](qint32 P::*field) {
        return F([field](P &p, const QString &v, QString *e) { return long32(v, &(p.*field), e); });
    };
    const auto i16 = [](qint16 P::*field) {
        return F([field](P &p, const QString &v, QString *e) { return short16(v, &(p.*field), e); });
    };
    const auto txt = [](QString P::*field) {
        return F([field](P &p, const QString &v, QString *e) { return text(v, &(p.*field), e); });
    };
    const auto dbl = [](double P::*field) {
        return F([field](P &p, const QString &v, QString *e) { return real(v, &(p.*field), e); });
    };
    return {
        {QStringLiteral("Balanca"), txt(&P::Balanca)},
        {QStringLiteral("TipoRotinaBalanca"), txt(&P::TipoRotinaBalanca)},
        {QStringLiteral("PortaComunicacao"), txt(&P::PortaComunicacao)},
        {QStringLiteral("TempoEspera"), i32(&P::TempoEspera)},
        {QStringLiteral("CaracterEstab"), txt(&P::CaracterEstab)},
        {QStringLiteral("UtilizaEstabilizacaoBalanca"), i32(&P::UtilizaEstabilizacaoBalanca)},
        {QStringLiteral("TamanhoString"), i32(&P::TamanhoString)},
        {QStringLiteral("NumeroDecimais"), i32(&P::NumeroDecimais)},
        {QStringLiteral("CaracterInicio"), i32(&P::CaracterInicio)},
        {QStringLiteral("CaracterFim"), i32(&P::CaracterFim)},
        {QStringLiteral("PosicoesInicioPeso"), i32(&P::PosicoesInicioPeso)},
        {QStringLiteral("PosicoesInicioEstab"), i32(&P::PosicoesInicioEstab)},
        {QStringLiteral("QuantidadeVerificacaoPeso"), i32(&P::QuantidadeVerificacaoPeso)},
        {QStringLiteral("BitsSegundos"), i32(&P::BitsSegundos)},
        {QStringLiteral("BitsDados"), i32(&P::BitsDados)},
        {QStringLiteral("BitsParada"), dbl(&P::BitsParada)},
        {QStringLiteral("Paridade"), F([](P &p, const QString &v, QString *) {
             // The one entry that cannot fail: whatever ParidadeDoTexto returns for the text is
             // stored, and the error parameter is left unnamed because it is not used.
             p.Paridade = ParidadeDoTexto(v);
             return true;
         })},
        {QStringLiteral("ControleFluxo"), F([](P &p, const QString &v, QString *e) {
             // The conversion writes the field itself and reports only success or failure, so the
             // message with the accepted words is made here.
             if (ControleFluxoDoTexto(v, &p.ControleFluxo))
                 return true;
             *e = QStringLiteral("flow control is NENHUM, HARDWARE or SOFTWARE");
             return false;
         })},
        {QStringLiteral("ComandoLeituraPrix"), i16(&P::ComandoLeituraPrix)},
        {QStringLiteral("protocoloBalancaPrix"), i16(&P::protocoloBalancaPrix)},
        {QStringLiteral("balancaComunicacao"), txt(&P::balancaComunicacao)},
        {QStringLiteral("balancaIP"), txt(&P::balancaIP)},
        {QStringLiteral("balancaIpPorta"), F([](P &p, const QString &v, QString *e) {
             qint64 n = 0;
             // Limits the value to the 16-bit range of a port number, though the field is a
             // qint32: 65535 is accepted and 65536 is refused.
             if (!integer(v, 0, 65535, &n, e))
                 return false;
             p.balancaIpPorta = qint32(n);
             return true;
         })},
    };
}

// A template because the two maps hold different function types; only the keys are read.
template <typename Map> QString names(const Map &map)
{
    QStringList list;
    for (const auto &entry : map)
        list << entry.first;
    return list.join(QStringLiteral(", "));
}

} // namespace

bool ParserSettings::apply(TBalanca &parser, const QString &assignment, QString *error)
{
    QString name, value;
    if (!split(assignment, &name, &value, error))
        return false;
    // The map must live in a local: the iterator found in it is compared with its end and used
    // again below, and a second call would build a different map.
    const auto setters = parserSetters();
    const auto it = setters.find(name);
    // Both texts go into one arg call, so a percent sign typed in the name is not taken as a
    // placeholder for the list.
    if (it == setters.end()) {
        *error = QStringLiteral("unknown property %1 (known: %2)").arg(name, parserNames());
        return false;
    }
    // Adds the name to the converter's message, for example: TamanhoPeso: "abc" is not a whole
    // number from -32768 to 32767.
    if (!it->second(parser, value, error)) {
        *error = name + QStringLiteral(": ") + *error;
        return false;
    }
    return true;
}

bool ParserSettings::apply(TParametrizacaoPeriferico &params, const QString &assignment, QString *error)
{
    QString name, value;
    if (!split(assignment, &name, &value, error))
        return false;
    // Same steps as for the parser, but the functions found here write fields directly instead of
    // calling setters.
    const auto setters = parameterSetters();
    const auto it = setters.find(name);
    if (it == setters.end()) {
        *error = QStringLiteral("unknown parameter %1 (known: %2)").arg(name, parameterNames());
        return false;
    }
    if (!it->second(params, value, error)) {
        *error = name + QStringLiteral(": ") + *error;
        return false;
    }
    return true;
}

QString ParserSettings::parserNames()
{
    return names(parserSetters());
}

QString ParserSettings::parameterNames()
{
    return names(parameterSetters());
}
