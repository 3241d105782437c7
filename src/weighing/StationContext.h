#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class ProductionEntryList;

// What the weighing station works on, taken once when it opens: the
// production line, the selected production entry, the production date, the
// station and its production location and process, and the list's company
// parameters the station needs. A value: the station and every class behind
// it read this snapshot, never the list's live query cursors, so moving
// about the list cannot change the order being weighed.
struct StationContext
{
    // The production line.
    qint64 idLinhaProducao = 0;
    int codigoEmpresa = 0;
    bool possuiEtapasProducao = false;
    QString formaEntradaPadrao;          // 'B', 'M', 'L', 'A' or empty
    QVariant idEnderecoAlmoxarifado;     // storage address of the line
    QVariant codigoAlmoxarifadoProducao; // production warehouse
    QVariant idLayoutEtqEntradaDesossa;  // the line's production-entry label layout
    bool utilizaRetornoMateriaPrima = false;
    bool permitirSubstMpEntProd = false; // substitute raw material allowed

    // The selected production entry.
    QVariant idOrdemProducao;
    QVariant dataAbate;
    QVariant numeroLote;
    QVariant idParametroLote;
    QString descricaoLote;
    QVariant idFamilia;
    QString operacao;          // 'R' reprocessing
    QString origem;            // line type: 'P', 'I', 'T', ...
    QString situacao;          // 'A' closed
    QString formaMovimentacao; // 'S', 'L', ...

    // The list's choices and the station.
    QDate data;
    QString terminal;      // station name (NomeTerminal)
    QString aliasTerminal; // its alias shown to the operator
    int localProducao = 0; // 0: every location
    QVariant idProcesso;   // the chosen process; 0 or null: every process
    QVariant controlaProducaoTerminal;
    bool utilizaControleParadas = false;
    bool reclasProdutosEntrDesossa = false;

    // The process the station's orders are restricted to: the chosen one on
    // a line with production stages, otherwise every process (0).
    QVariant processoOrdens() const;
    bool entradaEncerrada() const { return situacao == QLatin1String("A"); }

    // The list's current line and selected entry, as they are now.
    static StationContext fromList(const ProductionEntryList &list);
};
