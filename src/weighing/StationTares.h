#pragma once

#include "TaraCalculo.h"
#include "db/SqlQuery.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The tares of the weighing station: where each comes from (the plant's
// parameters, the product, the operator's typing, the chosen industrial
// container and its rods), which tare panels are shown and enabled, and the
// refusals of negative tares. The values and the net-weight formula are in
// TaraCalculo; this class fills them.
//
// The station decides what the mode allows (setModo) and turns the on/off
// switch off before F8 and F9 reach here; it shows a new tare through
// taraAlterada (the gross kept) or leituraZerada (gross 0, net -tare).
class StationTares : public QObject
{
    Q_OBJECT

public:
    // What the tare panels show and enable.
    struct Paineis
    {
        bool painelTaraHabilitado = true; // Panel3: trolley and hook rack
        bool gancheiraHabilitado = true;  // the "Gancheira" box
        bool spinGancheiraHabilitado = false;
        bool taraCarretilhaHabilitado = true;
        bool taraGancheiraHabilitado = true;
        bool painelRecipienteVisivel = false;
    };

    explicit StationTares(db::Database &database, QObject *parent = nullptr);

    // The plant's fixed tares (TARA_FIXA_DESOSSA, TARA_CARRETILHA,
    // TARA_GANCHEIRA of the production parameters; null when there is no row).
    void setParametros(const QVariant &taraFixa, const QVariant &carretilha, const QVariant &gancheira);
    // The tares at showing: a trolley of 3.3 unless the container panel is
    // shown, then CarregaTarasParametros.
    void inicia();
    void CarregaTarasParametros();
    // Panels of a weighing mode: with a scale (modes 0 and 3) trolley and
    // hook rack can be changed; without, the hook rack is unticked.
    void setModo(bool comBalanca);
    // The "Gancheira" box and its counter enabled (the counter only while
    // the box is ticked).
    void habilitaGancheira(bool habilitado);

    // The product chosen: trolley/hook rack panel or container panel, and the
    // product's balance-beam tare. leitor: reader mode keeps the trolley panel.
    void habilitaPaineisTara(const QString &produto, bool leitor);
    void setTaraRecipiente();
    // The container and rods of the product's last weighing today on the line.
    void SugereRecipienteIndustrial(qint64 idLinhaProducao, const QString &produto);
    void escolheRecipiente(int row);
    void edtVarasExit(int varas);

    // The operator left a tare field: false when refused (negative).
    bool NumEdit1Exit(double valor);
    bool edtTaraGancheiraExit(double valor);
    void marcaGancheira(bool checked);
    void chkBalancimClick(bool checked, const QString &produto);
    // F8 and F9 (doBotao: from the button rather than the key).
    void B_GancheiraClick(bool doBotao, const QString &produto);
    void B_TaraClick(bool doBotao);
    void setSpinGancheira(int value) { taras.SpinGancheira = value; }

    bool erro() const { return m_erro; }
    const Paineis &paineis() const { return m_paineis; }
    const TaraCalculo &valores() const { return taras; }
    double total() const { return taras.total(); }

    TaraCalculo taras;
    db::SqlQuery Q_RecipienteIndustrial;

Q_SIGNALS:
    // A tare changed: the display shows the gross with the new net.
    void taraAlterada();
    // A tare box changed: gross 0 and net -total tare.
    void leituraZerada();
    // The panels changed.
    void paineisAlterados();
    void focoSolicitado(const QString &controle);

private:
    bool taraNegativa(double valor, const QString &mensagem);
    QVariant produtoTaras(const QString &produto, const char *column) const;

    db::Database *m_db;
    Paineis m_paineis;
    bool m_erro = false;
    QVariant m_taraFixa;
    double m_parametroCarretilha = 0;
    double m_parametroGancheira = 0;
};
