#pragma once

#include "TaraCalculo.h"
#include "WeightCapture.h"
#include "db/SqlQuery.h"
#include "devices/ComPort.h"
#include "devices/DeviceState.h"
#include "devices/PacketSplitter.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class ProductionEntryList;

// The weighing station's state and operations, without widgets: the order
// being weighed, the weighing mode and the operator's permissions, the
// station's scales and the chosen one, the session switch, tares and the
// capture of the scale's weight. TF_PesagemDesossaDetalhe shows it; it reads
// the production-entry list's current line and entry throughout its life.
class WeighingStation : public QObject
{
    Q_OBJECT

public:
    // The weighing modes, in the order of the selector ("Balança", "Manual",
    // "Leitor", "Leitor e Balança"), stored with a weighing as 'B', 'M', 'L', 'A'.
    enum Modo
    {
        Balanca = 0,
        Manual = 1,
        Leitor = 2,
        LeitorBalanca = 3,
    };

    // What the confirmation receives: where it came from and the weight
    // taken (or typed), with what it is made of.
    struct ConfirmacaoPedido
    {
        enum class Origem
        {
            Botao,             // "F5 - &Confirma" or F5
            PesagemAutomatica, // a stable weight with "&Pesagem Automática"
            ProtocoloPrix,     // every packet of a push-protocol scale
            PesoManual,        // leaving the weight field with "Pesagem Manual"
            QuantidadeManual,  // leaving the quantity field in manual mode
            Gancheira,         // a hook rack's labels all read
        };
        Origem origem = Origem::Botao;
        double Peso_Gravar = 0; // net weight to record
        double peso = 0;        // the weight field (Edit2)
        double bruto = 0;       // gross of the last displayed reading
        double taraTotal = 0;
        double quantidade = 1;
        QChar formaEntrada; // 'B', 'M', 'L' or 'A'
        QVariant idOrdemProducao;
        QString pacote; // the packet, for the push protocol
    };

    // What the window shows and enables, kept here so the rules can be
    // tested without widgets.
    struct Tela
    {
        bool itemManualHabilitado = true;
        bool seletorModoVisivel = true;
        bool cmbBalancaVisivel = true;
        bool cmbBalancaHabilitado = true;
        bool pesagemAutomaticaVisivel = false;
        bool pesagemAutomaticaMarcada = false;
        bool pesagemAutomaticaHabilitada = true;
        bool pesagemManualVisivel = false;
        bool pesagemManualMarcada = false;
        bool aguardandoVisivel = false;
        bool f1Habilitado = false;
        bool f1Encerrar = false; // caption "F1-E&ncerrar" (red) instead of "F1-&Abrir" (green)
        bool confirmaHabilitado = false;
        bool pesoSomenteLeitura = true;
        bool painelPesoVisivel = true;
        bool painelEtiquetaVisivel = false;
        bool f12ManualVisivel = true;
        bool f12ManualMarcado = false;
        bool etiquetaHabilitada = false;
        bool btnOpVisivel = false;
        bool qtdManualVisivel = false;
        bool enderecamentoVisivel = true;
        bool ligaVisivel = false;
        bool ligaHabilitado = true;
        bool ligado = false;
        bool painelTaraHabilitado = true;
        bool gancheiraHabilitado = true;
        bool spinGancheiraHabilitado = false;
        bool taraCarretilhaHabilitado = true;
        bool taraGancheiraHabilitado = true;
        bool painelRecipienteVisivel = false;
        bool pesoConfirmadoVisivel = false;
        bool controlesDesabilitados = false; // a closed entry: everything but "&Sair"
        bool painelParadaVisivel = false;
        bool retornarVisivel = false;
        bool dadosEspecieVisivel = true;
        bool loteHabilitado = false;
        bool f10Habilitado = false;
        bool terminalVisivel = false;
        bool painelTotalOpVisivel = true;
        bool painelTotalDiaVisivel = true;
        bool pecasProdutoVisivel = true;
        QString unidadeProduto = QStringLiteral("KG");
        QString tituloEtiqueta;
    };

    WeighingStation(db::Database &database, ProductionEntryList &lista, QObject *parent = nullptr);
    ~WeighingStation() override;

    db::Database &database() const { return *m_db; }
    ProductionEntryList &lista() const { return *m_lista; }

