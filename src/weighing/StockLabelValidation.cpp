/*
 * Decides whether a stock label may be weighed and gathers what the weighing needs from it. The
 * barcode's length gives the place of the box number, the number gives the StockBox, and valida
 * runs it through a chain of checks in which the first refusal ends the work. The result then
 * holds the refusal plus whatever was filled in before it. Barcode layouts and the company's label
 * setting are read once and kept in the object. produto and destino may be null, in which case
 * their checks are skipped.
 */
#include "StockLabelValidation.h"

#include "DestinationRequirements.h"
#include "weighing/sql/EstoqueSql.h"
#include "ProductSelection.h"
#include "core/Formats.h"
#include "db/SqlQuery.h"

using db::SqlQuery;
using Forma = LabelRefusal::Forma;

namespace {

// erro is true unless stated; the expiry, block and returns-warehouse refusals pass false.
LabelRefusal recusa(const QString &mensagem, int fonte, Forma forma, bool erro = true)
{
    return LabelRefusal::de(mensagem, fonte, forma, erro);
}

// Modes 2 and 3 both read labels. In valida they differ in the weight: mode 2 takes the box's,
// mode 3 leaves it to the scale.
bool modoLeitor(int modo)
{
    return modo == 2 || modo == 3;
}

// A null date gives an empty text, so the message is still shown, just without a date.
QString textoData(const QVariant &valor)
{
    return valor.isNull() ? QString() : Formats::date(valor.toDateTime().date());
}

} // namespace

StockLabelValidation::StockLabelValidation(db::Database &database, const StationContext &contexto)
    : m_db(&database), m_ctx(contexto)
{
}

// Cached by length and column together. A length without a layout is cached as well, so repeated
// unreadable labels cost no further query; changed parameters are seen only by a new object.
StockLabelValidation::Layout StockLabelValidation::layout(int comprimento, const QString &coluna)
{
    const QPair<int, QString> chave(comprimento, coluna);
    if (const auto lido = m_layouts.constFind(chave); lido != m_layouts.constEnd())
        return *lido;
    const Layout l = leLayout(comprimento, coluna);
    m_layouts.insert(chave, l);
    return l;
}

StockLabelValidation::Layout StockLabelValidation::leLayout(int comprimento, const QString &coluna)
{
    SqlQuery q(*m_db);
    q.setSql(EstoqueSql::parametroCodigoBarras());
    q.bind(QStringLiteral("CAMPO_CHAVE"), comprimento);
    q.bind(QStringLiteral("COLUNA_RELACIONADA"), coluna);
    q.open();
    if (q.isEmpty())
        return {};
    return {q.value(QStringLiteral("POSICAO")).toInt(), q.value(QStringLiteral("QTD_DIGITOS")).toInt()};
}

// Where the box number starts in a barcode of this length and how many
// characters it has: the NUMERO_CAIXA item, longer by the factory code when
// the company prints it on its labels.
StockLabelValidation::Layout StockLabelValidation::layoutCaixa(int comprimento)
{
    // Null means not read yet. A company without a row is stored as 0, which is not null, so the
    // query runs only once.
    if (m_imprimeEmpresa.isNull()) {
        SqlQuery q(*m_db);
        q.setSql(EstoqueSql::imprimeEmpresa());
        q.bind(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
        q.open();
        m_imprimeEmpresa = q.isEmpty() ? QVariant(0) : QVariant(q.value(0).toInt());
    }
    Layout caixa = layout(comprimento, QStringLiteral("NUMERO_CAIXA"));
    // Only the length grows, not the start: a box number at position 5 with 9 digits and a factory
    // code of 3 is read as 12 characters from position 5.
    if (m_imprimeEmpresa.toInt() == 1)
        caixa.digitos += layout(comprimento, QStringLiteral("CODIGO_FABRICA")).digitos;
    return caixa;
}

// Gives an empty text when the layout has no usable position or length.
QString StockLabelValidation::numeroCaixa(const QString &codBarra)
{
    const Layout caixa = layoutCaixa(int(codBarra.size()));
    if (caixa.posicao < 1 || caixa.digitos <= 0)
        return QString();
    // Positions in the table count from 1 and mid counts from 0: position 3 with 10 digits takes
    // indexes 2 to 11.
    return codBarra.mid(caixa.posicao - 1, caixa.digitos);
}

// mid returns fewer characters when the barcode ends early, and that is what this catches: 10
// digits from position 15 of a 20-character code yield only 6.
bool StockLabelValidation::numeroCaixaValido(const QString &codBarra, const QString &numero)
{
    return numero.size() == layoutCaixa(int(codBarra.size())).digitos;
}

// Refuses only when the box is past its date and the caller asks for expired boxes to be stopped.
// The pallet wording is used when the box was read as part of one.
LabelRefusal StockLabelValidation::vencimento(const StockBox &caixa, bool lendoPallet,
                                              bool bloqueiaVencida) const
{
    if (!caixa.vencida || !bloqueiaVencida)
        return {};
    const QString data = textoData(caixa.dataValidade);
    return recusa(
        lendoPallet
            ? tr("Operação não permitida! Produto com data validade vencida (%1) dentro deste "
                 "Pallet! Verifique!")
                  .arg(data)
            : tr("Operação não permitida! Produto com data validade vencida (%1)! Verifique!").arg(data),
        20, Forma::RecusaLeitor, false);
}

// The text comes from the block's history, in the pallet or the single-label version; the fixed
// message is used only when the history has no row.
LabelRefusal StockLabelValidation::bloqueio(const StockBox &caixa, bool lendoPallet) const
{
    if (!caixa.bloqueado)
        return {};
    SqlQuery q(*m_db);
    q.setSql(EstoqueSql::historicoBloqueio());
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
    q.open();
    QString texto;
    if (!q.isEmpty())
        texto =
            q.value(lendoPallet ? QStringLiteral("MENSAGEM_ERRO_PALLET") : QStringLiteral("MENSAGEM_ERRO"))
                .toString();
    else
        texto =
            tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro "
               "deste Pallet! Verifique!");
    return recusa(texto, 20, Forma::RecusaLeitor, false);
}

