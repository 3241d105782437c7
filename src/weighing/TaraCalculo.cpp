/*
 * Keeps the tares that the scale carries besides the meat and formats them and the net weight for
 * the window. setTaraRecipiente has to run again after varas, vtaraVara or pesoRecipiente changes,
 * because total() only adds sums already stored.
 */
#include "TaraCalculo.h"

#include "core/Formats.h"

double TaraCalculo::total() const
{
    return taraCarretilha + taraGancheira + vTaraTotalRecipiente + taraBalancim;
}

void TaraCalculo::setTaraRecipiente()
{
    if (painelRecipiente && recipienteSelecionado) {
        // Four rods of 0.5 and a container of 12 give 2 + 12 = 14, which then stands in place of
        // the trolley and hook rack tares.
        vTaraTotalVara = varas * vtaraVara;
        vTaraTotalRecipiente = vTaraTotalVara + pesoRecipiente;
        taraCarretilha = 0;
        taraGancheira = 0;
    } else {
        vTaraTotalRecipiente = 0;
        varas = 0;
        vTaraTotalVara = 0;
        pesoRecipiente = 0;
    }
}

void TaraCalculo::marcaGancheira(bool checked)
{
    gancheira = checked;
    taraGancheira = checked ? vTaraCarretilha : 0;
    if (!checked)
        SpinGancheira = 1;
}

QString TaraCalculo::peso(double value)
{
    return Formats::weight(value);
}

QString TaraCalculo::taraDisplay() const
{
    return QStringLiteral("-") + peso(total());
}

QString TaraCalculo::liquidoDisplay(double bruto) const
{
    return peso(liquido(bruto));
}

QString TaraCalculo::recipienteDisplay() const
{
    return peso(pesoRecipiente);
}

QString TaraCalculo::varasDisplay() const
{
    return peso(vTaraTotalVara);
}

QString TaraCalculo::totalRecipienteDisplay() const
{
    return peso(pesoRecipiente + vTaraTotalVara);
}
