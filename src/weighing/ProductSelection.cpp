/*
 * Answers the station's questions about the raw-material product, order item and lot of a weighing
 * by running ProdutoSql queries and packing the results into plain structs. The constructor reads
 * the entry and the company parameters once, and the later checks reuse those cached values
 * instead of querying them again. Edit3Exit is the centre: it settles the item, builds the
 * allowed-product list through sqlBuscaProduto, looks the typed code up in it, derives weights and
 * tares, and under version 2 ends in AjustaFormaEntradaMateriaPrima. Apart from codigoProdutoOld,
 * which Edit3Exit updates, the methods leave the object unchanged, so a new entry or new settings
 * need a new object.
 */
#include "ProductSelection.h"

#include "weighing/sql/ProdutoSql.h"
#include "db/SqlQuery.h"

#include <cmath>

using db::SqlQuery;
namespace Sql = ProdutoSql;

namespace {

// The large messages' font sizes.
constexpr int FonteProduto = 20;
constexpr int FonteRecepcao = 18;
constexpr int FonteConfirmacao = 27;

// Null and blank text both come out empty, so callers need only an isEmpty test.
QString texto(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Null counts as not set. Comparing as a double accepts the flag whichever numeric type the column
// arrives in.
bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

// A number as a statement's literal: digits in the C locale, or NULL for
// anything that is not a whole number.
QString literal(const QVariant &value)
{
    // Tested first because a typed null would otherwise convert to 0 and pass for a real key.
    if (value.isNull())
        return QStringLiteral("NULL");
    // Floating values get their own path because QVariant::toLongLong rounds them: 12.5 would
    // become 13 and name another record, where this path yields NULL.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // The limit lies just under 2^53, up to which a double holds every whole number exactly;
        // it also keeps the cast to qint64 in range.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
            return QStringLiteral("NULL");
        return QString::number(qint64(d));
    }
    bool ok = false;
    // The text put in the statement is always printed again from the parsed number, never copied
    // from the value, so "12a" gives NULL and " 12"-like input can only ever give digits.
    const qint64 n = value.toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

// The product code as typed, as a number (null when it is not one).
QVariant numeroProduto(const QString &codigo)
{
    // "007" gives 7, while "12A" or an empty code gives a null that callers bind or test as it is.
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

QVariant valor(const SqlQuery &q, const char *column)
{
    if (q.isEmpty())
        return QVariant();
    return q.value(QLatin1String(column));
}

// Opens the query itself, so the statement and all its binds must be set before the call.
bool vazio(SqlQuery &q)
{
    q.open();
    return q.isEmpty();
}

} // namespace

ProductSelection::Item ProductSelection::Item::of(const SqlQuery &ordens, int row)
{
    Item item;
    // An inactive or empty list gives an item of three nulls, which literal later writes as NULL.
    if (!ordens.isActive() || ordens.isEmpty())
        return item;
    if (row < 0)
        row = ordens.recNo();
    // Checked after the default is resolved, so it also covers a current row number that is out of
    // range.
    if (row < 0 || row >= ordens.recordCount())
        return item;
    auto v = [&](const char *column) {
        // A column absent from the list leaves just that field null.
        const int c = ordens.fieldIndex(QLatin1String(column));
        return c < 0 ? QVariant() : ordens.value(row, c);
    };
    item.idOrdemProducao = v("ID_ORDEM_PRODUCAO");
    item.idTabelaPcp = v("ID_TABELA_PCP");
    item.sequencialProduto = v("SEQUENCIAL_PRODUTO");
    return item;
}

// Queries run here, so the database must already be usable; only its address is kept, so it must
// outlive this object. The context and the settings are copied, and later changes to the caller's
// own are not seen.
ProductSelection::ProductSelection(db::Database &database, const StationContext &contexto,
                                   const Configuracao &configuracao)
    : m_db(&database), m_ctx(contexto), m_cfg(configuracao)
{
    // With no order in the context, the entry's table and date stay null and the family
    // description stays empty.
    if (!m_ctx.idOrdemProducao.isNull()) {
        SqlQuery q(database);
        q.setSql(Sql::entrada());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ctx.idOrdemProducao);
        q.open();
        m_tabelaEntrada = valor(q, "ID_TABELA_PCP");
        m_dataEntrada = valor(q, "DATA");
        m_descFamilia = texto(valor(q, "DESC_FAMILIA"));
    }
    SqlQuery p(database);
    p.setSql(Sql::parametros());
    p.bind(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    p.open();
    // With no parameter row these values are 0 and the flag is false, which makes every PesoMinimo
    // 0 and turns LocalizaOPMateriaPrima off.
    m_limitePesoMinimo = valor(p, "LIMITE_PESO_MINIMO").toDouble();
    m_taraCarretilhaParametro = valor(p, "TARA_CARRETILHA").toDouble();
    m_taraGancheiraParametro = valor(p, "TARA_GANCHEIRA").toDouble();
    m_localizaMateriaPrima = isOne(valor(p, "LOCALIZA_MATERIA_PRIMA_DESOSSA"));
}

// ------------------------------------------------------------ allowed products

QString ProductSelection::sqlBuscaProduto(bool FiltroPesquisa, const QVariant &tabela,
                                          const QVariant &produto, const QVariant &familia) const
{
    // Collects one to three partial selects and lets Sql::buscaProduto combine them under the
    // chosen columns. The branches are tried in order: version 2, then yield control with a
    // family, then the order's own product, then the table's products. For example, version 1 with
    // yield control, a family, exigeMateriaPrimaOP = 1 and both context flags set gives
    // familiaProdutoDaOrdem, compostos and substitutos.
    const QString t = literal(tabela);
    const QString s = literal(produto);
    const QString f = literal(familia);
    const bool versao1 = m_cfg.versaoControleEstoque == 1;
    // The order's product is enforced under version 1 only; since substitui depends on this flag,
    // substitutes are never added under version 2.
    const bool exige = versao1 && m_cfg.exigeMateriaPrimaOP == 1;
    const bool reclassifica = m_ctx.reclasProdutosEntrDesossa;
    const bool substitui = exige && m_ctx.permitirSubstMpEntProd;

    QStringList partes;
    if (m_cfg.versaoControleEstoque == 2) {
        partes << Sql::produtosDaTabela(t);
        if (reclassifica)
            partes << Sql::compostos(t);
    } else if (m_cfg.utiliza_rendimento == 1 && !familia.isNull()) {
        partes << (exige ? Sql::familiaProdutoDaOrdem(f, t, s) : Sql::familia(f));
        if (reclassifica)
            partes << Sql::compostos(t);
        if (substitui)
            partes << Sql::substitutos(t, s);
    } else if (exige) {
        // Reached with yield control off or without a family.
        partes << Sql::produtoDaOrdem(t, s);
        if (reclassifica)
            partes << Sql::compostos(t);
        if (substitui)
            partes << Sql::substitutosDaFamilia(t, s, f);
    } else {
        // No rule of its own: the order admits what its table is made from,
        // as with the second version of stock control.
        partes << Sql::produtosDaTabela(t);
        if (reclassifica)
            partes << Sql::compostos(t);
    }
    return Sql::buscaProduto(FiltroPesquisa ? Sql::colunasPesquisa() : Sql::colunasProduto(), partes);
}

QString ProductSelection::sqlBuscaProduto(bool FiltroPesquisa, const Item &item) const
{
    // The table and product come from the item, but the family is always the entry's.
    return sqlBuscaProduto(FiltroPesquisa, item.idTabelaPcp, item.sequencialProduto, m_ctx.idFamilia);
}

// ------------------------------------------------------------ product code

ProductSelection::Resultado ProductSelection::Edit3Exit(const Produto &p)
{
    Resultado r;
    const QString codigo = p.codigo.trimmed();
    const QVariant numero = numeroProduto(codigo);
    // "000" counts as no code too. A code with letters does not: it has no number, goes on, and is
    // refused below because no row can match it.
    if (codigo.isEmpty() || (!numero.isNull() && numero.toLongLong() == 0)) {
        r.vazio = true;
        return r;
    }
    const bool versao2 = m_cfg.versaoControleEstoque == 2;

    // Another product takes the entry's default lot again.
    if (!numero.isNull() && numero.toLongLong() != codigoProdutoOld && !texto(m_ctx.numeroLote).isEmpty()) {
        // Remembered before the product is checked, so a refused code counts as well. With a
        // default lot, typing 120, 120, 130 reloads the lot at the first and third entries only.
        // Without a default lot the code is not remembered at all.
        codigoProdutoOld = numero.toLongLong();
        r.recarregaLote = true;
        r.numeroLote = texto(m_ctx.numeroLote);
        r.descricaoLote = m_ctx.descricaoLote;
    }

    // Version 2: the product's item of the current table becomes current.
    Item item = p.item;
    if (versao2 && p.ordens && !numero.isNull() && p.ordens->isActive()) {
        const SqlQuery &ordens = *p.ordens;
        const int cTabela = ordens.fieldIndex(QStringLiteral("ID_TABELA_PCP"));
        const int cProduto = ordens.fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
        for (int row = 0; cTabela >= 0 && cProduto >= 0 && row < ordens.recordCount(); ++row) {
            const QVariant tabela = ordens.value(row, cTabela);
            const QVariant produto = ordens.value(row, cProduto);
            // Tables are compared through literal so that 10 held as an integer equals 10 held as
            // a double. Null cells are skipped first, because two nulls would both read "NULL" and
            // match.
            if (!tabela.isNull() && !produto.isNull() && literal(tabela) == literal(item.idTabelaPcp) &&
                produto.toLongLong() == numero.toLongLong()) {
                // Must happen before sqlBuscaProduto below, so that the allowed list is built for
                // this row's product. The first matching row wins; with no match the item passed
                // in stays and linhaOrdem remains -1.
                item = Item::of(ordens, row);
                r.linhaOrdem = row;
                r.idOrdemProducao = item.idOrdemProducao;
                break;
            }
        }
    }

    SqlQuery permitidos(*m_db);
    permitidos.setSql(sqlBuscaProduto(false, item));
    permitidos.open();
    const QString tabela =
        literal(item.idTabelaPcp) == QLatin1String("NULL") ? QString() : literal(item.idTabelaPcp);

    if (permitidos.isEmpty()) {
        // No list at all disables F1 in each of the three cases below, unlike a product merely
        // absent from the list, which leaves F1 as it is.
        r.f1Habilitado = false;
        // Under version 2 with erroUSB set, neither this test nor the next holds, so the last case
        // applies: no message and no refusal.
        if (versao2 && !p.erroUSB) {
            r.mensagem = {
                tr("Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!").arg(tabela),
                FonteProduto};
            r.recusa = Resultado::Recusa::ReiniciaEntrada;
            r.v_erro = true;
        } else if (m_cfg.versaoControleEstoque == 1) {
            r.mensagem = {
                tr("Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de "
                   "Produção!")
                    .arg(m_descFamilia),
                FonteProduto};
            r.recusa = Resultado::Recusa::FocoProduto;
            r.v_erro = true;
        } else {
            // Neither accepted nor refused: aceito, v_erro and recusa keep their defaults, so the
            // caller must not read a missing refusal as acceptance.
            r.descricao = QStringLiteral("-");
        }
        return r;
    }

    // Stays -1 when the code has no number or no row matches, and both end in the refusal below.
    int linha = -1;
    const int cCodigo = permitidos.fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
    for (int row = 0; !numero.isNull() && row < permitidos.recordCount(); ++row) {
        const QVariant v = permitidos.value(row, cCodigo);
        if (!v.isNull() && v.toLongLong() == numero.toLongLong()) {
            linha = row;
            break;
        }
    }
    if (linha < 0) {
        r.mensagem = {tr("O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!")
                          .arg(codigo, tabela),
                      FonteProduto};
        r.recusa = Resultado::Recusa::ReiniciaEntrada;
        // Set for this refusal only; the empty-list cases leave it false.
        r.novaPesagem = true;
        r.v_erro = true;
        return r;
    }
    // Makes the matching row current, since the description, the movement form and the tares below
    // are read by column name from the current row.
    permitidos.setRecNo(linha);
    r.aceito = true;
    r.descricao = texto(permitidos.value(QStringLiteral("DESCRICAO")));
    r.formaMovimentacao = texto(permitidos.value(QStringLiteral("FORMA_MOVIMENTACAO")));

    // The average and minimum weights of a piece.
    SqlQuery peso(*m_db);
    peso.setSql(Sql::pesoBruto());
    peso.bind(QStringLiteral("PRODUTO"), numero);
    peso.open();
    r.PesoMedioProduto = valor(peso, "PESO_BRUTO").toDouble();
    // The limit is a percentage of the average: a limit of 80 and an average of 25 give a minimum
    // of 20. With no gross weight found, both weights are 0.
    r.PesoMinimo = m_limitePesoMinimo * r.PesoMedioProduto / 100;

    // The product's tares; a product without its own takes the parameters'
    // when the tares are fixed.
    if (!p.painelRecipienteVisivel) {
        // Set even when both tare fields are hidden; those fields then stay nullopt while
        // vTaraBalancim is still given.
        r.taras = true;
        auto tara = [&](const char *column, double parametro) -> std::optional<double> {
            // A null tare reads as 0 and so counts as missing. With 0 here and a parameter of 3.5,
            // tara_fixa gives 3.5, and without it the field keeps its value.
            const double propria = permitidos.value(QLatin1String(column)).toDouble();
            if (propria > 0)
                return propria;
            if (m_cfg.tara_fixa)
                return parametro;
            return std::nullopt;
        };
        if (p.taraCarretilhaVisivel)
            r.taraCarretilha = tara("TARA_CARRETILHA", m_taraCarretilhaParametro);
        // Takes no parameter value as a fallback and depends on no field being visible.
        r.vTaraBalancim = permitidos.value(QStringLiteral("TARA_BALANCIM")).toDouble();
        if (p.taraGancheiraVisivel)
            r.taraGancheira = tara("TARA_GANCHEIRA", m_taraGancheiraParametro);
    }

    // Scale and manual modes weigh as soon as a lot is chosen.
    if ((p.modo == 0 || p.modo == 1) && p.idParametroLote.toDouble() > 0) {
        // A null lot reads as 0 and leaves F1 as it is.
        r.f1Habilitado = true;
        // Left false while a session is open, so F1 is not pressed a second time.
        r.abreSessao = !p.f1Encerrar;
    }

    // formaMovimentacao surely holds a value here, because every path that did not accept the
    // product has already returned. The table passed is the one read from the entry at
    // construction.
    if (versao2)
        r.formaEntrada = AjustaFormaEntradaMateriaPrima(m_tabelaEntrada, codigo, *r.formaMovimentacao,
                                                        p.checkBox1Visivel, p.protocoloPrix);
    return r;
}

std::optional<QString> ProductSelection::produtoPesquisado(const QString &codigo) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::produtoPesquisado());
    q.bind(QStringLiteral("CODIGO_PRODUTO"), numeroProduto(codigo));
    // The family filter needs both yield control and a family; otherwise 0 tells the query not to
    // filter by it.
    q.bind(QStringLiteral("POR_FAMILIA"), m_cfg.utiliza_rendimento == 1 && !m_ctx.idFamilia.isNull() ? 1 : 0);
    q.bind(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return texto(q.value(QStringLiteral("DESCRICAO")));
}

// Turns two flags of the product in the table, plus the movement form, into a mode. With neither
// flag set and a form other than "S" the mode is 3; ignoring the weighing gives 2; ignoring the
// label, or form "S", gives 0 whatever the other flag says.
ProductSelection::FormaEntrada
ProductSelection::AjustaFormaEntradaMateriaPrima(const QVariant &tabela, const QString &codigo,
                                                 const QString &vFormaMovimentacao, bool checkBox1Visivel,
                                                 bool protocoloPrix) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::formaEntradaMateriaPrima());
    q.bind(QStringLiteral("ID_TABELA_PCP"), tabela);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), numeroProduto(codigo));
    q.open();
    // A product without a row has both flags false, so it must be both read and weighed unless its
    // form is "S".
    const bool ignoraPesagem = isOne(valor(q, "IGNORA_PESAGEM_CONFERENCIA"));
    const bool ignoraLeitura = isOne(valor(q, "IGNORA_LEITURA_ETIQUETA"));

    FormaEntrada f;
    if (!ignoraLeitura && vFormaMovimentacao != QLatin1String("S")) {
        f.confLeitorVisivel = true;
        if (!ignoraPesagem) {
            f.modo = 3;
            f.lblMensagem = tr("Aguardando Pesagem");
            // Only unlocks the box; its tick is left as the operator had it.
            if (checkBox1Visivel)
                f.checkBox1Habilitado = true;
        } else {
            f.modo = 2;
            if (checkBox1Visivel && !protocoloPrix) {
                // Reader mode ticks the box and locks it, whereas scale mode below ticks it but
                // lets the operator change it. With the Prix protocol both modes leave it
                // untouched.
                f.checkBox1Marcado = true;
                f.checkBox1Habilitado = false;
            }
        }
    } else {
        f.modo = 0;
        if (checkBox1Visivel && !protocoloPrix) {
            f.checkBox1Marcado = true;
            f.checkBox1Habilitado = true;
        }
    }
    return f;
}

