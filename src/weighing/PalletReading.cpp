#include "PalletReading.h"

#include "GroupRecording.h"
#include "HookRackReading.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "db/SqlQuery.h"

#include <QScopeGuard>

using Forma = LabelRefusal::Forma;

PalletReading::PalletReading(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

qint64 PalletReading::idPallet(const QString &codBarra)
{
    const QString id = codBarra.trimmed().mid(1).trimmed();
    if (id.isEmpty() || id.size() > 18)
        return 0;
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 v = id.toLongLong(&ok);
    return ok ? v : 0;
}

void PalletReading::naoEncontrado(const QString &id)
{
    m_s.v_erro = true;
    m_leitura.recusa(
        LabelRefusal::de(tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(id),
                         16, Forma::RecusaLeitor));
}

bool PalletReading::lePallet()
{
    WeighingStation &s = m_s;
    s.lendo_pallet = true;
    // The pallet's flag never outlives its reading, whatever ends it.
    const auto fim = qScopeGuard([&s] { s.lendo_pallet = false; });
    Leitura l;
    return valida(l) && grava(l);
}

bool PalletReading::valida(Leitura &leitura)
{
    WeighingStation &s = m_s;
    leitura = {};
    const qint64 id = idPallet(s.CodBarra);
    if (id == 0) {
        naoEncontrado(s.CodBarra.trimmed().mid(1).trimmed());
        return false;
    }
    // The boxes not yet weighed of a pallet still assembled.
    db::SqlQuery caixas(s.database());
    caixas.setSql(QStringLiteral(
        "SELECT LE.NUMERO_CAIXA FROM ZELTA_PCP.LOTE_ENTRADA LE "
        "JOIN ZELTA_PCP.PALLET PA ON PA.ID_PALLET = LE.ID_PALLET AND PA.DATA_DESMONTAGEM IS NULL "
        "WHERE LE.ID_PALLET = :ID_PALLET AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.PESAGEM_DESOSSA PD "
        "WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA) ORDER BY LE.ID_LOTE_ENTRADA"));
    caixas.bind(QStringLiteral("ID_PALLET"), id);
    caixas.open();
    leitura.idPallet = id;
    for (caixas.first(); !caixas.eof(); caixas.next())
        leitura.caixas << caixas.value(0).toString();
    if (leitura.caixas.isEmpty()) {
        naoEncontrado(QString::number(id));
        return false;
    }

    // Every box checked before anything is written.
    HookRackReading caixa(s, m_leitura);
    for (const QString &numero : std::as_const(leitura.caixas)) {
        WeighingRecorder::Pedido p;
        if (!caixa.validaCaixa(numero, p, true)) {
            s.v_erro = true;
            return false;
        }
        leitura.pedidos << p;
    }
    return true;
}

bool PalletReading::grava(const Leitura &leitura)
{
    // As many weighings as boxes read, or none.
    if (leitura.pedidos.size() != leitura.caixas.size() || leitura.caixas.isEmpty())
        return false;
    db::Database &db = m_s.database();
    return GroupRecording(m_s, m_leitura).grava(leitura.pedidos, [&](auto &) {
        db::SqlQuery d(db);
        d.setSql(QStringLiteral("SELECT PKG_PESAGEM_DESOSSA.DESMONTA_PALLET(CAST(:ID_PALLET AS bigint), "
                                "CAST(:CAIXAS AS varchar[]))"));
        d.bind(QStringLiteral("ID_PALLET"), leitura.idPallet);
        d.bind(QStringLiteral("CAIXAS"),
               QString(QLatin1Char('{') + leitura.caixas.join(QLatin1Char(',')) + QLatin1Char('}')));
        d.open();
        return QString();
    });
}
