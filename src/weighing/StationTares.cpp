/*
 * Keeps the station's tares up to date and decides which tare controls can be used. setParametros
 * stores the plant's values, inicia and CarregaTarasParametros apply them, and habilitaPaineisTara
 * switches between trolley and container according to the product. Typed values and ticked boxes
 * go through their own handlers, which write to taras and then signal the display.
 * taras.painelRecipiente and taras.tara_fixa are the shared switches most of these steps depend
 * on, so setParametros has to run before the tares are loaded.
 */
#include "StationTares.h"

#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "core/OperatorPrompt.h"

using db::SqlQuery;
namespace Sql = PesagemDesossaDetalheSql;

namespace {

// Compares as a number, so 1, 1.0 and the text "1" count as set, while null, 0 and 2 do not.
bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

// " 123 " gives 123; an empty or non-numeric code such as "12A" gives null, so the query is bound
// with null and not with product 0.
QVariant codigo(const QString &produto)
{
    bool ok = false;
    const qlonglong value = produto.trimmed().toLongLong(&ok);
    return ok ? QVariant(value) : QVariant();
}

} // namespace

StationTares::StationTares(db::Database &database, QObject *parent)
    : QObject(parent), Q_RecipienteIndustrial(database), m_db(&database)
{
    Q_RecipienteIndustrial.setSql(Sql::recipienteIndustrial());
}

// Only stores the values, with null tares becoming 0. They reach taras at the next
// CarregaTarasParametros, apart from the hook rack's, which B_GancheiraClick also reads directly.
void StationTares::setParametros(const QVariant &taraFixa, const QVariant &carretilha,
                                 const QVariant &gancheira)
{
    m_taraFixa = taraFixa;
    m_parametroCarretilha = carretilha.toDouble();
    m_parametroGancheira = gancheira.toDouble();
}

void StationTares::inicia()
{
    taras.vTaraTotalRecipiente = 0;
    taras.vTaraTotalVara = 0;
    // 3.3 is only a starting value: with fixed tares and a plant trolley of 4.5,
    // CarregaTarasParametros below replaces it by 4.5; without fixed tares 3.3 stays until the
    // operator types another.
    if (!taras.painelRecipiente)
        taras.taraCarretilha = 3.3;
    taras.taraGancheira = 0;
    // The product copies are filled before the call below because its container branch returns
    // without writing them.
    taras.tara_carretilha_produto = taras.taraCarretilha;
    taras.tara_gancheira_produto = taras.taraGancheira;
    CarregaTarasParametros();
}

void StationTares::CarregaTarasParametros()
{
    // With a container neither trolley nor hook rack is weighed, so both are 0. The early return
    // leaves tara_fixa and the enabled flags as they were.
    if (taras.painelRecipiente) {
        taras.taraCarretilha = 0;
        taras.taraGancheira = 0;
        return;
    }
    taras.tara_fixa = isOne(m_taraFixa);
    if (taras.tara_fixa) {
        taras.taraCarretilha = m_parametroCarretilha;
        taras.taraGancheira = m_parametroGancheira;
    }
    // Fixed tares cannot be typed over, so both fields are closed. No signal is sent from here;
    // the panels are redrawn at the next paineisAlterados.
    m_paineis.taraCarretilhaHabilitado = !taras.tara_fixa;
    m_paineis.taraGancheiraHabilitado = !taras.tara_fixa;
    taras.tara_carretilha_produto = taras.taraCarretilha;
    taras.tara_gancheira_produto = taras.taraGancheira;
}

void StationTares::setModo(bool comBalanca)
{
    m_paineis.painelTaraHabilitado = comBalanca;
    m_paineis.gancheiraHabilitado = comBalanca;
    // A field opens only when both hold: the mode uses a scale and the tares are not fixed. This
    // reads tara_fixa, so the parameters must be loaded before the mode is set.
    m_paineis.taraCarretilhaHabilitado = comBalanca && !taras.tara_fixa;
    m_paineis.taraGancheiraHabilitado = comBalanca && !taras.tara_fixa;
    // Unticking goes through marcaGancheira, which also zeroes the reading shown, so no hook rack
    // tare is carried into a mode without a scale.
    if (!comBalanca && taras.gancheira)
        marcaGancheira(false);
    Q_EMIT paineisAlterados();
}

void StationTares::habilitaGancheira(bool habilitado)
{
    m_paineis.gancheiraHabilitado = habilitado;
    m_paineis.spinGancheiraHabilitado = habilitado && taras.gancheira;
    Q_EMIT paineisAlterados();
}