    // Creation and showing: every query opened, the mode chosen and applied,
    // the default scale bound.
    void FormCreate();
    void FormShow();
    // Closing: the reader and scale devices closed.
    void FormClose();

    // The weighing mode; the rules of each mode (cxRadioGroup1Click).
    int modo() const { return m_modo; }
    void cxRadioGroup1Click(int index);
    // The scale chosen in the selector (row of qryBalanca).
    void cmbBalancaClick(int row);
    void ConectaBalanca(bool abrir);
    // The session switch (F1): ignored while the button is disabled.
    void SpeedButton10Click();
    void ChkPesagemManualClick(bool checked);
    void CheckBox1Click(bool checked); // "&Pesagem Automática"
    // The on/off switch turned off (F2, F3, F4, F6, F8, F9, F11).
    void desligaChave();
    // The on/off switch turned on (b_Liga, shown with an external scale
    // file): readings counted afresh, the scale file deleted.
    void ligaChave();
    // Leaving the product code (Edit3): the switch goes off and the totals
    // and tare panels follow the typed product.
    void Edit3Exit();
    // The external scale program's file: its name (arquivo_balanca) in the
    // module's temporary folder; empty when none is configured.
    QString arquivoBalancaPath() const;
    // Whether the keys act: never on a closed entry.
    bool teclasAtivas() const;
    // Ctrl+Shift+E answer, F12 toggle.
    void CheckBox2Click(bool checked);

    // The serial barcode reader (reader type 'S', on a station with a serial
    // port): opened at show and in reader mode, suspended (its packets
    // discarded) and closed in the scale and manual modes, closed on exit.
    void AbreLeitorSerial();
    void FechaLeitorSerial();
    void SuspendeLeitorSerial();
    void RetomaLeitorSerial();
    bool leitorSerialSuspenso() const { return m_leitorSuspenso; }
    // Every barcode the reader sends enters here, one complete packet at a
    // time. For now it keeps the text in CodBarra and announces it
    // (codigoBarraLido); recognising and validating the label is the
    // raw-material identification's work, to be built behind this entry.
    void DataPacketLeitorPacket(const QString &packet);

    // Frames: a serial packet and a network read.
    void ComDataPacketBalancaPacket(const QString &packet);
    void ssClientBalancaRead(const QString &text);
    // Manual entry.
    void Edit2Exit();
    void nEdtQtdManualExit();
    void ProsseguePesagemAposLeitura();

    // The confirmation of a weighing ("F5 - &Confirma"): checks and recording
    // live behind this one entry point. Here it only announces the request
    // (confirmacaoSolicitada); PermiteGravar stays false.
    void B_ConfirmaClick(ConfirmacaoPedido::Origem origem, const QString &pacote = QString());

    // Tares.
    void CarregaTarasParametros();
    void habilitaPaineisTara(const QString &produto);
    void setTaraRecipiente();
    void SugereRecipienteIndustrial();
    void escolheRecipiente(int row); // closing the container selector
    void edtVarasExit(int varas);
    bool NumEdit1Exit(double valor);         // false: refused (negative)
    bool edtTaraGancheiraExit(double valor); // false: refused (negative)
    void CheckGancheiraClick(bool checked);
    void chkBalancimClick(bool checked);
    void B_GancheiraClick(bool doBotao); // F8
    void B_TaraClick(bool doBotao);      // F9

    void AtualizaGrids();
    void AtualizaNumeroCarcaca();
    void LimpaDados();

    // The current order (row of Q_OrdemProducao).
    void selecionaOrdem(int row);
    QVariant ordem(const QString &column) const;
    QVariant entrada(const QString &column) const; // the list's selected entry
    QVariant linha(const QString &column) const;   // the list's current line

    // The text typed in the product code (Edit3).
    QString codigoProduto;
    // Gross shown (Label8) and the fields of the entry form.
    double bruto = 0;
    double peso = 0;       // Edit2
    double quantidade = 1; // nEdtQtdManual
    double numero = 0;     // Edit1

    Tela tela;
    WeightCapture captura;
    TaraCalculo taras;

