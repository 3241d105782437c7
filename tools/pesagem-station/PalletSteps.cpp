// Steps of stock pallets: the boxes of a pallet, what was recorded of each,
// and whether the pallet was dismantled.

#include "StationScript.h"

#include "db/SqlQuery.h"
#include "weighing/WeighingStation.h"

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

} // namespace

// Registers the "pallet" step, which prints one PALLET line and then a BOX line for each box in
// order of its lot id.
void StationScript::addPalletSteps()
{
    m_steps[QStringLiteral("pallet")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        bool ok = false;
        const qlonglong id = a.value(1).toLongLong(&ok);
        if (!ok)
            return fail(QStringLiteral("a pallet id was expected"));
        db::SqlQuery p(m_station->database());
        p.setSql(QStringLiteral("SELECT DATA_DESMONTAGEM, USUARIO_DESMONTAGEM FROM ZELTA_PCP.PALLET "
                                "WHERE ID_PALLET = :ID_PALLET"));
        p.bind(QStringLiteral("ID_PALLET"), id);
        p.open();
        // An unknown pallet is an answer and not an error, so the step succeeds and the box query
        // is skipped.
        if (p.isEmpty()) {
            m_out << "PALLET " << id << " none" << Qt::endl;
            return true;
        }
        m_out << "PALLET " << id << " dismantled=" << (p.value(0).isNull() ? "no" : "yes")
              << " by=" << texto(p.value(1)) << Qt::endl;
        db::SqlQuery q(m_station->database());
        // The subquery joins the weighings of each box into one text in the order they were
        // recorded: weights whose text is 10.5 and 12.25 come as "10.5+12.25". A box without
        // weighings gives null there, printed as "-".
        q.setSql(QStringLiteral(
            "SELECT L.NUMERO_CAIXA, L.PESO::text, L.CANCELADO, L.EXPEDIDO, (SELECT string_agg(D.PESO::text, "
            "'+' "
            "ORDER BY D.ID_PESAGEM_DESOSSA) FROM ZELTA_PEC.PESAGEM_DESOSSA D WHERE D.ID_LOTE_ENTRADA = "
            "L.ID_LOTE_ENTRADA) FROM ZELTA_PCP.LOTE_ENTRADA L WHERE L.ID_PALLET = :ID_PALLET "
            "ORDER BY L.ID_LOTE_ENTRADA"));
        q.bind(QStringLiteral("ID_PALLET"), id);
        q.open();
        for (q.first(); !q.eof(); q.next())
            m_out << "BOX " << q.value(0).toString() << " label-weight=" << texto(q.value(1))
                  << " weighed=" << texto(q.value(4)) << " written-off=" << texto(q.value(2))
                  << " shipped=" << texto(q.value(3)) << Qt::endl;
        return true;
    };
}
