/*
 * Loads the settings of one station's scale, readers, printers and other devices from the database
 * into a single record. The SELECT is put together from the column tables, run once, and its row
 * is copied field by field through small converters that settle nulls, ranges and enumerations.
 * Tables and loader are tied by column name: a column the loader reads must also be selected,
 * under the same name. When no row matches, the record is returned before Parametrizado is set, so
 * that flag has to be looked at before the other fields.
 */
#include "TParametrizacaoPeriferico.h"

#include "db/SqlQuery.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

using db::SqlQuery;

namespace {

// Scale settings a scale item overrides when it fills them in.
const char *const ColunasSobrepostas[] = {
    "ARMAZENA_BUFFER",
    "BITS_DADOS",
    "BITS_PARADA",
    "BITS_SEGUNDOS",
    "CARACTER_ESTAB",
    "CARACTER_ZERADA",
    "CASAS_DECIMAIS_ARREDONDA_PESO",
    "CONTROLE_FLUXO",
    "FIM_STRING",
    "INICIO_STRING",
    "INTERVALO_PESO",
    "MASCARA_STRING_PESO",
    "NUMERO_DECIMAIS",
    "PARIDADE",
    "PORTA",
    "POSICOES_ESTAB",
    "POSICOES_PESO",
    "QUANTIDADE_VERIFICACAO_PESO",
    "SLEEP",
    "TAMANHO_STRING",
    "UTILIZA_ESTABILIZACAO_BALANCA",
    "VARIACAO_VERIFICACAO_PESO",
};

// Station-wide columns.
const char *const ColunasEstacao[] = {
    "UTILIZA_ESTABILIZACAO_BALANCAO",
    "PORTA_LEITOR",
    "TIPO_LEITOR",
    "STRING_INICIO_LEITOR",
    "STRING_FIM_LEITOR",
    "BITS_SEGUNDOS_LEITOR",
    "BITS_DADOS_LEITOR",
    "BITS_PARADA_LEITOR",
    "PARIDADE_LEITOR",
    "CONTROLE_FLUXO_LEITOR",
    "ENVIAR_FEEDBACK_LEITOR_SERIAL",
    "ATIVA_LEITOR_2",
    "PORTA_LEITOR_2",
    "TIPO_LEITOR_2",
    "STRING_INICIO_LEITOR_2",
    "STRING_FIM_LEITOR_2",
    "BITS_SEGUNDOS_LEITOR_2",
    "BITS_DADOS_LEITOR_2",
    "BITS_PARADA_LEITOR_2",
    "PARIDADE_LEITOR_2",
    "CONTROLE_FLUXO_LEITOR_2",
    "ENV_FEEDBACK_LEITOR_SERIAL_2",
    "TAMANHO_STRING_LEITOR_2",
    "PORTA_LEITOR_PH",
    "TIPO_LEITOR_PH",
    "BITS_SEGUNDOS_LEITOR_PH",
    "BITS_DADOS_LEITOR_PH",
    "BITS_PARADA_LEITOR_PH",
    "PARIDADE_LEITOR_PH",
    "CONTROLE_FLUXO_LEITOR_PH",
    "UTILIZA_LEITOR_PH",
    "STRING_INICIO_LEITOR_PH",
    "STRING_FIM_LEITOR_PH",
    "TAMANHO_MEDICAO_PH",
    "POSICAO_INICIO_MEDICAO_PH",
    "NUMERO_DECIMAIS_MEDICAO_PH",
    "TAMANHO_STRING_LEITOR_PH",
    "USA_SPOOL_IMPRESSAO_ETIQUETA",
    "TERMINAL_SEM_PORTA_SERIAL",
    "UTILIZA_RFID",
    "EQUIP_CLAS_CONFIRMACAO_AUTO",
    "EQUIP_CLAS_CARC_INI_STR",
    "EQUIP_CLAS_CARC_FIM_STR",
    "EQUIP_CLAS_PORTA",
    "EQUIP_CLAS_BITS_SEGUNDOS",
    "EQUIP_CLAS_BITS_DADOS",
    "EQUIP_CLAS_BITS_PARADA",
    "EQUIP_CLAS_PARIDADE",
    "EQUIP_CLAS_CONTROLE_FLUXO",
    "EQUIP_CLAS_INICIO_TOUCINHO",
    "EQUIP_CLAS_TAMANHO_TOUCINHO",
    "EQUIP_CLAS_INICIO_LOMBO",
    "EQUIP_CLAS_TAMANHO_LOMBO",
    "EQUIP_CLAS_INICIO_PCM",
    "EQUIP_CLAS_TAMANHO_PCM",
    "TROCAR_PROD_BALANCA_ZERADA",
    "PORTA_IMPRESSORA_1",
    "PORTA_IMPRESSORA_2",
    "TERMINAL_DIF",
};

// Columns of the scale item alone.
const char *const ColunasItem[] = {
    "COMANDO_LEITURA_BALANCA",
    "PROTOCOLO_CAPTURA_PESO",
    "COMUNICACAO",
    "ID_PARAMETRO_BALANCA_ITEM",
    "DETECTAR_PORTA_SERIAL",
    "IP",
    "IP_PORTA",
};

// Builds the statement up to its fixed conditions. The loader appends one more AND, so the WHERE
// part must stay at the end, with nothing such as an ORDER BY after it.
QStringList selectLines()
{
    QStringList lines;
    lines << QStringLiteral("SELECT /*ROTINASBALANCA*/ P.ID_PARAMETRO_BALANCA,");
    // The model's name comes from the joined scale; without one, the name written on the station's
    // own row is used.
    lines << QStringLiteral("       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,");
    lines << QStringLiteral("       COALESCE(B.ROTINA, 'G') ROTINA,");
    // PORTA, for example, becomes "COALESCE(PBI.PORTA, P.PORTA) PORTA,": the item's value wins and
    // the station's fills in where the item's is null. A 0 in the item counts as filled in and
    // hides the station's value.
    for (const char *column : ColunasSobrepostas)
        lines << QStringLiteral("       COALESCE(PBI.%1, P.%1) %1,").arg(QLatin1String(column));
    // These fall back to the scale model (B), not to the station, and stay null when neither has a
    // value; the loader then reads them as 0.
    for (const char *column : {"FORMA_ENVIO_PESO", "POSICAO_INICIO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM"})
        lines << QStringLiteral("       COALESCE(PBI.%1, B.%1) %1,").arg(QLatin1String(column));
    lines << QStringLiteral("       COALESCE(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,");
    for (const char *column : ColunasItem)
        lines << QStringLiteral("       PBI.%1,").arg(QLatin1String(column));
    for (const char *column : ColunasEstacao)
        lines << QStringLiteral("       P.%1,").arg(QLatin1String(column));
    // Every column line ends in a comma; the last one must lose it before FROM.
    lines.last().chop(1);
    lines << QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_BALANCA P");
    // A left join, so a station without a scale item still gives a row: its PBI columns are null
    // and the COALESCE expressions fall back to P. The scale model hangs on the item, so B is null
    // then as well.
    lines << QStringLiteral("  LEFT JOIN ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON P.ID_PARAMETRO_BALANCA = "
                            "PBI.ID_PARAMETRO_BALANCA");
    lines << QStringLiteral("  LEFT JOIN ZELTA_PCP.BALANCA B ON PBI.ID_BALANCA = B.ID_BALANCA");
    lines << QStringLiteral(" WHERE P.ESTACAO = CAST(:NOME_ESTACAO AS varchar)");
    lines << QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    return lines;
}

// A column read as an integer: null is 0, decimals are rounded.
qint32 inteiro(const QVariant &value)
{
    if (value.isNull())
        return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double number = std::nearbyint(value.toDouble());
    // Written as a negated comparison so that NaN, for which every comparison is false, is caught
    // here too. Both limits must be applied before the cast, since converting a double outside the
    // integer's range is undefined.
    if (!(number >= std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (number > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return qint32(number);
}

// Narrowed to 16 bits as the record's short fields hold it.
qint16 curto(const QVariant &value)
{
    // Only values from -32768 to 32767 come through unchanged; the limits inteiro applies are
    // those of 32 bits.
    return qint16(inteiro(value));
}

// For columns where the fraction counts: 1.5 stop bits stay 1.5, where inteiro would make them 2.
double real(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

// A null column becomes an empty text, so callers can go on to left(), toUpper() or a comparison
// without a check.
QString texto(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Port names are upper-cased when they are the plant's numbered ports
// ("com1" is COM1); any other name is a device path and keeps its case.
QString nomePorta(const QVariant &value)
{
    // Matched against the upper-cased copy, so "lpt1" is returned as "LPT1", while "/dev/ttyUSB0"
    // does not match and is returned as stored. Being static, the pattern is built on the first
    // call only.
    static const QRegularExpression numbered(QStringLiteral("^(COM|LPT)[0-9]+$"));
    const QString name = texto(value);
    const QString upper = name.toUpper();
    return numbered.match(upper).hasMatch() ? upper : name;
}

TControleFluxo controleFluxo(const QVariant &value)
{
    // Set beforehand because ControleFluxoDoTexto leaves the value alone when it does not know the
    // text. Its result can therefore be ignored: a null column or an unknown word means no flow
    // control.
    TControleFluxo result = TControleFluxo::cfNenhum;
    ControleFluxoDoTexto(texto(value), &result);
    return result;
}

} // namespace

// Case is ignored, but there is no failure result: a text that matches none of the names tested,
// an empty one included, comes out as ppEspaco.
TParidadePeriferico ParidadeDoTexto(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("NENHUM"))
        return TParidadePeriferico::ppNenhum;
    if (upper == QStringLiteral("PAR"))
        return TParidadePeriferico::ppPar;
    // The accent is part of the match: "ímpar" is found, "impar" is not.
    if (upper == QStringLiteral("ÍMPAR"))
        return TParidadePeriferico::ppImpar;
    if (upper == QStringLiteral("MARCA"))
        return TParidadePeriferico::ppMarca;
    return TParidadePeriferico::ppEspaco;
}

// Writes to value only when it returns true, so a caller can preset a default and keep it for
// unknown text. The pointer must not be null.
bool ControleFluxoDoTexto(const QString &text, TControleFluxo *value)
{
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("NENHUM"))
        *value = TControleFluxo::cfNenhum;
    else if (upper == QStringLiteral("HARDWARE"))
        *value = TControleFluxo::cfHardware;
    else if (upper == QStringLiteral("SOFTWARE"))
        *value = TControleFluxo::cfSoftware;
    else
        return false;
    return true;
}

// Loads the settings for a company and station name. A nonzero itemBalanca selects that scale
// item; 0 selects the station's default item, or the station alone when it has no items.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(db::Database &database, int codigoEmpresa,
                                                          const QString &nomeEstacao, int itemBalanca)
{
    TParametrizacaoPeriferico p;

    SqlQuery query(database);
    QStringList lines = selectLines();
    // This condition on PBI also drops a station row without such an item, so an unknown item
    // number gives an empty result and not the station's own settings.
    if (itemBalanca != 0)
        lines << QStringLiteral("   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    else
        lines << QStringLiteral("   AND COALESCE(PBI.PADRAO, 1) = 1");
    query.setSql(lines);
    query.bind(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    query.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    query.bind(QStringLiteral("ITEM_BALANCA"), itemBalanca);
    query.open();
    // Leaves before Parametrizado is set, with the record as constructed.
    if (query.isEmpty())
        return p;

    // Holds the query by reference and reads its current row, so it can be used only while the
    // query stays open on that row.
    const auto v = [&query](const char *column) { return query.value(QLatin1String(column)); };
    p.Parametrizado = true;
    // As in the other flags compared this way, just 1 means true; null, which reads as 0, and
    // other numbers mean false.
    p.ArmazenaBuffer = inteiro(v("ARMAZENA_BUFFER")) == 1;
    p.Balanca = texto(v("NOME_MODELO_BALANCA")).toUpper();
    p.TipoRotinaBalanca = texto(v("ROTINA")).toUpper();
    p.PortaComunicacao = nomePorta(v("PORTA"));
    p.TempoEspera = inteiro(v("SLEEP"));
    // Cut to one character because TBalanca compares it with a single character of the frame; a
    // longer text such as "ST" could not be equal to it.
    p.CaracterEstab = texto(v("CARACTER_ESTAB")).left(1);
    p.CaracterOsc = texto(v("CARACTER_ZERADA")).left(1);
    p.MascaraStringPeso = texto(v("MASCARA_STRING_PESO"));
    p.UtilizaEstabilizacaoBalanca = inteiro(v("UTILIZA_ESTABILIZACAO_BALANCA"));
    p.UtilizaEstabilizacaoBalancao = inteiro(v("UTILIZA_ESTABILIZACAO_BALANCAO"));
    p.TamanhoBuffer = inteiro(v("TAMANHO_BUFFER"));
    // Despite the column's name, ScaleProtocol hands this to the parser as the width of the weight
    // field, not as the length of the frame.
    p.TamanhoString = inteiro(v("TAMANHO_STRING"));
    // Without decimals configured a scale's digits are read with two, as
    // the production-entry list reads them; none would make 123.45 kg read
    // as 12345 kg.
    p.NumeroDecimais = v("NUMERO_DECIMAIS").isNull() ? NumeroDecimaisPadrao : inteiro(v("NUMERO_DECIMAIS"));
    // The scale's start and end characters are kept as numbers, whereas those of the readers stay
    // text.
    p.CaracterInicio = inteiro(v("INICIO_STRING"));
    p.CaracterFim = inteiro(v("FIM_STRING"));
    // Counted from 1. With POSICOES_PESO 3, TAMANHO_STRING 6 and two decimals, the parser takes
    // characters 3 to 8, and "012345" there reads as 123.45.
    p.PosicoesInicioPeso = inteiro(v("POSICOES_PESO"));
    p.PosicoesInicioEstab = inteiro(v("POSICOES_ESTAB"));
    // Where the parser settles a weight by repetition, 3 asks for four equal frames in a row, the
    // first and three repeats; with 0 no weight settles that way.
    p.QuantidadeVerificacaoPeso = inteiro(v("QUANTIDADE_VERIFICACAO_PESO"));
    p.VariacaoVerificacaoPeso = inteiro(v("VARIACAO_VERIFICACAO_PESO"));
    p.BitsSegundos = inteiro(v("BITS_SEGUNDOS"));
    p.BitsDados = inteiro(v("BITS_DADOS"));
    p.BitsParada = real(v("BITS_PARADA"));
    p.Paridade = ParidadeDoTexto(texto(v("PARIDADE")));
    p.ControleFluxo = controleFluxo(v("CONTROLE_FLUXO"));
    p.IntervaloPeso = inteiro(v("INTERVALO_PESO"));
    p.PortaComunicacaoLeitor = nomePorta(v("PORTA_LEITOR"));
    p.TipoLeitor = texto(v("TIPO_LEITOR"));
    p.StringInicioLeitor = texto(v("STRING_INICIO_LEITOR"));
    p.StringFimLeitor = texto(v("STRING_FIM_LEITOR"));
    p.BitsSegundosLeitor = inteiro(v("BITS_SEGUNDOS_LEITOR"));
    p.BitsDadosLeitor = inteiro(v("BITS_DADOS_LEITOR"));
    p.BitsParadaLeitor = real(v("BITS_PARADA_LEITOR"));
    p.ParidadeLeitor = ParidadeDoTexto(texto(v("PARIDADE_LEITOR")));
    p.ControleFluxoLeitor = controleFluxo(v("CONTROLE_FLUXO_LEITOR"));
    p.EnviarFeedBackLeitorSerial = inteiro(v("ENVIAR_FEEDBACK_LEITOR_SERIAL"));
    p.FormaEnvioPeso = inteiro(v("FORMA_ENVIO_PESO"));
    p.PosicaoInicioIndicadorPesagem = inteiro(v("POSICAO_INICIO_SEQ_PESAGEM"));
    p.TamanhoIndicadorPesagem = inteiro(v("TAMANHO_SEQ_PESAGEM"));
    p.AtivaLeitor2 = inteiro(v("ATIVA_LEITOR_2"));
    p.PortaComunicacaoLeitor2 = nomePorta(v("PORTA_LEITOR_2"));
    p.TipoLeitor2 = texto(v("TIPO_LEITOR_2"));
    p.StringInicioLeitor2 = texto(v("STRING_INICIO_LEITOR_2"));
    p.StringFimLeitor2 = texto(v("STRING_FIM_LEITOR_2"));
    p.BitsSegundosLeitor2 = inteiro(v("BITS_SEGUNDOS_LEITOR_2"));
    p.BitsDadosLeitor2 = inteiro(v("BITS_DADOS_LEITOR_2"));
    p.BitsParadaLeitor2 = real(v("BITS_PARADA_LEITOR_2"));
    p.ParidadeLeitor2 = ParidadeDoTexto(texto(v("PARIDADE_LEITOR_2")));
    p.ControleFluxoLeitor2 = controleFluxo(v("CONTROLE_FLUXO_LEITOR_2"));
    p.EnviarFeedBackLeitorSerial2 = inteiro(v("ENV_FEEDBACK_LEITOR_SERIAL_2"));
    p.PortaComunicacaoLeitorPH = nomePorta(v("PORTA_LEITOR_PH"));
    p.TipoLeitorPH = texto(v("TIPO_LEITOR_PH"));
    p.BitsSegundosLeitorPH = inteiro(v("BITS_SEGUNDOS_LEITOR_PH"));
    p.BitsDadosLeitorPH = inteiro(v("BITS_DADOS_LEITOR_PH"));
    p.BitsParadaLeitorPH = real(v("BITS_PARADA_LEITOR_PH"));
    p.ParidadeLeitorPH = ParidadeDoTexto(texto(v("PARIDADE_LEITOR_PH")));
    p.ControleFluxoLeitorPH = controleFluxo(v("CONTROLE_FLUXO_LEITOR_PH"));
    p.TerminalPossuiLeitorPH = inteiro(v("UTILIZA_LEITOR_PH"));
    p.StringInicioLeitorPH = texto(v("STRING_INICIO_LEITOR_PH"));
    p.StringFimLeitorPH = texto(v("STRING_FIM_LEITOR_PH"));
    p.TamanhoMedicaoPH = inteiro(v("TAMANHO_MEDICAO_PH"));
    p.PosicaoInicioMedicaoPH = inteiro(v("POSICAO_INICIO_MEDICAO_PH"));
    p.NumeroDecimaisMedicaoPH = inteiro(v("NUMERO_DECIMAIS_MEDICAO_PH"));
    p.UsaSpoolImpressaoEtiqueta = inteiro(v("USA_SPOOL_IMPRESSAO_ETIQUETA")) == 1;
    p.TerminalSemPortaSerial = inteiro(v("TERMINAL_SEM_PORTA_SERIAL"));
    p.utilizaRFID = inteiro(v("UTILIZA_RFID"));
    p.EquipClasConfirmacaoAuto = inteiro(v("EQUIP_CLAS_CONFIRMACAO_AUTO")) == 1;
    p.EquipClasCarcIniStr = texto(v("EQUIP_CLAS_CARC_INI_STR"));
    p.EquipClasCarcFimStr = texto(v("EQUIP_CLAS_CARC_FIM_STR"));
    p.EquipClasPortaComunicacao = nomePorta(v("EQUIP_CLAS_PORTA"));
    p.EquipClasBitsSegundos = inteiro(v("EQUIP_CLAS_BITS_SEGUNDOS"));
    p.EquipClasBitsDados = inteiro(v("EQUIP_CLAS_BITS_DADOS"));
    p.EquipClasBitsParada = inteiro(v("EQUIP_CLAS_BITS_PARADA"));
    p.EquipClasParidade = ParidadeDoTexto(texto(v("EQUIP_CLAS_PARIDADE")));
    p.EquipClasControleFluxo = controleFluxo(v("EQUIP_CLAS_CONTROLE_FLUXO"));
    p.PosicaoInicialToucinho = curto(v("EQUIP_CLAS_INICIO_TOUCINHO"));
    p.TamanhoToucinho = curto(v("EQUIP_CLAS_TAMANHO_TOUCINHO"));
    p.PosicaoInicialLombo = curto(v("EQUIP_CLAS_INICIO_LOMBO"));
    p.TamanhoLombo = curto(v("EQUIP_CLAS_TAMANHO_LOMBO"));
    p.PosicaoCarneMagra = curto(v("EQUIP_CLAS_INICIO_PCM"));
    p.TamanhoCarneMagra = curto(v("EQUIP_CLAS_TAMANHO_PCM"));
    // The code of the character ScaleProtocol sends to ask for a weight. A null column gives 0,
    // which together with a protocol other than 1 makes vigiaSilencio true.
    p.ComandoLeituraPrix = curto(v("COMANDO_LEITURA_BALANCA"));
    // The same column also fills protocoloCapturaPeso below. ScaleProtocol tests this field for 1,
    // the scale that weighs on command.
    p.protocoloBalancaPrix = curto(v("PROTOCOLO_CAPTURA_PESO"));
    p.trocarProdBalancaZerada = curto(v("TROCAR_PROD_BALANCA_ZERADA"));
    p.protocoloCapturaPeso = curto(v("PROTOCOLO_CAPTURA_PESO"));
    p.portaImpressora1 = texto(v("PORTA_IMPRESSORA_1"));
    p.portaImpressora2 = texto(v("PORTA_IMPRESSORA_2"));
    p.balancaComunicacao = texto(v("COMUNICACAO"));
    p.balancaIP = texto(v("IP"));
    // A TCP port is 0..65535; anything else leaves the scale without one.
    const qint32 ipPorta = inteiro(v("IP_PORTA"));
    // A value out of range is replaced, not cut down: 70000 gives 0, where keeping its low 16 bits
    // would give 4464, a port nobody configured.
    p.balancaIpPorta = (ipPorta >= 0 && ipPorta <= 65535) ? ipPorta : 0;
    p.terminalDIF = curto(v("TERMINAL_DIF"));
    p.detectar_porta_serial = curto(v("DETECTAR_PORTA_SERIAL"));
    // Stored without conversion, so the null of a station that has no scale item is kept; inteiro
    // would turn it into 0.
    p.id_parametro_balanca_item = v("ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca = v("ID_PARAMETRO_BALANCA");
    return p;
}
