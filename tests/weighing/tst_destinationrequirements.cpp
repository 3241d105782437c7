// What the destination markets of a production order demand of a carcass,
// and the line's origin check, on the real database. Each rule on a small
// fixture of its own (an order for a test market, one slaughter record, one
// cold room), changed case by case inside a transaction that is rolled
// back; the demo plant's records at order 1004 as the operator sees them.

#include "StationFixture.h"
#include "TestDatabase.h"
#include "core/Translations.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "weighing/DestinationRequirements.h"

#include <QDateTime>
#include <QTest>

namespace {

// The fixture: order 9101 (table 9100) produces for sales order 9901 of
// market 901 "TA", order 9201 (table 9200) for stock. Record 9501 (carcass
// weighing 95010, lot 9301 "77"/2 of market 901) was slaughtered on
// 10/03/2024 at 07:15, sequence 12, 12 to 24 months, origin 911 "OH" in
// both bands, Chile classification V (band A) and N (band B), pH 5.60 in
// room 7 (matured, closed 30.5 hours). Box 9801 "TQ9801" holds its band A
// quarter. Record 9502 (carcass 95020) came in a traced receiving (pH 5.50,
// 48 hours of sanitary maturation) in box 9803. Market 901 accepts origin
// 911 and refuses 912 "OR"; market 902 "TB" and the demo's domestic market
// 2 accept both. Nothing is demanded until a case says so.
const char *const Fixture = R"(
INSERT INTO zelta_pec.destino_abate (id_destino_abate, descricao, sigla, mercado_interno, tipo_destino) VALUES
 (901, 'MERCADO TESTE A', 'TA', 0, 'E'),
 (902, 'MERCADO TESTE B', 'TB', 0, 'E'),
 (911, 'ORIGEM HABILITADA', 'OH', 0, 'E'),
 (912, 'ORIGEM RESTRITA', 'OR', 0, 'E'),
 (913, 'ORIGEM SEM REGRA', 'OS', 0, 'E');
INSERT INTO zelta_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) VALUES (9901, 1, 901), (9902, 1, 902);
INSERT INTO zelta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_empresa, descricao, data_programacao,
                                  operacao, origem) VALUES
 (9100, 1, 1, 'TESTE MERCADOS', CURRENT_DATE, 'D', 'V'),
 (9200, 1, 1, 'TESTE ESTOQUE', CURRENT_DATE, 'D', 'P');
INSERT INTO zelta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, data,
                                      data_abate, quantidade) VALUES
 (9101, 9100, 1, 1, CURRENT_DATE, '2024-03-10', 10),
 (9201, 9200, 1, 1, CURRENT_DATE, '2024-03-10', 10);
INSERT INTO zelta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda) VALUES
 (9111, 9100, 1, 9901),
 (9211, 9200, 1, NULL);
INSERT INTO zelta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, id_destino_abate, data_abate)
VALUES (9301, 1, 77, 2, 901, '2024-03-10');
INSERT INTO zelta_pec.idade (id_idade, descricao, meses_inicio, meses_fim) VALUES (9401, 'TESTE', 12, 24);
INSERT INTO zelta_pec.dia (id_dia, numero_dia) VALUES (9451, 45);
INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, sequencia_abate,
                                      id_idade, id_dia, numero_brinco, procedencia_final, procedencia_final_b,
                                      classificacao_chile_a, classificacao_chile_b, resultado_classificacao) VALUES
 (9501, 95010, 9301, '2024-03-10 07:15', 12, 9401, NULL, 'BR-123', 911, 911, 'V', 'N', 'EX'),
 (9502, 95020, 9301, '2024-03-10 08:00', 13, 9401, 9451, NULL, 911, 911, 'V', 'V', 'EX');
INSERT INTO zelta_mat.camara (id_camara, codigo_empresa, numero, descricao) VALUES (9601, 1, 7, 'CAMARA TESTE');
INSERT INTO zelta_pec.historico_abertura_camara (id_historico_abertura_camara, id_camara, data_fechamento_camara,
                                                 data_abertura_camara, maturacao) VALUES
 (9611, 9601, '2024-03-10 06:00', '2024-03-11 12:30', 1);
INSERT INTO zelta_pec.historico_abertura_camara_item (id_historico_abertura_camara, id_registro_abate, valor_ph,
                                                      resultado_classificacao) VALUES
 (9611, 9501, 5.60, 'EX');
INSERT INTO zelta_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia, permitir,
                                                 exige_classificacao_chile, classificacoes_permitidas) VALUES
 (901, 911, 1, 0, 'V; C'),
 (901, 912, 0, 0, NULL),
 (902, 911, 1, 0, NULL),
 (902, 912, 1, 0, NULL),
 (2, 911, 1, 0, NULL),
 (2, 912, 1, 0, NULL);
INSERT INTO zelta_pec.motivo_anomalia (id_motivo_anomalia, descricao) VALUES (9701, 'ABSCESSO'), (9702, 'FRATURA');
INSERT INTO zelta_pec.destino_abate_motivo (id_destino_abate, id_motivo_anomalia, motivo_desclassificacao, desclassifica)
VALUES (901, 9701, 'ABSCESSO', 1), (901, 9702, 'FRATURA', 1);
INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao, id_destino_abate)
VALUES (9851, 1, 'R', 902);
INSERT INTO zelta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, data_abate, valor_ph, maturacao_sanitaria)
VALUES (9852, '2024-03-10', 5.50, 48);
INSERT INTO zelta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
                                            id_recepcao_item_rastreado) VALUES (9853, 9851, 1, 9852);
INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado,
                                    id_item_recepcao_produto) VALUES
 (9801, 'TQ9801', 1, 50, 10, NULL),
 (9803, 'TQ9803', 1, 50, 10, 9853);
INSERT INTO zelta_pcp.quarteio (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, tipo_peca, id_lote_entrada)
VALUES (9802, 9501, 95010, 'A', 1, 9801), (9804, 9502, 95020, 'A', 1, 9803);
)";

// Market 902 becomes a second destination of order 9101.
const QString SegundoDestino = QStringLiteral("INSERT INTO zelta_pcp.item_tabela_pcp (id_tabela_pcp, "
                                              "sequencial_produto, id_ordem_venda) VALUES (9100, 1, 9902);");
// Moves the slaughter of record 9501 to one minute before midnight of the day before, so only the
// calendar day sets it apart from the order's 10/03/2024. Many cases use it as a probe: if the
// carcass is still accepted with this change in place, the date check was not reached or did not
// apply to that order.
const QString DataAbateDiferente = QStringLiteral(
    "UPDATE zelta_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 901;"
    "UPDATE zelta_pec.registro_abate SET data_abate = '2024-03-09 23:59' WHERE id_registro_abate = 9501;");
// The order's date comes first, then the carcass's. Both are written out, so this text depends on
// the data_abate of order 9101, on contexto() and on DataAbateDiferente; a change to one of those
// dates must be carried through here. The blank before the line break and the closing ".!" belong
// to the exact comparison.
const QString MensagemDataAbate = QStringLiteral(
    "A data de abate da ordem de produção (10/03/2024) não é a mesma do abate da carcaça "
    "(09/03/2024). \nE o destino informado na Ordem de Venda exige que essas datas sejam iguais.!");

// The bounds are text because they go into the SQL as written, so "5.59" reaches the database
// without passing through a double. The first pair is for a room that does not mature, the second
// for one that does. Calls for different markets can be joined into one script, since each ends
// with a semicolon.
QString ph(const char *minimo, const char *limite, const char *minimoMaturado, const char *limiteMaturado,
           qint64 destino = 901)
{
    // The first arg call fills %1 to %4 in one pass and leaves %5, the market, for the second.
    return QStringLiteral("UPDATE zelta_pec.destino_abate SET ph = 1, minimo_ph = %1, limite_ph = %2, "
                          "minimo_ph_maturado = %3, limite_ph_maturado = %4 WHERE id_destino_abate = %5;")
        .arg(QLatin1String(minimo), QLatin1String(limite), QLatin1String(minimoMaturado),
             QLatin1String(limiteMaturado))
        .arg(destino);
}

