#include "WeighingStation.h"

#include "PesagemDesossaDetalheSql.h"
#include "ProductionEntryList.h"
#include "core/ExceptionHandler.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "devices/ComPort.h"
#include "devices/NetworkScale.h"
#include "devices/Rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

using db::SqlQuery;
namespace Sql = PesagemDesossaDetalheSql;

namespace {

QString texto(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

QVariant valorAtual(const SqlQuery &q, const QString &column)
{
    if (!q.isActive() || q.isEmpty() || !q.hasField(column))
        return QVariant();
    return q.value(column);
}

} // namespace

WeighingStation::WeighingStation(db::Database &database, ProductionEntryList &lista, QObject *parent)
    : QObject(parent), Q_OrdemProducao(database), qryBalanca(database), Q_Funcionario(database),
      Q_Parametros(database), Q_Principal(database), Q_Total(database), Q_RecipienteIndustrial(database),
      Q_Especie(database), Q_SiglaTipificacao(database), Q_QualidadeCarcaca(database),
      Q_Enderecamento(database), Q_ParametrosVendas(database), Q_ParametroNumeroEtiqueta(database),
      Q_VerificaDestino(database), Q_EtiquetasMaterial(database), Q_Grf(database), m_db(&database),
      m_lista(&lista)
{
    Q_OrdemProducao.setSql(Sql::ordemProducao());
    qryBalanca.setSql(Sql::balanca());
    Q_Funcionario.setSql(Sql::funcionario());
    Q_Parametros.setSql(Sql::parametros());
    Q_Principal.setSql(Sql::principal());
    Q_Total.setSql(Sql::total());
    Q_RecipienteIndustrial.setSql(Sql::recipienteIndustrial());
    Q_Especie.setSql(Sql::especie());
    Q_SiglaTipificacao.setSql(Sql::siglaTipificacao());
    Q_QualidadeCarcaca.setSql(Sql::qualidadeCarcaca());
    Q_Enderecamento.setSql(Sql::enderecamento());
    Q_ParametrosVendas.setSql(Sql::parametrosVendas());
    Q_ParametroNumeroEtiqueta.setSql(Sql::parametroNumeroEtiqueta());
    Q_VerificaDestino.setSql(Sql::verificaDestino());
    Q_EtiquetasMaterial.setSql(Sql::etiquetasMaterial());
    Q_Grf.setSql(Sql::grf());

    // A packet of a suspended reader is dropped; what the dispatch raises
    // goes to the error dialog, never into the event loop.
    connect(&DataPacketLeitor, &PacketSplitter::packet, this, [this](const QString &packet) {
        if (m_leitorSuspenso)
            return;
        ExceptionHandler::guard([&] { DataPacketLeitorPacket(packet); });
    });

    m_conexao.setParser(&objBalanca);
    connect(&m_conexao, &ScaleConnection::frameReceived, this, [this](const QString &frame) {
        if (balancaRede())
            ssClientBalancaRead(frame);
        else
            ComDataPacketBalancaPacket(frame);
    });
    connect(&m_conexao, &ScaleConnection::stateChanged, this, &WeighingStation::estadoBalancaAlterado);
}

WeighingStation::~WeighingStation()
{
    DataPacketLeitor.bind(nullptr);
    ComPortLeitor.close();
    m_conexao.detach();
    for (QObject *device : std::as_const(m_balancas)) {
        FechaDispositivo(device);
        delete device;
    }
}

int WeighingStation::empresa() const
{
    return linha(QStringLiteral("CODIGO_EMPRESA")).toInt();
}

QVariant WeighingStation::ordem(const QString &column) const
{
    return valorAtual(Q_OrdemProducao, column);
}

QVariant WeighingStation::entrada(const QString &column) const
{
    return valorAtual(m_lista->Q_PesagemDesossa, column);
}

QVariant WeighingStation::linha(const QString &column) const
{
    return valorAtual(m_lista->Q_Linha, column);
}

QChar WeighingStation::formaEntrada() const
{
    static const char codes[] = {'B', 'M', 'L', 'A'};
    return QLatin1Char(codes[qBound(0, m_modo, 3)]);
}

void WeighingStation::FormCreate()
{
    Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    PastaTemp = PastaTemporaria();
    bruto = 0;
}

void WeighingStation::FormShow()
{
    taras.vTaraTotalRecipiente = 0;
    tela.btnOpVisivel = false;

    // The orders of the line and date.
    const QVariant controla = valorAtual(m_lista->Q_Parametros, QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    Q_OrdemProducao.close();
    Q_OrdemProducao.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_OrdemProducao.bind(QStringLiteral("DATA"), m_lista->data);
    Q_OrdemProducao.bind(QStringLiteral("TERMINAL"), m_lista->NomeTerminal);
    Q_OrdemProducao.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
                         controla.isNull() ? QVariant(0) : controla);
    Q_OrdemProducao.bind(QStringLiteral("ID_PROCESSO"), isOne(linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")))
                                                            ? m_lista->idProcesso
                                                            : QVariant(0));
    Q_OrdemProducao.open();
    tela.terminalVisivel = !controla.isNull() && controla.toInt() != 0;

    tela.pesoConfirmadoVisivel = false;
    tela.painelEtiquetaVisivel = false;
    taras.vTaraTotalVara = 0;

    versaoControleEstoque = ValorConfig(*m_db, QStringLiteral("versao_controle_estoque")).toInt();
    utiliza_rendimento = ValorConfig(*m_db, QStringLiteral("COALESCE(utiliza_rendimento, 0)")).toInt();
    v_tipo_classificacao = QStringLiteral("CSO");

    // The station's scales: the default first.
    qryBalanca.close();
    qryBalanca.bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
    qryBalanca.bind(QStringLiteral("ESTACAO"), m_lista->NomeTerminal);
    qryBalanca.open();
    carregaParametrosBalanca();
    AbreLeitorSerial();
    CriaListaBalancas();

    Q_Parametros.close();
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
    Q_Parametros.open();
    Q_ParametrosVendas.close();
    Q_ParametrosVendas.bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
    Q_ParametrosVendas.open();
    Q_ParametroNumeroEtiqueta.close();
    Q_ParametroNumeroEtiqueta.bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
    Q_ParametroNumeroEtiqueta.open();
    exigeMateriaPrimaOP = valorAtual(Q_Parametros, QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")).toInt();
    {
        const QVariant controle = BuscaValor(*m_db, QStringLiteral("zelta_pcp.parametros"),
                                             QStringLiteral("utiliza_controle_producao"),
                                             QStringLiteral("codigo_empresa"), empresa());
        utiliza_controle_producao = controle.isNull() ? QVariant(0) : controle;
    }
    const QVariant etq = ValorConfig(*m_db, QStringLiteral("imprimir_etq_quarteio"));
    ProcessoEtiqueta = etq.isNull() || etq.toInt() != 0;
    Q_Enderecamento.close();
    Q_Enderecamento.bind(QStringLiteral("CODIGO_ALMOXARIFADO"),
                         linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")));
    Q_Enderecamento.open();
    Q_Funcionario.close();
    Q_Funcionario.open();
    m_permiteManual = isOne(valorAtual(Q_Funcionario, QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")));
    m_pesagemManual = isOne(valorAtual(Q_Funcionario, QStringLiteral("PESAGEM_DESOSSA_MANUAL")));
    m_pesagemAutomatica = isOne(valorAtual(Q_Funcionario, QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")));
    m_leitor = isOne(valorAtual(Q_Funcionario, QStringLiteral("PESAGEM_DESOSSA_LEITOR")));
    indexFormaEntradaAntigo = -1;

    // The initial mode: the line's default, reader for an entry with a
    // slaughter date, and scale instead of a manual mode not allowed.
    const QString padrao = texto(linha(QStringLiteral("FORMA_ENTRADA_PADRAO")));
    const bool temAbate = !entrada(QStringLiteral("DATA_ABATE")).isNull();
    int modo = Balanca;
    if (padrao.isEmpty() || padrao == QLatin1String("B"))
        modo = temAbate ? Leitor : Balanca;
    else if (padrao == QLatin1String("M"))
        modo = temAbate ? Leitor : Manual;
    else if (padrao == QLatin1String("L"))
        modo = Leitor;
    else if (padrao == QLatin1String("A"))
        modo = LeitorBalanca;
    if (temAbate && modo < Leitor)
        modo = Leitor;
    tela.itemManualHabilitado = m_permiteManual && m_pesagemManual;
    if (modo == Manual && !tela.itemManualHabilitado)
        modo = Balanca;
    m_modo = modo;

    tela.pesagemAutomaticaVisivel = m_pesagemAutomatica && parametroPeriferico.protocoloBalancaPrix != 1;
    tela.pesagemAutomaticaMarcada = tela.pesagemAutomaticaVisivel;

    pecasMaximaGancheira =
        qMax(1, valorAtual(Q_Parametros, QStringLiteral("PECAS_MAXIMA_GANCHEIRA")).toInt());
    id_endereco_almoxarifado = linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    Usuario_conectado = UsuarioBanco(*m_db);
    tela.f1Habilitado = false;

    // Tares: a trolley of 3.3 unless the container panel is shown.
    if (!taras.painelRecipiente)
        taras.taraCarretilha = 3.3;
    taras.taraGancheira = 0;
    taras.tara_carretilha_produto = taras.taraCarretilha;
    taras.tara_gancheira_produto = taras.taraGancheira;
    CarregaTarasParametros();
    bruto = 0;

    tela.confirmaHabilitado = false;
    arquivo_balanca = texto(ValorConfig(*m_db, QStringLiteral("arquivo_balanca_desossa")));

    Q_Especie.close();
    Q_Especie.open();
    Q_SiglaTipificacao.close();
    Q_SiglaTipificacao.open();
    Q_QualidadeCarcaca.close();
    Q_QualidadeCarcaca.open();
    Q_Especie.first();
    Q_SiglaTipificacao.first();
    Q_QualidadeCarcaca.first();

    tela.loteHabilitado = utiliza_rendimento == 1;
    if (entrada(QStringLiteral("NUMERO_LOTE")).isValid() && !entrada(QStringLiteral("NUMERO_LOTE")).isNull())
        id_parametro_lote = entrada(QStringLiteral("ID_PARAMETRO_LOTE"));

    // The entry's order.
    const QVariant idOrdem = entrada(QStringLiteral("ID_ORDEM_PRODUCAO"));
    int linhaOrdem = Q_OrdemProducao.isEmpty() ? -1 : 0;
    for (int r = 0; r < Q_OrdemProducao.recordCount(); ++r) {
        if (Q_OrdemProducao.value(r, Q_OrdemProducao.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"))) ==
            idOrdem) {
            linhaOrdem = r;
            break;
        }
    }
    if (linhaOrdem >= 0)
        Q_OrdemProducao.setRecNo(linhaOrdem);
    nomeTerminal = NomeEstacao();
    AtualizaNumeroCarcaca();
    numero = numero_carcaca;

    const QString operacao = texto(entrada(QStringLiteral("OPERACAO")));
    tela.tituloEtiqueta =
        operacao == QLatin1String("R") ? tr("Etiqueta Reprocesso") : tr("Etiqueta Rastreabilidade");
    tela.seletorModoVisivel = versaoControleEstoque != 2;
    tela.retornarVisivel = isOne(linha(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA")));
    tela.painelParadaVisivel =
        isOne(valorAtual(m_lista->Q_Parametros, QStringLiteral("UTILIZA_CONTROLE_PARADAS")));
    tela.dadosEspecieVisivel = texto(entrada(QStringLiteral("ORIGEM"))) != QLatin1String("I");

    {
        SqlQuery ue(*m_db);
        ue.setSql(Sql::habilitadoUe());
        ue.bind(QStringLiteral("CODIGO_EMPRESA"), empresa());
        ue.open();
        habilitadoUE = !ue.isEmpty() && isOne(ue.value(QStringLiteral("HABILITADO_UE")));
    }
    AtualizaGrids();
    abreConsultasEtiqueta();
    cxRadioGroup1Click(m_modo);
    // The selected scale: opened where the mode weighs on it.
    if (m_modo == Balanca || m_modo == LeitorBalanca)
        ConectaBalanca(parametroPeriferico.TerminalSemPortaSerial != 1 || balancaRede());
    Q_EMIT telaAlterada();
}

// The label layouts the station prints (IN-list key 33): the destination's,
// those of the materials the order produced and the line's; and the
// printer graphics packages they need.
void WeighingStation::abreConsultasEtiqueta()
{
    const QVariant idOrdem = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    Q_VerificaDestino.close();
    Q_VerificaDestino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
    Q_VerificaDestino.open();
    FpLayout = valorAtual(Q_VerificaDestino, QStringLiteral("LAYOUT"));

    LimpaClausulaIn(*m_db, 33);
    if (!FpLayout.isNull())
        InsereClausulaIn(*m_db, 33, FpLayout.toLongLong());
    Q_EtiquetasMaterial.close();
    Q_EtiquetasMaterial.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
    Q_EtiquetasMaterial.open();
    const int c = Q_EtiquetasMaterial.fieldIndex(QStringLiteral("ID_LAYOUT_EXP"));
    for (int r = 0; r < Q_EtiquetasMaterial.recordCount(); ++r)
        InsereClausulaIn(*m_db, 33, Q_EtiquetasMaterial.value(r, c).toLongLong());
    const QVariant layoutLinha = linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    if (!layoutLinha.isNull())
        InsereClausulaIn(*m_db, 33, layoutLinha.toLongLong());
    Q_Grf.close();
    Q_Grf.open();
}

void WeighingStation::AbreLeitorSerial()
{
    if (parametroPeriferico.TerminalSemPortaSerial == 1 ||
        parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, parametroPeriferico);
}

void WeighingStation::FechaLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        FechaDispositivo(&ComPortLeitor);
}

void WeighingStation::SuspendeLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor.isOpen())
        m_leitorSuspenso = true;
}

void WeighingStation::RetomaLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || !ComPortLeitor.isOpen())
        return;
    // What arrived while suspended is not read later.
    ComPortLeitor.clearBuffers();
    DataPacketLeitor.reset();
    m_leitorSuspenso = false;
}

void WeighingStation::DataPacketLeitorPacket(const QString &packet)
{
    CodBarra = packet.trimmed();
    if (CodBarra.isEmpty())
        return;
    Q_EMIT codigoBarraLido(CodBarra);
}

void WeighingStation::FormClose()
{
    FechaLeitorSerial();
    m_conexao.detach();
    for (QObject *device : std::as_const(m_balancas))
        FechaDispositivo(device);
}

void WeighingStation::carregaParametrosBalanca()
{
    const int item = valorAtual(qryBalanca, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt();
    parametroPeriferico = CarregaParametrizacaoPeriferico(*m_db, empresa(), m_lista->NomeTerminal, item);
    captura.protocoloPrix = parametroPeriferico.protocoloBalancaPrix == 1;
    ConfiguraObjBalanca();
    m_conexao.setFrameCharacters(parametroPeriferico.CaracterInicio, parametroPeriferico.CaracterFim);
}

void WeighingStation::ConfiguraObjBalanca()
{
    objBalanca.setPosicaoCaracterEstabilizacao(qint16(parametroPeriferico.PosicoesInicioEstab));
    objBalanca.setCaracterPesoEstavel(parametroPeriferico.CaracterEstab);
    objBalanca.setPosicaoInicioPeso(qint16(parametroPeriferico.PosicoesInicioPeso));
    objBalanca.setTamanhoPeso(qint16(parametroPeriferico.TamanhoString));
    objBalanca.setCasasDecimaisPeso(qint16(parametroPeriferico.NumeroDecimais));
    objBalanca.setUtilizaEstabilizacaoBalanca(qint16(parametroPeriferico.UtilizaEstabilizacaoBalanca));
    objBalanca.setQuantidadeVerificacoesPeso(qint16(parametroPeriferico.QuantidadeVerificacaoPeso));
    objBalanca.setUtilizaProtocoloPrt1(parametroPeriferico.protocoloBalancaPrix == 1);
    objBalanca.reset();
}

void WeighingStation::CriaListaBalancas()
{
    if (!m_balancas.isEmpty())
        return;
    if (qryBalanca.isEmpty()) {
        prompt().warning(tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    // One device per distinct port, from the lowest item on it.
    QMap<int, int> itemPorIndice;
    const int cIndice = qryBalanca.fieldIndex(QStringLiteral("INDICE"));
    const int cItem = qryBalanca.fieldIndex(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
    for (int r = 0; r < qryBalanca.recordCount(); ++r) {
        const int indice = qryBalanca.value(r, cIndice).toInt();
        const int item = qryBalanca.value(r, cItem).toInt();
        if (!itemPorIndice.contains(indice) || item < itemPorIndice.value(indice))
            itemPorIndice.insert(indice, item);
    }
    for (auto it = itemPorIndice.cbegin(); it != itemPorIndice.cend(); ++it) {
        const TParametrizacaoPeriferico p =
            CarregaParametrizacaoPeriferico(*m_db, empresa(), m_lista->NomeTerminal, it.value());
        if (p.balancaComunicacao == QLatin1String("I"))
            m_balancas.append(new NetworkScale(QStringLiteral("ssClientBalanca")));
        else
            m_balancas.append(new ComPort(QStringLiteral("ComPortBalanca")));
    }
}

void WeighingStation::AjustaComboBalanca()
{
    tela.cmbBalancaVisivel = m_modo == Balanca || m_modo == LeitorBalanca;
    tela.cmbBalancaHabilitado = qryBalanca.recordCount() != 1;
}

void WeighingStation::cmbBalancaClick(int row)
{
    if (row >= 0 && row < qryBalanca.recordCount())
        qryBalanca.setRecNo(row);
    m_conexao.detach();
    carregaParametrosBalanca();
    ConectaBalanca(m_modo == Balanca || m_modo == LeitorBalanca);
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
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
    if (!abrir)
        captura.Pesando = false;
    const int indice = valorAtual(qryBalanca, QStringLiteral("INDICE")).toInt();
    QObject *device = indice >= 0 && indice < m_balancas.size() ? m_balancas.at(indice) : nullptr;
    if (!device)
        return;
    // The device of another scale stops reading.
    if (m_balancaAtual && m_balancaAtual != device)
        FechaDispositivo(m_balancaAtual);
    m_balancaAtual = device;
    if (auto *port = qobject_cast<ComPort *>(device)) {
        m_conexao.attach(port);
        if (abrir && parametroPeriferico.TerminalSemPortaSerial != 1) {
            if (!port->isOpen())
                AbrePortaBalanca(port, parametroPeriferico);
            DetectaPortaBalanca(*m_db, parametroPeriferico, *port);
        }
    } else if (auto *scale = qobject_cast<NetworkScale *>(device)) {
        m_conexao.attach(scale);
        if (abrir && !scale->isOpen())
            AbrePortaBalanca(scale, parametroPeriferico);
    }
    Q_EMIT estadoBalancaAlterado(m_conexao.state());
}

void WeighingStation::cxRadioGroup1Click(int index)
{
    if (index == Manual && !tela.itemManualHabilitado)
        index = m_modo == Manual ? Balanca : m_modo;
    m_modo = qBound(0, index, 3);
    const bool comBalanca = m_modo == Balanca || m_modo == LeitorBalanca;

    AjustaComboBalanca();
    if (tela.cmbBalancaVisivel && !qryBalanca.isEmpty()) {
        m_conexao.detach();
        carregaParametrosBalanca();
    }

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
    captura.pesagemManual = tela.pesagemManualMarcada;

    // Configuration of the station's devices.
    const QString estacao = m_lista->NomeTerminal;
    const bool semSerial = parametroPeriferico.TerminalSemPortaSerial == 1;
    QString erro;
    if (comBalanca && !qryBalanca.isEmpty()) {
        if (parametroPeriferico.balancaComunicacao == QLatin1String("S") && !semSerial &&
            parametroPeriferico.PortaComunicacao.trimmed().isEmpty())
            erro = tr("Terminal: ") + estacao +
                   tr(". É necessário configurar a porta da Balança em Parâmetros de Produção!!");
        else if (parametroPeriferico.balancaComunicacao == QLatin1String("I") &&
                 parametroPeriferico.balancaIP.trimmed().isEmpty())
            erro = tr("Terminal: ") + estacao +
                   tr(". É necessário configurar o IP da Balança em Parâmetros de Produção!!");
    }
    if (erro.isEmpty() && (m_modo == Leitor || m_modo == LeitorBalanca) &&
        parametroPeriferico.TipoLeitor != QLatin1String("L") &&
        parametroPeriferico.PortaComunicacaoLeitor.trimmed().isEmpty())
        erro = tr("Terminal: ") + estacao +
               tr(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!");
    if (!erro.isEmpty()) {
        prompt().error(erro);
        Q_EMIT telaAlterada();
        return;
    }

    tela.painelEtiquetaVisivel = false;
    tela.f12ManualMarcado = false;
    tela.f12ManualVisivel = true;
    verifica_forma_entrada = m_modo != Manual;
    tela.qtdManualVisivel = m_modo == Manual && m_permiteManual;
    tela.painelTaraHabilitado = comBalanca;
    tela.gancheiraHabilitado = comBalanca;
    if (!comBalanca && taras.gancheira)
        CheckGancheiraClick(false);

    if (m_modo != Leitor) {
        tela.enderecamentoVisivel = m_modo == Balanca || m_modo == Manual;
        if (m_modo == Balanca || m_modo == Manual) {
            SuspendeLeitorSerial();
            if (ComPortLeitor.isOpen())
                FechaDispositivo(&ComPortLeitor);
        }
        if (comBalanca) {
            tela.ligaVisivel = !arquivo_balanca.isEmpty();
            if (arquivo_balanca.isEmpty()) {
                if (!qryBalanca.isEmpty() && qryBalanca.recNo() != 0) {
                    qryBalanca.first();
                    carregaParametrosBalanca();
                }
                // Bound and opened: a mode chosen later than the window's
                // showing weighs on this scale too.
                if (!semSerial || balancaRede())
                    ConectaBalanca(true);
            }
            captura.Pesando = false;
        }
        if (m_modo == LeitorBalanca)
            tela.painelEtiquetaVisivel = true;
        else
            tela.btnOpVisivel = false;
        if (texto(ordem(QStringLiteral("FORMA_MOVIMENTACAO"))) == QLatin1String("L")) {
            codigoProduto = texto(ordem(QStringLiteral("CODIGO_PRODUTO")));
            tela.btnOpVisivel = true;
        }
        tela.f1Habilitado = m_modo == Balanca;
        if (m_modo == Manual) {
            tela.painelPesoVisivel = false;
            tela.f1Habilitado = true;
            tela.f1Encerrar = false;
            SpeedButton10Click();
            if (taras.gancheira)
                CheckGancheiraClick(false);
        } else {
            tela.painelPesoVisivel = true;
            tela.f1Encerrar = true;
            const bool habilitado = tela.f1Habilitado;
            tela.f1Habilitado = true;
            SpeedButton10Click();
            tela.f1Habilitado = habilitado;
            tela.pesoSomenteLeitura = true;
            tela.confirmaHabilitado = captura.confirmaPorRegra();
        }
        tela.taraCarretilhaHabilitado = comBalanca && !taras.tara_fixa;
        tela.taraGancheiraHabilitado = comBalanca && !taras.tara_fixa;
    } else {
        tela.enderecamentoVisivel = false;
        tela.painelEtiquetaVisivel = true;
        tela.pesagemAutomaticaHabilitada = false;
        tela.f1Habilitado = false;
        captura.Pesando = false;
        tela.pesoSomenteLeitura = true;
        tela.painelPesoVisivel = false;
        tela.ligaHabilitado = false;
        tela.ligado = false;
        AbreLeitorSerial();
        RetomaLeitorSerial();
    }
    if ((m_modo == Leitor || m_modo == LeitorBalanca) &&
        parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        tela.f12ManualMarcado = true;
        tela.f12ManualVisivel = false;
        tela.painelEtiquetaVisivel = true;
        CheckBox2Click(true);
    }
    tela.confirmaHabilitado = m_modo == Manual || captura.confirmaPorRegra();
    captura.Nova_Pesagem = true;

    habilitaPaineisTara(codigoProduto.isEmpty() ? texto(ordem(QStringLiteral("CODIGO_PRODUTO")))
                                                : codigoProduto);
    SugereRecipienteIndustrial();
    setTaraRecipiente();
    Q_EMIT telaAlterada();
}

bool WeighingStation::teclasAtivas() const
{
    return texto(entrada(QStringLiteral("SITUACAO"))) != QLatin1String("A");
}

void WeighingStation::SpeedButton10Click()
{
    if (!tela.f1Habilitado)
        return;
    if (verifica_forma_entrada && utiliza_controle_producao.toInt() != 1 &&
        texto(entrada(QStringLiteral("SITUACAO"))) == QLatin1String("A")) {
        prompt().warning(tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        tela.controlesDesabilitados = true;
        Q_EMIT telaAlterada();
        return;
    }
    if (!tela.f1Encerrar && (m_modo == Balanca || m_modo == LeitorBalanca)) {
        tela.ligado = true;
        tela.f1Encerrar = true;
        captura.Pesando = true;
    } else {
        tela.ligado = false;
        tela.f1Encerrar = false;
        captura.Pesando = false;
        tela.gancheiraHabilitado =
            m_modo == Balanca || m_modo == LeitorBalanca || (m_modo == Manual && m_permiteManual);
        tela.spinGancheiraHabilitado = tela.gancheiraHabilitado && taras.gancheira;
        if (m_modo == Manual || tela.pesagemManualMarcada) {
            tela.pesoSomenteLeitura = false;
            tela.confirmaHabilitado = true;
            tela.f1Habilitado = false;
            if (taras.gancheira)
                CheckGancheiraClick(false);
            Q_EMIT focoSolicitado(QStringLiteral("Edit2"));
        }
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::ChkPesagemManualClick(bool checked)
{
    tela.pesagemManualMarcada = checked;
    captura.pesagemManual = checked;
    if (!m_leitor) {
        Q_EMIT telaAlterada();
        return;
    }
    if (checked) {
        tela.pesoSomenteLeitura = false;
        tela.confirmaHabilitado = true;
        chaveDesligada();
        tela.painelPesoVisivel = false;
        captura.Pesando = false;
    } else {
        tela.pesoSomenteLeitura = true;
        tela.ligado = true;
        tela.confirmaHabilitado = false;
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
    peso = -taras.total();
    bruto = 0;
    tela.confirmaHabilitado = captura.confirmaPorRegra();
    captura.Nova_Pesagem = false;
    Q_EMIT leituraExibida(0, -taras.total(), WeightCapture::Cor::Vermelho);
}

void WeighingStation::desligaChave()
{
    chaveDesligada();
    tela.f1Encerrar = false;
    Q_EMIT telaAlterada();
}

void WeighingStation::CheckBox2Click(bool checked)
{
    tela.f12ManualMarcado = checked;
    tela.etiquetaHabilitada = checked;
    if (checked)
        Q_EMIT focoSolicitado(QStringLiteral("Edit6"));
    Q_EMIT telaAlterada();
}

void WeighingStation::ComDataPacketBalancaPacket(const QString &packet)
{
    if (!captura.Pesando)
        return;
    Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        aplicaResultado(
            captura.LeituraGenerica(packet, objBalanca, parametroPeriferico.TempoEspera, taras.total()));
    else
        aplicaResultado(captura.LeituraFixa(packet, parametroPeriferico, taras.total()));
    if (parametroPeriferico.protocoloBalancaPrix == 1)
        B_ConfirmaClick(ConfirmacaoPedido::Origem::ProtocoloPrix, packet);
}

void WeighingStation::ssClientBalancaRead(const QString &text)
{
    Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        aplicaResultado(
            captura.LeituraGenerica(text, objBalanca, parametroPeriferico.TempoEspera, taras.total()));
    else
        aplicaResultado(captura.LeituraFixa(text, parametroPeriferico, taras.total()));
}

void WeighingStation::aplicaResultado(const WeightCapture::Resultado &r)
{
    if (r.exibido) {
        bruto = r.bruto;
        Q_EMIT leituraExibida(r.bruto, r.liquido, r.cor);
    }
    bool alterou = false;
    if (r.confirmaDefinido && tela.confirmaHabilitado != r.confirmaHabilitado) {
        tela.confirmaHabilitado = r.confirmaHabilitado;
        alterou = true;
    }
    if (r.capturado) {
        peso = captura.Peso_Gravar;
        Q_EMIT pesoCapturado(peso);
        alterou = true;
        if (tela.pesagemAutomaticaMarcada && tela.pesagemAutomaticaVisivel) {
            if (alterou)
                Q_EMIT telaAlterada();
            B_ConfirmaClick(ConfirmacaoPedido::Origem::PesagemAutomatica);
            return;
        }
        if (tela.f12ManualMarcado && (m_modo == Leitor || m_modo == LeitorBalanca) &&
            parametroPeriferico.TipoLeitor == QLatin1String("L"))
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
        B_ConfirmaClick(ConfirmacaoPedido::Origem::PesoManual);
        if (!PermiteGravar)
            peso = -taras.total();
    }
    if (leitor_usb) {
        tela.etiquetaHabilitada = true;
        Q_EMIT focoSolicitado(QStringLiteral("Edit6"));
    }
    if (m_leitor && tela.pesagemManualMarcada) {
        tela.pesoSomenteLeitura = false;
        tela.confirmaHabilitado = true;
        tela.ligado = false;
        tela.painelPesoVisivel = false;
        captura.Pesando = false;
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::nEdtQtdManualExit()
{
    if (m_modo == Manual && peso > 0 && quantidade > 0)
        B_ConfirmaClick(ConfirmacaoPedido::Origem::QuantidadeManual);
}

void WeighingStation::ProsseguePesagemAposLeitura()
{
    if (m_modo == LeitorBalanca && !tela.pesagemManualMarcada) {
        tela.f1Habilitado = true;
        tela.f1Encerrar = false;
        SpeedButton10Click();
    } else if (m_modo == LeitorBalanca) {
        Q_EMIT focoSolicitado(QStringLiteral("Edit2"));
        captura.Nova_Pesagem = true;
    } else if (lendo_gancheira) {
        tela.confirmaHabilitado = true;
        B_ConfirmaClick(ConfirmacaoPedido::Origem::Gancheira);
    }
    Q_EMIT telaAlterada();
}

void WeighingStation::B_ConfirmaClick(ConfirmacaoPedido::Origem origem, const QString &pacote)
{
    ConfirmacaoPedido pedido;
    pedido.origem = origem;
    pedido.Peso_Gravar = captura.Peso_Gravar;
    pedido.peso = peso;
    pedido.bruto = bruto;
    pedido.taraTotal = taras.total();
    pedido.quantidade = quantidade;
    pedido.formaEntrada = formaEntrada();
    pedido.idOrdemProducao = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    pedido.pacote = pacote;
    PermiteGravar = false;
    Q_EMIT confirmacaoSolicitada(pedido);
}

// ---------------------------------------------------------------- tares

void WeighingStation::CarregaTarasParametros()
{
    if (taras.painelRecipiente) {
        taras.taraCarretilha = 0;
        taras.taraGancheira = 0;
        return;
    }
    if (!Q_Parametros.isEmpty() && isOne(valorAtual(Q_Parametros, QStringLiteral("TARA_FIXA_DESOSSA")))) {
        taras.taraCarretilha = valorAtual(Q_Parametros, QStringLiteral("TARA_CARRETILHA")).toDouble();
        taras.taraGancheira = valorAtual(Q_Parametros, QStringLiteral("TARA_GANCHEIRA")).toDouble();
        taras.tara_fixa = true;
    } else {
        taras.tara_fixa = false;
    }
    tela.taraCarretilhaHabilitado = !taras.tara_fixa;
    tela.taraGancheiraHabilitado = !taras.tara_fixa;
    taras.tara_carretilha_produto = taras.taraCarretilha;
    taras.tara_gancheira_produto = taras.taraGancheira;
}

void WeighingStation::habilitaPaineisTara(const QString &produto)
{
    SqlQuery q(*m_db);
    q.setSql(Sql::produtoTaras());
    bool ok = false;
    const qlonglong codigo = produto.trimmed().toLongLong(&ok);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), ok ? QVariant(codigo) : QVariant());
    q.open();
    const bool recipiente = !q.isEmpty() && isOne(q.value(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")));
    if (!recipiente || m_modo == Leitor) {
        taras.painelRecipiente = false;
        taras.vtaraVara = 0;
    } else {
        taras.painelRecipiente = true;
        Q_RecipienteIndustrial.close();
        Q_RecipienteIndustrial.open();
        taras.vtaraVara = q.value(QStringLiteral("TARA_VARA")).toDouble();
        if (!taras.recipienteSelecionado && !Q_RecipienteIndustrial.isEmpty())
            escolheRecipiente(0);
        setTaraRecipiente();
    }
    tela.painelRecipienteVisivel = taras.painelRecipiente;
    Q_EMIT telaAlterada();
}

void WeighingStation::setTaraRecipiente()
{
    taras.recipienteSelecionado =
        taras.recipienteSelecionado && Q_RecipienteIndustrial.isActive() && !Q_RecipienteIndustrial.isEmpty();
    if (taras.recipienteSelecionado)
        taras.pesoRecipiente = Q_RecipienteIndustrial.value(QStringLiteral("PESO")).toDouble();
    taras.setTaraRecipiente();
    Q_EMIT telaAlterada();
}

void WeighingStation::escolheRecipiente(int row)
{
    if (!Q_RecipienteIndustrial.isActive() || row < 0 || row >= Q_RecipienteIndustrial.recordCount())
        return;
    Q_RecipienteIndustrial.setRecNo(row);
    taras.recipienteSelecionado = true;
    setTaraRecipiente();
}

void WeighingStation::edtVarasExit(int varas)
{
    taras.varas = qMax(0, varas);
    setTaraRecipiente();
}

void WeighingStation::SugereRecipienteIndustrial()
{
    if (!taras.painelRecipiente || Q_RecipienteIndustrial.isEmpty())
        return;
    SqlQuery q(*m_db);
    q.setSql(Sql::sugereRecipiente());
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    const QString codigo =
        codigoProduto.isEmpty() ? texto(ordem(QStringLiteral("CODIGO_PRODUTO"))) : codigoProduto;
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo.isEmpty() ? QVariant() : QVariant(codigo.toLongLong()));
    q.open();
    int row = 0;
    if (!q.isEmpty() && !q.isNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"))) {
        const QVariant id = q.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
        const int c = Q_RecipienteIndustrial.fieldIndex(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
        for (int r = 0; r < Q_RecipienteIndustrial.recordCount(); ++r) {
            if (Q_RecipienteIndustrial.value(r, c).toLongLong() == id.toLongLong())
                row = r;
        }
        taras.varas = q.value(QStringLiteral("QTDE_VARA")).toInt();
    }
    escolheRecipiente(row);
}

bool WeighingStation::taraNegativa(double valor, const QString &mensagem)
{
    if (valor >= 0)
        return false;
    prompt().largeMessage(mensagem, 20);
    v_erro = true;
    return true;
}

void WeighingStation::atualizaTaraDisplay()
{
    Q_EMIT leituraExibida(bruto, taras.liquido(bruto), WeightCapture::Cor::Vermelho);
    Q_EMIT telaAlterada();
}

bool WeighingStation::NumEdit1Exit(double valor)
{
    if (taraNegativa(valor, tr("Valor da tara carretilha não pode ser menor que zero!"))) {
        if (tela.taraCarretilhaHabilitado)
            Q_EMIT focoSolicitado(QStringLiteral("NumEdit1"));
        return false;
    }
    v_erro = false;
    taras.taraCarretilha = valor;
    atualizaTaraDisplay();
    return true;
}

bool WeighingStation::edtTaraGancheiraExit(double valor)
{
    if (taraNegativa(valor, tr("Valor da tara gancheira não pode ser menor que zero!"))) {
        if (tela.taraGancheiraHabilitado)
            Q_EMIT focoSolicitado(QStringLiteral("edtTaraGancheira"));
        return false;
    }
    v_erro = false;
    taras.taraGancheira = valor;
    if (!taras.painelRecipiente)
        peso = taras.liquido(bruto);
    atualizaTaraDisplay();
    return true;
}

void WeighingStation::CheckGancheiraClick(bool checked)
{
    taras.marcaGancheira(checked);
    tela.spinGancheiraHabilitado = checked && tela.gancheiraHabilitado;
    Q_EMIT leituraExibida(0, -taras.total(), WeightCapture::Cor::Vermelho);
    Q_EMIT telaAlterada();
}

void WeighingStation::chkBalancimClick(bool checked)
{
    bool marcado = false;
    if (checked) {
        if (codigoProduto.trimmed().isEmpty())
            prompt().largeMessage(tr("É Necessário informar o produto!"), 18);
        else if (taras.vTaraBalancim <= 0)
            prompt().largeMessage(tr("Produto não possui tara balancim cadastrada!"), 18);
        else
            marcado = true;
    }
    taras.balancim = marcado;
    taras.taraBalancim = marcado ? taras.vTaraBalancim : 0;
    Q_EMIT leituraExibida(0, -taras.total(), WeightCapture::Cor::Vermelho);
    Q_EMIT telaAlterada();
}

void WeighingStation::B_GancheiraClick(bool doBotao)
{
    chaveDesligada();
    tela.f1Encerrar = false;
    if (taras.gancheira) {
        CheckGancheiraClick(false);
        return;
    }
    if (tela.painelTaraHabilitado && tela.spinGancheiraHabilitado)
        Q_EMIT focoSolicitado(QStringLiteral("SpinGancheira"));
    taras.marcaGancheira(true);
    SqlQuery q(*m_db);
    q.setSql(Sql::produtoTaras());
    bool ok = false;
    const qlonglong codigo = codigoProduto.trimmed().toLongLong(&ok);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), ok ? QVariant(codigo) : QVariant());
    q.open();
    const double taraProduto = q.isEmpty() ? 0 : q.value(QStringLiteral("TARA_GANCHEIRA")).toDouble();
    if (taraProduto > 0) {
        taras.taraGancheira = taraProduto;
        prompt().standardMessage(
            tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com "
               "o produto informado!"),
            18, false);
    } else if (taras.tara_fixa && doBotao) {
        taras.taraGancheira = valorAtual(Q_Parametros, QStringLiteral("TARA_GANCHEIRA")).toDouble();
        prompt().standardMessage(tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"), 18,
                                 false);
    } else {
        taras.taraGancheira = 0;
    }
    taras.vTaraBalancim = q.isEmpty() ? 0 : q.value(QStringLiteral("TARA_BALANCIM")).toDouble();
    tela.spinGancheiraHabilitado = tela.gancheiraHabilitado;
    edtTaraGancheiraExit(taras.taraGancheira);
}

void WeighingStation::B_TaraClick(bool doBotao)
{
    chaveDesligada();
    tela.f1Encerrar = false;
    if (taras.painelRecipiente)
        Q_EMIT focoSolicitado(QStringLiteral("cmbRecipienteIndustrial"));
    else if (taras.tara_fixa && doBotao)
        prompt().standardMessage(tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"), 18,
                                 false);
    else if (!taras.tara_fixa)
        Q_EMIT focoSolicitado(QStringLiteral("NumEdit1"));
    Q_EMIT telaAlterada();
}

// ---------------------------------------------------------------- grids

void WeighingStation::selecionaOrdem(int row)
{
    if (row < 0 || row >= Q_OrdemProducao.recordCount())
        return;
    Q_OrdemProducao.setRecNo(row);
    AtualizaNumeroCarcaca();
    numero = numero_carcaca;
    AtualizaGrids();
}

void WeighingStation::AtualizaGrids()
{
    const QString origem = texto(entrada(QStringLiteral("ORIGEM")));
    const QVariant produtoOrdem = ordem(QStringLiteral("CODIGO_PRODUTO"));
    QVariant produto =
        codigoProduto.trimmed().isEmpty() ? produtoOrdem : QVariant(codigoProduto.toLongLong());
    if (isOne(linha(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD"))))
        produto = produtoOrdem.isNull() ? QVariant(0) : produtoOrdem;
    Q_Total.close();
    Q_Total.bind(QStringLiteral("ID_TABELA_PCP"), ordem(QStringLiteral("ID_TABELA_PCP")));
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO"), produto);
    Q_Total.bind(QStringLiteral("TIPO_LINHA"), origem);
    Q_Total.bind(QStringLiteral("DATA_PRODUCAO"), m_lista->data);
    Q_Total.open();

    tela.painelTotalOpVisivel = origem != QLatin1String("I");
    tela.painelTotalDiaVisivel = origem == QLatin1String("P");
    tela.pecasProdutoVisivel = origem != QLatin1String("I");
    tela.unidadeProduto = origem == QLatin1String("I") ? texto(ordem(QStringLiteral("CODIGO_UNIDADE_MEDIDA")))
                                                       : QStringLiteral("KG");

    Q_Principal.close();
    Q_Principal.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    Q_Principal.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), qMax(0, m_lista->LocalProducao));
    Q_Principal.open();
    tela.f10Habilitado = !Q_Principal.isEmpty();
    Q_EMIT gradesAtualizadas();
    Q_EMIT telaAlterada();
}

void WeighingStation::AtualizaNumeroCarcaca()
{
    SqlQuery q(*m_db);
    q.setSql(Sql::numeroCarcaca());
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    q.open();
    const QVariant maior = q.isEmpty() ? QVariant() : q.value(QStringLiteral("NUMERO"));
    numero_carcaca = maior.isNull() ? 1 : maior.toDouble() + 1;
}

void WeighingStation::LimpaDados()
{
    bruto = 0;
    Q_EMIT leituraExibida(0, 0, WeightCapture::Cor::Vermelho);
    if ((m_modo == Leitor || m_modo == LeitorBalanca) &&
        texto(entrada(QStringLiteral("OPERACAO"))) != QLatin1String("R") &&
        texto(ordem(QStringLiteral("FORMA_MOVIMENTACAO"))) != QLatin1String("S")) {
        captura.Nova_Pesagem = false;
        PermiteGravar = false;
        captura.Pesando = false;
    }
    Q_Principal.close();
    Q_Principal.open();
    tela.f10Habilitado = !Q_Principal.isEmpty();
    numero = numero_carcaca;
    if (versaoControleEstoque != 1) {
        peso = 0;
        quantidade = 1;
    }
    preselecionaLookups();
    Q_EMIT gradesAtualizadas();
    Q_EMIT telaAlterada();
}

// The lookups keep the row last chosen (the first after show).
void WeighingStation::preselecionaLookups()
{
    for (SqlQuery *q : {&Q_Especie, &Q_SiglaTipificacao, &Q_QualidadeCarcaca}) {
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
    if (!arquivo_balanca.isEmpty()) {
        captura.contador = 0;
        captura.nPeso1 = 1;
        captura.nPeso2 = 2;
        const QString arquivo = arquivoBalancaPath();
        if (!arquivo.isEmpty() && QFile::exists(arquivo))
            QFile::remove(arquivo); // a failure leaves the old readings; nothing to tell
    }
    Q_EMIT focoSolicitado(QStringLiteral("Edit2"));
    tela.confirmaHabilitado = captura.confirmaPorRegra();
    Q_EMIT telaAlterada();
}

void WeighingStation::Edit3Exit()
{
    desligaChave();
    AtualizaGrids();
    habilitaPaineisTara(codigoProduto.isEmpty() ? texto(ordem(QStringLiteral("CODIGO_PRODUTO")))
                                                : codigoProduto);
    SugereRecipienteIndustrial();
    setTaraRecipiente();
}