// ------------------------------------------------------------ item from the raw material

ProductSelection::Localizacao ProductSelection::LocalizaOPMateriaPrima(const QVariant &sequencialProduto,
                                                                       const QString &codigoAtual,
                                                                       bool validandoPallet,
                                                                       bool erroUSB) const
{
    Localizacao l;
    // Returns the default Desligado without querying, which callers can tell apart from Nenhum, a
    // search that found nothing.
    if (!m_localizaMateriaPrima)
        return l;
    SqlQuery q(*m_db);
    q.setSql(Sql::localizaOpMateriaPrima());
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_ctx.idLinhaProducao);
    q.bind(QStringLiteral("DATA_DESOSSA"), m_ctx.data);
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
    q.open();
    if (q.isEmpty()) {
        l.tipo = Localizacao::Tipo::Nenhum;
        return l;
    }
    if (q.recordCount() == 1) {
        l.tipo = Localizacao::Tipo::Unico;
        l.idOrdemProducao = q.value(QStringLiteral("ID_ORDEM_PRODUCAO"));
        l.idTabelaPcp = q.value(QStringLiteral("ID_TABELA_PCP"));
        l.codigoProduto = texto(q.value(QStringLiteral("CODIGO_PRODUTO")));
        // While a pallet is being validated the item is reported but does not replace the current
        // one.
        l.tornaAtual = !validandoPallet;
        // A code already typed is kept only when reclassification is allowed; with
        // reclassification off, or with a blank code, the found product replaces it.
        l.defineProduto = !(m_ctx.reclasProdutosEntrDesossa && !codigoAtual.trimmed().isEmpty());
        return l;
    }
    l.tipo = Localizacao::Tipo::Varios;
    // The type is still Varios although the message is empty, so callers must test tipo and not
    // the message.
    if (erroUSB)
        return l;
    QStringList ops;
    for (q.first(); !q.eof(); q.next())
        ops << tr("O.P: %1 - %2, Matéria-Prima: %3")
                   .arg(texto(q.value(QStringLiteral("ID_TABELA_PCP"))),
                        texto(q.value(QStringLiteral("DESCRICAO_TABELA_PCP"))),
                        texto(q.value(QStringLiteral("DESCRICAO_PRODUTO"))));
    l.mensagem = {tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1")
                      .arg(ops.join(QStringLiteral(",\n"))),
                  FonteProduto};
    return l;
}