    // The window's fields.
    bool PermiteGravar = false;
    bool v_erro = false;
    bool Cancelou = false;
    bool verifica_forma_entrada = true;
    int indexFormaEntradaAntigo = -1;
    double numero_carcaca = 1;
    QString arquivo_balanca;
    int versaoControleEstoque = 1;
    int utiliza_rendimento = 0;
    int exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao;
    bool ProcessoEtiqueta = true;
    QString v_tipo_classificacao;
    int v_apuracao_quantidade_expedida = 0;
    QString Usuario_conectado;
    QString nomeTerminal;
    QString PastaTemp;
    bool leitor_usb = false;
    bool lendo_gancheira = false;
    bool erroUSB = false;
    int pecasMaximaGancheira = 1;
    QVariant id_endereco_almoxarifado;
    QVariant id_parametro_lote;
    QString CodBarra; // the last barcode read
    bool habilitadoUE = false;
    QVariant FpLayout; // label layout of the order's destination (null: none)
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;

    // Permissions of the operator (Q_Funcionario).
    bool permiteManual() const { return m_permiteManual; }
    bool pesagemManualPermitida() const { return m_pesagemManual; }
    bool pesagemAutomaticaPermitida() const { return m_pesagemAutomatica; }
    bool leitorPermitido() const { return m_leitor; }

    // The station's scale devices, one per distinct port (ComPort or NetworkScale).
    const QList<QObject *> &FListaDeBalanca() const { return m_balancas; }
    QObject *balancaAtual() const { return m_balancaAtual; }
    DeviceState estadoBalanca() const { return m_conexao.state(); }
    bool balancaRede() const { return parametroPeriferico.balancaComunicacao == QLatin1String("I"); }

    db::SqlQuery Q_OrdemProducao;
    db::SqlQuery qryBalanca;
    db::SqlQuery Q_Funcionario;
    db::SqlQuery Q_Parametros;
    db::SqlQuery Q_Principal;
    db::SqlQuery Q_Total;
    db::SqlQuery Q_RecipienteIndustrial;
    db::SqlQuery Q_Especie;
    db::SqlQuery Q_SiglaTipificacao;
    db::SqlQuery Q_QualidadeCarcaca;
    db::SqlQuery Q_Enderecamento;
    db::SqlQuery Q_ParametrosVendas;
    db::SqlQuery Q_ParametroNumeroEtiqueta;
    db::SqlQuery Q_VerificaDestino;
    db::SqlQuery Q_EtiquetasMaterial;
    db::SqlQuery Q_Grf;

    // The serial barcode reader's port and packets.
    ComPort ComPortLeitor{QStringLiteral("ComPortLeitor")};
    PacketSplitter DataPacketLeitor;

Q_SIGNALS:
    // The state in tela, the fields or the tares changed.
    void telaAlterada();
    // A reading to show (gross, net and the net's colour).
    void leituraExibida(double bruto, double liquido, WeightCapture::Cor cor);
    // A weight was taken into the weight field.
    void pesoCapturado(double peso);
    void estadoBalancaAlterado(DeviceState state);
    // The confirmation was asked for.
    void confirmacaoSolicitada(const WeighingStation::ConfirmacaoPedido &pedido);
    // A control should take the focus (its object name).
    void focoSolicitado(const QString &controle);
    // The grids and totals were reopened.
    void gradesAtualizadas();
    // A barcode reached DataPacketLeitorPacket (trimmed, in CodBarra).
    void codigoBarraLido(const QString &codigo);
    // The species, typification and quality lookups show their current rows.
    void lookupsPreselecionados();

private:
    void AjustaComboBalanca();
    void CriaListaBalancas();
    void carregaParametrosBalanca();
    void ConfiguraObjBalanca();
    void aplicaResultado(const WeightCapture::Resultado &r);
    void chaveDesligada();
    bool taraNegativa(double valor, const QString &mensagem);
    void atualizaTaraDisplay();
    void abreConsultasEtiqueta();
    void preselecionaLookups();
    int empresa() const;
    QChar formaEntrada() const;

    db::Database *m_db;
    ProductionEntryList *m_lista;
    int m_modo = Balanca;
    bool m_permiteManual = false;
    bool m_pesagemManual = false;
    bool m_pesagemAutomatica = false;
    bool m_leitor = false;
    QList<QObject *> m_balancas;
    QPointer<QObject> m_balancaAtual;
    ScaleConnection m_conexao;
    bool m_leitorSuspenso = false;
};