// All three must hold: a returns warehouse is configured (not 0), the box is in it, and the
// warehouse is marked. valida does not run this check.
LabelRefusal StockLabelValidation::emAlmoxarifadoDevolucao(const StockBox &caixa) const
{
    if (almoxarifadoDevolucao == 0 || caixa.codigoAlmoxarifado != almoxarifadoDevolucao ||
        !almoxarifadoDevolucaoMarcado)
        return {};
    return recusa(tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"%1\".\n É "
                     "Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o "
                     "Almoxarifado de Produção!")
                      .arg(descricaoAlmoxarifadoDevolucao),
                  18, Forma::RecusaLeitor, false);
}

// A box that was not found passes, because its movement type is empty; valida relies on this and
// calls it before testing encontrada.
LabelRefusal StockLabelValidation::devolucaoAberta(const StockBox &caixa) const
{
    if (!caixa.devolucaoAberta())
        return {};
    return recusa(
        tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em "
           "aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!"),
        20, Forma::ReinicioEntrada);
}

// Applies only when the order names a traceability id. For order 71, a box of 71 passes, a box of
// 72 is refused naming 72, and a box with none gets its own message.
LabelRefusal StockLabelValidation::rastreio(const StockBox &caixa, const QVariant &idRastreioOrdem) const
{
    if (!caixa.encontrada || idRastreioOrdem.isNull() || idRastreioOrdem.toLongLong() == 0)
        return {};
    const qint64 origem = caixa.idRastreioOrigem.isNull() ? 0 : caixa.idRastreioOrigem.toLongLong();
    if (origem == 0)
        return recusa(tr("Operação não permitida! Etiqueta lida não possui o Rastreio informado !"), 20,
                      Forma::ReinicioEntrada);
    if (origem != idRastreioOrdem.toLongLong())
        return recusa(
            tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da "
               "etiqueta Lida ( %1 ) !")
                .arg(origem),
            20, Forma::ReinicioEntrada);
    return {};
}

// The reading's form, with all the checks.
StockLabelValidation::Resultado StockLabelValidation::ValidaEtiquetaEstoque(const Leitura &leitura)
{
    return valida(leitura, true);
}

// The shorter form: the same order of steps without those marked completa, so pecas and gancheira
// are not filled.
StockLabelValidation::Resultado StockLabelValidation::validarEtiqueta(const Leitura &leitura)
{
    return valida(leitura, false);
}

