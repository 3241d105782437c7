/*
 * Turns a box label and a scale reading into a booked return and a queued label. The usual path is
 * abrePesagem, selecionaProduto, leEtiqueta, leituraBalanca for the readings, then confirma, with
 * fimEtiqueta called later when the queue finishes the label. The steps share three flags:
 * m_pesando lets readings in, m_novaPesagem says the scale is free for a new weight, and
 * m_podeConfirmar arms confirma. Once confirma takes a weight it clears them together with the
 * box, so the next return needs its label read again.
 */
#include "ReturnWeighing.h"

#include "LabelQueue.h"
#include "ReturnLabel.h"
#include "core/Formats.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

#include <QScopeGuard>
#include <exception>

namespace {

const QChar CR = QLatin1Char('\r');

} // namespace

// Without a queue returns can still be booked; confirma then reports a label that has to print as
// failed. The database is kept as a plain pointer, so it must outlive this object.
ReturnWeighing::ReturnWeighing(db::Database &db, LabelQueue *queue, LabelComposer composer, QObject *parent)
    : QObject(parent), m_db(&db), m_queue(queue), m_composer(std::move(composer))
{
    if (m_queue)
        connect(m_queue, &LabelQueue::finished, this, &ReturnWeighing::fimEtiqueta);
}

void ReturnWeighing::setOrdem(qint64 idOrdemProducao)
{
    m_ordem = idOrdemProducao;
}

void ReturnWeighing::setEstacao(const QString &nomeTerminal, const QString &portaImpressora)
{
    m_nomeTerminal = nomeTerminal;
    m_porta = portaImpressora.trimmed();
}

// The old product is dropped first, so a refusal leaves none selected. A code of zero or less just
// clears it and returns the empty text, as a success does.
QString ReturnWeighing::selecionaProduto(qint64 codigoProduto)
{
    m_produto = 0;
    m_descricaoProduto.clear();
    if (codigoProduto <= 0)
        return QString();
    db::SqlQuery q(*m_db);
    q.setSql(QStringList{
        QStringLiteral("SELECT DISTINCT PR.CODIGO_PRODUTO, PR.DESCRICAO, PD.ID_ORDEM_PRODUCAO"),
        QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        QStringLiteral(" WHERE OP.ID_TABELA_PCP = (SELECT O.ID_TABELA_PCP FROM ZELTA_PCP.ORDEM_PRODUCAO O"),
        QStringLiteral("                            WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)"),
        QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral(" ORDER BY PD.ID_ORDEM_PRODUCAO"),
    });
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.open();
    if (q.isEmpty())
        return tr("Produto não Localizado!");
    m_produto = codigoProduto;
    m_descricaoProduto = q.value(QStringLiteral("DESCRICAO")).toString();
    // This can change the order. The statement covers the orders sharing the production table and
    // sorts by order id, so the lowest one that weighed the product is taken: with 17 and 20 both
    // having weighed it, a call made on 20 leaves 17 in m_ordem. leEtiqueta, pesquisaEtiqueta and
    // confirma then work on 17.
    m_ordem = q.value(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong();
    return QString();
}

// Padding fills up to 16 characters: "123" lacks 13, and as the added R takes one of them, 12
// zeros follow, giving R000000000000123. "A45" keeps its letter and gets all 13 zeros after it.
// The letter test is case-sensitive, so "a45" gets an R in front.
QString ReturnWeighing::completaEtiqueta(const QString &texto, int qtdDigitosLayout)
{
    const int tamanho = int(texto.size());
    if (texto == QLatin1String("PA") || tamanho == 0 || tamanho >= 16 || qtdDigitosLayout == tamanho)
        return texto;
    const int qtdDig = 16 - tamanho;
    const QChar primeira = texto.at(0);
    if (primeira != QLatin1Char('R') && primeira != QLatin1Char('A'))
        return QLatin1Char('R') + QString(qtdDig - 1, QLatin1Char('0')) + texto;
    return primeira + QString(qtdDig, QLatin1Char('0')) + texto.mid(1);
}

QString ReturnWeighing::completaDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("PA") || t.size() >= 16)
        return t;
    db::SqlQuery q(*m_db);
    q.setSql(QStringList{
        QStringLiteral("SELECT I.QTD_DIGITOS"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_CODIGO_BARRAS P"),
        QStringLiteral("  JOIN ZELTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I"),
        QStringLiteral("    ON I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS"),
        QStringLiteral(" WHERE I.COLUNA_RELACIONADA = :COLUNA_RELACIONADA"),
        QStringLiteral("   AND P.CAMPO_CHAVE = :CAMPO_CHAVE"),
    });
    q.bind(QStringLiteral("COLUNA_RELACIONADA"), QStringLiteral("NUMERO_CAIXA"));
    q.bind(QStringLiteral("CAMPO_CHAVE"), int(t.size()));
    q.open();
    // -1 equals no text length, so a length without a barcode layout gets padded. A layout of 13
    // digits found for a 13-character text leaves it as typed.
    return completaEtiqueta(t, q.isEmpty() ? -1 : q.value(QStringLiteral("QTD_DIGITOS")).toInt());
}

