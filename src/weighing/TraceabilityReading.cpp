/*
 * Handles a carcass traceability label read at the station, in one of two ways. In the reader
 * modes, while ProcessoEtiqueta is off, the label is exchanged for the box number of its quarter,
 * which is returned. Otherwise, in reader-and-scale mode, the carcass piece itself is validated
 * and either stored as the station's raw material or added to the list of a hook rack; the
 * weighing goes on once the single piece or the last one of the rack is in. While such a list is
 * open, changes to the rack and its piece count are checked against it.
 */
#include "TraceabilityReading.h"

#include "AutomaticQuartering.h"
#include "CarcassValidation.h"
#include "DestinationRequirements.h"
#include "StationReading.h"
#include "WeighingStation.h"
#include "core/OperatorPrompt.h"
#include "db/SqlQuery.h"

using Forma = LabelRefusal::Forma;

TraceabilityReading::TraceabilityReading(WeighingStation &station, StationReading &leitura)
    : m_s(station), m_leitura(leitura)
{
}

TraceabilityReading::~TraceabilityReading() = default;

void TraceabilityReading::descartaLidas()
{
    // Emits no etiquetasLidasAlteradas, unlike the dropping of a cancelled list when the next
    // label is read.
    m_lidas.reset();
}

LabelsRead *TraceabilityReading::etiquetasLidas() const
{
    // A cancelled list counts as no list even while the object still exists, so it no longer holds
    // back changes to the rack.
    return m_lidas && m_lidas->fim() != LabelsRead::Fim::Cancelada ? m_lidas.get() : nullptr;
}

bool TraceabilityReading::alteraGancheira()
{
    if (!etiquetasLidas())
        return true;
    prompt().largeMessage(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!\nTermine esse "
                             "processo para poder alterar a "
                             "gancheira!"),
                          25);
    return false;
}

bool TraceabilityReading::alteraPecas(int pecas)
{
    LabelsRead *lidas = etiquetasLidas();
    if (!lidas)
        return true;
    // The count may go down to the number of labels already read but not below it: with 3 read, 3
    // is accepted and 2 refused.
    if (pecas < lidas->lidas()) {
        WeighingStation &s = m_s;
        if (s.tela.f12ManualMarcado &&
            (s.modo() == WeighingStation::Leitor || s.modo() == WeighingStation::LeitorBalanca) &&
            s.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L"))
            s.erroUSB = true;
        // The single arg() fills both %1 places with the number of labels read.
        prompt().largeMessage(
            tr("Existem %1 Etiquetas da Rastreabilidade lidas!\nA quantidade mínima deve ser %1!")
                .arg(lidas->lidas()),
            25);
        return false;
    }
    lidas->setQtdRegistros(pecas);
    return true;
}

QString TraceabilityReading::quarteio(const QString &normalizada, qint64 registro, int banda, int peca)
{
    db::SqlQuery q(m_s.database());
    // The first half looks for a quartering of this record, piece and band that was not reversed,
    // and takes the lots with the same box number that are neither shipped nor cancelled. The
    // second half finds a lot whose box number is the label itself, with a quartering that has no
    // piece type.
    q.setSql(QStringLiteral(
        "SELECT S.NUMERO_CAIXA CODBARRA, S.ID_LOTE_ENTRADA FROM ZELTA_PCP.QUARTEIO Q "
        "JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
        "JOIN ZELTA_PCP.LOTE_ENTRADA S ON S.NUMERO_CAIXA = L.NUMERO_CAIXA "
        "WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.TIPO_PECA = :TIPO_PECA AND Q.BANDA = :BANDA "
        "AND Q.DATA_ESTORNO IS NULL AND COALESCE(S.EXPEDIDO, 0) = 0 AND COALESCE(S.CANCELADO, 0) = 0 "
        "UNION "
        "SELECT L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA FROM ZELTA_PCP.QUARTEIO Q "
        "JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
        "WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA AND Q.TIPO_PECA IS NULL"));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), registro);
    q.bind(QStringLiteral("TIPO_PECA"), peca);
    // The band is compared as a letter here, although the normal form of the label carries it as a
    // digit.
    q.bind(QStringLiteral("BANDA"), banda == 2 ? QStringLiteral("B") : QStringLiteral("A"));
    q.bind(QStringLiteral("NUMERO_CAIXA"), normalizada);
    q.open();
    return q.isEmpty() ? QString() : q.value(QStringLiteral("CODBARRA")).toString();
}

