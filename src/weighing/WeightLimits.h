#pragma once

#include <QtGlobal>

// The weight limits of one piece of a product: the minimum is a share of
// the product's gross weight, the maximum that weight plus a share of it.
// With limits of 80 and 20 a 10 kg product accepts 8.000 to 12.000 kg.
// Compared in whole grams, so 7.999 is below 8.000 however the operands
// were rounded on their way here.
class WeightLimits
{
public:
    enum class Veredito
    {
        Dentro,
        Abaixo,
        Acima,
    };

    static WeightLimits calcula(double pesoMedioProduto, double limiteMinimo, double limiteMaximo);

    double minimo() const { return double(m_minimoG) / 1000.0; }
    double maximo() const { return double(m_maximoG) / 1000.0; }
    // A product without a gross weight has no limits: every weight is inside.
    bool definidos() const { return m_definidos; }
    Veredito verifica(double pesoPeca) const;

    // A weight in whole grams, half to even at the gram.
    static qint64 gramas(double kg);

private:
    qint64 m_minimoG = 0;
    qint64 m_maximoG = 0;
    bool m_definidos = false;
};
