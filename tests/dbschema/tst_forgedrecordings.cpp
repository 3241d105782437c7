// The recording routines called by an operator's own login with arguments
// the station would never send: each is refused and leaves the plant's
// stock, weighings, groups and totals exactly as they were; the sound call
// of each routine records.

#include "LockingSession.h"
#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "db/Database.h"

#include <QMap>
#include <QTest>

using db::Database;
using namespace schemaprobe;

namespace {

// A call of the recording function with every argument named: the demo's
// scale weighing of 12.5 kg of product 1001 on order 2001, with the given
// arguments replaced.
QString grava(const QMap<QString, QString> &troca = {})
{
    // Values are SQL text pasted in as they stand, so a string literal carries its own quotes
    // ('DEMO') and NULL is the bare keyword. The replacements in troca follow the same rule.
    const QList<QPair<QString, QString>> base = {
        {"p_id_ordem_producao", "2001"},  {"p_id_pesagem_desossa", "NULL"},
        {"p_pesos", "'{12.5}'"},          {"p_sequencial_produto", "1"},
        {"p_forma_entrada", "'B'"},       {"p_id_lote_entrada", "NULL"},
        {"p_id_endereco_almoxarifado", "NULL"}, {"p_id_parametro_lote", "1"},
        {"p_id_local_producao", "NULL"},  {"p_id_especie_gado", "NULL"},
        {"p_id_tipificacao_gado", "NULL"}, {"p_id_qualidade_carcaca", "NULL"},
        {"p_id_registro_abate", "NULL"},  {"p_etiqueta_rastreabilidade", "NULL"},
        {"p_banda", "NULL"},              {"p_tara_gancheira", "NULL"},
        {"p_tara_carretilha", "NULL"},    {"p_tara_gancheira_produto", "NULL"},
        {"p_tara_carretilha_produto", "NULL"}, {"p_tara_balancim", "NULL"},
        {"p_nome_terminal", "'DEMO'"},    {"p_id_recipiente_industrial", "NULL"},
        {"p_peso_recipiente", "NULL"},    {"p_qtde_vara", "NULL"},
        {"p_tara_total_vara", "NULL"},    {"p_data_movimento", "NULL"},
    };
    QStringList args;
    // A name found in troca takes its replacement, any other keeps the default: grava with p_pesos
    // set to '{NaN}' yields "p_pesos => '{NaN}'" and leaves the order at 2001. Arguments go by
    // name, so their order here doesn't matter to PostgreSQL.
    for (const auto &[name, value] : base)
        args << name + QStringLiteral(" => ") + troca.value(name, value);
    // Replacements the base doesn't list, such as p_quarteio_automatico and p_tipo_peca, are
    // appended here; without this loop they would be dropped silently. A misspelt name is appended
    // too, and PostgreSQL then finds no matching function, so the row ends with another SQLSTATE
    // than ZP001.
    for (auto it = troca.begin(); it != troca.end(); ++it) {
        if (std::none_of(base.begin(), base.end(), [&](const auto &b) { return b.first == it.key(); }))
            args << it.key() + QStringLiteral(" => ") + it.value();
    }
    // Selecting count(*) from the function runs it and returns one row whatever the function
    // itself returns. The test looks only at the state the call ends with.
    return QStringLiteral("SELECT count(*) FROM pkg_pesagem_desossa.grava_pesagem(%1)")
        .arg(args.join(QStringLiteral(", ")));
}

// One weighing of a group's list, as the station sends it.
QString pesagem(int ordem, qint64 caixa, const char *peso, int produto = 1, const char *forma = "L")
{
    // The weight is a quoted JSON string because JSON has no NaN number; this lets a row send
    // "NaN", and keeps "58.400" exactly as written. Each arg() call fills the lowest placeholder
    // left, so the calls must follow the order %1 to %5.
    return QStringLiteral("{\"id_ordem_producao\": %1, \"id_lote_entrada\": %2, \"pesos\": [\"%3\"], "
                          "\"sequencial_produto\": %4, \"forma_entrada\": \"%5\", \"id_parametro_lote\": 1, "
                          "\"nome_terminal\": \"DEMO\"}")
        .arg(ordem)
        .arg(caixa)
        .arg(QLatin1String(peso))
        .arg(produto)
        .arg(QLatin1String(forma));
}

QString lista(const QStringList &pesagens)
{
    // An empty list gives "[]", which is what the row without weighings for a pallet sends.
    return QLatin1Char('[') + pesagens.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString gancheira(int id, const char *caixas, const QStringList &pesagens)
{
    // The boxes are named twice: in caixas by zero-padded number ({0000100031,...}) and in the
    // JSON weighings by id (100031). Rows make the two lists disagree to forge a group. The id
    // fills %1 first, then the two texts fill %2 and %3 in one pass, so nothing inside one text is
    // taken for a placeholder.
    return QStringLiteral("SELECT count(*) FROM pkg_pesagem_desossa.grava_gancheira(%1, '%2', '%3')")
        .arg(id)
        .arg(QLatin1String(caixas), lista(pesagens));
}

QString pallet(int id, const char *caixas, const QStringList &pesagens)
{
    // Takes its arguments in the same form as gancheira(): padded box numbers in caixas, ids in
    // the weighings.
    return QStringLiteral("SELECT count(*) FROM pkg_pesagem_desossa.grava_pallet(%1, '%2', '%3')")
        .arg(id)
        .arg(QLatin1String(caixas), lista(pesagens));
}

QString agrupamento(const char *caixas, const char *peso, const QString &umaPesagem)
{
    // Unlike the rack and pallet calls, caixas holds ids without padding and the weighing is a
    // single JSON object, not an array. The weight goes in unquoted, so a caller wanting NaN must
    // pass 'NaN' with its quotes. The order is fixed at 2001, and the weighing passed in has to
    // name the same one.
    return QStringLiteral(
               "SELECT count(*) FROM pkg_pesagem_desossa.grava_agrupamento(2001, '%1', %2, '%3')")
        .arg(QLatin1String(caixas), QLatin1String(peso), umaPesagem);
}

// What a recording changes, in one line: weighings, boxes written off,
// groups dismantled, quarters, stock ledger rows and the running totals.
const QString Estado = QStringLiteral(R"(
    SELECT (SELECT count(*) || ':' || COALESCE(sum(peso), 0) FROM zelta_pec.pesagem_desossa)
        || '|' || (SELECT count(*) || ':' || count(*) FILTER (WHERE cancelado = 1) FROM zelta_pcp.lote_entrada)
        || '|' || (SELECT count(*) FILTER (WHERE data_desmontagem IS NOT NULL) FROM zelta_pcp.pallet)
        || '|' || (SELECT count(*) FILTER (WHERE data_desmontagem IS NOT NULL) FROM zelta_pcp.gancheira)
        || '|' || (SELECT count(*) FROM zelta_pcp.quarteio)
        || '|' || (SELECT count(*) FROM zelta_ven.conta_corrente_produto)
        || '|' || (SELECT string_agg(pesagens || ':' || peso, ',' ORDER BY id_ordem_producao)
                     FROM zelta_pec.pesagem_desossa_total))");

} // namespace

// The rows and slots share one database and nothing resets it between them: what a recording
// leaves is there for the next. Calls run under the login of the row, while m_admin reads the
// results on its own connection and so sees only what was committed.
class ForgedRecordingsTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_admin, so it is destroyed after it: members go in reverse order, and the
    // administrator's connection is gone before the database object is.
    TestDatabase m_test;
    // Opened in initTestCase(), which Qt Test runs before the other slots; they rely on it being
    // open.
    Database m_admin;

private Q_SLOTS:
    // Each box added here serves a particular refusal. 990001 is in date and of product 1, and no
    // rack is set for it; 990002 expired three days ago; 990003 is of product 5. The grouping rows
    // pair 990001 with one of the others, so that one alone gives the reason to refuse.
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        // A rack holding a box of another order's product and a box not
        // hanging on it, for the forged racks below.
        m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,
                   codigo_almoxarifado, data_validade, id_linha_producao)
            VALUES (990001, '0000990001', 1, 30.000, 10, CURRENT_DATE + 5, 2),
                   (990002, '0000990002', 1, 31.000, 10, CURRENT_DATE - 3, 2),
                   (990003, '0000990003', 5, 32.000, 10, CURRENT_DATE + 5, 2))"));
    }

    // Each call with the SQLSTATE it must end with (ZP001 a plant refusal,
    // 42501 no right to call it, ok recorded) and, for a sound call, what it
    // left. A refused call leaves every count as it was. Rows run in order.
    void forgedCalls_data()
    {
        // Rows stream their values in the order of these columns, and forgedCalls() fetches them
        // by these names and types, so a change here must be made in both places.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("effectSql");
        QTest::addColumn<QStringList>("effect");

        // Adds a refusal under the Operador login. The effect query stays empty, which makes
        // forgedCalls() skip it and rely on the before and after comparison of Estado.
        auto recusa = [](const char *what, const QString &sql, const char *state = "ZP001") {
            QTest::newRow(what) << Operador << sql << QString::fromLatin1(state) << QString() << QStringList();
        };
        using M = QMap<QString, QString>;

        // Weights and tares.
        recusa("a weight that is not a number", grava(M{{"p_pesos", "'{NaN}'"}}));
        recusa("an infinite weight", grava(M{{"p_pesos", "'{Infinity}'"}}));
        // The bad piece stands in the middle, so looking at the first or last one would not find
        // it. Any sum with NaN in it is NaN, and PostgreSQL ranks NaN above every other number, so
        // a test for weights of zero or less doesn't catch it.
        recusa("one piece of three not a number", grava(M{{"p_pesos", "'{4,NaN,4}'"}}));
        recusa("a weight beyond the plant's maximum", grava(M{{"p_pesos", "'{999999999.999}'"}}));
        recusa("a negative weight", grava(M{{"p_pesos", "'{-12.5}'"}}));
        // In PostgreSQL the sum and the array_length of an empty array are NULL, and a comparison
        // with NULL is neither true nor false, so this case needs its own refusal.
        recusa("no pieces", grava(M{{"p_pesos", "'{}'"}}));
        // Taking a tare of -50 from 12.5 would give 62.5, more than the scale read.
        recusa("a negative hook-rack tare", grava(M{{"p_tara_gancheira", "-50"}}));
        recusa("a trolley tare that is not a number", grava(M{{"p_tara_carretilha", "'NaN'"}}));
        recusa("a negative rod count", grava(M{{"p_qtde_vara", "-1"}}));
        recusa("an unknown entry mode", grava(M{{"p_forma_entrada", "'X'"}}));
        // What is weighed, where and when.
        recusa("a product the order does not take", grava(M{{"p_sequencial_produto", "5"}}));
        // A NULL product passes a plain "differs from" comparison unnoticed, since the result is
        // NULL and not true.
        recusa("no product", grava(M{{"p_sequencial_produto", "NULL"}}));
        recusa("a lot of another company", grava(M{{"p_id_parametro_lote", "4"}}));
        recusa("a movement date in the past", grava(M{{"p_data_movimento", "'2000-01-01'"}}));
        recusa("a movement date in the future", grava(M{{"p_data_movimento", "LOCALTIMESTAMP + INTERVAL '2 days'"}}));
        // The date is worked out from the server's clock when the call runs, so the row means the
        // day before on whatever day the test runs.
        recusa("the day before without a day start", grava(M{{"p_data_movimento", "LOCALTIMESTAMP - INTERVAL '1 day'"}}));
        // The arguments are the untouched defaults, which differ from the scale weighing recorded
        // further down only in the pieces. The login is what gets this call refused.
        QTest::newRow("operador2 records on a line not his")
            << Operador2 << grava() << "ZP001" << QString() << QStringList();
        // Boxes.
        recusa("a box read for less than its label", grava(M{{"p_forma_entrada", "'L'"},
                                                             {"p_id_lote_entrada", "100013"},
                                                             {"p_pesos", "'{0.001}'"}}));
        // The weight is the 58.150 with which the same box is recorded later, so only the product
        // is wrong. The box must still be unused here, which is why the call that records it comes
        // after.
        recusa("a box read as another product", grava(M{{"p_forma_entrada", "'L'"},
                                                       {"p_id_lote_entrada", "100013"},
                                                       {"p_pesos", "'{58.150}'"},
                                                       {"p_sequencial_produto", "2"}}));
        recusa("a box blocked by quality", grava(M{{"p_id_lote_entrada", "100007"}}));
        recusa("an expired box", grava(M{{"p_id_lote_entrada", "100006"}}));
        recusa("a box already weighed", grava(M{{"p_id_lote_entrada", "100011"}}));
        recusa("a shipped box", grava(M{{"p_id_lote_entrada", "920023"}}));
        // The same box is recorded later as part of rack 1; only taking it without its rack is
        // refused.
        recusa("a box on a hook rack taken alone", grava(M{{"p_id_lote_entrada", "100031"}}));
        recusa("a box that does not exist", grava(M{{"p_id_lote_entrada", "-1"}}));

        // The pieces of a group recording are no one's to call alone.
        recusa("group boxes directly", "SELECT pkg_pesagem_desossa.agrupa_caixas(2001, '{100007,100013}', 100)",
               "42501");
        // PostgreSQL raises 42501 before the body of the function runs, so the values passed don't
        // matter here. The name and the argument types still do: if a signature changes and the
        // call no longer resolves, the state becomes that of an undefined function and the row
        // fails.
        recusa("quarter a carcass directly",
               "SELECT pkg_pesagem_desossa.gera_quarteio_automatico(1008, 1001, 1, 2, 2, 9999.999, 0, 402, 'DEMO')",
               "42501");
        recusa("dismantle a pallet directly", "SELECT pkg_pesagem_desossa.desmonta_pallet(1, "
                                              "'{0000920011,0000920012,0000920013}')",
               "42501");
        recusa("dismantle a hook rack directly",
               "SELECT pkg_pesagem_desossa.desmonta_gancheira(1, '{0000100031,0000100032}')", "42501");
        recusa("book a composite exit directly", "SELECT pkg_pesagem_desossa.baixa_composto(2001, 1)", "42501");
        recusa("hold orders locked directly", "SELECT pkg_pesagem_desossa.trava_ordens('{2001}')", "42501");
        recusa("hold a carcass piece locked directly",
               "SELECT pkg_pesagem_desossa.trava_peca(1001, 'R000000000100111', 1004)", "42501");
        recusa("record through the internal routine",
               "SELECT count(*) FROM pkg_pesagem_desossa.registra_pesagem(NULL, NULL)", "42501");
        recusa("record past the product and order checks",
               "SELECT count(*) FROM pkg_pesagem_desossa.registra_pesagem_base(NULL, NULL)", "42501");
        recusa("call the product check alone", "SELECT pkg_pesagem_desossa.verifica_produto(2001, 3, NULL)",
               "42501");
        recusa("reverse past the returns check",
               "SELECT count(*) FROM pkg_pesagem_desossa.estorna_pesagem_base(1091, (SELECT id_pesagem_desossa "
               "FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 1091 ORDER BY numero LIMIT 1), NULL)",
               "42501");

        // Groups: each weighing checked as one of its own, the group whole.
        recusa("a rack weighed short of a box",
               gancheira(1, "{0000100031,0000100032}", {pesagem(2001, 100031, "58.400")}));
        // Both boxes of the rack are weighed as in the call that succeeds later. The third
        // weighing has the box's own weight of 30.000, so what is wrong is that 990001 belongs to
        // no rack.
        recusa("a rack with a box that is not on it",
               gancheira(1, "{0000100031,0000100032}",
                         {pesagem(2001, 100031, "58.400"), pesagem(2001, 100032, "61.100"),
                          pesagem(2001, 990001, "30.000")}));
        recusa("a rack whose boxes are weighed at a gram each",
               gancheira(1, "{0000100031,0000100032}",
                         {pesagem(2001, 100031, "0.001"), pesagem(2001, 100032, "0.001")}));
        // There are two weighings for two boxes, so comparing counts would pass: 100031 comes
        // twice and 100032 is missing.
        recusa("a rack with a box weighed twice",
               gancheira(1, "{0000100031,0000100032}",
                         {pesagem(2001, 100031, "58.400"), pesagem(2001, 100031, "58.400")}));
        // The call is the one that records the rack further down, sent under another login, so the
        // refusal comes from the user's lines. The rack must still be whole at this point.
        QTest::newRow("operador2 records a rack on a line not his")
            << Operador2
            << gancheira(1, "{0000100031,0000100032}",
                         {pesagem(2001, 100031, "58.400"), pesagem(2001, 100032, "61.100")})
            << "ZP001" << QString() << QStringList();
        recusa("a pallet weighed without one of its boxes",
               pallet(1, "{0000920011,0000920012,0000920013}",
                      {pesagem(2001, 920011, "20.500"), pesagem(2001, 920012, "22.250")}));
        // One weighing out of three is bad. The whole pallet has to be refused, and the unchanged
        // Estado shows that the two good boxes were not recorded either.
        recusa("a pallet weighed at NaN",
               pallet(1, "{0000920011,0000920012,0000920013}",
                      {pesagem(2001, 920011, "NaN"), pesagem(2001, 920012, "22.250"),
                       pesagem(2001, 920013, "19.750")}));
        recusa("a pallet with a box of a product the order does not take",
               pallet(1, "{0000920011,0000920012,0000920013}",
                      {pesagem(2001, 920011, "20.500", 5), pesagem(2001, 920012, "22.250"),
                       pesagem(2001, 920013, "19.750")}));
        recusa("no weighings for a pallet", pallet(1, "{0000920011,0000920012,0000920013}", {}));
        // 100007 is the box refused on its own above as blocked; here it comes with 100013, which
        // is accepted alone later.
        recusa("group a blocked box with a sound one",
               agrupamento("{100007,100013}", "100", pesagem(2001, 0, "100", 1, "A")));
        // The two boxes hold 31 and 30 kg, 61 together, so the 40 asked for is covered and the
        // expiry of 990002 is left as the reason.
        recusa("group an expired box", agrupamento("{990002,990001}", "40", pesagem(2001, 0, "40", 1, "A")));
        // Again the weight is covered, 30 and 32 kg for the 40 asked; the boxes differ in product,
        // 1 against 5.
        recusa("group boxes of two products",
               agrupamento("{990001,990003}", "40", pesagem(2001, 0, "40", 1, "A")));
        // The group is asked for 20 but its weighing says 0.001. With 20 in both places the same
        // boxes are accepted later.
        recusa("group boxes for another weight than weighed",
               agrupamento("{920071,920072}", "20", pesagem(2001, 0, "0.001", 1, "A")));
        // The two NaN are written differently because agrupamento() pastes its weight as bare SQL,
        // while pesagem() adds the JSON quotes itself.
        recusa("group boxes at NaN", agrupamento("{920071,920072}", "'NaN'", pesagem(2001, 0, "NaN", 1, "A")));
        recusa("group boxes for more than they weigh",
               agrupamento("{920071}", "11", pesagem(2001, 0, "11", 1, "A")));
        // The product and the box against the order's receiving and the
        // table's family, on every path.
        recusa("a pallet's box of a product outside the table's family",
               pallet(5, "{0000920051,0000920052}",
                      {pesagem(2001, 920051, "20.000"), pesagem(2001, 920052, "21.000", 3)}));
        recusa("a product outside the table's family", grava(M{{"p_id_ordem_producao", "2003"}, {"p_sequencial_produto", "3"}}));
        recusa("a product the order's receiving did not bring", grava(M{{"p_id_ordem_producao", "2003"}}));
        // The box, its weight and the entry mode are those of the call that succeeds next on order
        // 2001, so only the order makes the difference.
        recusa("a box from no receiving on an order tied to one",
               grava(M{{"p_id_ordem_producao", "2003"}, {"p_forma_entrada", "'L'"}, {"p_id_lote_entrada", "100013"},
                       {"p_pesos", "'{58.150}'"}}));

        // Sound calls record.
        QTest::newRow("a box read at its label weight")
            << Operador
            << grava(M{{"p_forma_entrada", "'L'"}, {"p_id_lote_entrada", "100013"}, {"p_pesos", "'{58.150}'"}})
            << "ok"
            << "SELECT d.peso, d.usuario, d.data_movimento::date = CURRENT_DATE, l.cancelado FROM "
               "zelta_pec.pesagem_desossa d JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada) "
               "WHERE l.id_lote_entrada = 100013"
            << QStringList{"58.15|OPERADOR|t|1"};
        // Three pieces become three weighings: 3.333 + 3.333 + 3.334 = 10. The filter on these odd
        // weights keeps the other weighings of order 2001 out of the count.
        QTest::newRow("a scale weighing of three pieces")
            << Operador << grava(M{{"p_pesos", "'{3.333,3.333,3.334}'"}}) << "ok"
            << "SELECT count(*), sum(peso) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 2001 "
               "AND peso IN (3.333, 3.334)"
            << QStringList{"3|10"};
        // This writes off both boxes and dismantles rack 1, so the refused rack rows have to stay
        // above it; below, they would be refused because the rack is already used.
        QTest::newRow("a hook rack with its boxes")
            << Operador
            << gancheira(1, "{0000100031,0000100032}",
                         {pesagem(2001, 100031, "58.400"), pesagem(2001, 100032, "61.100")})
            << "ok"
            << "SELECT g.usuario_desmontagem, (SELECT count(*) FROM zelta_pec.pesagem_desossa d JOIN "
               "zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE l.id_gancheira = 1 AND l.cancelado = 1) "
               "FROM zelta_pcp.gancheira g WHERE g.id_gancheira = 1"
            << QStringList{"OPERADOR|2"};
        QTest::newRow("a pallet with its boxes")
            << Operador
            << pallet(1, "{0000920011,0000920012,0000920013}",
                      {pesagem(2001, 920011, "20.500"), pesagem(2001, 920012, "22.250"),
                       pesagem(2001, 920013, "19.750")})
            << "ok"
            << "SELECT p.usuario_desmontagem, (SELECT count(*) FROM zelta_pec.pesagem_desossa d JOIN "
               "zelta_pcp.lote_entrada l USING (id_lote_entrada) WHERE l.id_pallet = 1) "
               "FROM zelta_pcp.pallet p WHERE p.id_pallet = 1"
            << QStringList{"OPERADOR|3"};
        // Taking 20 kg leaves one box of 5.000 on pallet 7 that is not written off. That remainder
        // is cast to text on the server and keeps its three decimals, while the bare d.peso is
        // expected trimmed, as 20.
        QTest::newRow("boxes of a lot grouped for one weighing")
            << Operador << agrupamento("{920071,920072}", "20", pesagem(2001, 0, "20", 1, "A")) << "ok"
            << "SELECT d.peso, d.forma_entrada, d.etiqueta_rastreabilidade = l.numero_caixa, l.cancelado, "
               "(SELECT string_agg(r.peso::text, ',') FROM zelta_pcp.lote_entrada r WHERE r.id_pallet = 7 AND "
               "r.cancelado = 0) FROM zelta_pec.pesagem_desossa d JOIN zelta_pcp.lote_entrada l USING "
               "(id_lote_entrada) WHERE l.id_pallet = 7"
            << QStringList{"20|A|t|1|5.000"};
        // The last three arguments aren't in the base list of grava(), which appends them. The
        // result is joined into one string on the server, where a boolean reads "true" and not "t"
        // as in the other rows. The single row expected also shows that the piece was quartered
        // once.
        QTest::newRow("a carcass piece quartered automatically")
            << Operador
            << grava(M{{"p_id_ordem_producao", "1008"},
                       {"p_sequencial_produto", "2"},
                       {"p_pesos", "'{50}'"},
                       {"p_id_registro_abate", "1001"},
                       {"p_etiqueta_rastreabilidade", "'R000000000100112'"},
                       {"p_banda", "1"},
                       {"p_id_parametro_lote", "NULL"},
                       {"p_quarteio_automatico", "true"},
                       {"p_tipo_peca", "2"},
                       {"p_id_tabela_pcp_tendal", "402"}})
            << "ok"
            << "SELECT q.origem || '|' || q.banda || '|' || l.origem || '|' || l.cancelado || '|' || "
               "(d.id_lote_entrada = l.id_lote_entrada) FROM zelta_pcp.quarteio q JOIN zelta_pcp.lote_entrada "
               "l USING (id_lote_entrada) JOIN zelta_pec.pesagem_desossa d ON d.id_ordem_producao = 1008 AND "
               "d.id_registro_abate = 1001 WHERE q.id_registro_abate = 1001"
            << QStringList{"D|A|QA|1|true"};
        // The label differs from the one just recorded in its next to last character, A against 1,
        // while the slaughter record, side and piece type are the same. The repeat must be
        // recognised although the label text is new, and the row depends on the one above having
        // run.
        recusa("the same carcass piece again",
               grava(M{{"p_id_ordem_producao", "1008"},
                       {"p_sequencial_produto", "2"},
                       {"p_pesos", "'{50}'"},
                       {"p_id_registro_abate", "1001"},
                       {"p_etiqueta_rastreabilidade", "'R0000000001001A2'"},
                       {"p_banda", "1"},
                       {"p_id_parametro_lote", "NULL"},
                       {"p_quarteio_automatico", "true"},
                       {"p_tipo_peca", "2"}}));
        // The call itself does nothing; the row exists for its effect query, which compares the
        // running totals with the weighings they summarise. It stands last so that it covers what
        // the rows above recorded.
        QTest::newRow("the totals follow the weighings")
            << Operador << "SELECT 1" << "ok"
            << "SELECT bool_and(t.pesagens = v.n AND t.peso = v.kg) FROM zelta_pec.pesagem_desossa_total t "
               "JOIN (SELECT id_ordem_producao, count(*) n, sum(peso) kg FROM zelta_pec.pesagem_desossa "
               "GROUP BY id_ordem_producao) v USING (id_ordem_producao)"
            << QStringList{"t"};
    }

    // Qt Test runs this once for each row of forgedCalls_data(). The state is checked before the
    // data, and a failed QCOMPARE leaves the function, so a wrong state is reported first.
    void forgedCalls()
    {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QString, state);
        QFETCH(QString, effectSql);
        QFETCH(QStringList, effect);

        // Taken anew for each row, since the calls that succeed change these figures. Sums stand
        // beside the counts, so a changed weight shows even when the number of weighings is the
        // same.
        const QStringList antes = rows(m_admin, Estado);
        // A new login for each row keeps session settings of one call from reaching the next.
        auto session = login(m_test, user);
        QCOMPARE(stateOf(*session, sql), state);
        if (state != QLatin1String("ok"))
            QCOMPARE(rows(m_admin, Estado), antes);
        if (!effectSql.isEmpty())
            QCOMPARE(rows(m_admin, effectSql), effect);
    }

    // A recording that waited for its order's table to be concluded sees
    // it concluded and records nothing.
    void recordingBehindTheTablesConclusion()
    {
        const QString contagem =
            QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 2001");
        // Counted here and not written as a number, because the rows of forgedCalls() have already
        // recorded weighings on order 2001.
        const QStringList antes = rows(m_admin, contagem);
        // Kept so that the table can be put back after the test has concluded it.
        const QString situacao =
            rows(m_admin, QStringLiteral("SELECT situacao FROM zelta_pcp.tabela_pcp WHERE id_tabela_pcp = 201"))
                .value(0);
        LockingSession conclui(m_test.conninfo());
        LockingSession estacao(m_test.conninfoAs(QStringLiteral("operador")));
        QVERIFY(conclui.ok() && estacao.ok());
        // The update holds the lock on the row of table 201 until commit() is called. RETURNING 1
        // closes the statement so that the query on pg_stat_activity can find it by its ending.
        conclui.send(QStringLiteral(
            "UPDATE zelta_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 201 RETURNING 1"));
        // Waits until the update has run and its transaction stands open. If the station were sent
        // earlier it could get in first and record while the table was still open.
        QTRY_COMPARE_WITH_TIMEOUT(
            rows(m_admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'idle in "
                                         "transaction' AND query LIKE '%RETURNING 1'")),
            QStringList{QStringLiteral("1")}, 10000);
        estacao.send(grava());
        // The commit must come only once the station is seen waiting. Otherwise the recording
        // might start after the conclusion, and the case of a call caught halfway would not be
        // tested.
        QTRY_VERIFY_WITH_TIMEOUT(estacao.waitingForLock(), 10000);
        QVERIFY(conclui.commit());
        // The outcome is kept and checked only after the table is restored: a failing QVERIFY
        // returns at once and would leave table 201 concluded.
        const bool gravou = estacao.finish();
        m_admin.execute(
            QStringLiteral("UPDATE zelta_pcp.tabela_pcp SET situacao = $1 WHERE id_tabela_pcp = 201"), {situacao});
        QVERIFY(!gravou);
        QCOMPARE(rows(m_admin, contagem), antes);
    }
};

// The guiless main creates no GUI application, so the test runs without a display. The .moc file
// has to be included after the class because Q_OBJECT is used in a source file and not in a
// header.
QTEST_GUILESS_MAIN(ForgedRecordingsTest)
#include "tst_forgedrecordings.moc"