QString TraceabilityReading::ValidaEtiquetaRastreabilidade()
{
    WeighingStation &s = m_s;
    const bool modoLeitor = s.modo() == WeighingStation::Leitor || s.modo() == WeighingStation::LeitorBalanca;
    const TraceabilityLabel etiqueta = TraceabilityLabel::le(s.CodBarra);
    if (etiqueta.valida())
        s.CodBarra = etiqueta.normalizada;

    // Where quarter labels are printed, the carcass label stands for its
    // quarter's box.
    // In the reader modes a label of the wrong length only warns: it is not
    // an error of the label being weighed.
    if (modoLeitor && etiqueta.forma == TraceabilityLabel::Forma::Invalida) {
        m_leitura.recusa(LabelRefusal::de(etiqueta.mensagem(), etiqueta.fonte(), Forma::RecusaEtiqueta));
        // Cleared after recusa, so that the flag ends up false whatever the refusal did to it; the
        // order matters.
        s.v_erro = false;
        return QString();
    }
    // Past this block the returned text is always empty, whether the label was refused, put on the
    // rack list or taken to the weighing. Only the quarter's box number is handed back to the
    // caller.
    if (!s.ProcessoEtiqueta && modoLeitor) {
        if (!etiqueta.valida()) {
            m_leitura.recusa(LabelRefusal::de(etiqueta.mensagem(), etiqueta.fonte(), Forma::RecusaEtiqueta));
            return QString();
        }
        const QString caixa =
            quarteio(etiqueta.normalizada, etiqueta.idRegistroAbate, etiqueta.banda, etiqueta.tipoPeca);
        // A quarter not made yet warns; the label is not in error.
        if (caixa.isEmpty()) {
            m_leitura.recusa(
                LabelRefusal::de(tr("Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!"),
                                 20, Forma::RecusaEtiqueta));
            s.v_erro = false;
        }
        return caixa;
    }
    // Reached with ProcessoEtiqueta on or outside the reader modes. Of these only reader-and-scale
    // goes on, so in the scale and manual modes even a malformed label gets this message about the
    // mode.
    if (s.modo() != WeighingStation::LeitorBalanca) {
        m_leitura.recusa(
            LabelRefusal::de(tr("Operação não permitida!\nPara ler etiqueta da Rastreabilidade é "
                                "necessário informar a forma entrada \"Leitor e Balança\"!"),
                             20, Forma::RecusaEtiqueta));
        return QString();
    }

    // A cancelled rack list is gone with the next label.
    if (m_lidas && m_lidas->fim() == LabelsRead::Fim::Cancelada) {
        m_lidas.reset();
        Q_EMIT s.etiquetasLidasAlteradas();
    }
    // A rack of one piece is treated as a single piece and never opens a list.
    const bool rack = s.tares().taras.gancheira && s.tares().taras.SpinGancheira > 1;

    CarcassValidation validacao(s.database(), s.contexto(), s.destino());
    CarcassValidation::Leitura l;
    l.codBarra = s.CodBarra;
    l.idOrdemProducao = s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    l.codigoProduto = s.codigoProduto;
    l.formaMovimentacao = s.vFormaMovimentacao;
    l.lendoGancheira = rack;
    // The validation is given the codes already on the rack, which are not yet recorded as a
    // weighing.
    if (rack && m_lidas)
        l.lidas = m_lidas->codigos();
    const CarcassValidation::Resultado r = validacao.valida(l);
    if (!r.aceita()) {
        m_leitura.recusa(r.recusa);
        if (r.semProduto)
            Q_EMIT s.focoSolicitado(QStringLiteral("Edit3"));
        return QString();
    }

    // A product quartered here needs the company's active carcass-rail
    // order for its quarters (every piece of a rack is the same product).
    AutomaticQuartering quarteio(s.database(), s.contexto().codigoEmpresa);
    qint64 tendal = 0;
    // From here on quarteio names this local object and hides the member function called above.
    const bool automatico = quarteio.produtoQuarteioAutomatico(s.codigoProduto);
    if (automatico) {
        tendal = quarteio.LocalizaOPTendal();
        if (tendal == 0) {
            m_leitura.recusa(LabelRefusal::de(quarteio.mensagemSemTendal(), 27, Forma::RecusaEtiqueta));
            return QString();
        }
    }
    // Set for products that are not quartered too, so that false and 0 replace what an earlier
    // label left.
    s.materiaPrima.quarteioAutomatico = automatico;
    s.materiaPrima.idTabelaPcpTendal = tendal;

    if (rack) {
        // The list is created only after the label has passed the validation and the rail order
        // check, so a refused first label does not lock the rack settings.
        if (!m_lidas)
            m_lidas = std::make_unique<LabelsRead>();
        // The current piece count is copied before the test, so raising it makes room for further
        // labels on a full list.
        m_lidas->setQtdRegistros(s.tares().taras.SpinGancheira);
        if (m_lidas->completa()) {
            m_leitura.recusa(LabelRefusal::de(tr("Já foram lidas todas as %1 etiquetas informadas na "
                                                 "Gancheira!\nPese o Produto ou aumente a "
                                                 "quantidade de Peças da Gancheira.")
                                                  .arg(m_lidas->qtd_registros()),
                                              20, Forma::RecusaEtiqueta));
            return QString();
        }
        LabelsRead::Etiqueta e;
        e.idRegistroAbate = r.etiqueta.idRegistroAbate;
        e.idEspecie = r.idEspecie;
        e.idTipificacao = r.idTipificacao;
        e.idQualidade = r.idQualidade;
        e.codBarra = r.etiqueta.normalizada;
        e.banda = r.etiqueta.banda;
        e.tipoPeca = r.etiqueta.tipoPeca;
        e.idCarcacaPesagem = r.idCarcacaPesagem;
        e.idEnderecoAlmoxarifado = r.idEnderecoAlmoxarifado;
        e.idOrdemProducao = l.idOrdemProducao;
        m_lidas->adiciona(e);
        Q_EMIT s.etiquetasLidasAlteradas();
        // With a rack of 3, the first two labels end here and wait for the next one; the third
        // completes the list and goes on to the weighing.
        if (!m_lidas->completa())
            return QString();
    } else {
        WeighingStation::MateriaPrima &m = s.materiaPrima;
        // A record of 13 digits is below 2^53, so the double holds it exactly.
        m.id_registro_abate = double(r.etiqueta.idRegistroAbate);
        m.id_carcaca_pesagem = r.idCarcacaPesagem;
        m.banda = r.etiqueta.banda;
        m.tipo_peca = r.etiqueta.tipoPeca;
        m.id_endereco_almoxarifado = r.idEnderecoAlmoxarifado;
        m.minimoMesesCronologia = r.minimoMesesCronologia;
        m.maximoMesesCronologia = r.maximoMesesCronologia;
        m.codBarra = r.etiqueta.normalizada;
        m.dataAbate = r.dataAbate;
        s.selecionaLookups(r.idEspecie, r.idTipificacao, r.idQualidade);
    }
    // Common end of both paths: the raw material or the full list must be filled in before this
    // call.
    s.ProsseguePesagemAposLeitura();
    return QString();
}