QVariant StationTares::produtoTaras(const QString &produto, const char *column) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::produtoTaras());
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(produto));
    q.open();
    return q.isEmpty() ? QVariant() : q.value(QLatin1String(column));
}

void StationTares::habilitaPaineisTara(const QString &produto, bool leitor)
{
    SqlQuery q(*m_db);
    q.setSql(Sql::produtoTaras());
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(produto));
    q.open();
    // The product's balance-beam tare comes with the product, so "Balancim"
    // can be ticked as soon as the product is chosen.
    taras.vTaraBalancim = q.isEmpty() ? 0 : q.value(QStringLiteral("TARA_BALANCIM")).toDouble();
    const bool recipiente = !q.isEmpty() && isOne(q.value(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")));
    // Reader modes keep the trolley panel even for a container product, and the rod tare is
    // cleared so that a previous product's rods no longer count.
    if (!recipiente || leitor) {
        taras.painelRecipiente = false;
        taras.vtaraVara = 0;
    } else {
        taras.painelRecipiente = true;
        // Closed and opened again so the container list is read afresh for each product that uses
        // one.
        Q_RecipienteIndustrial.close();
        Q_RecipienteIndustrial.open();
        taras.vtaraVara = q.value(QStringLiteral("TARA_VARA")).toDouble();
        // The first container is taken only when none has been chosen yet. escolheRecipiente
        // already recalculates, but the call below is still needed when a choice was kept and only
        // the rod tare changed.
        if (!taras.recipienteSelecionado && !Q_RecipienteIndustrial.isEmpty())
            escolheRecipiente(0);
        setTaraRecipiente();
    }
    m_paineis.painelRecipienteVisivel = taras.painelRecipiente;
    Q_EMIT paineisAlterados();
}

// Drops the selection when the container query is closed or empty, then takes the weight from the
// current row and leaves the sum to the method of the same name in taras. Without a selection
// pesoRecipiente is left untouched.
void StationTares::setTaraRecipiente()
{
    taras.recipienteSelecionado =
        taras.recipienteSelecionado && Q_RecipienteIndustrial.isActive() && !Q_RecipienteIndustrial.isEmpty();
    if (taras.recipienteSelecionado)
        taras.pesoRecipiente = Q_RecipienteIndustrial.value(QStringLiteral("PESO")).toDouble();
    taras.setTaraRecipiente();
    Q_EMIT paineisAlterados();
}

// A row outside the list, or a list not yet open, is ignored and the earlier choice stays.
void StationTares::escolheRecipiente(int row)
{
    if (!Q_RecipienteIndustrial.isActive() || row < 0 || row >= Q_RecipienteIndustrial.recordCount())
        return;
    Q_RecipienteIndustrial.setRecNo(row);
    taras.recipienteSelecionado = true;
    setTaraRecipiente();
}

void StationTares::edtVarasExit(int varas)
{
    // A negative count is taken as none: -2 becomes 0.
    taras.varas = qMax(0, varas);
    setTaraRecipiente();
}

void StationTares::SugereRecipienteIndustrial(qint64 idLinhaProducao, const QString &produto)
{
    if (!taras.painelRecipiente || Q_RecipienteIndustrial.isEmpty())
        return;
    SqlQuery q(*m_db);
    q.setSql(Sql::sugereRecipiente());
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo(produto));
    q.open();
    // Row 0 is the fallback when there is no earlier weighing, when it had no container, or when
    // its container is no longer listed. With containers 5, 8 and 12 and a last weighing on 8, the
    // loop below gives row 1.
    int row = 0;
    if (!q.isEmpty() && !q.isNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"))) {
        const qlonglong id = q.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).toLongLong();
        const int c = Q_RecipienteIndustrial.fieldIndex(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
        for (int r = 0; r < Q_RecipienteIndustrial.recordCount(); ++r) {
            if (Q_RecipienteIndustrial.value(r, c).toLongLong() == id)
                row = r;
        }
        // The rod count is set before escolheRecipiente, whose recalculation then uses it. It is
        // taken over even if the container itself was not found in the list.
        taras.varas = q.value(QStringLiteral("QTDE_VARA")).toInt();
    }
    escolheRecipiente(row);
}

// True means refused. Zero is accepted; a refusal sets m_erro, which stays set until one of the
// two tare fields is left with a valid value.
bool StationTares::taraNegativa(double valor, const QString &mensagem)
{
    if (valor >= 0)
        return false;
    prompt().largeMessage(mensagem, 20);
    m_erro = true;
    return true;
}