// ------------------------------------------------------------ lot and species

ProductSelection::Lote ProductSelection::Edit4Exit(const QString &numeroLote, int modo) const
{
    Lote l;
    const QString numero = numeroLote.trimmed();
    // aplicado stays false here, telling the caller that nothing was looked up.
    if (m_cfg.versaoControleEstoque != 1 || numero.isEmpty())
        return l;
    l.aplicado = true;
    const bool rendimento = m_cfg.utiliza_rendimento == 1;
    SqlQuery q(*m_db);
    q.setSql(Sql::lote());
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    q.bind(QStringLiteral("NUMERO_LOTE"), numero);
    // The lot is tied to the family only under yield control.
    q.bind(QStringLiteral("POR_FAMILIA"), rendimento ? 1 : 0);
    q.bind(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
    q.open();
    if (!q.isEmpty()) {
        l.idParametroLote = q.value(QStringLiteral("ID_PARAMETRO_LOTE")).toLongLong();
        l.descricao = texto(q.value(QStringLiteral("DESCRICAO")));
        // Only modes 0 and 1 enable F1; in other modes it stays as it is.
        if (rendimento && (modo == 0 || modo == 1))
            l.f1Habilitado = true;
    } else if (rendimento) {
        // Without yield control an unknown lot raises no error: the result is aplicado with
        // idParametroLote 0 and an empty description.
        l.f1Habilitado = false;
        l.erro = tr("Este Lote não pertence à Família %1!").arg(m_descFamilia);
    }
    return l;
}

// Keeps the order in which the query returns the lots, which matters because
// DBLookupComboBox1CloseUp takes the first one.
QList<ProductSelection::LoteUsuario> ProductSelection::Q_Lote(const QVariant &idParametroLote,
                                                              const QVariant &especie,
                                                              const QString &usuario) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::lotesUsuario());
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    q.bind(QStringLiteral("USUARIO"), usuario.trimmed());
    q.bind(QStringLiteral("ID_ESPECIE_GADO"), especie);
    q.bind(QStringLiteral("ID_PARAMETRO_LOTE"), idParametroLote);
    q.bind(QStringLiteral("UTILIZA_RENDIMENTO"), m_cfg.utiliza_rendimento);
    q.bind(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
    q.open();
    QList<LoteUsuario> lotes;
    for (q.first(); !q.eof(); q.next())
        lotes.append({q.value(QStringLiteral("ID_PARAMETRO_LOTE")).toLongLong(),
                      texto(q.value(QStringLiteral("NUMERO_LOTE"))),
                      texto(q.value(QStringLiteral("DESCRICAO")))});
    return lotes;
}

