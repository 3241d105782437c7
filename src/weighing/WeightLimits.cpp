#include "WeightLimits.h"

#include <cmath>

qint64 WeightLimits::gramas(double kg)
{
    // Scale first, then strip the binary noise (61.2505 kg is 61250.4999...
    // as a double) before rounding half to even at the gram.
    const double g = std::round(kg * 1000.0 * 1e6) / 1e6;
    return qint64(std::nearbyint(g));
}

WeightLimits WeightLimits::calcula(double pesoMedioProduto, double limiteMinimo, double limiteMaximo)
{
    WeightLimits l;
    l.m_definidos = pesoMedioProduto > 0;
    const double minimo = limiteMinimo * pesoMedioProduto / 100.0;
    const double maximo = pesoMedioProduto + limiteMaximo * pesoMedioProduto / 100.0;
    l.m_minimoG = gramas(minimo);
    l.m_maximoG = gramas(maximo);
    return l;
}

WeightLimits::Veredito WeightLimits::verifica(double pesoPeca) const
{
    if (!m_definidos)
        return Veredito::Dentro;
    const qint64 g = gramas(pesoPeca);
    if (g < m_minimoG)
        return Veredito::Abaixo;
    if (g > m_maximoG)
        return Veredito::Acima;
    return Veredito::Dentro;
}