QStringList ReturnWeighing::leEtiqueta(const QString &numeroCaixa)
{
    m_caixa.reset();
    m_pesando = false;
    m_podeConfirmar = false;
    db::SqlQuery q(*m_db);
    // The sum without GROUP BY yields one row even when nothing was weighed, with a NULL in it;
    // the ON condition drops that row, so a box not weighed into this order is not found. Should
    // two boxes carry the number, the one with the highest id is used.
    q.setSql(QStringList{
        QStringLiteral(
            "SELECT /*PRG #5107*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.DATA_VALIDADE,"),
        QStringLiteral("       PD.PESO_DESOSSA, T.ID_TABELA_PCP ID_TABELA_PCP_PRODUCAO, T.DATA_PROGRAMACAO,"),
        QStringLiteral("       LI.DESCRICAO DESCRICAO_LINHA,"),
        QStringLiteral(
            "       COALESCE((SELECT SUM(R.PESO_RETORNO) FROM ZELTA_PEC.ENTRADA_DESOSSA_RETORNO R"),
        QStringLiteral(
            "                  WHERE R.ID_LOTE_ENTRADA_LIDO = L.ID_LOTE_ENTRADA), 0) PESO_RETORNADO"),
        QStringLiteral("  FROM ZELTA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN LATERAL (SELECT SUM(D.PESO) PESO_DESOSSA FROM ZELTA_PEC.PESAGEM_DESOSSA D"),
        QStringLiteral("                WHERE D.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"),
        QStringLiteral("                  AND D.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO) PD"),
        QStringLiteral("    ON PD.PESO_DESOSSA IS NOT NULL"),
        QStringLiteral("  JOIN ZELTA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
        QStringLiteral("  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ZELTA_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA"),
        QStringLiteral(" ORDER BY L.ID_LOTE_ENTRADA DESC"),
    });
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa.trimmed());
    q.open();
    if (q.isEmpty())
        return {CR + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"),
                CR + tr("Não foi encontrada a Ordem de Produção para a Etiqueta Lida!")};

    const qint64 tabela = q.value(QStringLiteral("ID_TABELA_PCP_PRODUCAO")).toLongLong();
    db::SqlQuery ativa(*m_db);
    ativa.setSql(QStringList{
        QStringLiteral("SELECT 1 FROM ZELTA_PCP.HISTORICO_HORAS_TABELA_PCP H"),
        QStringLiteral(" WHERE H.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("   AND H.SITUACAO IN ('A', 'E')"),
        QStringLiteral("   AND H.DATA_FIM IS NULL"),
    });
    ativa.bind(QStringLiteral("ID_TABELA_PCP"), tabela);
    ativa.open();
    // The line description and the date go in with one arg call, so a %3 inside the description is
    // not taken for a placeholder.
    if (ativa.isEmpty())
        return {tr("Atenção! ") + CR +
                tr("A Ordem de Produção %1 Linha: %2 Data: %3")
                    .arg(tabela)
                    .arg(q.value(QStringLiteral("DESCRICAO_LINHA")).toString(),
                         Formats::date(q.value(QStringLiteral("DATA_PROGRAMACAO")).toDateTime().date())) +
                CR + tr(" , não esta ativa no Controle de Produção!")};

    Caixa c;
    c.idLoteEntrada = q.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
    c.numeroCaixa = q.value(QStringLiteral("NUMERO_CAIXA")).toString().trimmed();
    c.pesoDesossa = q.value(QStringLiteral("PESO_DESOSSA")).toDouble();
    c.pesoRetornado = q.value(QStringLiteral("PESO_RETORNADO")).toDouble();
    c.dataProducao = q.value(QStringLiteral("DATA_PRODUCAO")).toDateTime();
    c.dataValidade = q.value(QStringLiteral("DATA_VALIDADE")).toDateTime();
    // Set only after both checks. m_novaPesagem is left as it is: after a confirmation it is
    // false, so without the push protocol material still on the scale cannot be booked on this
    // box.
    m_caixa = c;
    m_pesando = true;
    return {};
}

// Uses the joins and the table filter of selecionaProduto, so a product offered here is one that
// method finds. The statement is only built here; the caller runs it.
ReturnWeighing::Pesquisa ReturnWeighing::pesquisaProduto() const
{
    Pesquisa p;
    p.sql =
        QStringList{
            QStringLiteral("SELECT DISTINCT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\""),
            QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
            QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
            QStringLiteral(
                "  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
            QStringLiteral(
                " WHERE OP.ID_TABELA_PCP = (SELECT O.ID_TABELA_PCP FROM ZELTA_PCP.ORDEM_PRODUCAO O"),
            QStringLiteral("                            WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO)"),
        }
            .join(QLatin1Char('\n'));
    p.binds.insert(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    return p;
}

ReturnWeighing::Pesquisa ReturnWeighing::pesquisaEtiqueta() const
{
    Pesquisa p;
    if (m_produto <= 0) {
        p.recusa = tr("É Necessário Informar o Produto!");
        return p;
    }
    // Boxes already returned in full are listed too, since nothing filters on the returned weight.
    // Grouping by box id keeps two boxes with one number apart.
    p.sql =
        QStringList{
            QStringLiteral(
                "SELECT L.NUMERO_CAIXA \"Serial\", CAST(L.DATA_PRODUCAO AS date) \"Data Produção\","),
            QStringLiteral("       CAST(L.DATA_VALIDADE AS date) \"Data Validade\", SUM(PD.PESO) \"Peso\","),
            QStringLiteral(
                "       COALESCE((SELECT SUM(R.PESO_RETORNO) FROM ZELTA_PEC.ENTRADA_DESOSSA_RETORNO R"),
            QStringLiteral(
                "                  WHERE R.ID_LOTE_ENTRADA_LIDO = L.ID_LOTE_ENTRADA), 0) \"Peso Retornado\""),
            QStringLiteral("  FROM ZELTA_PEC.PESAGEM_DESOSSA PD"),
            QStringLiteral("  JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA"),
            QStringLiteral("  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
            QStringLiteral(" WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
            QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
            QStringLiteral(" GROUP BY L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.DATA_VALIDADE"),
        }
            .join(QLatin1Char('\n'));
    p.binds.insert(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
    p.binds.insert(QStringLiteral("CODIGO_PRODUTO"), m_produto);
    return p;
}

void ReturnWeighing::setProtocoloPrix(bool prix)
{
    m_prix = prix;
    m_aguardandoPrix = false;
}

QString ReturnWeighing::solicitaPesoPrix()
{
    if (!m_aberta)
        return tr("É Necessário abrir a pesagem! ");
    m_novaPesagem = true;
    // Set even when no box was read, so that leituraBalanca lets the answer in; confirma then
    // refuses it for the missing label.
    m_pesando = true;
    m_aguardandoPrix = true;
    return QString();
}

// Opening sets m_novaPesagem, so the first weight needs no empty scale before it. Readings are
// still ignored until leEtiqueta or solicitaPesoPrix sets m_pesando.
void ReturnWeighing::abrePesagem(bool aberta)
{
    m_aberta = aberta;
    m_aguardandoPrix = false;
    m_caixa.reset();
    m_pesando = false;
    m_novaPesagem = aberta;
    m_podeConfirmar = false;
    m_liquido = 0;
}

bool ReturnWeighing::leituraBalanca(double bruto, bool estavel)
{
    if (m_prix) {
        // A push scale's weight is its answer to the read command, once.
        if (!m_aguardandoPrix || !m_pesando)
            return false;
        // Cleared at once, so a second reading after the same command is ignored. Stability is not
        // looked at in this branch.
        m_aguardandoPrix = false;
        m_liquido = bruto - tara;
        m_podeConfirmar = true;
        return true;
    }
    if (!m_pesando)
        return false;
    m_liquido = bruto - tara;
    // Each reading disarms first, so a weight that starts moving after it was stable can no longer
    // be confirmed.
    m_podeConfirmar = false;
    if (estavel) {
        // After a confirmation and the next label, a stable 12.5 does nothing as m_novaPesagem is
        // false, a stable 0 sets it, and a stable 8.2 then arms. The gross weight is tested, not
        // the net: with a tare of 0.5, a gross of 0.3 on a freed scale arms too, and confirma
        // refuses its net of -0.2.
        if (bruto <= 0) {
            m_novaPesagem = true; // the scale was emptied
        } else if (m_novaPesagem) {
            m_podeConfirmar = true;
        }
    } else if (!m_novaPesagem && bruto < 0) {
        m_novaPesagem = true;
    }
    return m_podeConfirmar;
}

// Product, order, m_aberta and m_liquido are kept: the next box of the same product needs just its
// label, and liquido() still gives the last weight.
void ReturnWeighing::reinicia()
{
    m_caixa.reset();
    m_aguardandoPrix = false;
    m_pesando = false;
    m_novaPesagem = false;
    m_podeConfirmar = false;
}

ReturnWeighing::Resultado ReturnWeighing::confirma()
{
    using Desfecho = Resultado::Desfecho;
    Resultado r;
    // One confirmation per weight: a second F5 (or an automatic weighing
    // arriving meanwhile) finds it disarmed.
    if (!m_podeConfirmar || estorno || m_confirmando)
        return r;
    m_confirmando = true;
    // The early return above leaves the state alone. From here on the guard runs on every way out,
    // refusals and exceptions included, so after a refusal the label has to be read again.
    const auto fim = qScopeGuard([this] {
        m_confirmando = false;
        reinicia();
    });
    const double liquido = m_liquido;
    r.desfecho = Desfecho::Recusada;
    if (tara < 0) {
        r.mensagem = tr("Valor Tara (%1) não pode ser menor que zero!").arg(Formats::number(tara, 2, true));
        return r;
    }
    if (!m_caixa) {
        r.mensagem = tr("É necessário informar o Código de Barras!");
        return r;
    }
    if (m_produto <= 0) {
        r.mensagem = tr("É necessário informar o Código do Produto!");
        return r;
    }
    if (liquido <= 0) {
        r.mensagem = tr("Peso Zerado(0)!") + CR + tr("Peso Inválido!!");
        return r;
    }
    const Caixa caixa = *m_caixa;

    try {
        db::Transaction transacao(*m_db);
        db::SqlQuery q(*m_db);
        q.setSql(QStringList{
            QStringLiteral("SELECT ID_ENTRADA_DESOSSA_RETORNO, ID_LOTE_ENTRADA, NUMERO_CAIXA"),
            QStringLiteral("  FROM PKG_RETORNO_DESOSSA.GRAVA_RETORNO("),
            QStringLiteral("       P_ID_ORDEM_PRODUCAO => CAST(:ID_ORDEM_PRODUCAO AS bigint),"),
            QStringLiteral("       P_ID_LOTE_ENTRADA_LIDO => CAST(:ID_LOTE_ENTRADA AS bigint),"),
            QStringLiteral("       P_PESO => CAST(:PESO AS numeric),"),
            QStringLiteral("       P_PECAS => CAST(:PECAS AS integer),"),
            QStringLiteral("       P_TARA => CAST(:TARA AS numeric),"),
            QStringLiteral("       P_NOME_TERMINAL => CAST(:NOME_TERMINAL AS varchar))"),
        });
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
        q.bind(QStringLiteral("PESO"), Formats::number(liquido, 3, false));
        q.bind(QStringLiteral("PECAS"), pecas);
        q.bind(QStringLiteral("TARA"), Formats::number(tara, 3, false));
        q.bind(QStringLiteral("NOME_TERMINAL"),
               m_nomeTerminal.isEmpty() ? QVariant() : QVariant(m_nomeTerminal));
        q.open();
        r.idRetorno = q.value(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).toLongLong();
        r.idLoteEntrada = q.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
        r.numeroCaixa = q.value(QStringLiteral("NUMERO_CAIXA")).toString();
        transacao.commit();
    } catch (const db::DbError &e) {
        // The guard has undone the work: nothing of the return is left.
        r.mensagem = e.message();
        return r;
    }
    r.desfecho = Desfecho::Gravada;
    // The text names the box that was read; r.numeroCaixa is the new box, the one labelPrinted and
    // labelFailed report.
    r.mensagem = tr("Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso")
                     .arg(caixa.numeroCaixa, Formats::number(liquido, 2, false));

    // Committed: now the label. Whatever happens to it, the return stays.
    try {
        // Reading and composing wait for the commit because a register layout is read in a
        // transaction of its own.
        const ReturnLabel etiqueta = ReturnLabel::read(*m_db, r.idLoteEntrada);
        if (etiqueta.imprime) {
            const QByteArray bytes = etiqueta.compose(m_composer);
            if (!m_queue)
                throw std::runtime_error(tr("Fila de etiquetas não disponível.").toStdString());
            r.job = m_queue->enqueue(m_porta, bytes);
            if (r.job == 0)
                throw std::runtime_error(tr("Fila de etiquetas encerrada.").toStdString());
            // fimEtiqueta finds the box number by this job id. A job of 0 with falhaEtiqueta empty
            // means the label is not one to print, not that it failed.
            m_jobs.insert(r.job, r.numeroCaixa);
        }
    } catch (const std::exception &e) {
        r.falhaEtiqueta = QString::fromStdString(e.what());
    }
    return r;
}

void ReturnWeighing::fimEtiqueta(int job, const PrintResult &result)
{
    const auto it = m_jobs.constFind(job);
    if (it == m_jobs.constEnd())
        return;
    // Copied before the erase, which invalidates the iterator. The entry is gone before the
    // signals are sent, so a job is reported once.
    const QString numero = *it;
    m_jobs.erase(it);
    if (result.ok)
        Q_EMIT labelPrinted(numero);
    else
        Q_EMIT labelFailed(numero, result.error);
}