// The steps of both forms in their order; `completa` is the reading's form,
// which also checks the hook rack, the traceability, expiry, blocks and
// receiving, and fills the pieces.
StockLabelValidation::Resultado StockLabelValidation::valida(const Leitura &leitura, bool completa)
{
    Resultado r;
    const QString &cod = leitura.codBarra;
    const QString numero = numeroCaixa(cod);
    // In reader modes a code beginning with R carries the piece type in its 16th character. The
    // length test comes first, and a character that is not a digit gives 0.
    if (modoLeitor(leitura.modo) && cod.startsWith(QLatin1Char('R')) && cod.size() >= 16)
        r.tipoPeca = cod.mid(15, 1).toInt();

    // Skipped while the hook rack itself is being read, since each of its boxes would otherwise be
    // refused for belonging to it.
    if (completa && !leitura.lendoGancheira) {
        SqlQuery q(*m_db);
        q.setSql(EstoqueSql::verificaEtqGancheira());
        q.bind(QStringLiteral("NUMERO_CAIXA"), numero);
        q.open();
        if (!q.isEmpty()) {
            r.recusa = recusa(tr("Operação não permitida.\n A Etiqueta lida pertence à Gancheira %1 !")
                                  .arg(q.value(0).toLongLong()),
                              24, Forma::RecusaEtiqueta);
            return r;
        }
    }
    // Stops a barcode too short for its layout before a cut number is looked up in stock.
    if (!numeroCaixaValido(cod, numero)) {
        r.recusa = recusa(tr("Código de Barras Inválido!"), 24, Forma::RecusaEtiqueta);
        return r;
    }

    // A box the caller has already read is reused if its number matches, which saves a query; with
    // a different number the stock is read again.
    r.caixa = leitura.caixa && leitura.caixa->numeroCaixa == numero
                  ? *leitura.caixa
                  : StockBox::busca(*m_db, m_ctx.codigoEmpresa, numero);
    const StockBox &caixa = r.caixa;

    // The current item's own settings.
    SqlQuery item(*m_db);
    item.setSql(EstoqueSql::ordemProducaoItem());
    item.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), leitura.idOrdemProducao);
    item.open();
    // Without an item row each setting comes back null, which reads as 0 or empty, so the checks
    // that depend on it do not refuse.
    auto doItem = [&item](const char *coluna) {
        return item.isEmpty() ? QVariant() : item.value(QLatin1String(coluna));
    };
    r.situacaoTabela = doItem("SITUACAO_TABELA").toString();

    // This and the next checks run before the test that the box exists. They let an unfound box
    // through, so the operator gets the "Inexistente" message further down.
    if (LabelRefusal x = devolucaoAberta(caixa); x.recusada()) {
        r.recusa = x;
        return r;
    }
    if (completa) {
        if (LabelRefusal x = rastreio(caixa, doItem("ID_RECEPCAO_ITEM_RASTREADO")); x.recusada()) {
            r.recusa = x;
            return r;
        }
    }
    // A box with a quarter id cannot be read in mode 2, where its stored weight would be taken;
    // the operator is sent to the reader and scale mode. Holds only for stock-control version 1.
    if (utilizaQuebraFrio && leitura.modo == 2 && caixa.encontrada && !caixa.idQuarteio.isNull() &&
        versaoControleEstoque == 1) {
        r.recusa = recusa(tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18,
                          Forma::RecusaEtiqueta);
        return r;
    }
    {
        SqlQuery q(*m_db);
        q.setSql(EstoqueSql::sifOrdem());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), leitura.idOrdemProducao);
        q.bind(QStringLiteral("ID_TABELA_PCP"), doItem("ID_TABELA_PCP"));
        q.open();
        const QString sifOrdem = q.isEmpty() ? QString() : q.value(0).toString();
        // Compared only when both the order and the box have a SIF; if either is empty, the label
        // passes.
        if (!sifOrdem.isEmpty() && !caixa.codigoSif.isEmpty() && caixa.codigoSif != sifOrdem) {
            // The label stays in its field: the operator sees what was read.
            r.recusa = recusa(tr("Não é permitido gravar o SIF %1!\nO lote de Matéria-Prima %2, da Ordem de "
                                 "Produção %3 pertence ao SIF %4!")
                                  .arg(caixa.codigoSif, m_ctx.idOrdemProducao.toString(),
                                       doItem("ID_TABELA_PCP").toString(), sifOrdem),
                              25, Forma::Mensagem);
            return r;
        }
    }
    // From here on the box is known to exist, so its fields can be used without further tests.
    if (!caixa.encontrada) {
        r.recusa = recusa(tr("Etiqueta Inexistente!"), 24, Forma::RecusaEtiqueta);
        return r;
    }

    r.apuracaoQuantidadeExpedida = caixa.apuracaoQuantidadeExpedida;
    r.tipoClassificacao = caixa.tipoClassificacao;
    r.leuProdutoComposto = caixa.produtoComposto;

    {
        // One row found for the lot is enough: a box is weighed only once.
        SqlQuery q(*m_db);
        q.setSql(EstoqueSql::verificaPesagem());
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
        q.open();
        if (!q.isEmpty()) {
            r.recusa = recusa(tr("Etiqueta já lida na Desossa!"), 24, Forma::RecusaEtiqueta);
            return r;
        }
    }
    if (completa) {
        LabelRefusal x =
            vencimento(caixa, leitura.lendoPallet, doItem("BLOQUEIA_MATERIA_PRIMA_VENCIDA").toInt() == 1);
        // The block is looked at only when expiry did not refuse, so the operator sees one
        // message, expiry first.
        if (!x.recusada())
            x = bloqueio(caixa, leitura.lendoPallet);
        if (x.recusada()) {
            // Both helpers return the reader's form with erro false; here a single label is being
            // refused, so form and flag are replaced to match the other label refusals.
            x.forma = Forma::RecusaEtiqueta;
            x.erro = true;
            r.recusa = x;
            return r;
        }
        const qint64 recepcaoOrdem = doItem("ID_RECEPCAO_PRODUTO").toLongLong();
        const qint64 recepcaoCaixa =
            caixa.idRecepcaoProduto.isNull() ? 0 : caixa.idRecepcaoProduto.toLongLong();
        // An order without a receiving (0) accepts any box. With order 50, a box of 50 passes, one
        // of 48 is refused showing both numbers, and one without a receiving gets the second
        // message.
        if (recepcaoOrdem != 0 && recepcaoOrdem != recepcaoCaixa) {
            r.recusa =
                recusa(recepcaoCaixa != 0
                           ? tr("Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima "
                                "Informada está com à ( %2) ")
                                 .arg(recepcaoCaixa)
                                 .arg(recepcaoOrdem)
                           : tr("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima "
                                "está com a Recepção ( %1) ")
                                 .arg(recepcaoOrdem),
                       12, Forma::RecusaEtiqueta);
            return r;
        }
    }

    // When reclassification is on and a product is already filled in, that product is kept and the
    // box's code and description are not copied. The lambda serves both paths below, so they
    // follow the same rule.
    const bool produtoMantido = m_ctx.reclasProdutosEntrDesossa && !leitura.codigoProduto.trimmed().isEmpty();
    auto produtoDaCaixa = [&] {
        if (produtoMantido) {
            r.codigoProduto = leitura.codigoProduto.trimmed();
        } else {
            r.codigoProduto = QString::number(caixa.codigoProduto);
            r.descricaoProduto = caixa.descricaoProduto;
        }
    };

    // Three cases link straight to the lot: operation R, a product moved as S, or a box having
    // both a PCP item and a receiving item. They return here, so the carcass, the zero-weight
    // test, the active-order, maximum-pieces and slaughter-date checks do not apply to them.
    if (m_ctx.operacao == QLatin1String("R") || leitura.formaMovimentacao == QLatin1String("S") ||
        (!caixa.idItemTabelaPcp.isNull() && !caixa.idItemRecepcaoProduto.isNull())) {
        r.ligacaoDireta = true;
        r.idLoteEntrada = caixa.idLoteEntrada;
        r.idEnderecoAlmoxarifado = caixa.idEnderecoAlmoxarifado;
        produtoDaCaixa();
        // In mode 3 peso keeps its initial value, as the weight is to come from the scale.
        if (leitura.modo != 3)
            r.peso = caixa.peso;
        if (completa) {
            // A quantity of 0 counts as one piece. More than one piece means a hook rack: 4 gives
            // pecas 4 and gancheira true.
            r.pecas = qMax(1, caixa.quantidade);
            r.gancheira = r.pecas > 1;
        }
        return r;
    }

    {
        // The remaining boxes must be traceable to a carcass weighing; its id and half are kept
        // for the slaughter record further down.
        SqlQuery q(*m_db);
        q.setSql(EstoqueSql::carcacaDaCaixa());
        q.bind(QStringLiteral("NUMERO_CAIXA"), caixa.numeroCaixa);
        q.open();
        if (q.isEmpty()) {
            r.recusa =
                recusa(tr("A Etiqueta lida não foi localizada no sistema!"), 24, Forma::RecusaEtiqueta);
            return r;
        }
        r.idLoteEntrada = caixa.idLoteEntrada;
        r.idEnderecoAlmoxarifado = caixa.idEnderecoAlmoxarifado;
        r.idCarcacaPesagem = q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toDouble();
        r.banda = q.value(QStringLiteral("BANDA"));
        r.sobraProducao = q.value(QStringLiteral("SOBRA_PRODUCAO")).toInt() == 1;
        produtoDaCaixa();
    }
    // Tests the box's stored weight, so it also refuses in mode 3, where that weight is not used.
    if (caixa.peso <= 0) {
        r.recusa = recusa(tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20,
                          Forma::Mensagem);
        return r;
    }
    if (leitura.modo != 3)
        r.peso = caixa.peso;

    // Stock-control version 2: the product must be a raw material of an
    // active order, and a leftover box goes only where leftovers are asked.
    if (versaoControleEstoque == 2 && produto) {
        const QString codigo = r.codigoProduto.trimmed();
        const QString tabela = QVariant(produto->tabelaEntrada()).toString();
        // Asked first, because the leftover question only makes sense for a product that some
        // active order takes as raw material.
        if (!produto->MateriaPrimaEmOPAtiva(codigo)) {
            r.recusa =
                recusa(tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! "
                          "Verifique!"),
                       20, Forma::RecusaEtiqueta);
            return r;
        }
        // Order and box must agree on leftovers: both yes or both no passes, and each mismatch has
        // its own message.
        const bool sobraNaOrdem = produto->MateriaPrimaSobra(codigo);
        if (sobraNaOrdem && !r.sobraProducao) {
            r.recusa =
                recusa(tr("Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2%3 precisa "
                          "ser do tipo sobra de produção!")
                           .arg(tabela, codigo, r.descricaoProduto),
                       20, Forma::RecusaEtiqueta);
            return r;
        }
        if (!sobraNaOrdem && r.sobraProducao) {
            r.recusa =
                recusa(tr("Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi "
                          "indicado que a Materia-Prima %2%3 deve ser de produção normal!")
                           .arg(tabela, codigo, r.descricaoProduto),
                       20, Forma::RecusaEtiqueta);
            return r;
        }
        // Reached only after the version 2 checks have passed, so the caller can tell that they
        // were applied.
        r.ajustaFormaEntrada = true;
    }

    // The maximum itself is allowed: with a limit of 4, a box of 4 passes and one of 5 is refused.
    if (caixa.quantidade > pecasMaximaGancheira) {
        r.recusa =
            recusa(tr("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade "
                      "Máxima Configurada nos Parâmetros da Produção."),
                   20, Forma::RecusaEtiqueta);
        return r;
    }
    if (completa) {
        r.pecas = qMax(1, caixa.quantidade);
        r.gancheira = r.pecas > 1;
    }
    if (r.codigoProduto.trimmed().isEmpty()) {
        r.recusa = recusa(tr("É necessário informar o produto!"), 20, Forma::Mensagem);
        r.recusa.janela = LabelRefusal::Janela::Informacao;
        return r;
    }
    {
        SqlQuery q(*m_db);
        q.setSql(EstoqueSql::tipoRecepcao());
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
        q.open();
        r.tipoRecepcao = q.isEmpty() ? QString() : q.value(0).toString();
        // Receiving type R has its slaughter data found by lot, not by carcass. The id is set to 1
        // only so that the block below, which needs a value other than 0, is entered.
        if (r.tipoRecepcao == QLatin1String("R"))
            r.idCarcacaPesagem = 1;
    }
    if (r.idCarcacaPesagem != 0 && destino) {
        const bool rastreada = r.tipoRecepcao == QLatin1String("R");
        // The lot is passed only for type R; for the others it is null and the carcass id and half
        // identify the record.
        const DestinationRequirements::RegistroAbate reg =
            destino->registroAbate(r.idCarcacaPesagem, rastreada ? QVariant(caixa.idLoteEntrada) : QVariant(),
                                   DestinationRequirements::letraBanda(r.banda.toString()));
        // When no slaughter record is found the label is still accepted, and the species, grading
        // and age fields keep their defaults.
        if (reg.encontrado) {
            r.idEspecie = reg.idEspecie;
            r.idTipificacao = reg.idTipificacao;
            r.idQualidade = reg.idQualidade;
            r.idRegistroAbate = reg.idRegistroAbate.toDouble();
            r.minimoMesesCronologia = reg.idadeMinima;
            r.maximoMesesCronologia = reg.idadeMaxima;
            const QDate entrada = m_ctx.dataAbate.toDate();
            const QDate registro = reg.dataAbate.toDate();
            // Refuses only if both dates are known and differ and the order demands the same date.
            // The order is asked last, so the call is made only when the dates really differ.
            if (entrada.isValid() && registro.isValid() && entrada != registro &&
                destino->ExigeMesmaDataAbate(leitura.idOrdemProducao)) {
                r.recusa = recusa(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!")
                                      .arg(Formats::date(registro)),
                                  15, Forma::RecusaEtiqueta);
                return r;
            }
        }
        // Takes back the 1 set above, so the caller does not store it as a real carcass weighing.
        if (rastreada)
            r.idCarcacaPesagem = 0;
    }
    return r;
}
