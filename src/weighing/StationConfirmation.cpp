#include "StationConfirmation.h"

#include "weighing/sql/ConfirmacaoSql.h"
#include "ConfirmationRules.h"
#include "DestinationRequirements.h"
#include "weighing/sql/EstoqueSql.h"
#include "GroupedLotWeighing.h"
#include "PalletWeighing.h"
#include "ProductSelection.h"
#include "RackPieces.h"
#include "StationDialogs.h"
#include "StationProduct.h"
#include "StationReading.h"
#include "WeighingRecorder.h"
#include "WeightLimits.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "devices/ScaleProtocol.h"

#include <QScopeGuard>

#include <cmath>

using Origem = WeighingStation::ConfirmacaoPedido::Origem;
using db::SqlQuery;

namespace {

// The labels read for a rack of carcass pieces being weighed (reader and
// scale, more than one piece on the rack), or null.
LabelsRead *rackLido(WeighingStation &s)
{
    LabelsRead *lidas = s.leitura().rastreio().etiquetasLidas();
    const TaraCalculo &t = s.tares().taras;
    if (!lidas || lidas->fim() == LabelsRead::Fim::Cancelada || lidas->lidas() == 0 ||
        s.modo() != WeighingStation::LeitorBalanca || !t.gancheira || t.SpinGancheira <= 1)
        return nullptr;
    return lidas;
}

bool modoLeitor(int modo)
{
    return modo == WeighingStation::Leitor || modo == WeighingStation::LeitorBalanca;
}

QVariant naoZero(double valor)
{
    return valor == 0 ? QVariant() : QVariant(qint64(valor));
}

// "##,##0.00"
QString limite(double kg)
{
    return Formats::number(kg, 2, true);
}

} // namespace

StationConfirmation::StationConfirmation(WeighingStation &station)
    : m_s(station), m_recorder(new WeighingRecorder(station.database()))
{
}

StationConfirmation::~StationConfirmation()
{
    delete m_recorder;
}

void StationConfirmation::recusa(const LabelRefusal &r)
{
    m_s.leitura().recusa(r);
    m_desfecho = Desfecho::Recusada;
}

// A refusal of the confirmation: the message with the error sound, and the
// error flags (the keyboard reader stays in manual entry, a hook rack's
// reading fails).
void StationConfirmation::recusa(const QString &mensagem, int fonte, bool flags)
{
    LabelRefusal r;
    r.mensagem = mensagem;
    r.fonte = fonte;
    r.forma = flags ? LabelRefusal::Forma::RecusaEtiqueta : LabelRefusal::Forma::Mensagem;
    recusa(r);
}

void StationConfirmation::confirma(const WeighingStation::ConfirmacaoPedido &pedido)
{
    // A second confirmation while one is on screen (a double F5, a packet
    // during a message) is the same weighing: it records nothing.
    if (m_confirmando)
        return;
    m_confirmando = true;
    const auto fim = qScopeGuard([this] { m_confirmando = false; });
    m_desfecho = Desfecho::Nenhum;
    m_ultimas.clear();
    verifica(pedido);
    encerra();
}

