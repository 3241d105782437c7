#pragma once

#include "PalletReading.h"
#include "StationContext.h"
#include "StationLabels.h"
#include "StationReading.h"
#include "StationScales.h"
#include "StationTares.h"
#include "WeighingGridModel.h"
#include "devices/WeightCapture.h"
#include "db/SqlQuery.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class DestinationRequirements;
class StationConfirmation;
class StationDialogs;
class StationProduct;
class StationReversal;

// The weighing station's coordinator, without widgets: the order being
// weighed, the weighing mode and the operator's permissions, the session
// switch, the capture of the scale's weight, the totals and the grid. It
// works on a StationContext taken when the station opens and routes to one
// class per concern: StationScales (scales and the serial reader),
// StationTares (tares and containers), WeightCapture (taking a weight).
// TF_PesagemDesossaDetalhe shows it and forwards the operator's keys.
//
// Threads: the database, the operator prompt, the dialogs, the clock and the
// display formats are used from the GUI thread only; so is everything here.
class WeighingStation : public QObject
{
    Q_OBJECT

public:
    // The showing (StationOpening.h): the station's own opening, kept apart
    // by concern.
    class Abertura;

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
            Etiqueta,          // a label accepted in a mode that takes its weight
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

    // Whether a reading on show is settled: none for what is not a scale's
    // reading (a tare shown against an empty gross).
    enum class Estabilidade
    {
        Nenhuma,
        Instavel,
        Estavel,
    };