// Records an anomaly on carcass 9501 for band "A", "B" or "AB" (both). The row alone does not
// disqualify: the market must list the reason in destino_abate_motivo with desclassifica = 1, as
// the fixture does for 901 with reasons 9701 and 9702.
QString anomalia(qint64 motivo, const char *banda)
{
    return QStringLiteral(
               "INSERT INTO zelta_pec.historico_anomalia (id_registro_abate, id_motivo_anomalia, banda) "
               "VALUES (9501, %1, '%2');")
        .arg(motivo)
        .arg(QLatin1String(banda));
}

// Makes one market demand an age range, in months. Joining two calls gives an order with two
// destinations two ranges to satisfy at once; a market without a call demands no range.
QString cronologia(qint64 destino, int minimo, int maximo)
{
    return QStringLiteral(
               "UPDATE zelta_pec.destino_abate SET exigencia_cronologia = 1, mes_minino_cronologia = %1, "
               "mes_maximo_cronologia = %2 WHERE id_destino_abate = %3;")
        .arg(minimo)
        .arg(maximo)
        .arg(destino);
}

// Demands a number of maturation hours for market 901. The fixture's room closed on 10/03 at 06:00
// and opened on 11/03 at 12:30, which is 30.5 hours, so 30 is met and 31 is not.
QString maturacao(int horas)
{
    return QStringLiteral("UPDATE zelta_pec.destino_abate SET tempo_maturacao = 1, quantidade_tempo = %1 "
                          "WHERE id_destino_abate = 901;")
        .arg(horas);
}

// The text names the hours demanded, the room as "number - description" and the hours counted. The
// room is read as UTF-8 because a demo room has accents in its name, while the other two arguments
// hold digits. An empty room leaves "()" in the text, as expected for a received carcass that was
// in no cold room.
QString mensagemMaturacao(const char *exigidas, const char *camara, const char *horas)
{
    return QStringLiteral(
               "A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o "
               "fechamento e a abertura da câmara (%2) - %3 hora(s) -. \nE o destino informado na "
               "Ordem de Venda exige que seja maior ou igual.!!")
        .arg(QLatin1String(exigidas), QString::fromUtf8(camara), QLatin1String(horas));
}

// Takes the measured pH, then the lower and upper bounds. Numbers are expected without trailing
// zeros: a stored 5.60 appears as "5.6" and a bound of 6.0 as "6".
const QString MensagemPH = QStringLiteral(
    "Esta carcaça não está classificada por PH!\nPH Carcaça = %1\nPH Mercado Destino = %2 a %3");
// Takes the short name of the market and the reasons, which are joined with " , " when there are
// several.
const QString MensagemDesclassificada = QStringLiteral(
    "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1\nMotivo(s) :%2");
// The first two places are the carcass's ages, the last two the range common to the markets that
// demand one, which need not be the range of a single market.
const QString MensagemCronologia = QStringLiteral(
    "Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que "
    "prevê Cronologia de \"%3 à %4\". \nO destino informado na Ordem de Venda exige que a "
    "Cronologia seja válida!!");
// Expected when the carcass's origin has no row for the market in destino_abate_procedencia. A row
// that exists with permitir = 0 gives a different text, which names the market and the origin.
// This is also the refusal that marks a hook rack's reading as failed.
const QString MensagemSemProcedencias = QStringLiteral(
    "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de "
    "Produção.\nAcesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!");
// For the traceability models "S" and "B", which let only the result "EX" through.
const QString MensagemEX = QStringLiteral(
    "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \nE o destino "
    "informado na Ordem de Venda exige que o PH seja verificado.!!");
// For model "N", which lets "NR" through as well as "EX".
const QString MensagemEXouNR =
    QStringLiteral("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável "
                   "na Digitação de PH. "
                   "\nE o destino informado na Ordem de Venda exige que o PH seja verificado.!!");
// Names neither room nor hours: when the room does not mature, the count of hours is not what
// refuses the carcass.
const QString MensagemNaoMaturada =
    QStringLiteral("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!");
// Expected when a demand needs the slaughter record and neither the label nor a quarter of its box
// leads to one.
const QString MensagemSemQuarteio = QStringLiteral(
    "A etiqueta lida não foi gerada pela pesagem de Quarteio!\nNão é possível obter dados "
    "necessários para validação de exigências do destino informado nos Itens da Ordem de Venda "
    "desta O.P. !\nEsta etiqueta não pode ser lida nesta O.P.!");
// Takes the short name of the raw material's origin, empty when it is unknown, and the short names
// the order permits joined by commas. When the order lists none, a whole sentence stands in place
// of the list.
const QString MensagemRecusaProcedencia = QStringLiteral(
    "Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"%1\" e não está permitida "
    "para esta Ordem de Produção! Procedências permitidas: (%2)!");

} // namespace

// One check of a carcass: the fixture's changes and what the station holds.
struct Caso
{
    // Run inside the case's transaction before the check; empty means the fixture as loaded. The
    // rows use designated initializers, which must follow the order of declaration, so moving a
    // member here breaks the rows that name it together with its neighbours.
    QString sql = {};
    // The band as the station passes it: "1" reads the fields of band A and "2" those of band B.
    // One row passes the letter itself.
    QString banda = QStringLiteral("1");
    // Goes to the constructor of DestinationRequirements and not into the Carcaca. With false, the
    // rows expect the origin rules to be left out and the pH to be judged by its classification
    // instead of its range.
    bool habilitadoUE = true;
    // Used for both the station's context and the carcass, so the two agree. 9101 produces for
    // market 901, 9201 for stock.
    qint64 ordem = 9101;
    // Zero means that the label led to no record or no weighing. The defaults are a matching pair,
    // 9501 and 95010; a case about the received carcass must change both, to 9502 and 95020.
    double idRegistroAbate = 9501, idCarcacaPesagem = 95010;
    // Ages in months, by default those of the fixture's age band 9401. They are fractional so that
    // a case can sit just under a bound, as 17.9 does under 18. The check works on these values,
    // which the caller supplies.
    double minimo = 12, maximo = 24;
    QString operacao = QStringLiteral("D");
    QString formaMovimentacao = {};
    // With caixaDeItem set, the number matters: one that starts with R is checked like a carcass
    // even without a quarter, while "7891" is let through.
    QString numeroCaixa = {};
    // All false by default, which is a plain carcass label with the order's slaughter date known.
    // semDataAbate acts on the station's context; the other three go into the Carcaca.
    bool caixaDeItem = false, temQuarteio = false, lendoGancheira = false, semDataAbate = false;
};
// Lets a QVariant carry a Caso, as the data column and QFETCH need. The macro has to stand at
// global scope, which is why the struct is outside the unnamed namespace above.
Q_DECLARE_METATYPE(Caso)

class DestinationRequirementsTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_admin so that it is destroyed after it: members go in reverse order, and
    // the connection is gone before the object that gave its address.
    TestDatabase m_test;
    // Loads the fixture and makes the changes of the cases. The rule tests also check through this
    // connection, because changes that are not committed are visible only to the session that made
    // them.
    db::Database m_admin;

    StationContext contexto(const Caso &c = {}) const
    {
        StationContext ctx;
        ctx.idLinhaProducao = 1;
        ctx.codigoEmpresa = 1;
        ctx.idOrdemProducao = c.ordem;
        ctx.operacao = c.operacao;
        // Midnight of the day held by the order, whereas the record carries 07:15; an accepted
        // carcass therefore shows that days are compared and not times. When left out, a market
        // that demands the date is expected to refuse because the entry has none.
        if (!c.semDataAbate)
            ctx.dataAbate = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
        return ctx;
    }

    // Carries over what describes the carcass itself. The band is passed with the call and the EU
    // flag with the constructor, so neither appears here; a new member of Caso that belongs to the
    // carcass must be copied here or its case tests the default.
    static DestinationRequirements::Carcaca carcaca(const Caso &c)
    {
        DestinationRequirements::Carcaca carcaca;
        carcaca.idOrdemProducao = c.ordem;
        carcaca.numeroCaixa = c.numeroCaixa;
        carcaca.caixaDeItem = c.caixaDeItem;
        carcaca.temQuarteio = c.temQuarteio;
        carcaca.idRegistroAbate = c.idRegistroAbate;
        carcaca.idCarcacaPesagem = c.idCarcacaPesagem;
        carcaca.minimoMesesCronologia = c.minimo;
        carcaca.maximoMesesCronologia = c.maximo;
        carcaca.formaMovimentacao = c.formaMovimentacao;
        carcaca.lendoGancheira = c.lendoGancheira;
        return carcaca;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture is loaded outside any transaction of the tests, so it stays for every test
        // function that follows; the changes of the cases are what gets rolled back. Its rows
        // therefore sit beside the demo plant's, with ids of their own.
        m_admin.open(m_test.conninfo());
        m_admin.execute(QString::fromUtf8(Fixture));
    }

    // Qt Test runs this after each data row. A transaction still open here would carry one case's
    // changes into the next, whose result would then depend on the order of the rows.
    void cleanup() { QVERIFY(!m_admin.inTransaction()); }

    // Each row changes as little as possible from a fixture that passes, so a refusal can be put
    // down to that change. The rows follow the kinds of demand: raw material without a carcass,
    // lot, origin, date, pH, maturation, disqualification and age.
    void rules_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        // Compared only for a refusal, so the 0 in accepted rows is a filler and not an expected
        // value.
        QTest::addColumn<int>("fonte");

        // The baseline for the rows below: EU enabled, band A, origin 911 permitted by market 901,
        // no demand switched on. If this row fails, the refusals further down prove nothing about
        // their own rule.
        QTest::newRow("nothing demanded") << Caso{} << QString() << 0;

        // Raw material without a carcass to check.
        QTest::newRow("reprocessing entry")
            << Caso{.sql = DataAbateDiferente, .operacao = QStringLiteral("R")} << QString() << 0;
        // The date differs and the market demands it, yet the carcass passes: formaMovimentacao
        // "S" alone is enough to skip the check.
        QTest::newRow("moved without a label")
            << Caso{.sql = DataAbateDiferente, .formaMovimentacao = QStringLiteral("S")} << QString() << 0;
        // The first of three rows on boxes of a table item. This one has neither a quarter nor a
        // number starting with R and is let through; the next two add one of these each, and
        // either brings the date check back.
        QTest::newRow("box of a table item, no quarter")
            << Caso{.sql = DataAbateDiferente, .numeroCaixa = QStringLiteral("7891"), .caixaDeItem = true}
            << QString() << 0;
        QTest::newRow("box of a table item, numbered R")
            << Caso{.sql = DataAbateDiferente,
                    .numeroCaixa = QStringLiteral("R000000000950111"),
                    .caixaDeItem = true}
            << MensagemDataAbate << 20;
        QTest::newRow("box of a table item with a quarter") << Caso{.sql = DataAbateDiferente,
                                                                    .numeroCaixa = QStringLiteral("7891"),
                                                                    .caixaDeItem = true,
                                                                    .temQuarteio = true}
                                                            << MensagemDataAbate << 20;
        // Both ids are zero and no quarter belongs to this box, so the record cannot be found. A
        // demand is needed to show it, here the pH: with nothing demanded, a missing record is no
        // reason to refuse.
        QTest::newRow("no slaughter record behind the label")
            << Caso{.sql = QStringLiteral(
                        "UPDATE zelta_pec.destino_abate SET ph = 1 WHERE id_destino_abate = 901"),
                    .idRegistroAbate = 0,
                    .idCarcacaPesagem = 0,
                    .numeroCaixa = QStringLiteral("SEMQUARTEIO")}
            << MensagemSemQuarteio << 16;

        // The slaughter lot.
        QTest::newRow("lot disqualified for the market")
            << Caso{.sql = QStringLiteral("INSERT INTO zelta_pec.lote_abate_desclassificacao (id_lote_abate, "
                                          "id_destino_abate) VALUES (9301, 901)")}
            << QStringLiteral(
                   "Operação não permitida!\nEsta carcaça pertence a um lote desclassificado para o "
                   "Mercado de Destino MERCADO TESTE A!")
            << 18;
        // Market 902 exists but is no destination of order 9101, so its disqualification of lot
        // 9301 has no bearing. Adding SegundoDestino would make it one.
        QTest::newRow("lot disqualified for a market of another order")
            << Caso{.sql = QStringLiteral("INSERT INTO zelta_pec.lote_abate_desclassificacao (id_lote_abate, "
                                          "id_destino_abate) VALUES (9301, 902)")}
            << QString() << 0;

        // Origins.
        const QString semRegra = QStringLiteral(
            "UPDATE zelta_pec.registro_abate SET procedencia_final = 913 WHERE id_registro_abate = 9501");
        // Origin 913 has no row at all for market 901, unlike 912, which has one that refuses it.
        // The two lead to different messages.
        QTest::newRow("origin without rules for the market")
            << Caso{.sql = semRegra} << MensagemSemProcedencias << 18;
        QTest::newRow("origin without rules, not enabled for the EU")
            << Caso{.sql = semRegra, .habilitadoUE = false} << QString() << 0;
        // Only band B gets the refused origin and band A keeps 911, so the same change serves a
        // refusal for band "2" and an acceptance for band "1".
        const QString restritaB = QStringLiteral(
            "UPDATE zelta_pec.registro_abate SET procedencia_final_b = 912 WHERE id_registro_abate = 9501");
        const QString recusaRestrita =
            QStringLiteral("O Mercado Destino \"TA\" - MERCADO TESTE A da O.V. não permite "
                           "carcaças habilitada para \"OR\" - ORIGEM RESTRITA");
        QTest::newRow("origin of band B refused")
            << Caso{.sql = restritaB, .banda = QStringLiteral("2")} << recusaRestrita << 18;
        QTest::newRow("origin of band A accepted") << Caso{.sql = restritaB} << QString() << 0;
        // The same carcass and band as the refusal above; only the EU flag differs, and the
        // refused origin no longer counts.
        QTest::newRow("origin refused, not enabled for the EU")
            << Caso{.sql = restritaB, .banda = QStringLiteral("2"), .habilitadoUE = false} << QString() << 0;
        // Switches the demand on in the rows of market 901, whose list for origin 911 is "V; C".
        // Band A has V, which is listed, and band B has N, which is not. The closing semicolon
        // lets a case append another statement.
        const QString exigeChile =
            QStringLiteral("UPDATE zelta_pec.destino_abate_procedencia SET "
                           "exige_classificacao_chile = 1 WHERE id_destino_abate = 901;");
        const QString recusaChile = QStringLiteral(
            "O Mercado Destino \"MERCADO TESTE A\" da O.V. não permite a Classificação Chile \"N\"");
        QTest::newRow("Chile classification of band A allowed") << Caso{.sql = exigeChile} << QString() << 0;
        QTest::newRow("Chile classification of band B refused")
            << Caso{.sql = exigeChile, .banda = QStringLiteral("2")} << recusaChile << 18;
        // In contrast to the origin rules, the Chile classification is expected to refuse whether
        // or not the carcass is enabled for the EU.
        QTest::newRow("Chile classification, not enabled for the EU")
            << Caso{.sql = exigeChile, .banda = QStringLiteral("2"), .habilitadoUE = false} << recusaChile
            << 18;
        // The list reads "V; C", with a blank before the C. Splitting at the semicolon without
        // trimming would compare "C" with " C" and refuse a listed classification.
        QTest::newRow("Chile classification after a blank in the list")
            << Caso{.sql = exigeChile +
                           QStringLiteral("UPDATE zelta_pec.registro_abate SET classificacao_chile_b = "
                                          "'C' WHERE id_registro_abate = 9501"),
                    .banda = QStringLiteral("B")}
            << QString() << 0;

        // Slaughter date.
        QTest::newRow("slaughter date, none on the entry")
            << Caso{.sql = DataAbateDiferente, .semDataAbate = true}
            << QStringLiteral(
                   "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção "
                   "na Aba \"Lote Matéria-Prima\".")
            << 20;
        QTest::newRow("slaughter date differs") << Caso{.sql = DataAbateDiferente} << MensagemDataAbate << 20;
        // The demand is on and the record is untouched: 07:15 on the 10th against midnight of the
        // 10th is the same day, so the carcass passes.
        QTest::newRow("slaughter date, same day")
            << Caso{.sql = QStringLiteral("UPDATE zelta_pec.destino_abate SET data_abate = 1 WHERE "
                                          "id_destino_abate = 901")}
            << QString() << 0;

        // pH, in the matured room's range unless the room does not mature.
        QTest::newRow("pH not measured")
            << Caso{.sql = ph("5.4", "5.8", "5.4", "6.0") +
                           QStringLiteral("DELETE FROM zelta_pec.historico_abertura_camara_item")}
            << QStringLiteral("PH não informado para esta Carcaça!\nData Abate: 10/03/2024\nSequência: 12")
            << 22;
        // The reading of 5.60 equals the minimum, so the bound is included. The range for rooms
        // that do not mature is 0 to 0 and would refuse it, which shows that the matured pair was
        // used.
        QTest::newRow("pH on the lower bound") << Caso{.sql = ph("0", "0", "5.60", "5.8")} << QString() << 0;
        QTest::newRow("pH on the upper bound") << Caso{.sql = ph("0", "0", "5.4", "5.6")} << QString() << 0;
        // One hundredth over the limit: 5.60 against 5.59. Together with the row above, this fixes
        // the upper bound as included and the comparison as not rounded to one decimal.
        QTest::newRow("pH above the range")
            << Caso{.sql = ph("0", "0", "5.4", "5.59")}
            << MensagemPH.arg(QStringLiteral("5.6"), QStringLiteral("5.4"), QStringLiteral("5.59")) << 22;
        // The room is turned into one that does not mature, so 5.60 is held against 5.7 to 5.9 and
        // refused. The matured range, 5 to 6, would have accepted it.
        QTest::newRow("pH of a room that does not mature")
            << Caso{.sql = ph("5.7", "5.9", "5", "6") +
                           QStringLiteral("UPDATE zelta_pec.historico_abertura_camara SET maturacao = 0")}
            << MensagemPH.arg(QStringLiteral("5.6"), QStringLiteral("5.7"), QStringLiteral("5.9")) << 22;
        // Adds an earlier stay in the same room with a reading of 6.05, while the fixture's 5.60
        // stays within 5.4 to 6. The refusal names 6.05, so looking only at the latest room, or at
        // the first good reading, would not be enough.
        QTest::newRow("pH in every room")
            << Caso{.sql =
                        ph("0", "0", "5.4", "6") +
                        QStringLiteral(
                            "INSERT INTO zelta_pec.historico_abertura_camara (id_historico_abertura_camara, "
                            "id_camara, data_fechamento_camara, data_abertura_camara, maturacao) VALUES "
                            "(9612, 9601, '2024-03-09 06:00', '2024-03-09 20:00', 1);"
                            "INSERT INTO zelta_pec.historico_abertura_camara_item "
                            "(id_historico_abertura_camara, id_registro_abate, valor_ph) VALUES "
                            "(9612, 9501, 6.05)")}
            << MensagemPH.arg(QStringLiteral("6.05"), QStringLiteral("5.4"), QStringLiteral("6")) << 22;
        // Market 901 accepts 5.4 to 6.0 and 902 accepts 5.5 to 5.55. The highest minimum and the
        // lowest maximum give 5.5 to 5.55; 5.60 suits the first market but not the second, and the
        // message shows the combined range.
        QTest::newRow("pH, strictest of two markets")
            << Caso{.sql = SegundoDestino + ph("0", "0", "5.4", "6.0") + ph("0", "0", "5.5", "5.55", 902)}
            << MensagemPH.arg(QStringLiteral("5.6"), QStringLiteral("5.5"), QStringLiteral("5.55")) << 22;
        // Record 9502 has no cold room row. Its 5.50 comes from the traced receiving item, reached
        // through quarter 9804, box 9803 and the receiving item 9853, and lies above 5.45.
        QTest::newRow("pH of a received carcass")
            << Caso{.sql = ph("0", "0", "5.4", "5.45"), .idRegistroAbate = 9502, .idCarcacaPesagem = 95020}
            << MensagemPH.arg(QStringLiteral("5.5"), QStringLiteral("5.4"), QStringLiteral("5.45")) << 22;
        // Not enabled for the EU: the classification of the pH reading.
        auto modelo = [](const char *rastreabilidade, const char *resultado) {
            // The model arrives with its own SQL quotes so that a case can pass NULL; the result
            // is quoted here. The result is changed on the room's reading only, while the
            // slaughter record keeps "EX", so a refusal shows which of the two is consulted.
            return QStringLiteral(
                       "UPDATE zelta_pec.destino_abate SET ph = 1, modelo_rastreabilidade = %1 WHERE "
                       "id_destino_abate = 901;"
                       "UPDATE zelta_pec.historico_abertura_camara_item SET resultado_classificacao = '%2'")
                .arg(QLatin1String(rastreabilidade), QLatin1String(resultado));
        };
        QTest::newRow("model S, not exportable")
            << Caso{.sql = modelo("'S'", "NE"), .habilitadoUE = false} << MensagemEX << 20;
        // "NR" is refused under model B but accepted under N two pairs further down; that is the
        // whole difference between the two messages.
        QTest::newRow("model B, not required")
            << Caso{.sql = modelo("'B'", "NR"), .habilitadoUE = false} << MensagemEX << 20;
        QTest::newRow("model B, exportable")
            << Caso{.sql = modelo("'B'", "EX"), .habilitadoUE = false} << QString() << 0;
        QTest::newRow("model N, not exportable")
            << Caso{.sql = modelo("'N'", "NE"), .habilitadoUE = false} << MensagemEXouNR << 20;
        QTest::newRow("model N, not required")
            << Caso{.sql = modelo("'N'", "NR"), .habilitadoUE = false} << QString() << 0;
        // The pH demand is on and the reading says "NE", but without a model there is no
        // classification to ask for, and the carcass passes.
        QTest::newRow("no model") << Caso{.sql = modelo("NULL", "NE"), .habilitadoUE = false} << QString()
                                  << 0;

        // Maturation: whole hours from the room's closing to its opening.
        QTest::newRow("maturation hours reached") << Caso{.sql = maturacao(30)} << QString() << 0;
        // 30.5 hours count as 30 whole hours, so a demand of 31 is not met and the message shows
        // 30. Rounding up would wrongly let this carcass pass.
        QTest::newRow("maturation hours short")
            << Caso{.sql = maturacao(31)} << mensagemMaturacao("31", "7 - CAMARA TESTE", "30") << 20;
        // A room without an opening time counts as 0 hours, not as hours up to now, so even a
        // demand of 1 hour refuses the carcass.
        QTest::newRow("maturation in a room not opened yet")
            << Caso{.sql = maturacao(1) + QStringLiteral("UPDATE zelta_pec.historico_abertura_camara SET "
                                                         "data_abertura_camara = NULL")}
            << mensagemMaturacao("1", "7 - CAMARA TESTE", "0") << 20;
        // The 30.5 hours would satisfy the demand of 1, but time in a room that does not mature is
        // not accepted as maturation, however long.
        QTest::newRow("maturation in a room that does not mature")
            << Caso{.sql = maturacao(1) +
                           QStringLiteral("UPDATE zelta_pec.historico_abertura_camara SET maturacao = 0")}
            << MensagemNaoMaturada << 22;
        // The 48 hours of the receiving's sanitary maturation take the place of the room's
        // interval. No room is involved, so its name is empty in the message.
        QTest::newRow("maturation of a received carcass")
            << Caso{.sql = maturacao(49), .idRegistroAbate = 9502, .idCarcacaPesagem = 95020}
            << mensagemMaturacao("49", "", "48") << 20;

        // Disqualification of the carcass.
        const QString classificado = QStringLiteral(
            "UPDATE zelta_pec.destino_abate SET classificado_abate = 1 WHERE id_destino_abate = 901;");
        // This row and the next two separate the two grounds for checking anomalies: the market's
        // classificado_abate or the EU flag. Either one is enough to refuse, and with neither the
        // same anomaly is ignored.
        QTest::newRow("disqualified, demanded by the market")
            << Caso{.sql = classificado + anomalia(9701, "AB"), .habilitadoUE = false}
            << MensagemDesclassificada.arg(QStringLiteral("TA"), QStringLiteral("ABSCESSO")) << 18;
        QTest::newRow("disqualified, enabled for the EU")
            << Caso{.sql = anomalia(9701, "AB")}
            << MensagemDesclassificada.arg(QStringLiteral("TA"), QStringLiteral("ABSCESSO")) << 18;
        QTest::newRow("disqualified, neither")
            << Caso{.sql = anomalia(9701, "AB"), .habilitadoUE = false} << QString() << 0;
        // An anomaly counts only for the band being read: "B" leaves band A usable, whereas "AB"
        // in the rows above refuses band A too.
        QTest::newRow("disqualified band B, band A read")
            << Caso{.sql = anomalia(9701, "B")} << QString() << 0;
        QTest::newRow("disqualified band B, band B read")
            << Caso{.sql = anomalia(9701, "B"), .banda = QStringLiteral("2")}
            << MensagemDesclassificada.arg(QStringLiteral("TA"), QStringLiteral("ABSCESSO")) << 18;
        // One reason is recorded for "A" and the other for "AB". Both touch band A, so both are
        // named in one refusal instead of the first one found.
        QTest::newRow("disqualified for two reasons")
            << Caso{.sql = anomalia(9701, "A") + anomalia(9702, "AB")}
            << MensagemDesclassificada.arg(QStringLiteral("TA"), QStringLiteral("ABSCESSO , FRATURA")) << 18;
        // The anomaly stays on record and only the market's setting changes, so the decision rests
        // on desclassifica and not on the presence of a reason.
        QTest::newRow("an anomaly that does not disqualify")
            << Caso{.sql = anomalia(9701, "AB") + QStringLiteral("UPDATE zelta_pec.destino_abate_motivo SET "
                                                                 "desclassifica = 0")}
            << QString() << 0;

        // Chronology: inside the range of every market that demands one.
        const QString duasFaixas = SegundoDestino + cronologia(901, 12, 30) + cronologia(902, 18, 36);
        // The ranges 12 to 30 and 18 to 36 have 18 to 30 in common. The carcass spans exactly
        // that, so both ends are included.
        QTest::newRow("ages inside both ranges")
            << Caso{.sql = duasFaixas, .minimo = 18, .maximo = 30} << QString() << 0;
        // 17 months is fine for market 901, which starts at 12, but not for 902. The message
        // quotes the common 18 to 30, not either market's own range.
        QTest::newRow("ages below the common range")
            << Caso{.sql = duasFaixas, .minimo = 17, .maximo = 30}
            << MensagemCronologia.arg(QStringLiteral("17"), QStringLiteral("30"), QStringLiteral("18"),
                                      QStringLiteral("30"))
            << 18;
        // The opposite end: 31 is within market 902's 36 but over 901's 30.
        QTest::newRow("ages above the common range")
            << Caso{.sql = duasFaixas, .minimo = 18, .maximo = 31}
            << MensagemCronologia.arg(QStringLiteral("18"), QStringLiteral("31"), QStringLiteral("18"),
                                      QStringLiteral("30"))
            << 18;
        // An age of 17.9 must not be rounded to 18 before the comparison, and the message shows it
        // with its decimal.
        QTest::newRow("ages a tenth below")
            << Caso{.sql = duasFaixas, .minimo = 17.9, .maximo = 30}
            << MensagemCronologia.arg(QStringLiteral("17.9"), QStringLiteral("30"), QStringLiteral("18"),
                                      QStringLiteral("30"))
            << 18;
        // Market 901 is still a destination but has no demand, so its unset limits must not narrow
        // the range: 18 to 36 stands as 902 gave it. Treating the missing maximum as 0 would
        // refuse everything.
        QTest::newRow("ages, one market demands none")
            << Caso{.sql = SegundoDestino + cronologia(902, 18, 36), .minimo = 18, .maximo = 36} << QString()
            << 0;

        // An order for stock answers to the domestic market only.
        QTest::newRow("order without sales orders")
            << Caso{.sql = DataAbateDiferente + cronologia(901, 30, 36) + anomalia(9701, "AB") + restritaB,
                    .banda = QStringLiteral("2"),
                    .ordem = 9201}
            << QString() << 0;
    }

    void rules()
    {
        QFETCH(Caso, caso);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);

        // Declared first so that it outlives the checker. QCOMPARE leaves the function on a
        // failure, and the transaction, never committed here, still ends with the scope and takes
        // the case's changes with it.
        db::Transaction fixture(m_admin);
        if (!caso.sql.isEmpty())
            m_admin.execute(caso.sql);
        // Built on m_admin, the session that holds the changes; on another connection the case's
        // SQL would not be visible.
        DestinationRequirements requisitos(m_admin, contexto(caso), caso.habilitadoUE);
        const auto r = requisitos.ValidaMercadoDestinoCarcaca(carcaca(caso), caso.banda);
        // The message is compared before the flag, so a failing row prints the text that came
        // back, which names the rule that answered.
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.aceito, mensagem.isEmpty());
        if (!r.aceito)
            QCOMPARE(r.fonte, fonte);
        // No row reads a hook rack, so the flag must stay false even for the refusal for an origin
        // without rules, which sets it when a rack is being read.
        QVERIFY(!r.erroEtqGancheira);
        // The id given comes back unchanged, also as 0 in the row without a quarter. The case
        // where it is filled in is recordFromTheBoxQuarter.
        QCOMPARE(r.idRegistroAbate, caso.idRegistroAbate);
    }

    // A label without a slaughter record takes the record and carcass
    // weighing of its box's quarter, and the station links the weighing to
    // them; only a demand that needs the record looks it up.
    void recordFromTheBoxQuarter()
    {
        db::Transaction fixture(m_admin);
        // Box TQ9801 leads through quarter 9802 to record 9501 and weighing 95010, the two ids
        // expected once a demand needs them.
        Caso caso{.idRegistroAbate = 0, .idCarcacaPesagem = 0, .numeroCaixa = QStringLiteral("TQ9801")};
        DestinationRequirements requisitos(m_admin, contexto(caso), true);

        auto r = requisitos.ValidaMercadoDestinoCarcaca(carcaca(caso), QStringLiteral("1"));
        QVERIFY(r.aceito);
        // Nothing is demanded yet, so the quarter was not looked up and the id is still 0; a
        // caller cannot count on an accepted result carrying the record.
        QCOMPARE(r.idRegistroAbate, 0.0);

        // The demand is added after the first call and the same object is asked again. The second
        // answer must reflect it, so keeping the market's demands from one call to the next would
        // break this test.
        m_admin.execute(DataAbateDiferente);
        r = requisitos.ValidaMercadoDestinoCarcaca(carcaca(caso), QStringLiteral("1"));
        QCOMPARE(r.mensagem, MensagemDataAbate);
        QCOMPARE(r.idRegistroAbate, 9501.0);
        QCOMPARE(r.idCarcacaPesagem, 95010.0);
    }

    // Only the refusal for an origin without rules fails a hook rack's
    // reading.
    void hookRackError()
    {
        db::Transaction fixture(m_admin);
        // The only case that sets lendoGancheira; the refusals of the rules table all run without
        // it.
        Caso caso{.lendoGancheira = true};
        DestinationRequirements requisitos(m_admin, contexto(caso), true);
        m_admin.execute(DataAbateDiferente);
        auto r = requisitos.ValidaMercadoDestinoCarcaca(carcaca(caso), QStringLiteral("1"));
        QCOMPARE(r.mensagem, MensagemDataAbate);
        QVERIFY(!r.erroEtqGancheira);

        // The date change from above is still in force, so the carcass now fails on two counts.
        // The origin's message is the one expected, which fixes the order: origins are checked
        // before the slaughter date.
        m_admin.execute(QStringLiteral(
            "UPDATE zelta_pec.registro_abate SET procedencia_final = 913 WHERE id_registro_abate = 9501"));
        r = requisitos.ValidaMercadoDestinoCarcaca(carcaca(caso), QStringLiteral("1"));
        QCOMPARE(r.mensagem, MensagemSemProcedencias);
        QVERIFY(r.erroEtqGancheira);
    }

    // Refusals speak the station's language.
    void refusalInSpanish()
    {
        db::Transaction fixture(m_admin);
        m_admin.execute(DataAbateDiferente);
        // Built before the language changes, so the text has to be translated when the refusal is
        // made and not when the object is constructed.
        DestinationRequirements requisitos(m_admin, contexto(), true);
        Translations::apply(Translations::Spanish);
        const auto r = requisitos.ValidaMercadoDestinoCarcaca(carcaca(Caso{}), QStringLiteral("1"));
        // Taken off before the comparison, because QCOMPARE returns on a failure and would leave
        // Spanish in force for the tests that follow, which compare Portuguese texts.
        Translations::remove();
        QCOMPARE(r.mensagem,
                 QStringLiteral("La fecha de faena de la orden de producción (10/03/2024) no es la misma "
                                "de la faena de la canal (09/03/2024). \nY el destino informado en la "
                                "Orden de Venta exige que esas fechas sean iguales.!"));
    }

    void sameSlaughterDate_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<bool>("exige");

        // Hands the decision from the company to the destination market. Without it the company's
        // own setting holds, as the first row expects: true with no market demanding anything.
        const QString decideDestino = QStringLiteral(
            "UPDATE zelta_pcp.parametros SET data_abate_mercado_destino = 1 WHERE codigo_empresa = 1;");
        QTest::newRow("company always demands it") << QString() << qint64(9101) << true;
        QTest::newRow("market demands it")
            << decideDestino + QStringLiteral("UPDATE zelta_pec.destino_abate SET data_abate = 1 WHERE "
                                              "id_destino_abate = 901")
            << qint64(9101) << true;
        QTest::newRow("market does not") << decideDestino << qint64(9101) << false;
        // Order 9201 has no sales order and so no market of its own; the domestic market answers
        // for it, and as loaded it does not demand the date.
        QTest::newRow("stock, domestic market does not") << decideDestino << qint64(9201) << false;
        // The domestic market is picked out by mercado_interno = 1 together with tipo_destino "D",
        // not by its id.
        QTest::newRow("stock, domestic market demands it")
            << decideDestino + QStringLiteral("UPDATE zelta_pec.destino_abate SET data_abate = 1 WHERE "
                                              "mercado_interno = 1 AND tipo_destino = 'D'")
            << qint64(9201) << true;
        // With no market of type "D" left there is nobody to answer for a stock order, and the
        // expected outcome is the strict one: the same date is demanded.
        QTest::newRow("stock, no domestic market")
            << decideDestino + QStringLiteral("UPDATE zelta_pec.destino_abate SET tipo_destino = 'E' WHERE "
                                              "tipo_destino = 'D'")
            << qint64(9201) << true;
    }

    void sameSlaughterDate()
    {
        QFETCH(QString, sql);
        QFETCH(qint64, ordem);
        QFETCH(bool, exige);

        db::Transaction fixture(m_admin);
        if (!sql.isEmpty())
            m_admin.execute(sql);
        // The context stands for order 9101 in every row, while the order asked about may be 9201.
        // The argument must decide, not the station's current order.
        DestinationRequirements requisitos(m_admin, contexto(), true);
        QCOMPARE(requisitos.ExigeMesmaDataAbate(ordem), exige);
    }

    // Q_RegistroAbate: the origin of the raw material, and the record a box
    // and a carcass weighing lead to.
    void slaughterRecord_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("carcaca");
        QTest::addColumn<QVariant>("caixa");
        QTest::addColumn<QString>("banda");
        // 0 stands for no record found; the test derives the expected encontrado from it.
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<qint64>("procedencia");

        const QVariant carcaca(95010);
        // Gives the two bands different origins, 911 for A and 912 for B, so that the next rows
        // can tell which field was read. An empty band falls to A's.
        const QString finalB = QStringLiteral(
            "UPDATE zelta_pec.registro_abate SET procedencia_final_b = 912 WHERE id_registro_abate = 9501;");
        QTest::newRow("band A") << finalB << carcaca << QVariant() << QStringLiteral("A") << 9501LL << 911LL;
        QTest::newRow("band B") << finalB << carcaca << QVariant() << QStringLiteral("B") << 9501LL << 912LL;
        QTest::newRow("no band") << finalB << carcaca << QVariant() << QString() << 9501LL << 911LL;
        // Clears the final origins of both records, which leaves the market of slaughter lot 9301,
        // 901, as the origin for the row below.
        const QString semFinal =
            QStringLiteral("UPDATE zelta_pec.registro_abate SET procedencia_final = NULL, "
                           "procedencia_final_b = NULL WHERE id_registro_abate IN (9501, 9502);");
        QTest::newRow("lot's market")
            << semFinal << carcaca << QVariant() << QStringLiteral("A") << 9501LL << 901LL;
        // The record still says 911, but an origin written on the box itself takes precedence over
        // it.
        QTest::newRow("box's own origin")
            << QStringLiteral(
                   "UPDATE zelta_pcp.lote_entrada SET procedencia = 913 WHERE id_lote_entrada = 9801")
            << carcaca << QVariant(9801) << QStringLiteral("A") << 9501LL << 913LL;
        // Neither the record nor its lot has an origin left. Box 9803 leads to record 9502 and to
        // receiving 9851, whose market 902 is the last source to fall back on.
        QTest::newRow("receiving's market")
            << semFinal + QStringLiteral("UPDATE zelta_pec.lote_abate SET id_destino_abate = NULL")
            << QVariant(0) << QVariant(9803) << QStringLiteral("A") << 9502LL << 902LL;
        // The two arguments point to different records: the carcass to 9502, the box through its
        // quarter to 9501. The box wins, so a caller that passes both gets the box's record.
        QTest::newRow("the box's record before the carcass's")
            << QString() << QVariant(95020) << QVariant(9801) << QStringLiteral("A") << 9501LL << 911LL;
        // The quarter is detached from the box and the carcass is 0, so neither way leads to a
        // record. Record and origin are then both expected to read as 0.
        QTest::newRow("carcass of no record, box without a quarter")
            << QStringLiteral("UPDATE zelta_pcp.quarteio SET id_lote_entrada = NULL WHERE id_quarteio = 9802")
            << QVariant(0) << QVariant(9801) << QStringLiteral("A") << 0LL << 0LL;
    }

    void slaughterRecord()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, carcaca);
        QFETCH(QVariant, caixa);
        QFETCH(QString, banda);
        QFETCH(qint64, registro);
        QFETCH(qint64, procedencia);

        db::Transaction fixture(m_admin);
        if (!sql.isEmpty())
            m_admin.execute(sql);
        DestinationRequirements requisitos(m_admin, contexto(), true);
        const auto r = requisitos.registroAbate(carcaca, caixa, banda);
        QCOMPARE(r.encontrado, registro != 0);
        // An unset QVariant converts to 0, so these two comparisons also cover the rows where
        // nothing is found.
        QCOMPARE(r.idRegistroAbate.toLongLong(), registro);
        QCOMPARE(r.idDestinoProcedencia.toLongLong(), procedencia);
    }

    // What the station and its labels read of the record.
    void slaughterRecordFields()
    {
        // Only reads, so no transaction is needed; the values are those the fixture loaded.
        DestinationRequirements requisitos(m_admin, contexto(), true);
        auto r = requisitos.registroAbate(95010, QVariant(), QStringLiteral("B"));
        QVERIFY(r.encontrado);
        QCOMPARE(r.idCarcacaPesagem.toLongLong(), 95010LL);
        QCOMPARE(r.idLoteAbate.toLongLong(), 9301LL);
        QCOMPARE(r.numeroLote.toLongLong(), 77LL);
        QCOMPARE(r.sequencia.toLongLong(), 2LL);
        // The time of day is kept here, although the date rule looks only at the day.
        QCOMPARE(r.dataAbate.toDateTime(), QDateTime(QDate(2024, 3, 10), QTime(7, 15)));
        // The label's lot is the slaughter sequence, 12, padded to four digits; it is not the lot
        // number 77 nor the lot's sequence 2.
        QCOMPARE(r.loteEtiqueta, QStringLiteral("0012"));
        QCOMPARE(r.dia, QStringLiteral("BR-123")); // no day: the ear tag
        QCOMPARE(r.idadeMinima, 12.0);
        QCOMPARE(r.idadeMaxima, 24.0);
        QCOMPARE(r.classificacaoChileA, QStringLiteral("V"));
        QCOMPARE(r.classificacaoChileB, QStringLiteral("N"));
        r = requisitos.registroAbate(95020, QVariant(), QStringLiteral("A"));
        // Record 9502 points to day 9451, whose number is 45, and that number is what the label
        // shows.
        QCOMPARE(r.dia, QStringLiteral("45"));
        QCOMPARE(r.loteEtiqueta, QStringLiteral("0013"));
        // An unknown carcass gives a result with encontrado false, so callers must test it before
        // reading the other fields.
        QVERIFY(!requisitos.registroAbate(95099, QVariant(), QStringLiteral("A")).encontrado);
    }

    void originCheck_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("carcaca");
        QTest::addColumn<QVariant>("caixa");
        QTest::addColumn<QString>("banda");
        QTest::addColumn<QString>("mensagem");

        // The check belongs to the line and is off until this runs. Rows without it show that the
        // order's list is then ignored.
        const QString ativa = QStringLiteral("UPDATE zelta_pcp.linha_producao SET "
                                             "ativar_validacao_procedencia = 1 WHERE id_linha_producao = 1;");
        // Lists the permitted origins of order 9101, one row for each id, in the order given.
        // Order 9201 never gets a list, which the test uses to see a refusal after each
        // acceptance.
        auto lista = [](std::initializer_list<int> destinos) {
            QString sql;
            for (int d : destinos)
                sql += QStringLiteral("INSERT INTO zelta_pcp.ordem_producao_procedencia (id_ordem_producao, "
                                      "id_destino_abate) VALUES (9101, %1);")
                           .arg(d);
            return sql;
        };
        const QVariant carcaca(95010);
        // Origin 911 is not in the list, so the carcass would be refused if the line checked.
        QTest::newRow("line does not check")
            << lista({912}) << carcaca << QVariant() << QString() << QString();
        QTest::newRow("origin listed")
            << ativa + lista({912, 911}) << carcaca << QVariant() << QString() << QString();
        // Inserted as 912, 901 but expected as "TA,OR", that is 901 before 912: the message must
        // not depend on the order of insertion.
        QTest::newRow("origin not listed")
            << ativa + lista({912, 901}) << carcaca << QVariant() << QString()
            << MensagemRecusaProcedencia.arg(QStringLiteral("OH"), QStringLiteral("TA,OR"));
        // An empty list permits nothing. It is not read as "no restriction", so switching a line's
        // check on stops each order that has no origins listed.
        QTest::newRow("nothing listed")
            << ativa << carcaca << QVariant() << QString()
            << MensagemRecusaProcedencia.arg(
                   QStringLiteral("OH"),
                   QStringLiteral(
                       "Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique."));
        const QString finalB = QStringLiteral(
            "UPDATE zelta_pec.registro_abate SET procedencia_final_b = 912 WHERE id_registro_abate = 9501;");
        // The same list and carcass give opposite answers in this row and the next, because only
        // band B's origin, 912, is listed.
        QTest::newRow("band B's origin listed")
            << ativa + finalB + lista({912}) << carcaca << QVariant() << QStringLiteral("2") << QString();
        QTest::newRow("band A's origin not listed")
            << ativa + finalB + lista({912}) << carcaca << QVariant() << QStringLiteral("1")
            << MensagemRecusaProcedencia.arg(QStringLiteral("OH"), QStringLiteral("OR"));
        // The carcass's record has the listed origin 911, but the box carries 912 of its own and
        // is judged by that.
        QTest::newRow("the box's origin")
            << ativa + lista({911}) +
                   QStringLiteral(
                       "UPDATE zelta_pcp.lote_entrada SET procedencia = 912 WHERE id_lote_entrada = 9801")
            << carcaca << QVariant(9801) << QString()
            << MensagemRecusaProcedencia.arg(QStringLiteral("OR"), QStringLiteral("OH"));
        // With neither carcass nor box there is no origin to compare, and the answer is a refusal
        // with an empty name instead of a pass.
        QTest::newRow("no known origin") << ativa + lista({911}) << QVariant(0) << QVariant() << QString()
                                         << MensagemRecusaProcedencia.arg(QString(), QStringLiteral("OH"));
        // A short name that contains a blank is expected in double quotes within the list, while
        // plain names such as OR stand bare.
        QTest::newRow("a listed short name with a blank")
            << ativa + lista({901, 912}) +
                   QStringLiteral(
                       "UPDATE zelta_pec.destino_abate SET sigla = 'T A' WHERE id_destino_abate = 901")
            << carcaca << QVariant() << QString()
            << MensagemRecusaProcedencia.arg(QStringLiteral("OH"), QStringLiteral("\"T A\",OR"));
    }

    void originCheck()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, carcaca);
        QFETCH(QVariant, caixa);
        QFETCH(QString, banda);
        QFETCH(QString, mensagem);

        db::Transaction fixture(m_admin);
        // Run without a test for an empty string, unlike in rules(): each row here has at least
        // one statement.
        m_admin.execute(sql);
        DestinationRequirements requisitos(m_admin, contexto(), true);
        // The answer is the refusal itself; an empty text means that the origin is accepted.
        QCOMPARE(requisitos.ProcedenciaRecusadaNaOP(carcaca, caixa, banda), mensagem);
        // Another order of the line lists nothing.
        if (mensagem.isEmpty() && sql.contains(QLatin1String("ativar_validacao")))
            QVERIFY(!requisitos.ProcedenciaRecusadaNaOP(carcaca, caixa, banda, 9201).isEmpty());
    }

    // The demo plant's slaughter records at order 1004 (markets UE and CL)
    // and order 2001 (stock), as the operator's station reads them.
    void demoRecords_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<QString>("banda");
        QTest::addColumn<QString>("mensagem");

        // The first number is the order and the second the slaughter record; the two ranges
        // overlap, so 1004 appears as both.
        QTest::newRow("1001 accepted") << 1004LL << 1001LL << QStringLiteral("1") << QString();
        QTest::newRow("1002 origin MI")
            << 1004LL << 1002LL << QStringLiteral("1")
            << QStringLiteral(
                   "O Mercado Destino \"UE\" - UNIÃO EUROPEIA da O.V. não permite carcaças habilitada "
                   "para \"MI\" - MERCADO INTERNO");
        QTest::newRow("1003 classification N")
            << 1004LL << 1003LL << QStringLiteral("1")
            << QStringLiteral("O Mercado Destino \"CHILE\" da O.V. não permite a Classificação Chile \"N\"");
        // The classification of band A refused this same carcass in the row above; band B passes,
        // so the quarters of one carcass can go to different orders.
        QTest::newRow("1003 band B") << 1004LL << 1003LL << QStringLiteral("2") << QString();
        // The expected dates are worked out from today, as the demo plant's records are expected
        // to be dated relative to the current day.
        const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        const QString anteontem = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("1004 slaughtered the day before")
            << 1004LL << 1004LL << QStringLiteral("1")
            << QStringLiteral(
                   "A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). \nE "
                   "o destino informado na Ordem de Venda exige que essas datas sejam iguais.!")
                   .arg(ontem, anteontem);
        QTest::newRow("1005 pH") << 1004LL << 1005LL << QStringLiteral("1")
                                 << MensagemPH.arg(QStringLiteral("6.1"), QStringLiteral("5.4"),
                                                   QStringLiteral("6"));
        QTest::newRow("1006 no pH")
            << 1004LL << 1006LL << QStringLiteral("1")
            << QStringLiteral("PH não informado para esta Carcaça!\nData Abate: %1\nSequência: 6").arg(ontem);
        // 14 hours counted against the 24 demanded, in a room whose accented name is the reason
        // the helper reads it as UTF-8.
        QTest::newRow("1007 maturation")
            << 1004LL << 1007LL << QStringLiteral("1") << mensagemMaturacao("24", "2 - MATURAÇÃO 2", "14");
        QTest::newRow("1008 room") << 1004LL << 1008LL << QStringLiteral("1") << MensagemNaoMaturada;
        QTest::newRow("1009 contusion")
            << 1004LL << 1009LL << QStringLiteral("1")
            << MensagemDesclassificada.arg(QStringLiteral("UE"), QStringLiteral("CONTUSÃO GRAVE"));
        // The carcass spans 24 to 36 months. Its lower age is within 0 to 30 but its upper one is
        // not, and both must be.
        QTest::newRow("1010 age") << 1004LL << 1010LL << QStringLiteral("1")
                                  << MensagemCronologia.arg(QStringLiteral("24"), QStringLiteral("36"),
                                                            QStringLiteral("0"), QStringLiteral("30"));
        QTest::newRow("1011 lot") << 1004LL << 1011LL << QStringLiteral("1")
                                  << QStringLiteral(
                                         "Operação não permitida!\nEsta carcaça pertence a um lote "
                                         "desclassificado para o Mercado de Destino UNIÃO EUROPEIA!");
        // This row and the two after it repeat carcasses that order 1004 refuses. The stock order
        // has no export market to answer to, so all three pass.
        QTest::newRow("stock order, origin MI") << 2001LL << 1002LL << QStringLiteral("1") << QString();
        QTest::newRow("stock order, contusion") << 2001LL << 1009LL << QStringLiteral("1") << QString();
        QTest::newRow("stock order, lot disqualified for the UE")
            << 2001LL << 1011LL << QStringLiteral("1") << QString();
    }

    void demoRecords()
    {
        QFETCH(qint64, ordem);
        QFETCH(qint64, registro);
        QFETCH(QString, banda);
        QFETCH(QString, mensagem);

        db::Database db;
        // Connects as the operator and not through m_admin, so the queries of the check also have
        // to work with that user's rights.
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const qint64 linha = ordem == 1004 ? 1 : 2;
        const auto list = StationFixture::lista(db, linha, ordem);
        // Stops the row here when the order is not found, before the list is dereferenced below.
        QVERIFY(list);
        const StationContext ctx = StationContext::fromList(*list);
        QCOMPARE(ctx.idOrdemProducao.toLongLong(), ordem);

        DestinationRequirements requisitos(db, ctx, true);
        // The demo's carcass weighing is numbered 70000 plus the record, so record 1001 is
        // weighing 71001. registroAbate takes the band as a letter, hence the conversion; the
        // validation further down takes the station's code.
        const auto registroAbate = requisitos.registroAbate(70000 + registro, QVariant(),
                                                            DestinationRequirements::letraBanda(banda));
        QVERIFY(registroAbate.encontrado);
        DestinationRequirements::Carcaca c;
        c.idOrdemProducao = ordem;
        c.idRegistroAbate = double(registro);
        c.idCarcacaPesagem = double(70000 + registro);
        // The ages come from the record just read, since the chronology rule judges the values it
        // is handed. Left at their defaults, record 1010 would not be tested with its 24 to 36
        // months.
        c.minimoMesesCronologia = registroAbate.idadeMinima;
        c.maximoMesesCronologia = registroAbate.idadeMaxima;
        const auto r = requisitos.ValidaMercadoDestinoCarcaca(c, banda);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.aceito, mensagem.isEmpty());
        // The demo's lines take raw material of any origin.
        QCOMPARE(requisitos.ProcedenciaRecusadaNaOP(70000 + registro, QVariant(), banda), QString());
    }

    // Once line 1 checks origins, order 1004 takes raw material of origin UE
    // only.
    void demoOriginCheck()
    {
        // A transaction on m_admin would not do here, because the station reads through a
        // connection of its own and sees only committed changes. The second statement switches the
        // check off again, so that demoRecords and the others find the line as it was.
        DatabaseChange valida(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.linha_producao SET ativar_validacao_procedencia = 1 WHERE "
                           "id_linha_producao = 1"),
            QStringLiteral("UPDATE zelta_pcp.linha_producao SET ativar_validacao_procedencia = 0 WHERE "
                           "id_linha_producao = 1"));
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const auto list = StationFixture::lista(db, 1, 1004);
        QVERIFY(list);
        DestinationRequirements requisitos(db, StationContext::fromList(*list), true);
        QCOMPARE(requisitos.ProcedenciaRecusadaNaOP(71001, QVariant(), QStringLiteral("1")), QString());
        // Record 1002 has origin MI, and the order's list holds UE alone. The same lookup in
        // demoRecords gives an empty text while the line's check is off.
        QCOMPARE(requisitos.ProcedenciaRecusadaNaOP(71002, QVariant(), QStringLiteral("1")),
                 MensagemRecusaProcedencia.arg(QStringLiteral("MI"), QStringLiteral("UE")));
    }

    // A stock box without a carcass passes the stock order of line 2.
    void demoStockBox()
    {
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const auto list = StationFixture::lista(db, 2, 2001);
        QVERIFY(list);
        DestinationRequirements requisitos(db, StationContext::fromList(*list), true);
        // The record and weighing ids are not set, and the box is not marked as one of a table
        // item, so it passes because the stock order demands nothing that needs a carcass.
        DestinationRequirements::Carcaca c;
        c.idOrdemProducao = 2001;
        c.numeroCaixa = QStringLiteral("7891000100103");
        const auto r = requisitos.ValidaMercadoDestinoCarcaca(c, QStringLiteral("0"));
        QVERIFY2(r.aceito, qPrintable(r.mensagem));
        // An accepted box does not mean that the date is of no concern: the order still reports
        // that the same slaughter date is demanded.
        QVERIFY(requisitos.ExigeMesmaDataAbate(2001));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(DestinationRequirementsTest)
#include "tst_destinationrequirements.moc"
