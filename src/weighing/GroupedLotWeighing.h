#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

class StationReading;
class WeighingStation;

// Boxes of one product grouped by lot, read by one label ("OP": of a
// production table; "RP": of a receiving) in reader-and-scale mode: the
// boxes in stock are listed and checked when the label is read, and weighed
// whole on the scale. The confirmed weight takes the box whose label weight
// it is, or else the boxes in their order until their weights reach it;
// one short transaction then has the server lock and check those boxes,
// turn them into a box of the weight (consumed by the weighing) and one of
// the rest (left in stock), and records the weighing.
class GroupedLotWeighing
{
    Q_DECLARE_TR_FUNCTIONS(GroupedLotWeighing)

public:
    GroupedLotWeighing(WeighingStation &station, StationReading &leitura);

    // The label's parts: positions 1-2 the kind, 3-11 the key (table number
    // or receiving id, 9 digits), 12-19 the product code (8 digits).
    struct Etiqueta
    {
        QString tipo;
        qint64 chave = 0;
        qint64 codigoProduto = 0;
    };
    // None when the label is not "OP" or "RP" followed by exactly those
    // digits.
    static std::optional<Etiqueta> etiqueta(const QString &codBarra);

    // Which of the listed boxes (by their label weights, in order) a weight
    // takes: the first whose label weight is the weight, or else the first
    // boxes until their weights reach it. Empty when the weight is not
    // positive or more than all of them.
    static QList<int> caixasTomadas(double peso, const QList<double> &pesosEtiqueta);

    // Lists the boxes of the label in CodBarra for weighing (of the current
    // order's traced origin, when it has one), with the first box's product
    // selected; false when refused (shown), the operator's order and
    // product then as they were. The trolley and hook-rack tares are zeroed only for
    // a label accepted.
    bool lista();
    // Records the listed boxes with the weighed weight; the list is emptied
    // whatever the outcome. True when recorded.
    bool grava(double peso);

private:
    // The station's order of the given table for the product, when it has
    // one, becomes current.
    void selecionaOrdem(qint64 idTabelaPcp, const QString &codigoProduto);
    void recusa(const QString &mensagem, int fonte = 20);

    WeighingStation &m_s;
    StationReading &m_leitura;
};