    // What the window shows and enables (the tare panels are StationTares').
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
        bool pesoSomenteLeitura = true;
        bool painelPesoVisivel = true;
        bool painelEtiquetaVisivel = false;
        bool painelMensagemVisivel = false;
        bool f12ManualVisivel = true;
        bool f12ManualMarcado = false;
        bool etiquetaHabilitada = false;
        bool btnOpVisivel = false;
        bool qtdManualVisivel = false;
        bool enderecamentoVisivel = true;
        bool ligaVisivel = false;
        bool ligaHabilitado = true;
        bool ligado = false;
        bool pesoConfirmadoVisivel = false;
        bool controlesDesabilitados = false; // a closed entry: everything but "&Sair"
        bool painelParadaVisivel = false;
        bool retornarVisivel = false;
        bool dadosEspecieVisivel = true;
        bool dadosEspecieHabilitado = true; // not while a slaughter record fixes them
        bool loteHabilitado = false;        // lot number, its search and "F11-&Lote"
        bool produtoEditavel = true;        // product code and its search
        bool f10Habilitado = false;
        bool terminalVisivel = false;
        bool painelTotalOpVisivel = true;
        bool painelTotalDiaVisivel = true;
        bool pecasProdutoVisivel = true;
        QString unidadeProduto = QStringLiteral("KG");
        QString tituloEtiqueta;
    };

    WeighingStation(db::Database &database, const StationContext &contexto, StationDialogs &dialogs,
                    QObject *parent = nullptr);
    ~WeighingStation() override;

    db::Database &database() const { return *m_db; }
    const StationContext &contexto() const { return m_ctx; }
    StationDialogs &dialogs() const { return *m_dialogs; }
    StationScales &balancas() { return m_scales; }
    StationTares &tares() { return m_tares; }
    const StationTares &tares() const { return m_tares; }
    // What the station prints its labels with, read at showing.
    const StationLabels &etiquetas() const { return m_etiquetas; }
    // The label layouts the station prints on the current order, read now.
    QList<qlonglong> layoutsEtiquetas();

    // Creation and showing: every query opened, the mode chosen and applied,
    // the default scale bound.
    void FormCreate();
    void FormShow();
    // Closing: the reader and scale devices closed.
    void FormClose();

    // The weighing mode and the rules of each mode.
    int modo() const { return m_modo; }
    void escolheModo(int index);
    // The scale chosen in the selector (row of qryBalanca).
    void cmbBalancaClick(int row);
    void ConectaBalanca(bool abrir);
    // The session switch (F1): ignored while the button is disabled.
    void SpeedButton10Click();
    // The session opened (the scale weighs) or closed (a manual weight may
    // be typed), whatever F1's state: the station's own steps.
    void abreSessao();
    void fechaSessao();
    void ChkPesagemManualClick(bool checked);
    void CheckBox1Click(bool checked); // "&Pesagem Automática"
    // The on/off switch turned off (F2, F3, F4, F6, F8, F9, F11).
    void desligaChave();
    // The on/off switch turned on (b_Liga, shown with an external scale
    // file): readings counted afresh, the scale file deleted.
    void ligaChave();
    // Leaving the product code (Edit3): the switch goes off and the totals
    // and tare panels follow the typed product.
    void aplicaProduto();
    // The external scale program's file: its name (arquivo_balanca) in the
    // module's temporary folder; empty when none is configured.
    QString arquivoBalancaPath() const;
    // Whether the keys act: never on a closed entry.
    bool teclasAtivas() const { return !m_ctx.entradaEncerrada(); }
    // Ctrl+Shift+E answer, F12 toggle.
    void entradaManualEtiqueta(bool checked);

    // Every barcode the reader or the keyboard sends enters here, one
    // complete packet at a time (StationReading).
    void DataPacketLeitorPacket(const QString &packet);
    StationReading &leitura() { return m_leitura; }
    // Leaving the label field (manual entry): its text read as a barcode.
    void Edit6Exit(const QString &texto);

    // The raw material the next confirmation consumes, linked by an accepted
    // label; empty after every recording, refusal and change of mode.
    struct MateriaPrima
    {
        qint64 id_lote_entrada = 0;
        QVariant id_endereco_almoxarifado;
        double id_carcaca_pesagem = 0;
        double id_registro_abate = 0;
        QVariant banda;
        int tipo_peca = 0;
        double minimoMesesCronologia = 0;
        double maximoMesesCronologia = 0;
        bool sobraProducao = false;
        bool LeuProdutoCompostoBalanca = false;
        QString codBarra;                // the label that linked it
        QString numeroCaixa;             // its box
        bool caixaDeItem = false;        // the box belongs to a table item or a receiving item
        bool temQuarteio = false;        // the box is a carcass quarter's
        QVariant dataAbate;              // the box's slaughter date
        bool pecasDaEtiqueta = false;    // the label ticked the hook rack with its pieces
        bool quarteioAutomatico = false; // the carcass becomes a quarter and its box when weighed
        qint64 idTabelaPcpTendal = 0;    // under this carcass-rail table
    };
    MateriaPrima materiaPrima;
    // The link cleared (after a recording, a refusal, a change of mode), and
    // with it the pieces a label set on the hook-rack counter and a pallet
    // listed for weighing.
    void limpaMateriaPrima();

    // A frame of the chosen scale (serial packet or network read).
    void frameBalanca(const QString &frame);
    // Manual entry.
    void Edit2Exit();
    void nEdtQtdManualExit();
    void ProsseguePesagemAposLeitura();

    // The confirmation of a weighing ("F5 - &Confirma"): every way a
    // weighing is confirmed ends here; the checks and the recording are
    // StationConfirmation's.
    void confirma(ConfirmacaoPedido::Origem origem, const QString &pacote = QString());

    // Tares: the station's side of the tare handlers (switch, weight field).
    bool NumEdit1Exit(double valor);         // false: refused (negative)
    bool edtTaraGancheiraExit(double valor); // false: refused (negative)
    void marcaGancheira(bool checked);
    // The hook-rack counter (SpinGancheira) changed by the operator.
    void SpinGancheiraChange(int pecas);
    void chkBalancimClick(bool checked);
    void B_GancheiraClick(bool doBotao); // F8
    void B_TaraClick(bool doBotao);      // F9
    void escolheRecipiente(int row) { m_tares.escolheRecipiente(row); }
    void edtVarasExit(int varas) { m_tares.edtVarasExit(varas); }

    // The species, typification and quality of a slaughter record: shown and
    // fixed (null ids leave a lookup as it is).
    void selecionaLookups(const QVariant &especie, const QVariant &tipificacao, const QVariant &qualidade);
    void AtualizaGrids();
    // The totals alone, after a recording (the grid takes the new rows itself).
    void AtualizaTotais();
    StationConfirmation &confirmacao() { return *m_confirmacao; }
    StationProduct &produto() { return *m_produto; }
    // F10 and Alt+F10: reversing weighings.
    StationReversal &estorno() { return *m_estorno; }
    // Leaving the lot number.
    void Edit4Exit(const QString &lote);
    // What the order's destinations demand of the carcass (after showing).
    DestinationRequirements &destino() { return *m_destino; }
    void AtualizaNumeroCarcaca();
    void LimpaDados();
    // The tare panels of the current product, and the tares shown (the
    // gross zeroed or kept).
    void tarasDoProduto();
    void exibeTara(bool zeraBruto);
    // The weighing's entry mode as recorded: 'B', 'M', 'L' or 'A'.
    QChar formaEntrada() const;

    // The current order (row of Q_OrdemProducao).
    void selecionaOrdem(int row);
    QVariant ordem(const QString &column) const;
    // The title of the grid's label column in the station's language.
    QString tituloEtiqueta() const;
    // An order's caption in the station's language ("OP: ... Produto: ...").
    QString descricaoOrdem(int row) const;

    // The text typed in the product code (Edit3).
    QString codigoProduto;
    // Gross shown (Label8) and the fields of the entry form.
    double bruto = 0;
    double peso = 0;       // Edit2
    double quantidade = 1; // nEdtQtdManual
    double numero = 0;     // Edit1

    Tela tela;
    WeightCapture captura;

    // Whether a weighing is armed: what the operator or the scale asks for
    // is confirmed only then ("F5 - &Confirma" shows it). A label the
    // station accepted and a rack's last label ask for their own weighing.
    bool confirmacaoArmada() const { return m_confirmacaoArmada; }
    void armaConfirmacao(bool armada) { m_confirmacaoArmada = armada; }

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
    QString CodBarra;         // the last barcode read
    QString descricaoProduto; // Label13
    QString numeroLote;       // Edit4
    QString descricaoLote;    // Label16
    QString vFormaMovimentacao;
    QString vUltimoCodigoBarraConfirmado;
    bool erroEtqGancheira = false;
    bool lendo_pallet = false;
    // A carcass-rail pallet or boxes grouped by lot listed for weighing
    // whole (none: no boxes).
    PalletReading::Leitura palletListado;
    // The line blocks raw material past its validity date.
    bool bloqueiaVencida() const { return m_bloqueiaVencida; }

    // Permissions of the operator (Q_Funcionario).
    bool permiteManual() const { return m_permiteManual; }
    bool pesagemManualPermitida() const { return m_pesagemManual; }
    bool pesagemAutomaticaPermitida() const { return m_pesagemAutomatica; }
    bool leitorPermitido() const { return m_leitor; }

    DeviceState estadoBalanca() const { return m_scales.estado(); }

    db::SqlQuery Q_OrdemProducao;
    db::SqlQuery Q_Funcionario;
    db::SqlQuery Q_Parametros;
    // The grid of the order's weighings, newest first, read a page at a time.
    WeighingGridModel Q_Principal;
    db::SqlQuery Q_Total;
    db::SqlQuery Q_Especie;
    db::SqlQuery Q_SiglaTipificacao;
    db::SqlQuery Q_QualidadeCarcaca;
    db::SqlQuery Q_Enderecamento;