// The checks in their order; the first that fails ends the confirmation.
bool StationConfirmation::verifica(const WeighingStation::ConfirmacaoPedido &pedido)
{
    const Origem origem = pedido.origem;
    WeighingStation &s = m_s;
    const int modo = s.modo();

    // Push protocol: the key only asks the scale for its weight; the
    // recording comes with the scale's answer.
    if (s.captura.protocoloPrix && origem != Origem::ProtocoloPrix) {
        if (s.tela.f1Encerrar) {
            s.captura.Nova_Pesagem = true;
            s.captura.Pesando = false;
            ScaleProtocol::solicitaLeitura(s.balancas().balancaAtual(), s.balancas().parametroPeriferico);
        } else {
            recusa(tr("É Necessário abrir a pesagem! "));
        }
        return false;
    }
    if (s.captura.protocoloPrix)
        s.tela.aguardandoVisivel = false;

    // The product against the order's receiving and the entry's family.
    const ConfirmationRules regras = this->regras();
    if (const LabelRefusal x = regras.produto(s.codigoProduto.trimmed(), s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")),
                                              s.ordem(QStringLiteral("ID_TABELA_PCP")));
        x.recusada()) {
        if (x.forma == LabelRefusal::Forma::Mensagem)
            s.vUltimoCodigoBarraConfirmado = s.CodBarra;
        recusa(x);
        return false;
    }

    // The order item's own state, read now (another station may have
    // concluded it since the station opened), unless the label's validation
    // read it in this same step.
    std::optional<QString> situacao = s.leitura().situacaoTabelaValidada();
    if (!situacao) {
        SqlQuery item(s.database());
        item.setSql(EstoqueSql::ordemProducaoItem());
        item.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
        item.open();
        situacao = item.isEmpty() ? QString() : item.value(QStringLiteral("SITUACAO_TABELA")).toString();
    }
    if (*situacao == QLatin1String("C")) {
        recusa(tr("Operação não Permitida! Ordem de Produção já conclúida! "));
        return false;
    }
    // A carcass-rail pallet or boxes grouped by lot take the weight whole.
    if (!s.palletListado.caixas.isEmpty() && modo == WeighingStation::LeitorBalanca)
        return gravaPalletListado(pedido);
    // Reading a label is what these modes weigh: without one accepted there
    // is nothing to record (a refused label leaves none).
    LabelsRead *const rack = rackLido(s);
    if ((s.tela.painelEtiquetaVisivel || modoLeitor(modo)) && !s.leitor_usb &&
        s.materiaPrima.codBarra.trimmed().isEmpty() && !rack) {
        recusa(tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "));
        return false;
    }
    if (modo == WeighingStation::LeitorBalanca && !s.materiaPrima.LeuProdutoCompostoBalanca &&
        !s.leitura().validacao().utilizaQuebraFrio && s.materiaPrima.id_registro_abate == 0 && !rack) {
        recusa(tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada "
                  "Leitor/Balança!"));
        return false;
    }
    if (modo != WeighingStation::LeitorBalanca && s.materiaPrima.LeuProdutoCompostoBalanca) {
        recusa(
            tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com "
               "produto composto!"));
        return false;
    }
    if (s.codigoProduto.trimmed().isEmpty()) {
        recusa(tr("É necessário informar o produto!"));
        return false;
    }
    // What the operator or the scale asks for is confirmed only while a
    // weighing is armed ("F5 - Confirma" enabled); a label the station
    // accepted, or a rack's last label, asks for its own weighing.
    const bool daEstacao = origem == Origem::Etiqueta || origem == Origem::Gancheira;
    if (!daEstacao && !s.confirmacaoArmada()) {
        s.vUltimoCodigoBarraConfirmado = s.CodBarra;
        return false;
    }

    // Reader modes: the carcass behind the label meets the order's
    // destinations, and its slaughter date the entry's.
    if (modoLeitor(modo) && !rack && !verificaDestino())
        return false;

    // The weight and the pieces it covers.
    double pesoGravar =
        (modo == WeighingStation::Manual || modo == WeighingStation::Leitor || s.tela.pesagemManualMarcada)
            ? pedido.peso
            : pedido.Peso_Gravar;
    int pecas = 1;
    if (s.tares().taras.gancheira)
        pecas = qMax(1, s.tares().taras.SpinGancheira);
    else if (modo == WeighingStation::Manual && s.tela.qtdManualVisivel)
        pecas = qMax(1, int(std::trunc(pedido.quantidade)));

    // Pieces exhausted, where the plant counts them.
    if (regras.contaPecas()) {
        const double restantesPc =
            s.Q_Total.isEmpty() ? 0 : s.Q_Total.value(QStringLiteral("RESTANTE_PC_PRODUTO")).toDouble();
        const double restantesKg =
            s.Q_Total.isEmpty() ? 0 : s.Q_Total.value(QStringLiteral("RESTANTE_KG_PRODUTO")).toDouble();
        if (const LabelRefusal x = regras.pecas(restantesPc, restantesKg, pecas); x.recusada()) {
            s.captura.Pesando = false;
            s.erroUSB = true;
            recusa(x);
            return false;
        }
    }

    // A scale's weight is recorded once: without a new weight taken there is
    // nothing to check against the limits either.
    const bool pesoDaBalanca =
        !(modo == WeighingStation::Manual || modo == WeighingStation::Leitor || s.tela.pesagemManualMarcada);
    if (pesoDaBalanca && !s.captura.PesoTomado) {
        descarta(tr("Pesagem não gravada: não há peso novo da balança! Pese novamente."));
        return false;
    }

    const double pecaPeso = double(WeightLimits::gramas(pesoGravar / pecas)) / 1000.0;
    if (s.arquivo_balanca.isEmpty()) {
        s.captura.nPeso1 = 1;
        s.captura.nPeso2 = 2;
    }

    // The lot, with yield control: one the operator may use for the species.
    if (regras.exigeLote()) {
        const QString mensagem = QStringLiteral(" ID_PESAGEM: 0 NÚMERO: %1 PESO: %2 ")
                                     .arg(s.numero_carcaca)
                                     .arg(Formats::weight(pecaPeso));
        const QVariant especie =
            s.Q_Especie.isEmpty() ? QVariant() : s.Q_Especie.value(QStringLiteral("ID_ESPECIE_GADO"));
        const LabelRefusal x = regras.lote(s.numeroLote, s.id_parametro_lote, especie);
        const QString recusaLote = x.mensagem;
        const int fonte = x.fonte;
        if (!recusaLote.isEmpty()) {
            if (s.tela.f1Encerrar && s.tela.f1Habilitado)
                s.fechaSessao();
            Q_EMIT s.focoSolicitado(QStringLiteral("Edit4"));
            s.v_erro = true;
            if (s.dialogs().mensagemPesagem(recusaLote, fonte))
                m_recorder->gravaLog(s.Q_Principal.isEmpty() ? QVariant() : QVariant(s.Q_Principal.idAt(0)),
                                     mensagem, s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
            s.captura.PesoTomado = false;
            s.limpaMateriaPrima();
            m_desfecho = Desfecho::Recusada;
            return false;
        }
    }

    // The product and its limits; the weighing's id is drawn now, for the
    // messages that name it.
    SqlQuery produto(s.database());
    produto.setSql(ConfirmacaoSql::produto());
    produto.bind(QStringLiteral("CODIGO_PRODUTO"), s.codigoProduto.trimmed().toLongLong());
    produto.open();
    if (produto.isEmpty()) {
        recusa(tr("É necessário informar o produto!"));
        return false;
    }
    const WeightLimits limites = limitesProduto(produto.value(QStringLiteral("PESO_BRUTO")).toDouble());
    const QVariant idPesagem = m_recorder->proximoIdPesagem();

    s.PermiteGravar = true;
    const bool semLimite = modo == WeighingStation::Manual || modo == WeighingStation::Leitor ||
                           (s.tares().taras.gancheira && s.tares().taras.SpinGancheira != 1);
    if (!semLimite && !dentroDosLimites(limites, pecaPeso, idPesagem)) {
        s.PermiteGravar = false;
        s.captura.PesoTomado = false;
        m_desfecho = Desfecho::Recusada;
        s.limpaMateriaPrima();
        return false;
    }

    if (!s.PermiteGravar || pecaPeso <= 0) {
        descarta(tr("Pesagem não gravada: o peso deve ser maior que zero!"));
        return false;
    }
    m_pendente.idPesagem = idPesagem;
    m_pendente.sequencialProduto = produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    m_pendente.descricao = produto.value(QStringLiteral("DESCRICAO")).toString();
    grava(pesoGravar, pecas);
    return true;
}