ProductSelection::TrocaEspecie ProductSelection::DBLookupComboBox1CloseUp(const QVariant &especie,
                                                                          const QVariant &idParametroLote,
                                                                          const QString &numeroLoteAtual,
                                                                          const QString &usuario) const
{
    TrocaEspecie t;
    // The default result asks for no change, so outside version 1 with yield control the lot field
    // is left alone.
    if (m_cfg.utiliza_rendimento != 1 || m_cfg.versaoControleEstoque != 1)
        return t;
    const QList<LoteUsuario> lotes = Q_Lote(idParametroLote, especie, usuario);
    if (lotes.isEmpty()) {
        // No lot suits the species, so the old one must not remain in the window.
        t.limpaLote = true;
    } else if (lotes.first().numeroLote != numeroLoteAtual.trimmed()) {
        // Only the first lot is compared. If the query returns A07 and B12 while B12 is typed, the
        // lot changes to A07; if the first is already typed, nothing changes and Edit4Exit need
        // not run.
        t.altera = true;
        t.numeroLote = lotes.first().numeroLote;
    }
    return t;
}

QString ProductSelection::DBLookupComboBox1Exit(const QVariant &especie) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::classificacaoPesagem());
    q.bind(QStringLiteral("ID_ESPECIE_GADO"), especie);
    // An empty text means that classes exist and there is nothing to show.
    if (!vazio(q))
        return QString();
    return tr("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar continuidade ao "
              "processo!");
}