Q_SIGNALS:
    // The state in tela, the fields or the tares changed.
    void telaAlterada();
    // The traceability labels read for a hook rack changed (leitura().rastreio()).
    void etiquetasLidasAlteradas();
    // A reading to show: gross, net, the net's colour and whether it settled.
    void leituraExibida(double bruto, double liquido, WeightCapture::Cor cor,
                        WeighingStation::Estabilidade estabilidade);
    // No reading to show: the session closed or the mode changed.
    void leituraApagada();
    // A weight was taken into the weight field.
    void pesoCapturado(double peso);
    void estadoBalancaAlterado(DeviceState state);
    // The confirmation was asked for.
    void confirmacaoSolicitada(const WeighingStation::ConfirmacaoPedido &pedido);
    // Weighings were recorded and committed (one id per piece): the labels
    // are printed from here, after the commit.
    void pesagemGravada(const QList<qint64> &ids);
    // The operator did something that counts as production activity (a
    // confirmation): the stop control's idle time starts again.
    void atividadeOperador();
    // A control should take the focus (its object name), or be emptied.
    void focoSolicitado(const QString &controle);
    void campoLimpo(const QString &controle);
    // The grids and totals were reopened.
    void gradesAtualizadas();
    // A barcode reached DataPacketLeitorPacket (trimmed, in CodBarra).
    void codigoBarraLido(const QString &codigo);
    // The species, typification and quality lookups show their current rows.
    void lookupsPreselecionados();

private:
    void AjustaComboBalanca();
    void alternaSessao();
    void aplicaResultado(const WeightCapture::Resultado &r);
    void balancaMudouEstado(DeviceState state);
    void chaveDesligada();
    void preselecionaLookups();
    QString produtoAtual() const;
    bool comBalanca() const { return m_modo == Balanca || m_modo == LeitorBalanca; }

    db::Database *m_db;
    StationContext m_ctx;
    StationDialogs *m_dialogs;
    StationScales m_scales;
    StationTares m_tares;
    StationLabels m_etiquetas;
    int m_modo = Balanca;
    bool m_confirmacaoArmada = false;
    bool m_permiteManual = false;
    bool m_pesagemManual = false;
    bool m_pesagemAutomatica = false;
    bool m_leitor = false;
    bool m_bloqueiaVencida = false;
    std::unique_ptr<DestinationRequirements> m_destino;
    StationReading m_leitura;
    std::unique_ptr<StationConfirmation> m_confirmacao;
    std::unique_ptr<StationProduct> m_produto;
    std::unique_ptr<StationReversal> m_estorno;
};
