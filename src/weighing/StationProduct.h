#pragma once

#include "ProductSelection.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

class WeighingStation;

// The station's side of the raw-material product and the order item: it
// asks ProductSelection and applies what it answers to the station (the
// product's description and tares, the mode the item asks for, the item a
// box's raw material belongs to, the lot), showing its refusals.
class StationProduct
{
    Q_DECLARE_TR_FUNCTIONS(StationProduct)

public:
    explicit StationProduct(WeighingStation &station);
    ~StationProduct();

    // Made when the station is shown, with the settings it read.
    void abre(const ProductSelection::Configuracao &configuracao);
    bool aberta() const { return m_selecao != nullptr; }
    ProductSelection &selecao() { return *m_selecao; }

    // Leaving the product code.
    void aplicaProduto();
    // The order item of the line whose raw material a box holds; false when
    // that refused the label (several active items).
    bool LocalizaOPMateriaPrima(qint64 sequencialProduto);
    // Leaving the lot number.
    void Edit4Exit(const QString &numeroLote);

private:
    WeighingStation &m_s;
    std::unique_ptr<ProductSelection> m_selecao;
};