// ------------------------------------------------------------ confirmation checks

ProductSelection::Mensagem ProductSelection::ValidaProdutoRecepcao(const QString &codigo,
                                                                   const QVariant &ordem,
                                                                   const QVariant &tabela) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::recepcoesOrdem());
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem);
    q.bind(QStringLiteral("ID_TABELA_PCP"), tabela);
    q.open();
    // An order tied to no receiving puts no limit on the product, so the check passes.
    if (q.isEmpty())
        return {};
    QStringList ids;
    for (q.first(); !q.eof(); q.next())
        ids << literal(q.value(0));

    SqlQuery recebido(*m_db);
    recebido.setSql(Sql::produtoRecepcionado());
    // The ids travel as one bound text such as {12,15}, so the statement stays the same however
    // many receivings there are.
    recebido.bind(QStringLiteral("RECEPCOES"),
                  QString(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')));
    recebido.bind(QStringLiteral("CODIGO_PRODUTO"), numeroProduto(codigo));
    if (!vazio(recebido))
        return {};
    return {
        tr("Produto não permitido!") + QLatin1Char('\n') +
            tr("O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este "
               "produto não foi recepcionado!")
                .arg(literal(ordem), literal(tabela), ids.join(QStringLiteral(", "))),
        FonteRecepcao};
}

ProductSelection::Mensagem ProductSelection::ValidaFamiliaProduto(const QString &codigo) const
{
    if (m_cfg.versaoControleEstoque != 1)
        return {};
    // Same condition as the family branch of sqlBuscaProduto, so the list and this check agree on
    // when the family rules.
    const bool porRendimento = m_cfg.utiliza_rendimento == 1 && !m_ctx.idFamilia.isNull();
    // A leftover product is exempt from the family check, but only when yield control is not
    // working by family; the order of the tests also spares the leftover query when it is.
    if (!porRendimento && MateriaPrimaSobra(codigo))
        return {};
    SqlQuery q(*m_db);
    q.setSql(Sql::familiaProduto());
    q.bind(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), numeroProduto(codigo));
    if (!vazio(q))
        return {};
    return {tr("O Produto %1 não pertence à Família %2").arg(codigo.trimmed(), m_descFamilia),
            FonteConfirmacao};
}

bool ProductSelection::MateriaPrimaEmOPAtiva(const QString &codigo) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::materiaPrimaEmOpAtiva());
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_ctx.idLinhaProducao);
    // The date read from the production entry at construction, whereas LocalizaOPMateriaPrima
    // searches by the context's date.
    q.bind(QStringLiteral("DATA"), m_dataEntrada);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), numeroProduto(codigo));
    return !vazio(q);
}

bool ProductSelection::MateriaPrimaSobra(const QString &codigo) const
{
    SqlQuery q(*m_db);
    q.setSql(Sql::materiaPrimaSobra());
    // Always the entry's table, even if Edit3Exit has since moved to another item.
    q.bind(QStringLiteral("ID_TABELA_PCP"), m_tabelaEntrada);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), numeroProduto(codigo));
    return !vazio(q);
}
