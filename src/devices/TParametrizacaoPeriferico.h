#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// Parity of a serial device as the station parameters name it.
enum class TParidadePeriferico : quint8
{
    ppNenhum,
    ppPar,
    ppImpar,
    ppMarca,
    ppEspaco,
};

// Flow control of a serial device.
enum class TControleFluxo : quint8
{
    cfNenhum,
    cfHardware,
    cfSoftware,
};

// Implied decimals of a scale whose parameters leave NUMERO_DECIMAIS empty.
constexpr qint32 NumeroDecimaisPadrao = 2;

// One station's device parameters: its scale (the default one or a chosen
// scale item), barcode readers, pH reader, classification equipment and
// label-printer ports, as loaded by CarregaParametrizacaoPeriferico. A plain
// value: each window keeps its own copy. Fields the module carries without
// acting on them are loaded all the same.
struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;           // scale model name
    QString TipoRotinaBalanca; // "G" = the generic parser
    QString PortaComunicacao;  // the scale's serial port ("COM1" or a device path)
    qint32 TempoEspera = 0;    // milliseconds to wait before parsing a frame
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0; // character code, 0 = none
    qint32 CaracterFim = 0;    // character code, 0 = none
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxo = TControleFluxo::cfNenhum;
    qint32 IntervaloPeso = 0;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor; // "S" serial, "L" keyboard
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitor = TControleFluxo::cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;
    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;
    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = TControleFluxo::cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = TControleFluxo::cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = TParidadePeriferico::ppNenhum;
    TControleFluxo EquipClasControleFluxo = TControleFluxo::cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;
    qint16 ComandoLeituraPrix = 0;   // character sent to the scale after a weighing
    qint16 protocoloBalancaPrix = 0; // 1 = every frame is stable and confirmed at once
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao; // "S" serial, "I" network
    QString balancaIP;
    qint32 balancaIpPorta = 0; // TCP port, 0..65535
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// Parity named by a parameter text (compared upper-cased): "NENHUM", "PAR",
// "ÍMPAR" (with the accent), "MARCA"; any other text is space parity.
TParidadePeriferico ParidadeDoTexto(const QString &text);
// Flow control named by a parameter text: "NENHUM", "HARDWARE",
// "SOFTWARE"; false (and the value untouched) for any other text.
bool ControleFluxoDoTexto(const QString &text, TControleFluxo *value);

// A station's device parameters for one company. With scale item 0 the
// station's default scale is loaded (the station row alone when it has no
// scale item; the first row returned when several are marked default).
// Without a parameter row the record keeps its initial values and
// Parametrizado is false. Database errors propagate.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(db::Database &database, int codigoEmpresa,
                                                          const QString &nomeEstacao, int itemBalanca);
