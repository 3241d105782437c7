#pragma once

#include <QString>

// The tares of whatever carries the meat onto the scale, and the one net
// weight formula of the station:
//
//   total tare = trolley + hook rack + container with its rods + balance beam
//   net        = gross - total tare
//
// Plain values; the weighing station fills them from the parameters, the
// product and the operator's typing, and the window shows them.
class TaraCalculo
{
public:
    // Trolley ("Tara Carretilha", NumEdit1) and hook rack ("Tara
    // Gancheira", edtTaraGancheira): never negative.
    double taraCarretilha = 0;
    double taraGancheira = 0;
    // Balance beam: the product's tare (vTaraBalancim) and the field, which
    // holds it only while "Balancim" is checked.
    double vTaraBalancim = 0;
    double taraBalancim = 0;
    bool balancim = false;
    // Industrial container on rods (container panel only).
    bool painelRecipiente = false;
    bool recipienteSelecionado = false;
    double pesoRecipiente = 0; // the chosen container's weight
    int varas = 0;             // edtVaras
    double vtaraVara = 0;      // the product's tare per rod
    double vTaraTotalVara = 0;
    double vTaraTotalRecipiente = 0;
    // Fixed tares of the parameters (TARA_FIXA_DESOSSA = 1).
    bool tara_fixa = false;
    double tara_carretilha_produto = 0;
    double tara_gancheira_produto = 0;
    double vTaraCarretilha = 0; // the trolley tare taken with the product
    // Hook rack ("Gancheira") and its piece counter.
    bool gancheira = false;
    int SpinGancheira = 1;

    double total() const;
    double liquido(double bruto) const { return bruto - total(); }

    // setTaraRecipiente: container and rods from the current choice; without
    // the container panel (or without a chosen container) everything of the
    // container is cleared.
    void setTaraRecipiente();
    // The "Gancheira" box changed: its tare follows (vTaraCarretilha when
    // checked, 0 when not) and the counter goes back to 1 when unchecked.
    void marcaGancheira(bool checked);

    // Displays, "0.000" with the process's decimal separator.
    QString taraDisplay() const;                // Label19: "-" + total tare
    QString liquidoDisplay(double bruto) const; // Label22
    QString recipienteDisplay() const;          // lblTaraCarrinho
    QString varasDisplay() const;               // lblTaraVara
    QString totalRecipienteDisplay() const;     // lblTaraTotalRecipiente
    static QString peso(double value);          // "0.000"
};