// On refusal the old tare stays in taras, and focus returns to the field only if it is enabled,
// since the value may also come from a closed one.
bool StationTares::NumEdit1Exit(double valor)
{
    if (taraNegativa(valor, tr("Valor da tara carretilha não pode ser menor que zero!"))) {
        if (m_paineis.taraCarretilhaHabilitado)
            Q_EMIT focoSolicitado(QStringLiteral("NumEdit1"));
        return false;
    }
    m_erro = false;
    taras.taraCarretilha = valor;
    Q_EMIT taraAlterada();
    return true;
}

// Same rule as NumEdit1Exit, for the hook rack. B_GancheiraClick also calls it, so tares set by
// the key or button are checked and announced the same way as typed ones.
bool StationTares::edtTaraGancheiraExit(double valor)
{
    if (taraNegativa(valor, tr("Valor da tara gancheira não pode ser menor que zero!"))) {
        if (m_paineis.taraGancheiraHabilitado)
            Q_EMIT focoSolicitado(QStringLiteral("edtTaraGancheira"));
        return false;
    }
    m_erro = false;
    taras.taraGancheira = valor;
    Q_EMIT taraAlterada();
    return true;
}

void StationTares::marcaGancheira(bool checked)
{
    taras.marcaGancheira(checked);
    // The counter follows the box, but never opens while the mode keeps the hook rack disabled.
    m_paineis.spinGancheiraHabilitado = checked && m_paineis.gancheiraHabilitado;
    Q_EMIT leituraZerada();
    Q_EMIT paineisAlterados();
}

// The tick is accepted only with a product whose balance-beam tare is above 0. On refusal the box
// ends unticked, and paineisAlterados makes the screen follow.
void StationTares::chkBalancimClick(bool checked, const QString &produto)
{
    bool marcado = false;
    if (checked) {
        if (produto.trimmed().isEmpty())
            prompt().largeMessage(tr("É Necessário informar o produto!"), 18);
        else if (taras.vTaraBalancim <= 0)
            prompt().largeMessage(tr("Produto não possui tara balancim cadastrada!"), 18);
        else
            marcado = true;
    }
    taras.balancim = marcado;
    // vTaraBalancim is what the product has registered, taraBalancim what is really deducted: with
    // 1.2 registered, ticking gives 1.2 and unticking 0.
    taras.taraBalancim = marcado ? taras.vTaraBalancim : 0;
    Q_EMIT leituraZerada();
    Q_EMIT paineisAlterados();
}

// Works as a toggle: with the hook rack on, it is taken off and nothing else is asked. Otherwise
// it is ticked and its tare chosen, the product's own value first.
void StationTares::B_GancheiraClick(bool doBotao, const QString &produto)
{
    if (taras.gancheira) {
        marcaGancheira(false);
        // The weight field follows the tare the hook rack leaves behind.
        edtTaraGancheiraExit(taras.taraGancheira);
        return;
    }
    if (m_paineis.painelTaraHabilitado && m_paineis.spinGancheiraHabilitado)
        Q_EMIT focoSolicitado(QStringLiteral("SpinGancheira"));
    taras.marcaGancheira(true);
    // With 2.5 on the product and 4 in the plant's parameters, 2.5 is used; if the product has
    // none, fixed tares and the button give 4.
    const double taraProduto = produtoTaras(produto, "TARA_GANCHEIRA").toDouble();
    if (taraProduto > 0) {
        taras.taraGancheira = taraProduto;
        prompt().standardMessage(
            tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com "
               "o produto informado!"),
            18, false);
    } else if (taras.tara_fixa && doBotao) {
        taras.taraGancheira = m_parametroGancheira;
        prompt().standardMessage(tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"), 18,
                                 false);
    } else {
        taras.taraGancheira = 0;
    }
    taras.vTaraBalancim = produtoTaras(produto, "TARA_BALANCIM").toDouble();
    m_paineis.spinGancheiraHabilitado = m_paineis.gancheiraHabilitado;
    Q_EMIT paineisAlterados();
    edtTaraGancheiraExit(taras.taraGancheira);
}

// Only moves the focus or tells the operator that the value is fixed; no tare is changed here.
// With fixed tares the key, unlike the button, shows no message.
void StationTares::B_TaraClick(bool doBotao)
{
    if (taras.painelRecipiente)
        Q_EMIT focoSolicitado(QStringLiteral("cmbRecipienteIndustrial"));
    else if (taras.tara_fixa && doBotao)
        prompt().standardMessage(tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"), 18,
                                 false);
    else if (!taras.tara_fixa)
        Q_EMIT focoSolicitado(QStringLiteral("NumEdit1"));
    Q_EMIT paineisAlterados();
}
