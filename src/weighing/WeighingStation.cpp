/*
 * Runs the weighing station behind its window: it keeps what the window shows in the tela fields
 * and announces changes by signals. The mode chosen decides which devices are opened, whether a
 * session weighs and when F5 is armed. Scale frames pass through the capture, whose result updates
 * the display and may start a confirmation; labels go to the reading helper and come back through
 * ProsseguePesagemAposLeitura(). All confirmations made here meet in confirma(), which hands a
 * snapshot of the weighing to the confirmation helper. Gross, net, tares, session switch and the
 * capture's copies of the settings are shared state, so many steps depend on their order.
 */
#include "WeighingStation.h"

#include "DestinationRequirements.h"
#include "StationConfirmation.h"
#include "StationOpening.h"
#include "StationProduct.h"
#include "StationReversal.h"

#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "StationDialogs.h"
#include "core/DataTexts.h"
#include "core/ExceptionHandler.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "devices/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using db::SqlQuery;
namespace Sql = PesagemDesossaDetalheSql;

namespace {

QString texto(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QVariant valorAtual(const SqlQuery &q, const QString &column)
{
    // A query not opened, an empty one or a missing column gives null instead of a read outside
    // the data. ordem() relies on it, so the order's fields can be asked for before an order is
    // chosen.
    if (!q.isActive() || q.isEmpty() || !q.hasField(column))
        return QVariant();
    return q.value(column);
}

} // namespace

// The helpers receive the station while its initialiser list is still running: no query has its
// text and no signal is connected yet, so their constructors must not use either.
WeighingStation::WeighingStation(db::Database &database, const StationContext &contexto,
                                 StationDialogs &dialogs, QObject *parent)
    : QObject(parent), Q_OrdemProducao(database), Q_Funcionario(database), Q_Parametros(database),
      Q_Principal(database), Q_Total(database), Q_Especie(database), Q_SiglaTipificacao(database),
      Q_QualidadeCarcaca(database), Q_Enderecamento(database), m_db(&database), m_ctx(contexto),
      m_dialogs(&dialogs), m_scales(database, contexto.codigoEmpresa, contexto.terminal), m_tares(database),
      m_etiquetas(database), m_leitura(*this), m_confirmacao(std::make_unique<StationConfirmation>(*this)),
      m_produto(std::make_unique<StationProduct>(*this)), m_estorno(std::make_unique<StationReversal>(*this))
{
    // Only the texts are set here; each query is bound and opened later. Q_Principal has no text
    // in this list because AtualizaGrids() opens it directly with order and location.
    Q_OrdemProducao.setSql(Sql::ordemProducao());
    Q_Funcionario.setSql(Sql::funcionario());
    Q_Parametros.setSql(Sql::parametros());
    Q_Total.setSql(Sql::total());
    Q_Especie.setSql(Sql::especie());
    Q_SiglaTipificacao.setSql(Sql::siglaTipificacao());
    Q_QualidadeCarcaca.setSql(Sql::qualidadeCarcaca());
    Q_Enderecamento.setSql(Sql::enderecamento());

    // What the dispatch raises goes to the error dialog, never into the
    // event loop.
    connect(&m_scales, &StationScales::pacoteLeitor, this, [this](const QString &packet) {
        ExceptionHandler::guard([&] { DataPacketLeitorPacket(packet); });
    });
    connect(&m_scales, &StationScales::frameReceived, this, &WeighingStation::frameBalanca);
    connect(&m_scales, &StationScales::estadoAlterado, this, &WeighingStation::balancaMudouEstado);

    // A changed tare is shown against the gross still on the scale, a zeroed reading against a
    // gross of 0.
    connect(&m_tares, &StationTares::taraAlterada, this, [this] { exibeTara(false); });
    connect(&m_tares, &StationTares::leituraZerada, this, [this] { exibeTara(true); });
    connect(&m_tares, &StationTares::paineisAlterados, this, &WeighingStation::telaAlterada);
    connect(&m_tares, &StationTares::focoSolicitado, this, &WeighingStation::focoSolicitado);
}

WeighingStation::~WeighingStation() = default;

QVariant WeighingStation::ordem(const QString &column) const
{
    return valorAtual(Q_OrdemProducao, column);
}

QString WeighingStation::tituloEtiqueta() const
{
    return m_ctx.operacao == QLatin1String("R") ? tr("Etiqueta Reprocesso") : tr("Etiqueta Rastreabilidade");
}

QString WeighingStation::descricaoOrdem(int row) const
{
    const auto v = [&](const char *column) {
        // Reads the given row directly, so describing an order in the grid does not move the
        // current order.
        return Q_OrdemProducao.value(row, Q_OrdemProducao.fieldIndex(QLatin1String(column)));
    };
    const qint64 tabela = v("ID_TABELA_PCP").toLongLong();
    if (v("SEQUENCIAL_PRODUTO").isNull())
        return DataTexts::descricaoOp(tabela, v("DESCRICAO_TABELA_PCP").toString());
    return DataTexts::descricaoOp(tabela, v("CODIGO_PRODUTO").toString(), v("DESCRICAO_PRODUTO").toString());
}

QChar WeighingStation::formaEntrada() const
{
    static const char codes[] = {'B', 'M', 'L', 'A'};
    // The mode's number is the index into the table, so the letters must stay in the order of the
    // mode values; mode 2 gives 'L'. The bound keeps an unexpected mode inside the four entries.
    return QLatin1Char(codes[qBound(0, m_modo, 3)]);
}

QString WeighingStation::produtoAtual() const
{
    // A typed product comes before the order's own product.
    return codigoProduto.isEmpty() ? texto(ordem(QStringLiteral("CODIGO_PRODUTO"))) : codigoProduto;
}

void WeighingStation::FormCreate()
{
    PastaTemp = PastaTemporaria();
    bruto = 0;
}

void WeighingStation::FormShow()
{
    Abertura(*this).abre();
}

void WeighingStation::DataPacketLeitorPacket(const QString &packet)
{
    m_leitura.DataPacketLeitorPacket(packet);
}

void WeighingStation::limpaMateriaPrima()
{
    // The rack tare is unticked while materiaPrima still says that the pieces came from a label.
    // After the reset below that knowledge is gone and the tare would stay on.
    if (materiaPrima.pecasDaEtiqueta && m_tares.taras.gancheira)
        m_tares.marcaGancheira(false);
    materiaPrima = {};
    palletListado = {};
}

void WeighingStation::Edit6Exit(const QString &texto)
{
    // The field stays open only when it was left empty; a text in it locks the field while the
    // label is handled.
    tela.etiquetaHabilitada = texto.trimmed().isEmpty();
    const bool teclado = m_scales.parametroPeriferico.TipoLeitor == QLatin1String("L");
    if (tela.f12ManualMarcado && (m_modo == Leitor || m_modo == LeitorBalanca) && teclado) {
        // Both flags are lowered before the label is handled, so with a keyboard reader what the
        // tests below find was set by this label and not by the one before.
        leitor_usb = false;
        erroUSB = false;
    }
    if (!texto.trimmed().isEmpty())
        DataPacketLeitorPacket(texto);
    // After a reading error the field is opened and emptied, and the kept bar code dropped, so the
    // next label starts from nothing.
    if (erroUSB) {
        tela.etiquetaHabilitada = true;
        Q_EMIT campoLimpo(QStringLiteral("Edit6"));
        CodBarra.clear();
    }
    // The keyboard reader stays in manual entry for the next label.
    if (leitor_usb || erroUSB)
        entradaManualEtiqueta(true);
    Q_EMIT telaAlterada();
}

void WeighingStation::FormClose()
{
    m_scales.fecha();
}

void WeighingStation::AjustaComboBalanca()
{
    tela.cmbBalancaVisivel = comBalanca();
    // With exactly one scale there is nothing to choose, so the selector is shown but locked.
    tela.cmbBalancaHabilitado = m_scales.quantidade() != 1;
}

void WeighingStation::cmbBalancaClick(int row)
{
    // The scale must be chosen first: the protocol is read from the chosen scale, and the capture
    // holds its own copy that has to follow.
    m_scales.escolhe(row);
    captura.protocoloPrix = m_scales.protocoloPrix();
    ConectaBalanca(comBalanca());
    // With the push protocol a frame can itself start the confirmation, see frameBalanca(), so the
    // automatic tick is hidden and cleared. For other scales the tick returns to the station's
    // setting, which replaces what the operator had ticked.
    if (m_scales.protocoloPrix()) {
        tela.aguardandoVisivel = true;
        tela.pesagemAutomaticaVisivel = false;
        tela.pesagemAutomaticaMarcada = false;
    } else {
        tela.pesagemAutomaticaVisivel = m_pesagemAutomatica;
        tela.pesagemAutomaticaMarcada = m_pesagemAutomatica;
        tela.aguardandoVisivel = false;
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::ConectaBalanca(bool abrir)
{
    // Weighing stops before the connection closes. Opening does not start it: only a session or
    // the manual tick sets Pesando to true.
    if (!abrir)
        captura.Pesando = false;
    m_scales.ConectaBalanca(abrir);
}

void WeighingStation::escolheModo(int index)
{
    // A box linked in one mode is never consumed by a weighing of another.
    limpaMateriaPrima();
    // Manual mode that is not allowed leaves the present mode in force, or falls back to Balanca
    // when the present mode is Manual itself.
    if (index == Manual && !tela.itemManualHabilitado)
        index = m_modo == Manual ? Balanca : m_modo;
    m_modo = qBound(0, index, 3);

    AjustaComboBalanca();
    // The scale selector shown runs its own handler: the push protocol's
    // "Aguardando Pesagem ..." and "&Pesagem Automática" follow the scale.
    if (tela.cmbBalancaVisivel && m_scales.quantidade() > 0)
        cmbBalancaClick(m_scales.qryBalanca.recNo());

    // The manual tick is offered only in LeitorBalanca, with a reader and stock control version 1.
    // Modes that do not take typed weights also lose a tick left from before.
    if (m_permiteManual) {
        if (m_modo == Manual || m_modo == LeitorBalanca) {
            tela.pesagemManualVisivel = m_leitor && m_modo == LeitorBalanca && versaoControleEstoque == 1;
            if (m_modo == LeitorBalanca && !m_leitor)
                tela.pesagemManualMarcada = false;
        } else {
            tela.pesagemManualVisivel = false;
            tela.pesagemManualMarcada = false;
        }
    }
    // The capture has its own copy of the tick and uses it when asked whether F5 may be armed, so
    // it must be current before the session calls below.
    captura.pesagemManual = tela.pesagemManualMarcada;

    // Configuration of the station's devices.
    const TParametrizacaoPeriferico &p = m_scales.parametroPeriferico;
    const QString &estacao = m_ctx.terminal;
    // Only the first missing setting is reported, the scale before the reader.
    QString erro;
    if (comBalanca() && m_scales.quantidade() > 0) {
        if (p.balancaComunicacao == QLatin1String("S") && !m_scales.semPortaSerial() &&
            p.PortaComunicacao.trimmed().isEmpty())
            erro = tr("Terminal: ") + estacao +
                   tr(". É necessário configurar a porta da Balança em Parâmetros de Produção!!");
        else if (p.balancaComunicacao == QLatin1String("I") && p.balancaIP.trimmed().isEmpty())
            erro = tr("Terminal: ") + estacao +
                   tr(". É necessário configurar o IP da Balança em Parâmetros de Produção!!");
    }
    if (erro.isEmpty() && (m_modo == Leitor || m_modo == LeitorBalanca) &&
        p.TipoLeitor != QLatin1String("L") && p.PortaComunicacaoLeitor.trimmed().isEmpty())
        erro = tr("Terminal: ") + estacao +
               tr(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!");
    if (!erro.isEmpty()) {
        // The mode is already changed at this point; the return skips the panels, devices and
        // session steps that follow.
        prompt().error(erro);
        Q_EMIT telaAlterada();
        return;
    }

    tela.painelEtiquetaVisivel = false;
    tela.f12ManualMarcado = false;
    tela.f12ManualVisivel = true;
    // alternaSessao() reads this flag for its closed-lot test, so it must be set before the
    // session is closed further down. Manual mode skips that test.
    verifica_forma_entrada = m_modo != Manual;
    tela.qtdManualVisivel = m_modo == Manual && m_permiteManual;
    m_tares.setModo(comBalanca());

    if (m_modo != Leitor) {
        tela.enderecamentoVisivel = m_modo == Balanca || m_modo == Manual;
        // Neither of these modes reads labels through the serial reader, so it is released here;
        // LeitorBalanca keeps it.
        if (m_modo == Balanca || m_modo == Manual) {
            m_scales.SuspendeLeitorSerial();
            m_scales.FechaLeitorSerial();
        }
        if (comBalanca()) {
            tela.ligaVisivel = !arquivo_balanca.isEmpty();
            // With a file configured for the scale, the switch is shown and no connection is
            // opened here. Without one, the selection goes back to the first scale, and the
            // capture's copy of the protocol is read again for it.
            if (arquivo_balanca.isEmpty()) {
                if (m_scales.quantidade() > 0 && m_scales.qryBalanca.recNo() != 0) {
                    m_scales.escolhe(0);
                    captura.protocoloPrix = m_scales.protocoloPrix();
                }
                // Bound and opened: a mode chosen later than the window's
                // showing weighs on this scale too.
                if (!m_scales.semPortaSerial() || m_scales.rede())
                    ConectaBalanca(true);
            }
            captura.Pesando = false;
        }
        if (m_modo == LeitorBalanca)
            tela.painelEtiquetaVisivel = true;
        else
            tela.btnOpVisivel = false;
        // For an order with movement form "L" the order's product is taken as if typed, and the
        // button hidden just above is shown again.
        if (texto(ordem(QStringLiteral("FORMA_MOVIMENTACAO"))) == QLatin1String("L")) {
            codigoProduto = texto(ordem(QStringLiteral("CODIGO_PRODUTO")));
            tela.btnOpVisivel = true;
        }
        tela.f1Habilitado = m_modo == Balanca;
        if (m_modo == Manual) {
            tela.painelPesoVisivel = false;
            tela.f1Habilitado = true;
            // In Manual mode, closing the session is what frees the weight field: alternaSessao()
            // takes its closing branch, unlocks the field, arms F5 and switches F1 off again.
            fechaSessao();
            if (m_tares.taras.gancheira)
                m_tares.marcaGancheira(false);
        } else {
            tela.painelPesoVisivel = true;
            fechaSessao();
            // Locked after the session is closed, because closing it with "Pesagem Manual" ticked
            // unlocks the field. The other order would leave a scale mode with a typed weight.
            tela.pesoSomenteLeitura = true;
            armaConfirmacao(captura.confirmaPorRegra());
        }
    } else {
        tela.enderecamentoVisivel = false;
        tela.painelEtiquetaVisivel = true;
        tela.pesagemAutomaticaHabilitada = false;
        // Labels alone drive this mode: there is no session to open, no weight panel, and Pesando
        // stays off so that serial scale frames are dropped.
        tela.f1Habilitado = false;
        captura.Pesando = false;
        tela.pesoSomenteLeitura = true;
        tela.painelPesoVisivel = false;
        tela.ligaHabilitado = false;
        tela.ligado = false;
        m_scales.AbreLeitorSerial();
        m_scales.RetomaLeitorSerial();
    }
    // A keyboard reader types into the label field, so manual entry is permanently on and its tick
    // is hidden from the operator.
    if ((m_modo == Leitor || m_modo == LeitorBalanca) && p.TipoLeitor == QLatin1String("L")) {
        tela.f12ManualMarcado = true;
        tela.f12ManualVisivel = false;
        tela.painelEtiquetaVisivel = true;
        entradaManualEtiqueta(true);
    }
    armaConfirmacao(m_modo == Manual || captura.confirmaPorRegra());
    // A new weighing, but a load already taken and still resting on the
    // scale is never taken again.
    captura.solicitaNovaPesagem();

    tarasDoProduto();
    bruto = 0;
    Q_EMIT leituraApagada();
    Q_EMIT telaAlterada();
}

// The tare panels of the typed product (or the order's).
void WeighingStation::tarasDoProduto()
{
    const QString produto = produtoAtual();
    m_tares.habilitaPaineisTara(produto, m_modo == Leitor);
    m_tares.SugereRecipienteIndustrial(m_ctx.idLinhaProducao, produto);
    m_tares.setTaraRecipiente();
}

void WeighingStation::SpeedButton10Click()
{
    // The button respects F1 being disabled, whereas abreSessao() and fechaSessao() switch the
    // session in any case.
    if (tela.f1Habilitado)
        alternaSessao();
}

void WeighingStation::abreSessao()
{
    // f1Encerrar tells what the next F1 does. Set to false it makes alternaSessao() open, provided
    // the mode weighs on a scale; set to true, as in fechaSessao(), it makes it close. Either way
    // the present state of the session does not matter.
    tela.f1Encerrar = false;
    alternaSessao();
}

void WeighingStation::fechaSessao()
{
    tela.f1Encerrar = true;
    alternaSessao();
}

// Opens a closed session where the mode weighs on a scale; closes it
// otherwise (a manual weight may then be typed).
void WeighingStation::alternaSessao()
{
    // The test stands before both branches, so a closing call passes through it as well. It
    // applies only in modes that verify the entry form and when production control is not 1.
    if (verifica_forma_entrada && utiliza_controle_producao.toInt() != 1 && m_ctx.entradaEncerrada()) {
        prompt().warning(tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        tela.controlesDesabilitados = true;
        Q_EMIT telaAlterada();
        return;
    }
    if (!tela.f1Encerrar && comBalanca()) {
        tela.ligado = true;
        tela.f1Encerrar = true;
        captura.Pesando = true;
    } else {
        tela.ligado = false;
        tela.f1Encerrar = false;
        captura.Pesando = false;
        // A closed session shows no weight: nothing on show can be taken.
        bruto = 0;
        Q_EMIT leituraApagada();
        // The rack tare can be used wherever a scale weighs, and in Manual mode only where manual
        // weighing is permitted.
        m_tares.habilitaGancheira(comBalanca() || (m_modo == Manual && m_permiteManual));
        // With a typed weight F1 has no session to open, so it is switched off, and a rack tare
        // still ticked is removed.
        if (m_modo == Manual || tela.pesagemManualMarcada) {
            tela.pesoSomenteLeitura = false;
            armaConfirmacao(true);
            tela.f1Habilitado = false;
            if (m_tares.taras.gancheira)
                m_tares.marcaGancheira(false);
            Q_EMIT focoSolicitado(QStringLiteral("Edit2"));
        }
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::ChkPesagemManualClick(bool checked)
{
    tela.pesagemManualMarcada = checked;
    captura.pesagemManual = checked;
    // Without a reader only the two copies of the tick change; switch, panels and session stay as
    // they are.
    if (!m_leitor) {
        Q_EMIT telaAlterada();
        return;
    }
    if (checked) {
        tela.pesoSomenteLeitura = false;
        armaConfirmacao(true);
        // This works out F5 again from the capture's rule, which is why the capture received the
        // new tick at the top.
        chaveDesligada();
        tela.painelPesoVisivel = false;
        captura.Pesando = false;
    } else {
        tela.pesoSomenteLeitura = true;
        tela.ligado = true;
        armaConfirmacao(false);
        tela.painelPesoVisivel = true;
        captura.Pesando = true;
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::CheckBox1Click(bool checked)
{
    tela.pesagemAutomaticaMarcada = checked;
    Q_EMIT telaAlterada();
}

void WeighingStation::chaveDesligada()
{
    tela.ligado = false;
    // The net of an empty scale: with 3.5 of tares the weight becomes -3.5. The exits of the
    // weight and quantity fields confirm only a weight above 0, so nothing old can be confirmed
    // through them.
    peso = -m_tares.total();
    bruto = 0;
    // Switched off, "F5 - Confirma" follows "Pesagem Manual" and the push
    // protocol; on a manual line the weight is typed, so it stays usable.
    armaConfirmacao(captura.confirmaPorRegra() || m_modo == Manual);
    captura.Nova_Pesagem = false;
    Q_EMIT leituraExibida(0, -m_tares.total(), WeightCapture::Cor::Vermelho, Estabilidade::Nenhuma);
}

void WeighingStation::desligaChave()
{
    chaveDesligada();
    // Besides switching off, the next F1 is made to open a session.
    tela.f1Encerrar = false;
    Q_EMIT telaAlterada();
}

void WeighingStation::entradaManualEtiqueta(bool checked)
{
    tela.f12ManualMarcado = checked;
    if (checked) {
        tela.etiquetaHabilitada = true;
        // The field is emptied only if it was open, so a repeated call to switch entry off does
        // not clear it again.
        Q_EMIT focoSolicitado(QStringLiteral("Edit6"));
    } else if (tela.etiquetaHabilitada) {
        tela.etiquetaHabilitada = false;
        Q_EMIT campoLimpo(QStringLiteral("Edit6"));
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::frameBalanca(const QString &frame)
{
    // A serial scale's frames count only while a session is open; a network
    // scale's keep the capture's re-arming up to date in any case.
    if (!m_scales.rede() && !captura.Pesando)
        return;
    // No weight is taken while a label is being handled.
    if (m_leitura.ocupada())
        return;
    // Routine type "G" reads the frame through the generic scale object; the other types are cut
    // by the configured positions. Both get the current tares, from which the result's net
    // follows.
    const TParametrizacaoPeriferico &p = m_scales.parametroPeriferico;
    const WeightCapture::Resultado r =
        p.TipoRotinaBalanca == QLatin1String("G")
            ? captura.LeituraGenerica(frame, m_scales.objBalanca, p.TempoEspera, m_tares.total())
            : captura.LeituraFixa(frame, p, m_tares.total());
    aplicaResultado(r);
    // On a serial push scale the arriving frame is itself the request to weigh. The result is
    // applied first, so that peso and bruto already belong to this frame; a discarded frame
    // confirms nothing.
    if (!m_scales.rede() && m_scales.protocoloPrix() && !r.descartado)
        confirma(ConfirmacaoPedido::Origem::ProtocoloPrix, frame);
}

// A scale lost or silent leaves nothing on show, and two fresh readings are
// needed before a weight is taken again.
void WeighingStation::balancaMudouEstado(DeviceState state)
{
    if (state == DeviceState::Silent || state == DeviceState::Lost) {
        // The two seeds differ on purpose of the comparison: as long as they stand, they cannot
        // pass for two equal readings.
        captura.contador = 0;
        captura.nPeso1 = 1;
        captura.nPeso2 = 2;
        bruto = 0;
        Q_EMIT leituraApagada();
    }
    Q_EMIT estadoBalancaAlterado(state);
}

void WeighingStation::aplicaResultado(const WeightCapture::Resultado &r)
{
    if (r.exibido) {
        bruto = r.bruto;
        // One colour rule for every scale and reading: red while the gross is
        // empty or below the product's minimum or the settled net negative,
        // yellow while the load moves, green when it settled.
        WeightCapture::Cor cor = r.estavel ? WeightCapture::Cor::Verde : WeightCapture::Cor::Amarelo;
        // With a minimum of 5, a settled gross of 4.2 is red. A gross of 2 under 3 of tares, with
        // no minimum, is yellow while it moves and turns red once it settles at -1.
        if (r.bruto <= 0 || r.bruto < captura.PesoMinimoBalanca || (r.estavel && r.liquido < 0))
            cor = WeightCapture::Cor::Vermelho;
        Q_EMIT leituraExibida(r.bruto, r.liquido, cor,
                              r.estavel ? Estabilidade::Estavel : Estabilidade::Instavel);
    }
    bool alterou = false;
    // F5 is touched only when the capture decided on it and the state really changes, so frames
    // that change nothing do not redraw the window.
    if (r.confirmaDefinido && m_confirmacaoArmada != r.confirmaHabilitado) {
        armaConfirmacao(r.confirmaHabilitado);
        alterou = true;
    }
    if (r.capturado) {
        peso = captura.Peso_Gravar;
        Q_EMIT pesoCapturado(peso);
        alterou = true;
        // The tick counts only while it is visible. The screen signal goes out before the
        // confirmation because the return skips the one at the end, along with the label field's
        // switching.
        if (tela.pesagemAutomaticaMarcada && tela.pesagemAutomaticaVisivel) {
            Q_EMIT telaAlterada();
            confirma(ConfirmacaoPedido::Origem::PesagemAutomatica);
            return;
        }
        // Remembers that the label was typed by a keyboard reader; Edit2Exit() uses the flag to
        // send the focus back to the label field. In other cases the flag keeps its value, and
        // tick and field follow it.
        if (tela.f12ManualMarcado && (m_modo == Leitor || m_modo == LeitorBalanca) &&
            m_scales.parametroPeriferico.TipoLeitor == QLatin1String("L"))
            leitor_usb = true;
        tela.f12ManualMarcado = leitor_usb;
        tela.etiquetaHabilitada = leitor_usb;
    }
    if (alterou)
        Q_EMIT telaAlterada();
}

void WeighingStation::Edit2Exit()
{
    if (tela.pesagemManualMarcada && peso > 0) {
        // confirma() lowers PermiteGravar first. If it is still down afterwards, the typed weight
        // is replaced by the empty net, and leaving the field again does not confirm the same
        // weight twice.
        confirma(ConfirmacaoPedido::Origem::PesoManual);
        if (!PermiteGravar)
            peso = -m_tares.total();
    }
    if (leitor_usb) {
        tela.etiquetaHabilitada = true;
        Q_EMIT focoSolicitado(QStringLiteral("Edit6"));
    }
    // On a reader line with the manual tick, field, F5 and switch are put back into typed entry
    // for the next piece, whatever the confirmation changed.
    if (m_leitor && tela.pesagemManualMarcada) {
        tela.pesoSomenteLeitura = false;
        armaConfirmacao(true);
        tela.ligado = false;
        tela.painelPesoVisivel = false;
        captura.Pesando = false;
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::nEdtQtdManualExit()
{
    if (m_modo == Manual && peso > 0 && quantidade > 0)
        confirma(ConfirmacaoPedido::Origem::QuantidadeManual);
}

void WeighingStation::ProsseguePesagemAposLeitura()
{
    if (versaoControleEstoque == 2)
        tela.painelMensagemVisivel = true;
    // A label read leads on in one of three ways: LeitorBalanca opens a session and waits for the
    // scale, the same mode with the manual tick waits for a typed weight, and in other modes a
    // rack being read is confirmed at once. Outside these cases nothing is confirmed here.
    if (m_modo == LeitorBalanca && !tela.pesagemManualMarcada) {
        aplicaProduto();
        // F1 is enabled first so that the operator can also close the session that abreSessao()
        // opens.
        tela.f1Habilitado = true;
        abreSessao();
    } else if (m_modo == LeitorBalanca) {
        Q_EMIT focoSolicitado(QStringLiteral("Edit2"));
        captura.solicitaNovaPesagem();
    } else if (lendo_gancheira) {
        confirma(ConfirmacaoPedido::Origem::Gancheira);
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::confirma(ConfirmacaoPedido::Origem origem, const QString &pacote)
{
    // Every confirmation is the operator at work, whatever it leads to.
    Q_EMIT atividadeOperador();
    ConfirmacaoPedido pedido;
    pedido.origem = origem;
    // The captured weight and the weight in the field travel separately, since a typed weight
    // changes peso without passing through the capture.
    pedido.Peso_Gravar = captura.Peso_Gravar;
    pedido.peso = peso;
    pedido.bruto = bruto;
    pedido.taraTotal = m_tares.total();
    pedido.quantidade = quantidade;
    pedido.formaEntrada = formaEntrada();
    pedido.idOrdemProducao = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    pedido.pacote = pacote;
    // Lowered before the request is handed over, so a permission left by the previous weighing
    // cannot be taken for this one's.
    PermiteGravar = false;
    Q_EMIT confirmacaoSolicitada(pedido);
    m_confirmacao->confirma(pedido);
}

// ---------------------------------------------------------------- tares

void WeighingStation::exibeTara(bool zeraBruto)
{
    // Shown in red and without a stability state, because this is no scale reading. With 2.5 of
    // tares a zeroed display shows 0 gross and -2.5 net; bruto itself is not changed here.
    Q_EMIT leituraExibida(zeraBruto ? 0 : bruto, zeraBruto ? -m_tares.total() : m_tares.taras.liquido(bruto),
                          WeightCapture::Cor::Vermelho, Estabilidade::Nenhuma);
    Q_EMIT telaAlterada();
}

bool WeighingStation::NumEdit1Exit(double valor)
{
    const bool aceito = m_tares.NumEdit1Exit(valor);
    v_erro = !aceito;
    return aceito;
}

bool WeighingStation::edtTaraGancheiraExit(double valor)
{
    const bool aceito = m_tares.edtTaraGancheiraExit(valor);
    v_erro = !aceito;
    // The weight follows the new rack tare unless the container panel is in use; a refused value
    // leaves it as it was.
    if (aceito && !m_tares.taras.painelRecipiente) {
        peso = m_tares.taras.liquido(bruto);
        Q_EMIT telaAlterada();
    }
    return aceito;
}

void WeighingStation::marcaGancheira(bool checked)
{
    // The labels being read may forbid the change. The screen signal is sent either way, so that a
    // refused tick can be drawn back to its real state.
    if (m_leitura.rastreio().alteraGancheira())
        m_tares.marcaGancheira(checked);
    Q_EMIT telaAlterada();
}

void WeighingStation::SpinGancheiraChange(int pecas)
{
    // Changing the count can complete a set of labels already read, for instance when 4 pieces
    // were expected and the operator lowers them to the 3 read. The weighing then goes on without
    // another label.
    if (m_leitura.rastreio().alteraPecas(pecas)) {
        m_tares.setSpinGancheira(pecas);
        if (const LabelsRead *lidas = m_leitura.rastreio().etiquetasLidas(); lidas && lidas->completa())
            ProsseguePesagemAposLeitura();
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::chkBalancimClick(bool checked)
{
    m_tares.chkBalancimClick(checked, codigoProduto);
}

void WeighingStation::B_GancheiraClick(bool doBotao)
{
    // The order matters: switching off sets the gross to 0 and the weight to minus the old tares,
    // and only after the tares have changed is the weight worked out again with the new ones.
    chaveDesligada();
    tela.f1Encerrar = false;
    m_tares.B_GancheiraClick(doBotao, codigoProduto);
    v_erro = m_tares.erro();
    if (!v_erro && !m_tares.taras.painelRecipiente)
        peso = m_tares.taras.liquido(bruto);
    Q_EMIT telaAlterada();
}

void WeighingStation::B_TaraClick(bool doBotao)
{
    chaveDesligada();
    tela.f1Encerrar = false;
    m_tares.B_TaraClick(doBotao);
    Q_EMIT telaAlterada();
}

// ---------------------------------------------------------------- grids

void WeighingStation::selecionaOrdem(int row)
{
    // A row outside the list leaves the current order in place.
    if (row < 0 || row >= Q_OrdemProducao.recordCount())
        return;
    // The order must be current before the steps below, because number, totals and grid all read
    // it through ordem().
    Q_OrdemProducao.setRecNo(row);
    AtualizaNumeroCarcaca();
    numero = numero_carcaca;
    AtualizaGrids();
}

void WeighingStation::AtualizaGrids()
{
    AtualizaTotais();
    Q_Principal.open(ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), m_ctx.localProducao);
    // F10 is available only while the order has weighings at this location.
    tela.f10Habilitado = !Q_Principal.isEmpty();
    Q_EMIT gradesAtualizadas();
    Q_EMIT telaAlterada();
}

void WeighingStation::AtualizaTotais()
{
    const QString &origem = m_ctx.origem;
    const QVariant produtoOrdem = ordem(QStringLiteral("CODIGO_PRODUTO"));
    // A typed product decides the totals, otherwise the order's. Where substitution of the raw
    // material is permitted the order's product counts regardless, or 0 if it has none: with order
    // product 100 and 205 typed, the totals are those of 205 normally and of 100 there.
    QVariant produto =
        codigoProduto.trimmed().isEmpty() ? produtoOrdem : QVariant(codigoProduto.toLongLong());
    if (m_ctx.permitirSubstMpEntProd)
        produto = produtoOrdem.isNull() ? QVariant(0) : produtoOrdem;
    Q_Total.close();
    Q_Total.bind(QStringLiteral("ID_TABELA_PCP"), ordem(QStringLiteral("ID_TABELA_PCP")));
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO"), produto);
    Q_Total.bind(QStringLiteral("TIPO_LINHA"), origem);
    Q_Total.bind(QStringLiteral("DATA_PRODUCAO"), m_ctx.data);
    Q_Total.open();

    // Origin "I" shows no order total and uses the order's own unit; the day's total appears for
    // "P" alone.
    tela.painelTotalOpVisivel = origem != QLatin1String("I");
    tela.painelTotalDiaVisivel = origem == QLatin1String("P");
    tela.pecasProdutoVisivel = origem != QLatin1String("I");
    tela.unidadeProduto = origem == QLatin1String("I") ? texto(ordem(QStringLiteral("CODIGO_UNIDADE_MEDIDA")))
                                                       : QStringLiteral("KG");
}

void WeighingStation::AtualizaNumeroCarcaca()
{
    SqlQuery q(*m_db);
    q.setSql(Sql::numeroCarcaca());
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    q.open();
    const QVariant maior = q.isEmpty() ? QVariant() : q.value(QStringLiteral("NUMERO"));
    // One above the highest number, so 41 gives 42, and an order without weighings starts at 1.
    // The server numbers the pieces itself under the order's lock, so this value reserves nothing.
    numero_carcaca = maior.isNull() ? 1 : maior.toDouble() + 1;
}

void WeighingStation::LimpaDados()
{
    bruto = 0;
    Q_EMIT leituraExibida(0, 0, WeightCapture::Cor::Vermelho, Estabilidade::Nenhuma);
    // In the reader modes weighing stops until another label is read: with Pesando off,
    // frameBalanca() drops a serial scale's frames. Reprocessing ("R") and orders with movement
    // form "S" go on weighing without a new label.
    if ((m_modo == Leitor || m_modo == LeitorBalanca) && m_ctx.operacao != QLatin1String("R") &&
        texto(ordem(QStringLiteral("FORMA_MOVIMENTACAO"))) != QLatin1String("S")) {
        captura.Nova_Pesagem = false;
        PermiteGravar = false;
        captura.Pesando = false;
    }
    // The grid already shows what was recorded: a new weighing is added to it
    // by the recording, never by reading the order's weighings again.
    tela.f10Habilitado = !Q_Principal.isEmpty();
    numero = numero_carcaca;
    // With stock control version 1 the weight and quantity entered stay for the next piece; other
    // versions start again from 0 and one piece.
    if (versaoControleEstoque != 1) {
        peso = 0;
        quantidade = 1;
    }
    preselecionaLookups();
    Q_EMIT gradesAtualizadas();
    Q_EMIT telaAlterada();
}

void WeighingStation::selecionaLookups(const QVariant &especie, const QVariant &tipificacao,
                                       const QVariant &qualidade)
{
    const std::pair<SqlQuery *, QVariant> valores[] = {
        {&Q_Especie, especie}, {&Q_SiglaTipificacao, tipificacao}, {&Q_QualidadeCarcaca, qualidade}};
    // The column names run parallel to the queries above: entry i of one belongs to entry i of the
    // other.
    static const char *const colunas[] = {"ID_ESPECIE_GADO", "ID_TIPIFICACAO_GADO", "ID_QUALIDADE_CARCACA"};
    bool algum = false;
    for (int i = 0; i < 3; ++i) {
        SqlQuery *q = valores[i].first;
        const QVariant &id = valores[i].second;
        // A missing id or a lookup not opened leaves that lookup on its row.
        if (id.isNull() || !q->isActive())
            continue;
        // Set as soon as one id is given, even if no row matches it; the species fields are then
        // closed to the operator.
        algum = true;
        const int c = q->fieldIndex(QLatin1String(colunas[i]));
        for (int r = 0; c >= 0 && r < q->recordCount(); ++r) {
            if (q->value(r, c).toLongLong() == id.toLongLong()) {
                q->setRecNo(r);
                break;
            }
        }
    }
    if (algum) {
        tela.dadosEspecieHabilitado = false;
        Q_EMIT lookupsPreselecionados();
    }
}

// The lookups keep the row last chosen (the first after show).
void WeighingStation::preselecionaLookups()
{
    for (SqlQuery *q : {&Q_Especie, &Q_SiglaTipificacao, &Q_QualidadeCarcaca}) {
        // Only a position outside the rows is moved to the first one; a valid choice is left
        // alone.
        if (q->isActive() && !q->isEmpty() && (q->recNo() < 0 || q->recNo() >= q->recordCount()))
            q->first();
    }
    Q_EMIT lookupsPreselecionados();
}

QString WeighingStation::arquivoBalancaPath() const
{
    // Only the configured file's name is used, in the module's own
    // temporary folder: never a folder of its own.
    const QString nome =
        QFileInfo(QString(arquivo_balanca).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (nome.isEmpty())
        return QString();
    return QDir(PastaTemp.isEmpty() ? PastaTemporaria() : PastaTemp).filePath(nome);
}

void WeighingStation::ligaChave()
{
    tela.ligado = true;
    // With a file as the source, the readings kept so far and the old file are discarded together,
    // so the new session starts on fresh values from both.
    if (!arquivo_balanca.isEmpty()) {
        captura.contador = 0;
        captura.nPeso1 = 1;
        captura.nPeso2 = 2;
        const QString arquivo = arquivoBalancaPath();
        if (!arquivo.isEmpty() && QFile::exists(arquivo))
            QFile::remove(arquivo); // a failure leaves the old readings; nothing to tell
    }
    Q_EMIT focoSolicitado(QStringLiteral("Edit2"));
    armaConfirmacao(captura.confirmaPorRegra());
    Q_EMIT telaAlterada();
}

void WeighingStation::aplicaProduto()
{
    m_produto->aplicaProduto();
}

void WeighingStation::Edit4Exit(const QString &lote)
{
    m_produto->Edit4Exit(lote);
}

QList<qlonglong> WeighingStation::layoutsEtiquetas()
{
    // The station's own layout id goes along with the order's id, which is null while no order is
    // current.
    return m_etiquetas.layouts(ordem(QStringLiteral("ID_ORDEM_PRODUCAO")), m_ctx.idLayoutEtqEntradaDesossa);
}
