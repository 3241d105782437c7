// Steps of carcass labels and hook racks: the "Gancheira" box and its
// counter, the labels read for a rack, and what the station recorded.

#include "StationScript.h"

#include "db/SqlQuery.h"
#include "weighing/LabelsRead.h"
#include "weighing/StationReading.h"
#include "weighing/WeighingStation.h"

namespace {

// Keeps a missing value visible in the name=value output: null prints "-", while a text that is
// empty but not null prints nothing after the "=".
QString texto(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

} // namespace

// Registers the steps by name in m_steps. In these steps a.value(1) is the first argument, and
// value() gives an empty string when it is missing, so the argument checks also catch a step
// written without one. The lambdas hold this, so they must not be used after the script object is
// gone.
void StationScript::addCarcassSteps()
{
    m_steps[QStringLiteral("hook-box")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // Compared exactly: "ON" or a missing word is an error and is not taken as off.
        if (a.value(1) != QLatin1String("on") && a.value(1) != QLatin1String("off"))
            return fail(QStringLiteral("on or off was expected"));
        m_station->marcaGancheira(a.value(1) == QLatin1String("on"));
        return true;
    };
    m_steps[QStringLiteral("pieces")] = [this](const QStringList &a) {
        bool ok = false;
        const int n = a.value(1).toInt(&ok);
        if (!needStation())
            return false;
        // A missing word, "abc" and "2.5" leave ok false; "0" and "-1" convert but fall below 1.
        if (!ok || n < 1)
            return fail(QStringLiteral("a number of pieces was expected: %1").arg(a.value(1)));
        m_station->SpinGancheiraChange(n);
        return true;
    };
    m_steps[QStringLiteral("labels-read")] = [this](const QStringList &) {
        if (!needStation())
            return false;
        // A null pointer here means there are no labels to show; that is reported as a result, and
        // the step still succeeds.
        const LabelsRead *l = m_station->leitura().rastreio().etiquetasLidas();
        if (!l) {
            m_out << "LABELS none" << Qt::endl;
            return true;
        }
        // Counts are padded to three digits, 7 as "007"; longer ones are not cut, so 1234 stays
        // whole.
        m_out << "LABELS rack=" << QString::number(l->qtd_registros()).rightJustified(3, QLatin1Char('0'))
              << " read=" << QString::number(l->lidas()).rightJustified(3, QLatin1Char('0'))
              << " remaining=" << QString::number(l->restantes()).rightJustified(3, QLatin1Char('0'));
        for (const LabelsRead::Etiqueta &e : l->etiquetas())
            m_out << ' ' << e.idEtiqueta << ':' << e.codBarra;
        m_out << Qt::endl;
        return true;
    };
    m_steps[QStringLiteral("rows")] = [this](const QStringList &a) {
        bool ok = false;
        const int n = a.value(1).toInt(&ok);
        if (!needStation())
            return false;
        if (!ok || n < 1)
            return fail(QStringLiteral("a number of rows was expected: %1").arg(a.value(1)));
        db::SqlQuery q(m_station->database());
        // The inner query takes the last N weighings by descending number and the outer one puts
        // them back in ascending order: of numbers 1 to 5 with N = 2 it picks 5 and 4 and prints
        // 4, then 5. The left joins keep weighings that have no box or quartering row; those
        // columns come out as "-".
        q.setSql(QStringLiteral(
            "SELECT * FROM (SELECT P.NUMERO, P.PESO, P.ETIQUETA_RASTREABILIDADE, P.ID_REGISTRO_ABATE, "
            "P.BANDA, "
            "P.ID_ESPECIE_GADO, P.FORMA_ENTRADA, P.TARA_GANCHEIRA, L.NUMERO_CAIXA, L.CANCELADO, L.ORIGEM, "
            "Q.ORIGEM QUARTEIO FROM ZELTA_PEC.PESAGEM_DESOSSA P "
            "LEFT JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA "
            "LEFT JOIN ZELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA "
            "WHERE P.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO ORDER BY P.NUMERO DESC LIMIT :N) X ORDER BY "
            "NUMERO"));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_station->ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
        q.bind(QStringLiteral("N"), n);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // Values are read by position, so a change to the SELECT list must be matched in the
            // indexes here. Position 11 is the second ORIGEM, selected as QUARTEIO.
            m_out << "ROW number=" << texto(q.value(0)) << " weight=" << texto(q.value(1))
                  << " label=" << texto(q.value(2)) << " record=" << texto(q.value(3))
                  << " band=" << texto(q.value(4)) << " species=" << texto(q.value(5))
                  << " mode=" << texto(q.value(6)) << " hook-tare=" << texto(q.value(7))
                  << " box=" << texto(q.value(8)) << " written-off=" << texto(q.value(9))
                  << " box-origin=" << texto(q.value(10)) << " quarter-origin=" << texto(q.value(11))
                  << Qt::endl;
        }
        return true;
    };
    m_steps[QStringLiteral("rack")] = [this](const QStringList &a) {
        if (!needStation())
            return false;
        // Starts at the first argument; without any, nothing is printed and the step succeeds.
        for (int i = 1; i < a.size(); ++i) {
            db::SqlQuery q(m_station->database());
            q.setSql(QStringLiteral(
                "SELECT L.NUMERO_CAIXA, L.CANCELADO, L.EXPEDIDO, G.ID_GANCHEIRA, G.DATA_DESMONTAGEM "
                "FROM ZELTA_PCP.LOTE_ENTRADA L LEFT JOIN ZELTA_PCP.GANCHEIRA G ON G.ID_GANCHEIRA = "
                "L.ID_GANCHEIRA WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"));
            q.bind(QStringLiteral("NUMERO_CAIXA"), a.at(i));
            q.open();
            // A box that does not exist gets its own line and the loop goes on, so the boxes after
            // it are still reported.
            if (q.isEmpty()) {
                m_out << "BOX " << a.at(i) << " none" << Qt::endl;
                continue;
            }
            // A box without a rack has nulls from the left join and prints "rack=- dismantled=no",
            // so "no" by itself does not prove that a rack exists.
            m_out << "BOX " << a.at(i) << " written-off=" << texto(q.value(1))
                  << " shipped=" << texto(q.value(2)) << " rack=" << texto(q.value(3))
                  << " dismantled=" << (q.value(4).isNull() ? "no" : "yes") << Qt::endl;
        }
        return true;
    };
}