ConfirmationRules StationConfirmation::regras() const
{
    WeighingStation &s = m_s;
    ConfirmationRules::Planta planta;
    planta.exigeMateriaPrimaOP = s.exigeMateriaPrimaOP;
    planta.versaoControleEstoque = s.versaoControleEstoque;
    planta.utilizaRendimento = s.utiliza_rendimento;
    planta.origem = s.contexto().origem;
    planta.usuario = s.Usuario_conectado;
    return ConfirmationRules(s.produto().aberta() ? &s.produto().selecao() : nullptr, planta);
}

WeightLimits StationConfirmation::limitesProduto(double pesoBruto) const
{
    const SqlQuery &p = m_s.Q_Parametros;
    return WeightLimits::calcula(pesoBruto,
                                 p.isEmpty() ? 0 : p.value(QStringLiteral("LIMITE_PESO_MINIMO")).toDouble(),
                                 p.isEmpty() ? 0 : p.value(QStringLiteral("LIMITE_PESO_MAXIMO")).toDouble());
}

bool StationConfirmation::dentroDosLimites(const WeightLimits &limites, double pecaPeso,
                                           const QVariant &idPesagem)
{
    WeighingStation &s = m_s;
    const WeightLimits::Veredito v = limites.verifica(pecaPeso);
    if (v == WeightLimits::Veredito::Dentro)
        return true;
    if (s.tela.f1Encerrar && s.tela.f1Habilitado)
        s.fechaSessao();
    const QString texto = v == WeightLimits::Veredito::Acima
                              ? tr("Peso Inválido !!! %1 acima do peso máximo %2")
                                    .arg(limite(pecaPeso), limite(limites.maximo()))
                              : tr("Peso Inválido !!! %1 abaixo do peso mínimo %2")
                                    .arg(limite(pecaPeso), limite(limites.minimo()));
    const QString mensagem = QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ")
                                 .arg(idPesagem.toString())
                                 .arg(s.numero_carcaca)
                                 .arg(Formats::weight(pecaPeso))
                                 .left(250);
    s.v_erro = true;
    if (s.tela.f12ManualMarcado && modoLeitor(s.modo()) &&
        s.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L"))
        s.erroUSB = true;
    // The dialog has only "Cancela&r": the weighing is never taken;
    // cancelling it logs the refused weight.
    if (s.dialogs().mensagemPesagem(texto, 16))
        m_recorder->gravaLog(s.Q_Principal.isEmpty() ? QVariant() : QVariant(s.Q_Principal.idAt(0)), mensagem,
                             s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    return false;
}

bool StationConfirmation::verificaDestino()
{
    WeighingStation &s = m_s;
    WeighingStation::MateriaPrima &mp = s.materiaPrima;
    DestinationRequirements::Carcaca c;
    c.idOrdemProducao = s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    c.idLoteEntrada = mp.id_lote_entrada == 0 ? QVariant() : QVariant(mp.id_lote_entrada);
    c.numeroCaixa = mp.numeroCaixa;
    c.caixaDeItem = mp.caixaDeItem;
    c.temQuarteio = mp.temQuarteio;
    c.idRegistroAbate = mp.id_registro_abate;
    c.idCarcacaPesagem = mp.id_carcaca_pesagem;
    c.minimoMesesCronologia = mp.minimoMesesCronologia;
    c.maximoMesesCronologia = mp.maximoMesesCronologia;
    c.formaMovimentacao = s.vFormaMovimentacao;
    c.lendoGancheira = s.lendo_gancheira;
    const DestinationRequirements::Resultado r =
        s.destino().ValidaMercadoDestinoCarcaca(c, mp.banda.toString());
    if (!r.aceito) {
        if (r.erroEtqGancheira)
            s.erroEtqGancheira = true;
        LabelRefusal x;
        x.mensagem = r.mensagem;
        x.fonte = r.fonte;
        x.forma = LabelRefusal::Forma::RecusaEtiqueta;
        recusa(x);
        return false;
    }
    mp.id_registro_abate = r.idRegistroAbate;
    mp.id_carcaca_pesagem = r.idCarcacaPesagem;

    // ValidaDataAbateEtiqueta: only a box with its own slaughter date that
    // is not a quarter of a recorded carcass, where the dates must match.
    const QDate entrada = s.contexto().dataAbate.toDate();
    const QDate etiqueta = mp.dataAbate.toDate();
    if (!entrada.isValid() || !etiqueta.isValid() || entrada == etiqueta)
        return true;
    SqlQuery q(s.database());
    q.setSql(EstoqueSql::quarteioComRegistro());
    q.bind(QStringLiteral("NUMERO_CAIXA"), mp.numeroCaixa);
    q.open();
    if (!q.isEmpty() || !s.destino().ExigeMesmaDataAbate(c.idOrdemProducao))
        return true;
    LabelRefusal x;
    x.mensagem =
        tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(Formats::date(etiqueta));
    x.fonte = 15;
    x.forma = LabelRefusal::Forma::RecusaEtiqueta;
    recusa(x);
    return false;
}

// Nothing recorded: the operator hears and reads it, and the station arms
// for the next weighing.
bool StationConfirmation::gravaPalletListado(const WeighingStation::ConfirmacaoPedido &pedido)
{
    WeighingStation &s = m_s;
    const bool pesoManual = s.tela.pesagemManualMarcada;
    if (!pesoManual && !s.captura.PesoTomado) {
        descarta(tr("Pesagem não gravada: não há peso novo da balança! Pese novamente."));
        return false;
    }
    const double peso = pesoManual ? pedido.peso : pedido.Peso_Gravar;
    s.captura.PesoTomado = false;
    const bool gravado = s.palletListado.agrupadaPorLote.isEmpty()
                             ? PalletWeighing(s, s.leitura()).gravaTendal(peso)
                             : GroupedLotWeighing(s, s.leitura()).grava(peso);
    m_desfecho = gravado ? Desfecho::Gravada : Desfecho::Recusada;
    rearma();
    return gravado;
}

void StationConfirmation::descarta(const QString &motivo)
{
    WeighingStation &s = m_s;
    s.AtualizaNumeroCarcaca();
    recusa(motivo, 20, false);
    m_desfecho = Desfecho::Descartada;
    s.captura.Peso_Gravar = 0;
    s.captura.PesoTomado = false;
    rearma();
}

void StationConfirmation::rearma()
{
    WeighingStation &s = m_s;
    const int modo = s.modo();
    if (modo == WeighingStation::Manual || modo == WeighingStation::Leitor) {
        Q_EMIT s.focoSolicitado(QStringLiteral("Edit2"));
        s.armaConfirmacao(true);
        // Ready for the next weighing, but a load taken and still resting on
        // the scale is taken again only after the scale moved.
        s.captura.solicitaNovaPesagem();
    } else if (modo == WeighingStation::LeitorBalanca && s.tela.f1Encerrar) {
        s.fechaSessao();
        s.tela.f1Habilitado = false;
    }
    if (s.tela.f12ManualMarcado && modoLeitor(modo) &&
        s.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L"))
        s.leitor_usb = true;
    s.vUltimoCodigoBarraConfirmado = s.CodBarra;
}

void StationConfirmation::encerra()
{
    WeighingStation &s = m_s;
    if (s.captura.protocoloPrix && (s.v_erro || s.erroUSB)) {
        s.armaConfirmacao(true);
        s.captura.Pesando = true;
        s.tela.aguardandoVisivel = true;
    }
    if (modoLeitor(s.modo()) && s.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        s.erroUSB = true;
        s.tela.etiquetaHabilitada = true;
        Q_EMIT s.focoSolicitado(QStringLiteral("Edit6"));
    }
    Q_EMIT s.telaAlterada();
}

// The weighing recorded: every piece or none, in one transaction. The box
// is checked again first (read-only, nothing on screen), and then, under
// its lock, by the recording itself.
void StationConfirmation::grava(double pesoGravar, int pecas)
{
    WeighingStation &s = m_s;
    const int modo = s.modo();
    s.captura.Nova_Pesagem = false;
    s.captura.PesoTomado = false;
    s.armaConfirmacao(s.tela.pesagemManualMarcada || s.captura.protocoloPrix);
    const WeighingStation::MateriaPrima mp = s.materiaPrima;
    const qint64 idLote = modo == WeighingStation::Balanca ? 0 : mp.id_lote_entrada;

    if (idLote != 0) {
        StockLabelValidation::Leitura l;
        l.codBarra = mp.codBarra;
        l.modo = modo;
        l.lendoGancheira = s.lendo_gancheira;
        l.lendoPallet = s.lendo_pallet;
        l.codigoProduto = s.codigoProduto;
        l.idOrdemProducao = s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
        l.formaMovimentacao = s.vFormaMovimentacao;
        // Accepted by the full validation in this same step: read again only
        // when time has passed since (a scale's weight awaited, a message).
        if (!s.leitura().confirmandoValidada(l)) {
            const StockLabelValidation::Resultado v = s.leitura().validacao().validarEtiqueta(l);
            if (!v.aceita()) {
                recusa(v.recusa);
                return;
            }
        }
    }
    const TaraCalculo &t = s.tares().taras;
    if (t.taraGancheira < 0) {
        recusa(tr("Valor da tara gancheira não pode ser menor que zero!"), 20, false);
        Q_EMIT s.focoSolicitado(QStringLiteral("edtTaraGancheira"));
        return;
    }
    if (t.taraCarretilha < 0) {
        recusa(tr("Valor da tara carretilha não pode ser menor que zero!"), 20, false);
        Q_EMIT s.focoSolicitado(QStringLiteral("NumEdit1"));
        return;
    }

    WeighingRecorder::Pedido p;
    p.idOrdemProducao = s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    p.idPesagemDesossa = m_pendente.idPesagem;
    p.pesoGravar = pesoGravar;
    p.pecas = pecas;
    p.sequencialProduto = m_pendente.sequencialProduto;
    p.formaEntrada = s.formaEntrada();
    p.idLoteEntrada = idLote == 0 ? QVariant() : QVariant(idLote);
    QVariant endereco = s.id_endereco_almoxarifado;
    if (modoLeitor(modo) && !mp.id_endereco_almoxarifado.isNull() &&
        mp.id_endereco_almoxarifado.toLongLong() != 0)
        endereco = mp.id_endereco_almoxarifado;
    p.idEnderecoAlmoxarifado = endereco;
    p.idParametroLote = s.id_parametro_lote;
    p.idLocalProducao = s.contexto().localProducao > 0 ? QVariant(s.contexto().localProducao) : QVariant();
    if (s.tela.dadosEspecieVisivel) {
        p.idEspecieGado =
            s.Q_Especie.isEmpty() ? QVariant() : s.Q_Especie.value(QStringLiteral("ID_ESPECIE_GADO"));
        p.idTipificacaoGado = s.Q_SiglaTipificacao.isEmpty()
                                  ? QVariant()
                                  : s.Q_SiglaTipificacao.value(QStringLiteral("ID_TIPIFICACAO_GADO"));
        p.idQualidadeCarcaca = s.Q_QualidadeCarcaca.isEmpty()
                                   ? QVariant()
                                   : s.Q_QualidadeCarcaca.value(QStringLiteral("ID_QUALIDADE_CARCACA"));
    }
    if (modoLeitor(modo)) {
        p.idRegistroAbate = naoZero(mp.id_registro_abate);
        p.etiquetaRastreabilidade = mp.codBarra;
        p.quarteioAutomatico = mp.quarteioAutomatico;
        p.tipoPeca = mp.tipo_peca;
        p.idTabelaPcpTendal = naoZero(double(mp.idTabelaPcpTendal));
    }
    const QString banda = mp.banda.toString();
    if (banda == QLatin1String("1") || banda == QLatin1String("A"))
        p.banda = 1;
    else if (banda == QLatin1String("2") || banda == QLatin1String("B"))
        p.banda = 2;
    p.taraCarretilha = t.taraCarretilha;
    p.taraBalancim = t.taraBalancim;
    p.taraGancheira = pecas <= 1 ? t.taraGancheira : 0;
    p.taraCarretilhaProduto = t.tara_carretilha_produto;
    p.taraGancheiraProduto = t.tara_gancheira_produto;
    p.nomeTerminal = s.nomeTerminal;
    if (t.painelRecipiente && t.recipienteSelecionado) {
        p.idRecipienteIndustrial =
            s.tares().Q_RecipienteIndustrial.isEmpty()
                ? QVariant()
                : s.tares().Q_RecipienteIndustrial.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
        p.pesoRecipiente = t.pesoRecipiente;
    }
    p.qtdeVara = t.varas;
    p.taraTotalVara = t.vTaraTotalVara;

    // A rack of carcass pieces read label by label: one weighing per label,
    // as many as the rack's pieces, or none.
    LabelsRead *const rack = rackLido(s);
    if (rack && rack->lidas() != pecas) {
        recusa(
            tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!\nCancele a operação ou "
               "complete a leitura!")
                .arg(rack->lidas())
                .arg(pecas));
        return;
    }
    WeighingRecorder::Resultado r;
    try {
        r = rack ? m_recorder->gravaTodos(RackPieces::pedidos(p, rack->etiquetas(), t.taraGancheira))
                 : m_recorder->grava(p);
    } catch (const db::DbError &e) {
        // Rolled back: the operator reads why, and nothing of it stays. A
        // COMMIT without answer may have been kept: never done again here;
        // the operator checks the grid, read again if the server answers.
        const bool incerta = e.isOutcomeUnknown();
        prompt().messageBox(OperatorPrompt::Icon::Error, QStringLiteral(".:: Erro ::."),
                            incerta ? e.message()
                                    : e.message() + QLatin1Char('\n') +
                                          tr("Problemas ao confirmar processo. Processo cancelado!"));
        s.v_erro = true;
        s.limpaMateriaPrima();
        m_desfecho = Desfecho::Recusada;
        if (incerta) {
            try {
                s.AtualizaGrids();
            } catch (const db::DbError &) {
                // Still unreachable: the message has said to check the grid.
            }
        }
        return;
    }
    if (!r.gravado) {
        recusa(r.recusa, 20);
        return;
    }

    m_desfecho = Desfecho::Gravada;
    if (rack) {
        s.leitura().rastreio().descartaLidas();
        Q_EMIT s.etiquetasLidasAlteradas();
    }
    for (const WeighingRecorder::Linha &linha : std::as_const(r.linhas))
        m_ultimas << linha.idPesagemDesossa;
    s.tela.painelMensagemVisivel = false;
    // Committed: what follows (the labels, the grid) can fail without
    // undoing the weighing.
    Q_EMIT s.pesagemGravada(m_ultimas);

    s.CodBarra.clear();
    Q_EMIT s.campoLimpo(QStringLiteral("Edit6"));
    s.limpaMateriaPrima();
    for (qint64 id : std::as_const(m_ultimas))
        s.Q_Principal.prependWeighing(id);
    // TestaNumeracaoPecas: the totals follow, and an order with weight still
    // to come is in production.
    s.AtualizaTotais();
    s.LimpaDados();
    if (!m_atualizouOrdem && !s.Q_Total.isEmpty() &&
        s.Q_Total.value(QStringLiteral("RESTANTE_KG_PRODUTO")).toDouble() != 0) {
        m_recorder->marcaEmProducao(s.ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
        m_atualizouOrdem = true;
    }
    s.tela.dadosEspecieHabilitado = true;
    s.AtualizaNumeroCarcaca();
    s.numero = s.numero_carcaca;
    rearma();
}
