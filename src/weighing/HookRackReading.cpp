/*
 * Turns the text of a hook rack's label into an id, looks the rack up, checks its boxes one by one
 * and hands the resulting requests to GroupRecording as a single group. Control runs from
 * leGancheira through valida, which fills a Leitura, to grava, which runs only when valida
 * returned true. Refusals go to the operator through StationReading, while erroEtqGancheira on the
 * station is set here when a box check or the recording fails.
 */
#include "HookRackReading.h"

#include "GroupBoxCheck.h"
#include "GroupRecording.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "core/Formats.h"
#include "db/SqlQuery.h"

#include <QScopeGuard>

using Forma = LabelRefusal::Forma;

HookRackReading::HookRackReading(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

qint64 HookRackReading::idGancheira(const QString &codBarra)
{
    // The text is trimmed before the cut so that a leading blank does not shift the positions:
    // "G000000000000123" gives "000000000000123", which becomes 123.
    const QString id = codBarra.trimmed().mid(1, 15).trimmed();
    if (id.isEmpty())
        return 0;
    // Letting through nothing but the digits 0 to 9 also keeps out a sign, which toLongLong would
    // accept.
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 v = id.toLongLong(&ok);
    return ok ? v : 0;
}

bool HookRackReading::leGancheira()
{
    WeighingStation &s = m_s;
    s.lendo_gancheira = true;
    // Cleared first, so that a failure left by an earlier rack is not taken for one of this
    // reading.
    s.erroEtqGancheira = false;
    // The rack's flags never outlive its reading, whatever ends it.
    const auto fim = qScopeGuard([&s] { s.lendo_gancheira = false; });
    Leitura l;
    return valida(l) && grava(l);
}

bool HookRackReading::valida(Leitura &leitura)
{
    WeighingStation &s = m_s;
    const qint64 id = idGancheira(s.CodBarra);
    const auto naoEncontrada = [this] {
        m_leitura.recusa(LabelRefusal::de(tr("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20,
                                          Forma::RecusaLeitor));
        return false;
    };
    // Zero stands for an unreadable id, so the refusal comes before any query is run.
    if (id == 0)
        return naoEncontrada();
    db::SqlQuery g(s.database());
    g.setSql(QStringLiteral("SELECT DATA_DESMONTAGEM, USUARIO_DESMONTAGEM FROM ZELTA_PCP.GANCHEIRA "
                            "WHERE ID_GANCHEIRA = :ID_GANCHEIRA"));
    g.bind(QStringLiteral("ID_GANCHEIRA"), id);
    g.open();
    if (g.isEmpty())
        return naoEncontrada();
    // A filled DATA_DESMONTAGEM means the rack was already taken apart; the message tells when and
    // by whom.
    if (!g.value(QStringLiteral("DATA_DESMONTAGEM")).isNull()) {
        m_leitura.recusa(LabelRefusal::de(
            tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
                .arg(Formats::dateTime(g.value(QStringLiteral("DATA_DESMONTAGEM")).toDateTime()),
                     g.value(QStringLiteral("USUARIO_DESMONTAGEM")).toString()),
            18, Forma::RecusaLeitor));
        return false;
    }

    db::SqlQuery caixas(s.database());
    caixas.setSql(
        QStringLiteral("SELECT NUMERO_CAIXA FROM ZELTA_PCP.LOTE_ENTRADA WHERE ID_GANCHEIRA = :ID_GANCHEIRA "
                       "ORDER BY ID_LOTE_ENTRADA"));
    caixas.bind(QStringLiteral("ID_GANCHEIRA"), id);
    caixas.open();
    leitura = {};
    leitura.idGancheira = id;
    for (caixas.first(); !caixas.eof(); caixas.next())
        leitura.caixas << caixas.value(0).toString();
    // A rack that exists but holds no box is refused with the same message as an unknown one.
    if (leitura.caixas.isEmpty())
        return naoEncontrada();

    // Every box checked before anything is written.
    GroupBoxCheck caixa(s, m_leitura, GroupBoxCheck::Grupo::Gancheira);
    for (const QString &numero : std::as_const(leitura.caixas)) {
        WeighingRecorder::Pedido p;
        // The first refused box ends the check. By then leitura holds fewer requests than boxes,
        // which grava would turn down.
        if (const LabelRefusal x = caixa.verifica(numero, p); x.recusada()) {
            m_leitura.recusa(x);
            s.erroEtqGancheira = true;
            return false;
        }
        leitura.pedidos << p;
    }
    return true;
}

bool HookRackReading::grava(const Leitura &leitura)
{
    // As many weighings as boxes read, or none.
    if (leitura.pedidos.size() != leitura.caixas.size() || leitura.caixas.isEmpty())
        return false;
    WeighingRecorder::Grupo grupo;
    grupo.tipo = WeighingRecorder::Grupo::Tipo::Gancheira;
    grupo.id = leitura.idGancheira;
    grupo.caixas = leitura.caixas;
    const bool gravado = GroupRecording(m_s, m_leitura).grava(leitura.pedidos, grupo);
    if (!gravado)
        m_s.erroEtqGancheira = true;
    return gravado;
}
