// The raw-material product and the production-order item, on the demo plant
// as the operator sees it: which products an order admits under each
// configuration, what leaving the product code answers, the item found from
// the raw material read, the weighing mode an item asks for, the lot and
// species, and the product checks of a confirmation. Fixture rows are made
// by the administrator; changes to shared rows are undone at the end of
// each case.

#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/SqlQuery.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "weighing/ProductSelection.h"

#include <QLocale>
#include <QTest>
#include <memory>

using Configuracao = ProductSelection::Configuracao;
using Recusa = ProductSelection::Resultado::Recusa;
using Tipo = ProductSelection::Localizacao::Tipo;

namespace {

// -1 for "as it is", else the value.
int tri(const std::optional<bool> &value)
{
    // Folds an optional flag into one int so that a data column can hold it: no value gives -1,
    // false gives 0 and true gives 1. A plain bool column could not tell "leave the control alone"
    // from "switch it off".
    return value ? int(*value) : -1;
}

// Only the stock-control version has to be given; the other rules default to off, so a case names
// just what it tests. The arguments are positional: configuracao(1, 0, 1) is version 1 without
// yield control and with the order's product required.
Configuracao configuracao(int versao, int rendimento = 0, int exige = 0, bool taraFixa = false)
{
    Configuracao c;
    c.versaoControleEstoque = versao;
    c.utiliza_rendimento = rendimento;
    c.exigeMateriaPrimaOP = exige;
    c.tara_fixa = taraFixa;
    return c;
}

// Compared with descFamilia(). The expected messages spell the same text out in full, so a change
// of the demo family's description has to be made here and in those literals.
const QString FamiliaTraseiro = QStringLiteral("BOVINOS - TRASEIRO");

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot's _data function first
// to fill its table. The rows inserted by initTestCase stay for the whole run and several expected
// lists contain them, so a new fixture product can change the results of cases that never mention
// it. Each case builds its own ProductSelection, because the object remembers the last product
// code.
class ProductSelectionTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections on purpose: members are built in this order and destroyed in
    // reverse, so both connections are gone before the database object that supplied their
    // connection strings.
    TestDatabase m_test;
    // Used for fixture rows and temporary changes only. The objects under test get the operator's
    // connection, so the cases also show that the operator's rights are enough for the statements
    // they run.
    db::Database m_admin;
    db::Database m_db; // the operator's

    void admin(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.execSql();
    }

    // The context of an order of a line's list of today, as the station
    // takes it.
    StationContext contexto(qint64 linha, qint64 ordem)
    {
        // The order is looked up in the line's list for today, so the context depends on the
        // fixture's dates as well as on its ids.
        auto list = StationFixture::lista(m_db, linha, ordem);
        // QVERIFY cannot be used here, because it returns without a value and this function must
        // return one. A missing order also means that the fixture itself does not fit, and going
        // on would dereference an empty result, so the run is stopped.
        if (!list)
            qFatal("order %lld is not on line %lld's list", ordem, linha);
        return StationContext::fromList(*list);
    }

    // The product codes a statement of allowed products lists, in order.
    QStringList codigos(const QString &sql, const QString &coluna)
    {
        // The column is a parameter because the two forms of the statement name it differently:
        // CODIGO_PRODUTO for the check of a typed code and Código for the search dialog.
        // Duplicates are kept, so a join that returned a product twice would fail the comparison.
        db::SqlQuery q(m_db);
        q.setSql(sql);
        q.open();
        QStringList list;
        for (q.first(); !q.eof(); q.next())
            list << q.value(coluna).toString();
        // Sorting makes the comparison independent of the statement's own row order. The sort is
        // by text, so expected lists must be written in text order too.
        list.sort();
        return list;
    }

    // The typed code and the order item are independent: produto("1003", 101, 1) is an operator
    // typing 1003 while the current item of table 101 asks for product 1. Fields not set here keep
    // the defaults of the type, and a case sets the others it needs afterwards.
    static ProductSelection::Produto produto(const QString &codigo, qint64 tabela, qint64 sequencial)
    {
        ProductSelection::Produto p;
        p.codigo = codigo;
        p.item.idTabelaPcp = tabela;
        p.item.sequencialProduto = sequencial;
        return p;
    }

private Q_SLOTS:
    // Runs once, before the first case. These rows are not undone afterwards, unlike the changes
    // made through DatabaseChange, so every expected list below has to count them in.
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        StationFixture::connect(m_db, m_test.conninfoAs(QStringLiteral("operador")), 1);

        // Composed products: of product 1001 alone, of 1001 and 1002, and a
        // kit of 1001 listed on the packing list.
        admin(QStringLiteral(
            "INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, materia_prima) "
            "VALUES "
            " (9101, 9101, 'COMPOSTO DE UM', 1), (9102, 9102, 'COMPOSTO DE DOIS', 1), (9103, 9103, 'KIT', 1),"
            " (9104, 9104, 'SUBSTITUTO DA FAMILIA', 1), (9105, 9105, 'SUBSTITUTO DE OUTRA FAMILIA', 1),"
            " (9106, 9106, 'SUBSTITUTO SEM ALTERACAO', 1), (9107, 9107, 'SUBSTITUTO DE OUTRA TABELA', 1)"));
        // Only 9101 meets the reclassification rule. 9102 fails because it has two children, and
        // 9103 because its single child is marked for the packing list; both are there to show up
        // if either condition gets lost.
        admin(QStringLiteral(
            "INSERT INTO zelta_ven.composicao (sequencial_produto, sequencial_produto_filho, "
            "romaneio_composicao) VALUES (9101, 1, 0), (9102, 1, 0), (9102, 2, 0), (9103, 1, 1)"));
        // Materials, and the technical sheets of products 1001 and 1003 (both
        // made by table 101) and 1002 (made by 102): product 1001's material
        // may be replaced by 9104 or 9105 where the sheet allows it.
        admin(QStringLiteral("INSERT INTO zelta_mat.material (codigo_material, sequencial_produto) VALUES "
                             "(9104, 9104), (9105, 9105), (9106, 9106), (9107, 9107)"));
        // 9104 and 9106 join family 1 while 9105 and 9107 stay outside. This is what separates the
        // cases that filter substitutes by family from those that do not.
        admin(QStringLiteral("INSERT INTO zelta_pcp.familia_produto (id_familia, sequencial_produto) VALUES "
                             "(1, 9104), (1, 9106)"));
        admin(QStringLiteral(
            "INSERT INTO zelta_pcp.ficha_tecnica (id_ficha_tecnica, sequencial_produto) VALUES "
            "(9101, 1), (9103, 3), (9102, 2)"));
        // The last value decides whether the material may be replaced. It is 1 on the sheets of
        // products 1 and 2 and 0 on the sheet of product 3, so 9106, the substitute listed for
        // product 3, must not be offered as one.
        admin(QStringLiteral(
            "INSERT INTO zelta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, "
            "codigo_material, "
            "alteracao_producao) VALUES (9101, 9101, 1, 1), (9103, 9103, 1, 0), (9102, 9102, 1, 1)"));
        // 9107 belongs to the sheet of product 1002, which table 102 makes. It must stay out of
        // the lists for table 101 although its sheet does allow replacement.
        admin(QStringLiteral(
            "INSERT INTO zelta_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) "
            "VALUES (9101, 9104), (9101, 9105), (9103, 9106), (9102, 9107)"));
        // A receiving of product 1003 and of the material of product 1002.
        admin(QStringLiteral("INSERT INTO zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa) "
                             "VALUES (9201, 1)"));
        // Together with the next statement this gives receiving 9201 two ways to admit a product:
        // 1003 directly as a product, and 1002 through its material. Product 1001 is in neither,
        // which makes it the refused one in validaProdutoRecepcao.
        admin(QStringLiteral("INSERT INTO zelta_ven.item_recepcao_produto (id_recepcao_produto, "
                             "sequencial_produto) VALUES (9201, 3)"));
        admin(QStringLiteral(
            "INSERT INTO zelta_ven.item_recepcao_material (id_recepcao_produto, codigo_material) "
            "VALUES (9201, 2)"));
    }

    // The allowed products of order 1001 (table 101 takes 1001 and 1003;
    // family 1 is 1001, 1004, 3001, the demo's 1051, 9104 and 9106), per
    // configuration; the search dialog's form lists the same codes.
    void allowedProducts_data()
    {
        // The type streamed into a row must be exactly the column's type, hence the LL suffix on
        // values for qint64 columns: a plain 1 is an int and Qt Test stops on the mismatch. Text
        // literals are turned into QString by Qt Test itself.
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<int>("exige");
        QTest::addColumn<bool>("reclassifica");
        QTest::addColumn<bool>("substitui");
        QTest::addColumn<qint64>("sequencial"); // the item's product
        QTest::addColumn<bool>("comFamilia");
        QTest::addColumn<QStringList>("esperado");

        const QStringList tabela{"1001", "1003"};
        // 1003 is on the table but not in the family, and 1004, 1051 and 3001 are in the family
        // but not on the table. The two lists therefore cannot be mistaken for each other when a
        // rule picks the wrong source.
        const QStringList familia{"1001", "1004", "1051", "3001", "9104", "9106"};
        QTest::newRow("version 1 without a rule: the table's raw materials")
            << 1 << 0 << 0 << false << false << 1LL << true << tabela;
        QTest::newRow("another version without a rule")
            << 3 << 0 << 0 << false << false << 1LL << true << tabela;
        // Two products are added to the table's two: 1051 from the demo data and 9101 from the
        // fixture. 9102, made of two raw materials, and the kit 9103 stay out.
        QTest::newRow("reclassification adds products composed of one raw material")
            << 1 << 0 << 0 << true << false << 1LL << true << QStringList{"1001", "1003", "1051", "9101"};
        QTest::newRow("version 2") << 2 << 0 << 0 << false << false << 1LL << true << tabela;
        QTest::newRow("version 2 reclassifying")
            << 2 << 0 << 0 << true << false << 1LL << true << QStringList{"1001", "1003", "1051", "9101"};
        // All the other rules are on here and still the plain table list is expected. Had yield
        // control counted, the six family codes would appear; had the order's product been
        // required, 1001 alone would.
        QTest::newRow("version 2 ignores the family and the order's product")
            << 2 << 1 << 1 << false << true << 1LL << true << tabela;
        QTest::newRow("yield control: the family") << 1 << 1 << 0 << false << false << 1LL << true << familia;
        // The same flags in version 1 narrow the list to 1001 and its substitutes, as the row with
        // those settings below shows. In version 3 the required product and the substitutes change
        // nothing and the whole family is admitted.
        QTest::newRow("yield control in another version: the family")
            << 3 << 1 << 1 << false << true << 1LL << true << familia;
        QTest::newRow("yield control, order's product required")
            << 1 << 1 << 1 << false << false << 1LL << true << QStringList{"1001"};
        // 9105 is admitted although it is outside family 1: with yield control, substitutes come
        // from the technical sheet without a family check. Without yield control the same settings
        // admit 9104 only, so the two paths must not be merged.
        QTest::newRow("yield control, order's product required, substitutes")
            << 1 << 1 << 1 << false << true << 1LL << true << QStringList{"1001", "9104", "9105"};
        // The rules add up: 1001 is the order's product, 9104 and 9105 come from its technical
        // sheet, and 1051 and 9101 from reclassification.
        QTest::newRow("yield control, substitutes and reclassification")
            << 1 << 1 << 1 << true << true << 1LL << true
            << QStringList{"1001", "1051", "9101", "9104", "9105"};
        // A null family must not empty the list here. The order's own product is still found, so
        // the family is no condition for it under these settings.
        QTest::newRow("yield control without a family: order's product")
            << 1 << 1 << 1 << false << false << 1LL << false << QStringList{"1001"};
        QTest::newRow("order's product required")
            << 1 << 0 << 1 << false << false << 1LL << true << QStringList{"1001"};
        // Counterpart of the yield control row with substitutes: here a substitute must also
        // belong to the family passed in, so 9104 stays and 9105 drops out.
        QTest::newRow("order's product required, substitutes of the family")
            << 1 << 0 << 1 << false << true << 1LL << true << QStringList{"1001", "9104"};
        QTest::newRow("order's product required, reclassification")
            << 1 << 0 << 1 << true << false << 1LL << true << QStringList{"1001", "1051", "9101"};
        // Product 2 is not a raw material of table 101, so nothing is admitted, and its substitute
        // 9107 is not offered in its place either.
        QTest::newRow("order's product not on the table")
            << 1 << 0 << 1 << false << true << 2LL << true << QStringList{};
        // With yield control the item's product 3 is outside family 1 and so not admitted. 9106 is
        // in the family but its sheet does not allow replacement, which leaves nothing.
        QTest::newRow("substitutes replace only the order's product")
            << 1 << 1 << 1 << false << true << 3LL << true << QStringList{};
        // Without yield control product 3 needs only to be on the table, so 1003 comes back. 9106
        // is still missing because of the 0 on its technical sheet.
        QTest::newRow("substitutes of product 1003's item")
            << 1 << 0 << 1 << false << true << 3LL << true << QStringList{"1003"};
    }

    void allowedProducts()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(int, exige);
        QFETCH(bool, reclassifica);
        QFETCH(bool, substitui);
        QFETCH(qint64, sequencial);
        QFETCH(bool, comFamilia);
        QFETCH(QStringList, esperado);
        // Both switches are set on the local context before the object is built from it, so each
        // row decides them itself whatever the plant has stored.
        StationContext ctx = contexto(1, 1001);
        ctx.reclasProdutosEntrDesossa = reclassifica;
        ctx.permitirSubstMpEntProd = substitui;
        ProductSelection s(m_db, ctx, configuracao(versao, rendimento, exige));
        // An empty QVariant stands for an entry without a family, which is not the same as a
        // family with number 0.
        const QVariant familia = comFamilia ? ctx.idFamilia : QVariant();
        QCOMPARE(
            codigos(s.sqlBuscaProduto(false, 101LL, sequencial, familia), QStringLiteral("CODIGO_PRODUTO")),
            esperado);
        // Both forms have to admit the same products; otherwise the dialog would offer a code that
        // is refused on leaving the field, or hide one that is accepted.
        QCOMPARE(codigos(s.sqlBuscaProduto(true, 101LL, sequencial, familia), QStringLiteral("Código")),
                 esperado);
    }

    // The statement holds numbers read from the database and nothing else:
    // a value that is not a whole number stands as NULL, and a number is
    // written without the locale's separators.
    void allowedProductsStatementHoldsOnlyNumbers()
    {
        StationContext ctx = contexto(1, 1001);
        ProductSelection s(m_db, ctx, configuracao(1, 1, 1));
        // None of the three texts is a whole number, even where it begins with one, so each must
        // become NULL. A comparison with NULL is never true in SQL, so the statement still runs
        // and simply finds no products.
        const QString sql = s.sqlBuscaProduto(false, QStringLiteral("101 OR 1=1"), QStringLiteral("1); DROP"),
                                              QStringLiteral("1 --"));
        QVERIFY(!sql.contains(QStringLiteral("OR 1=1")));
        QVERIFY(!sql.contains(QStringLiteral("DROP")));
        QVERIFY(!sql.contains(QStringLiteral("--")));
        QCOMPARE(codigos(sql, QStringLiteral("CODIGO_PRODUTO")), QStringList());

        // A default-constructed QLocale is a copy of the current default, kept here so that it can
        // be put back. German is chosen because it groups digits with points: 1234567890123 would
        // read 1.234.567.890.123 if the number were formatted for the locale.
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString grande = s.sqlBuscaProduto(false, 1234567890123LL, 1.0, 1LL);
        // Restored before the checks, not after them: a failing QVERIFY returns from the function
        // at once and would leave the German default in force for the cases that follow.
        QLocale::setDefault(antes);
        // The number is also too large for 32 bits, so finding it whole shows that the value
        // passes through as a 64-bit integer.
        QVERIFY2(grande.contains(QStringLiteral("= 1234567890123")), qPrintable(grande));
        QVERIFY(!grande.contains(QStringLiteral("1.234.567")));
        // A whole number read as a double stands as that number.
        QCOMPARE(codigos(s.sqlBuscaProduto(false, 101.0, 1.0, 1.0), QStringLiteral("CODIGO_PRODUTO")),
                 QStringList{"1001"});
    }

    // No code, or code 0: only the stored tares and the grids follow.
    void edit3EmptyOrZeroDoesNothingElse_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("zero") << QStringLiteral("0");
        // Shows that zero is recognised by its value and not by comparing the text with "0".
        QTest::newRow("zeros") << QStringLiteral("000");
    }

    void edit3EmptyOrZeroDoesNothingElse()
    {
        QFETCH(QString, codigo);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(2));
        // The table number is one that admits nothing, and edit3Refusals shows that version 2
        // answers a real code there with a message. An empty message here therefore proves that
        // the exit stops before the product check.
        const auto r = s.Edit3Exit(produto(codigo, 999999, 1));
        QVERIFY(r.vazio);
        QVERIFY(!r.aceito);
        QVERIFY(!r.v_erro);
        QVERIFY(r.mensagem.isEmpty());
        QVERIFY(!r.recarregaLote);
        QVERIFY(!r.descricao);
        QVERIFY(!r.f1Habilitado);
        // An empty entry leaves the remembered code at its start value, so the next real code
        // counts as another product and loads the entry's lot again.
        QCOMPARE(s.codigoProdutoOld, 0LL);
    }

    void edit3Refusals_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("exige");
        QTest::addColumn<qint64>("tabela");
        QTest::addColumn<qint64>("sequencial");
        QTest::addColumn<bool>("erroUSB");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("recusa");
        QTest::addColumn<QString>("descricao"); // when no message
        QTest::addColumn<int>("f1");            // a table admitting nothing disables it

        // The reason for refusal goes through the table as an int, a type that Qt Test can print
        // when a comparison fails.
        const int reinicia = int(Recusa::ReiniciaEntrada);
        // The list has entries but not this one, so the message can name the code. F1 is left as
        // it is; it is disabled only where the list itself is empty.
        QTest::newRow("not among the allowed products")
            << 1 << 0 << 101LL << 1LL << false << "1002"
            << "O Produto 1002 não está cadastrado como Matéria-Prima na OP 101! Verifique!" << reinicia << ""
            << -1;
        // The code is trimmed before it goes into the message but is otherwise shown as typed.
        // Text that is no number is handled as a product that is not on the list, not as an empty
        // entry.
        QTest::newRow("not a number")
            << 2 << 0 << 101LL << 1LL << false << " 10a2 "
            << "O Produto 10a2 não está cadastrado como Matéria-Prima na OP 101! Verifique!" << reinicia << ""
            << -1;
        // With an empty list the message speaks of "Este Produto" instead of the code, and F1 is
        // disabled because no product could be accepted for this table.
        QTest::newRow("version 2, the table admits nothing")
            << 2 << 0 << 999999LL << 1LL << false << "1001"
            << "Este Produto não está cadastrado como Matéria-Prima na OP 999999! Verifique!" << reinicia
            << "" << 0;
        // Same input as the row before except for the reader's error. No second message is raised
        // and no restart is asked for, but the product is still not accepted: the description
        // becomes "-" and F1 is disabled.
        QTest::newRow("version 2 after a keyboard reader's error")
            << 2 << 0 << 999999LL << 1LL << true << "1001"
            << "" << int(Recusa::Nenhuma) << "-" << 0;
        // Requiring the order's product while the item asks for product 2 empties the list, as in
        // the allowed products above. Version 1 then answers with the family message and sends the
        // focus back to the product instead of restarting the entry.
        QTest::newRow("version 1, nothing allowed") << 1 << 1 << 101LL << 2LL << false << "1001"
                                                    << "Este Produto não pertence à Família BOVINOS - "
                                                       "TRASEIRO ou não é o produto selecionado na Ordem de "
                                                       "Produção!"
                                                    << int(Recusa::FocoProduto) << "" << 0;
        QTest::newRow("another version, nothing allowed") << 3 << 0 << 999999LL << 1LL << false << "1001"
                                                          << "" << int(Recusa::Nenhuma) << "-" << 0;
    }

    void edit3Refusals()
    {
        QFETCH(int, versao);
        QFETCH(int, exige);
        QFETCH(qint64, tabela);
        QFETCH(qint64, sequencial);
        QFETCH(bool, erroUSB);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(int, recusa);
        QFETCH(QString, descricao);
        QFETCH(int, f1);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(versao, 0, exige));
        auto p = produto(codigo, tabela, sequencial);
        p.erroUSB = erroUSB;
        // A lot is chosen so that the later check of abreSessao means something: without a lot the
        // session would stay closed even for an accepted product.
        p.idParametroLote = 1;
        const auto r = s.Edit3Exit(p);
        QVERIFY(!r.vazio);
        QVERIFY(!r.aceito);
        QCOMPARE(r.mensagem.texto, mensagem);
        QCOMPARE(int(r.recusa), recusa);
        // A product can be refused without an error: the rows without a message expect aceito and
        // v_erro to be false together. A caller must therefore not take a false v_erro for
        // acceptance.
        QCOMPARE(r.v_erro, !mensagem.isEmpty());
        // Only a product refused from a list re-arms the weighing.
        QCOMPARE(r.novaPesagem,
                 codigo.trimmed() == QLatin1String("1002") || codigo.contains(QLatin1Char('a')));
        if (!mensagem.isEmpty())
            QCOMPARE(r.mensagem.fonte, 20);
        QCOMPARE(r.descricao.value_or(QString()), descricao);
        QVERIFY(!r.taras);
        QVERIFY(!r.abreSessao);
        QVERIFY(!r.formaEntrada);
        QCOMPARE(tri(r.f1Habilitado), f1);
    }

    // An allowed product gives its description, movement form, weights and
    // tares; a product without tares of its own takes the parameters' only
    // when the tares are fixed; hidden tare fields keep their values.
    void edit3ProductAndTares_data()
    {
        // The tare columns use -1 for "no value returned", in which case the form keeps what its
        // field already shows. That is different from a returned tare of 0.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("tabela");
        QTest::addColumn<qint64>("sequencial");
        QTest::addColumn<bool>("taraFixa");
        QTest::addColumn<bool>("recipiente");
        QTest::addColumn<bool>("carretilhaVisivel");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<double>("medio");
        QTest::addColumn<double>("carretilha"); // -1: kept
        QTest::addColumn<double>("gancheira");  // -1: kept
        QTest::addColumn<double>("balancim");
        QTest::addColumn<bool>("taras");

        QTest::newRow("own tares") << "1001" << 101LL << 1LL << false << false << true
                                   << "TRASEIRO BOVINO ESPECIAL"
                                   << "" << 58.0 << 4.5 << 1.2 << 2.0 << true;
        QTest::newRow("own tares over fixed ones")
            << "1001" << 101LL << 1LL << true << false << true << "TRASEIRO BOVINO ESPECIAL"
            << "" << 58.0 << 4.5 << 1.2 << 2.0 << true;
        // The tares count as handled although neither field gets a value: the product has none of
        // its own, and the parameters' tares are used only when they are fixed. The balancim tare
        // drops to 0.
        QTest::newRow("no tares, not fixed")
            << "1010" << 105LL << 4LL << false << false << true << "CAIXA DE RETALHO BOVINO"
            << "L" << 20.0 << -1.0 << -1.0 << 0.0 << true;
        // The same product with fixed tares takes 3.3 and 1.1 from the parameters. Product 1001
        // has its own 4.5 and 1.2 and keeps them in the row above that also fixes the tares, so
        // the product comes before the parameters.
        QTest::newRow("no tares, fixed")
            << "1010" << 105LL << 4LL << true << false << true << "CAIXA DE RETALHO BOVINO"
            << "L" << 20.0 << 3.3 << 1.1 << 0.0 << true;
        // With the container panel showing, no tares are applied at all, not even the product's
        // own. Description, movement form and weights still follow.
        QTest::newRow("container panel")
            << "1001" << 101LL << 1LL << false << true << true << "TRASEIRO BOVINO ESPECIAL"
            << "" << 58.0 << -1.0 << -1.0 << 0.0 << false;
        // Visibility counts for each field by itself: the hidden trolley tare is kept while the
        // gancheira tare of 1.2 and the balancim tare of 2.0 are still taken from the product.
        QTest::newRow("trolley tare hidden")
            << "1001" << 101LL << 1LL << false << false << false << "TRASEIRO BOVINO ESPECIAL"
            << "" << 58.0 << -1.0 << 1.2 << 2.0 << true;
    }

    void edit3ProductAndTares()
    {
        QFETCH(QString, codigo);
        QFETCH(qint64, tabela);
        QFETCH(qint64, sequencial);
        QFETCH(bool, taraFixa);
        QFETCH(bool, recipiente);
        QFETCH(bool, carretilhaVisivel);
        QFETCH(QString, descricao);
        QFETCH(QString, forma);
        QFETCH(double, medio);
        QFETCH(double, carretilha);
        QFETCH(double, gancheira);
        QFETCH(double, balancim);
        QFETCH(bool, taras);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1, 0, 0, taraFixa));
        auto p = produto(codigo, tabela, sequencial);
        p.painelRecipienteVisivel = recipiente;
        p.taraCarretilhaVisivel = carretilhaVisivel;
        const auto r = s.Edit3Exit(p);
        QVERIFY(r.aceito);
        QVERIFY(!r.v_erro);
        QVERIFY(r.mensagem.isEmpty());
        QCOMPARE(r.descricao.value_or(QString()), descricao);
        // The fallback "?" separates a missing movement form from an empty one. For product 1001
        // the form must be returned and be empty, which clears whatever an earlier product left
        // there.
        QCOMPARE(r.formaMovimentacao.value_or(QStringLiteral("?")), forma);
        QCOMPARE(r.PesoMedioProduto, medio);
        // Worked through, 58.0 gives a minimum of 5.8 and 20.0 gives 2.0.
        QCOMPARE(r.PesoMinimo, medio * 10 / 100); // company 1: 10 % of the gross weight
        QCOMPARE(r.taras, taras);
        QCOMPARE(r.taraCarretilha.value_or(-1), carretilha);
        QCOMPARE(r.taraGancheira.value_or(-1), gancheira);
        // Unlike the other two tares this is a plain number, so it has no "keep" state: without a
        // tare it is 0 and replaces the earlier value.
        QCOMPARE(r.vTaraBalancim, balancim);
    }

    // The product chosen in the search: with yield control only one of the
    // entry's family.
    void produtoPesquisado_data()
    {
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao"); // "?" none
        QTest::newRow("family's product") << 1 << "1001"
                                          << "TRASEIRO BOVINO ESPECIAL";
        // Product 1003 is a raw material of table 101, so the table would admit it. The search
        // result is refused for its family alone, and the next row shows it accepted once yield
        // control is off.
        QTest::newRow("another family's product") << 1 << "1003"
                                                  << "?";
        QTest::newRow("any product without yield control") << 0 << "1003"
                                                           << "PONTA DE AGULHA BOVINA";
        QTest::newRow("no product") << 0 << "12345678"
                                    << "?";
        QTest::newRow("surrounding spaces") << 0 << " 1003 "
                                            << "PONTA DE AGULHA BOVINA";
        // The whole text must be a product code. The digits at its start are not picked out, so
        // product 1003 is not found.
        QTest::newRow("typed text") << 0 << "1003 OR 1=1"
                                    << "?";
    }

    void produtoPesquisado()
    {
        QFETCH(int, rendimento);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1, rendimento));
        QCOMPARE(s.produtoPesquisado(codigo).value_or(QStringLiteral("?")), descricao);
    }

    // The entry's default lot is loaded again only for another product.
    void edit3ReloadsTheLotForAnotherProduct()
    {
        // One object serves all the steps, because it carries the last code from one call to the
        // next. The steps only make sense in this order.
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1));
        // " 01001" is the same product as 1001 once trimmed and read as a number, so nothing is
        // reloaded. 1002 is not allowed on table 101, yet it does ask for a reload and the 1001
        // after it asks again: the remembered code follows each code typed here, accepted or not.
        const struct
        {
            const char *codigo;
            bool recarrega;
        } passos[] = {{"1001", true}, {"1001", false}, {" 01001", false},
                      {"1003", true}, {"1002", true},  {"1001", true}};
        for (const auto &passo : passos) {
            const auto r = s.Edit3Exit(produto(QLatin1String(passo.codigo), 101, 1));
            QVERIFY2(r.recarregaLote == passo.recarrega, passo.codigo);
            if (passo.recarrega) {
                QCOMPARE(r.numeroLote, QStringLiteral("L001"));
                QCOMPARE(r.descricaoLote, QStringLiteral("LOTE PADRÃO DESOSSA"));
            }
        }
        // An entry without a lot has none to load.
        StationContext semLote = contexto(1, 1001);
        semLote.numeroLote = QVariant();
        // A new object is needed. The first one last saw 1001 and would report no reload for that
        // reason alone, whatever the lot.
        ProductSelection s2(m_db, semLote, configuracao(1));
        QVERIFY(!s2.Edit3Exit(produto(QStringLiteral("1001"), 101, 1)).recarregaLote);
    }

    // Scale and manual modes open the session once a lot is chosen.
    void edit3OpensTheSessionWithALot_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("lote");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<int>("f1");
        QTest::addColumn<bool>("abre");
        // F1 is enabled whenever a lot is chosen in modes 0 and 1, but the session is opened only
        // if it is not open already. Without a lot, or in the reader modes 2 and 3, F1 is left
        // alone although the product is accepted.
        QTest::newRow("scale, lot, closed") << 0 << 1 << false << 1 << true;
        QTest::newRow("manual, lot, open") << 1 << 1 << true << 1 << false;
        QTest::newRow("scale without lot") << 0 << 0 << false << -1 << false;
        QTest::newRow("reader") << 2 << 1 << false << -1 << false;
        QTest::newRow("reader and scale") << 3 << 1 << false << -1 << false;
    }

    void edit3OpensTheSessionWithALot()
    {
        QFETCH(int, modo);
        QFETCH(int, lote);
        QFETCH(bool, aberta);
        QFETCH(int, f1);
        QFETCH(bool, abre);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1));
        auto p = produto(QStringLiteral("1001"), 101, 1);
        p.modo = modo;
        p.idParametroLote = lote;
        // This is input, not result: it tells the exit that F1 currently closes a session, meaning
        // that one is open.
        p.f1Encerrar = aberta;
        const auto r = s.Edit3Exit(p);
        QVERIFY(r.aceito);
        QCOMPARE(tri(r.f1Habilitado), f1);
        QCOMPARE(r.abreSessao, abre);
    }

    // Version 2: the product's item of the table becomes current and the
    // item's flags set the mode.
    void edit3Version2FindsTheItemAndTheMode()
    {
        StationContext ctx = contexto(2, 2001);
        // The product entry holds only a pointer to this query, so the query has to outlive both
        // calls of Edit3Exit below.
        db::SqlQuery ordens(m_db);
        ordens.setSql(PesagemDesossaDetalheSql::ordemProducao());
        ordens.bind(QStringLiteral("ID_LINHA_PRODUCAO"), 2);
        ordens.bind(QStringLiteral("DATA"), QDate::currentDate());
        ordens.bind(QStringLiteral("TERMINAL"), QString());
        ordens.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0);
        ordens.bind(QStringLiteral("ID_PROCESSO"), 0);
        ordens.open();
        // A list without order 2003 could not show the move to another item. A failure here points
        // at the fixture or its dates, not at the product exit.
        QVERIFY(ordens.recordCount() >= 3);
        ordens.first(); // order 2001, product 1001
        ProductSelection s(m_db, ctx, configuracao(2));
        // Table and product are placeholders, replaced in the next line by the item read from the
        // query's current row.
        auto p = produto(QStringLiteral("1003"), 0, 0);
        p.item = ProductSelection::Item::of(ordens);
        QCOMPARE(p.item.idOrdemProducao.toLongLong(), 2001LL);
        p.ordens = &ordens;
        // The entry starts in mode 2 so that the expected mode 3 can only come from the item's
        // flags, not from a value passed through.
        p.modo = 2;
        p.checkBox1Visivel = true;
        const auto r = s.Edit3Exit(p);
        QVERIFY(r.aceito);
        QVERIFY(r.linhaOrdem >= 0);
        QCOMPARE(r.idOrdemProducao.toLongLong(), 2003LL);
        // linhaOrdem is a row index into the query that was passed in. Reading the order back at
        // that row proves that index and returned id belong together; the caller uses one to move
        // the grid and the other to identify the item.
        QCOMPARE(
            ordens.value(r.linhaOrdem, ordens.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"))).toLongLong(),
            2003LL);
        QVERIFY(r.formaEntrada);
        QCOMPARE(r.formaEntrada->modo, 3);
        QCOMPARE(r.formaEntrada->lblMensagem, QStringLiteral("Aguardando Pesagem"));
        // Version 1 neither moves the item nor sets the mode.
        ProductSelection v1(m_db, ctx, configuracao(1));
        const auto r1 = v1.Edit3Exit(p);
        QVERIFY(r1.aceito);
        // -1 stands for "no row to move to". The caller has to test for it, because row 0 is a
        // valid answer.
        QCOMPARE(r1.linhaOrdem, -1);
        QVERIFY(!r1.formaEntrada);
    }

    // The mode from the item's flags: the label read unless the item skips
    // it or the product moves specially, then weighed again unless skipped.
    void ajustaFormaEntradaMateriaPrima_data()
    {
        QTest::addColumn<int>("ignoraLeitura");
        QTest::addColumn<int>("ignoraPesagem");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<bool>("visivel");
        QTest::addColumn<bool>("prix");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("confLeitor");
        QTest::addColumn<int>("marcado");
        QTest::addColumn<int>("habilitado");

        const QString aguardando = QStringLiteral("Aguardando Pesagem");
        // The two skip flags pick the mode: neither gives 3 (label, then scale), skipping the
        // weighing gives 2 (label only), skipping the label gives 0 (scale only). The waiting text
        // belongs to mode 3, and the reader's controls show in modes 2 and 3.
        QTest::newRow("label and scale") << 0 << 0 << "1003"
                                         << "" << true << false << 3 << aguardando << true << -1 << 1;
        QTest::newRow("label and scale, automatic hidden")
            << 0 << 0 << "1003"
            << "" << false << false << 3 << aguardando << true << -1 << -1;
        // With the label alone the automatic box is ticked and locked. In the row without a label
        // it is ticked too but stays free to change, and in mode 3 it is only enabled.
        QTest::newRow("label only") << 0 << 1 << "1003"
                                    << "" << true << false << 2 << "" << true << 1 << 0;
        // With a push scale the box is not touched, neither its tick nor its lock, although the
        // mode is the same as in the row before. A hidden box is left alone in the same way.
        QTest::newRow("label only, push scale") << 0 << 1 << "1003"
                                                << "" << true << true << 2 << "" << true << -1 << -1;
        QTest::newRow("no label") << 1 << 0 << "1003"
                                  << "" << true << false << 0 << "" << false << 1 << 1;
        // Movement form "S" has the effect of a skipped label even though the item asks for one.
        QTest::newRow("special movement, push scale") << 0 << 0 << "1003"
                                                      << "S" << true << true << 0 << "" << false << -1 << -1;
        // Both flags are set on order 2003, but its product is not 3001. Without an item for the
        // product there are no flags to follow, and the full check by label and scale applies.
        QTest::newRow("no item for the product") << 1 << 1 << "3001"
                                                 << "" << true << false << 3 << aguardando << true << -1 << 1;
    }

    void ajustaFormaEntradaMateriaPrima()
    {
        QFETCH(int, ignoraLeitura);
        QFETCH(int, ignoraPesagem);
        QFETCH(QString, codigo);
        QFETCH(QString, forma);
        QFETCH(bool, visivel);
        QFETCH(bool, prix);
        QFETCH(int, modo);
        QFETCH(QString, mensagem);
        QFETCH(bool, confLeitor);
        QFETCH(int, marcado);
        QFETCH(int, habilitado);
        // The change lasts as long as this named object, so it is undone on the early return of a
        // failing QCOMPARE as well. An unnamed temporary would be undone before the call under
        // test.
        DatabaseChange change(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET ignora_leitura_etiqueta = %1, "
                           "ignora_pesagem_conferencia = %2 WHERE id_ordem_producao = 2003")
                .arg(ignoraLeitura)
                .arg(ignoraPesagem),
            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET ignora_leitura_etiqueta = 0, "
                           "ignora_pesagem_conferencia = 0 WHERE id_ordem_producao = 2003"));
        ProductSelection s(m_db, contexto(2, 2001), configuracao(2));
        const auto f = s.AjustaFormaEntradaMateriaPrima(201LL, codigo, forma, visivel, prix);
        QCOMPARE(f.modo, modo);
        QCOMPARE(f.lblMensagem, mensagem);
        QCOMPARE(f.confLeitorVisivel, confLeitor);
        QCOMPARE(tri(f.checkBox1Marcado), marcado);
        QCOMPARE(tri(f.checkBox1Habilitado), habilitado);
    }

    // The single active item of the line and date for the raw material read.
    void localizaOPMateriaPrima()
    {
        // Line 2: product 1001 only in table 201 (202 has not started).
        ProductSelection l2(m_db, contexto(2, 2001), configuracao(1));
        // A precondition of the rest: with the company's setting off, each search would answer
        // Desligado and say nothing about the tables.
        QVERIFY(l2.localizaMateriaPrima());
        // The first argument is the product's sequence number, not its code: 1 is product 1001.
        // The others are the code already typed, whether a pallet is being validated and whether
        // the reader has already reported an error.
        auto r = l2.LocalizaOPMateriaPrima(1LL, QString(), false, false);
        QCOMPARE(r.tipo, Tipo::Unico);
        QCOMPARE(r.idOrdemProducao.toLongLong(), 2001LL);
        QCOMPARE(r.idTabelaPcp.toLongLong(), 201LL);
        QCOMPARE(r.codigoProduto, QStringLiteral("1001"));
        QVERIFY(r.tornaAtual);
        QVERIFY(r.defineProduto);
        QVERIFY(r.mensagem.isEmpty());
        // A pallet being validated keeps the current item.
        QVERIFY(!l2.LocalizaOPMateriaPrima(1LL, QString(), true, false).tornaAtual);
        // Product 2010 is no raw material of the line.
        QCOMPARE(l2.LocalizaOPMateriaPrima(8LL, QString(), false, false).tipo, Tipo::Nenhum);

        // Line 1: product 1001 in tables 101 and 103, both started with the
        // entry active: refused, naming both, unless the reader already erred.
        ProductSelection l1(m_db, contexto(1, 1001), configuracao(1));
        r = l1.LocalizaOPMateriaPrima(1LL, QString(), false, false);
        QCOMPARE(r.tipo, Tipo::Varios);
        // Each order adds its table, description and raw material; the first follows the heading
        // directly and the next ones start a new line after a comma. The text also fixes the order
        // of the tables, 101 before 103.
        QCOMPARE(r.mensagem.texto,
                 QStringLiteral(
                     "Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima "
                     "O.P: 101 - DESOSSA TRASEIRO - LOTE MANHÃ, Matéria-Prima: TRASEIRO BOVINO ESPECIAL,\n"
                     "O.P: 103 - DESOSSA EXPORTAÇÃO UNIÃO EUROPEIA, Matéria-Prima: TRASEIRO BOVINO "
                     "ESPECIAL"));
        QCOMPARE(r.mensagem.fonte, 20);
        QVERIFY(!r.tornaAtual);
        // The reader's error only suppresses the message. The type remains Varios, so the caller
        // still learns that no single order was found.
        r = l1.LocalizaOPMateriaPrima(1LL, QString(), false, true);
        QCOMPARE(r.tipo, Tipo::Varios);
        QVERIFY(r.mensagem.isEmpty());
        {
            // Table 103 closed: 101 alone takes it.
            DatabaseChange fecha(
                m_admin,
                QStringLiteral("UPDATE zelta_pcp.tabela_pcp SET data_encerramento = LOCALTIMESTAMP "
                               "WHERE id_tabela_pcp = 103"),
                QStringLiteral(
                    "UPDATE zelta_pcp.tabela_pcp SET data_encerramento = NULL WHERE id_tabela_pcp = 103"));
            // l1 was built while table 103 was still open, so this passes only if the tables are
            // looked up on each call. The enclosing block ends the change, and 103 is open again
            // for the later cases.
            r = l1.LocalizaOPMateriaPrima(1LL, QString(), false, false);
            QCOMPARE(r.tipo, Tipo::Unico);
            QCOMPARE(r.idOrdemProducao.toLongLong(), 1001LL);
        }
    }

    // The product code is set from the item unless the plant reclassifies
    // and a product is already typed.
    void localizaOPMateriaPrimaKeepsAReclassifiedProduct_data()
    {
        QTest::addColumn<bool>("reclassifica");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<bool>("define");
        QTest::newRow("no product typed") << false << "" << true;
        QTest::newRow("product typed") << false << "1051" << true;
        // A blank code counts as nothing typed, so the item's product is still filled in. Of the
        // four combinations only the last one keeps the operator's code.
        QTest::newRow("reclassifying, none typed") << true << " " << true;
        QTest::newRow("reclassifying, product typed") << true << "1051" << false;
    }

    void localizaOPMateriaPrimaKeepsAReclassifiedProduct()
    {
        QFETCH(bool, reclassifica);
        QFETCH(QString, atual);
        QFETCH(bool, define);
        StationContext ctx = contexto(2, 2001);
        ctx.reclasProdutosEntrDesossa = reclassifica;
        ProductSelection s(m_db, ctx, configuracao(1));
        const auto r = s.LocalizaOPMateriaPrima(1LL, atual, false, false);
        QCOMPARE(r.tipo, Tipo::Unico);
        QCOMPARE(r.defineProduto, define);
    }

    void localizaOPMateriaPrimaOnlyWhenTheCompanyAsks()
    {
        DatabaseChange off(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.parametros SET localiza_materia_prima_desossa = 0 "
                           "WHERE codigo_empresa = 1"),
            QStringLiteral("UPDATE zelta_pcp.parametros SET localiza_materia_prima_desossa = 1 "
                           "WHERE codigo_empresa = 1"));
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1));
        QCOMPARE(s.LocalizaOPMateriaPrima(1LL, QString(), false, false).tipo, Tipo::Desligado);
    }

    // Leaving the lot number: with yield control only a lot of the entry's
    // family, which lets the scale and manual modes open the session.
    void edit4Exit_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("aplicado");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("f1");
        QTest::addColumn<QString>("erro");

        // aplicado tells the caller whether the answer counts at all. Version 2 and a blank number
        // leave the lot on the screen untouched; in the other rows the id and description are to
        // be taken over, even when they are 0 and empty.
        QTest::newRow("version 2") << 2 << 1 << "L001" << 0 << false << 0LL << "" << -1 << "";
        QTest::newRow("no number") << 1 << 1 << "  " << 0 << false << 0LL << "" << -1 << "";
        QTest::newRow("family's lot, scale")
            << 1 << 1 << "L001" << 0 << true << 1LL << "LOTE PADRÃO DESOSSA" << 1 << "";
        QTest::newRow("family's lot, reader")
            << 1 << 1 << " L002 " << 2 << true << 2LL << "LOTE EXPORTAÇÃO UNIÃO EUROPEIA" << -1 << "";
        // The refusal is still an applied answer: the id goes to 0, which drops the lot chosen
        // before, and F1 is disabled along with the message.
        QTest::newRow("another family's lot") << 1 << 1 << "L003" << 0 << true << 0LL << "" << 0
                                              << "Este Lote não pertence à Família BOVINOS - TRASEIRO!";
        // The lot is found, but F1 stays as it was even in scale mode: only yield control ties F1
        // to the lot here. With it, the same L003 is refused by the row above.
        QTest::newRow("without yield control, any lot")
            << 1 << 0 << "L003" << 0 << true << 3LL << "LOTE INDUSTRIALIZADOS" << -1 << "";
        // An unknown lot raises no error without yield control. The id of 0 is the only sign that
        // nothing was found.
        QTest::newRow("without yield control, unknown lot")
            << 1 << 0 << "L999" << 0 << true << 0LL << "" << -1 << "";
        // The quotes belong to the number being looked for, so no lot matches and the id stays 0,
        // as for any unknown lot.
        QTest::newRow("typed text stays a value")
            << 1 << 0 << "L001' OR '1'='1" << 0 << true << 0LL << "" << -1 << "";
    }

    void edit4Exit()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(QString, numero);
        QFETCH(int, modo);
        QFETCH(bool, aplicado);
        QFETCH(qint64, id);
        QFETCH(QString, descricao);
        QFETCH(int, f1);
        QFETCH(QString, erro);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(versao, rendimento));
        const auto l = s.Edit4Exit(numero, modo);
        QCOMPARE(l.aplicado, aplicado);
        QCOMPARE(l.idParametroLote, id);
        QCOMPARE(l.descricao, descricao);
        QCOMPARE(tri(l.f1Habilitado), f1);
        QCOMPARE(l.erro, erro);
    }

    // Q_Lote: the lots the user may use for the species (one or any), of
    // the family with yield control. The user is matched whole: a name
    // with pattern characters matches nobody else's rows.
    void qLote_data()
    {
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<qint64>("lote");
        QTest::addColumn<qint64>("especie");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("esperado");

        const QString operador = QStringLiteral("OPERADOR");
        // Lot 0 stands for any lot, so the species, the user and, with yield control, the family
        // decide. Lot 3 belongs to species 3, which is why asking for it under species 1 finds
        // nothing.
        QTest::newRow("any lot, cattle") << 0 << 0LL << 1LL << operador << QStringList{"L001", "L002"};
        QTest::newRow("one lot") << 0 << 1LL << 1LL << operador << QStringList{"L001"};
        QTest::newRow("lot of another species") << 0 << 3LL << 1LL << operador << QStringList{};
        QTest::newRow("pigs") << 0 << 0LL << 3LL << operador << QStringList{"L003"};
        QTest::newRow("pigs' lot outside the family") << 1 << 0LL << 3LL << operador << QStringList{};
        QTest::newRow("family's cattle lots") << 1 << 0LL << 1LL << operador << QStringList{"L001", "L002"};
        // The user name is matched without regard to case, so the rows with pattern characters
        // below fail on the characters themselves and not on their spelling.
        QTest::newRow("user in small letters")
            << 0 << 0LL << 1LL << "operador" << QStringList{"L001", "L002"};
        QTest::newRow("percent sign") << 0 << 0LL << 1LL << "%" << QStringList{};
        QTest::newRow("underscore") << 0 << 0LL << 1LL << "OPERADO_" << QStringList{};
        QTest::newRow("user without lots") << 0 << 0LL << 1LL << "OUTRO" << QStringList{};
    }

    void qLote()
    {
        QFETCH(int, rendimento);
        QFETCH(qint64, lote);
        QFETCH(qint64, especie);
        QFETCH(QString, usuario);
        QFETCH(QStringList, esperado);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1, rendimento));
        QStringList numeros;
        // The numbers are compared in the order returned, without sorting:
        // DBLookupComboBox1CloseUp picks the first lot allowed, so the order is part of the
        // result.
        for (const auto &l : s.Q_Lote(lote, especie, usuario))
            numeros << l.numeroLote;
        QCOMPARE(numeros, esperado);
        // The validity check has to agree with the list for the same arguments. If they drifted
        // apart, a lot could be offered and then refused.
        QCOMPARE(s.loteValido(lote, especie, usuario), !esperado.isEmpty());
    }

    // Closing the species list up picks the first lot allowed, or clears
    // the lot when none is (yield control, version 1 only).
    void dbLookupComboBox1CloseUp_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<qint64>("especie");
        QTest::addColumn<qint64>("lote");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("limpa");
        // With no lot chosen, the first one for species 1 in the family is L001. In the next row
        // it is the current lot already, so altera stays false and no number is returned.
        QTest::newRow("no lot yet") << 1 << 1 << 1LL << 0LL << "" << true << "L001" << false;
        QTest::newRow("the lot already") << 1 << 1 << 1LL << 1LL << "L001" << false << "" << false;
        // Species 3 has only L003, which is outside the family, so nothing can be picked and the
        // old lot must go. The two rows after it repeat the input with yield control off and with
        // version 2, where the lot stays although it does not fit the species.
        QTest::newRow("lot not for the species") << 1 << 1 << 3LL << 1LL << "L001" << false << "" << true;
        QTest::newRow("without yield control") << 1 << 0 << 3LL << 1LL << "L001" << false << "" << false;
        QTest::newRow("version 2") << 2 << 1 << 3LL << 1LL << "L001" << false << "" << false;
    }

    void dbLookupComboBox1CloseUp()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(qint64, especie);
        QFETCH(qint64, lote);
        QFETCH(QString, atual);
        QFETCH(bool, altera);
        QFETCH(QString, numero);
        QFETCH(bool, limpa);
        ProductSelection s(m_db, contexto(1, 1001), configuracao(versao, rendimento));
        const auto t = s.DBLookupComboBox1CloseUp(especie, lote, atual, QStringLiteral("OPERADOR"));
        QCOMPARE(t.altera, altera);
        QCOMPARE(t.numeroLote, numero);
        QCOMPARE(t.limpaLote, limpa);
    }

    // The species added here has no weight classes and is not removed afterwards. ON CONFLICT DO
    // NOTHING lets the insert pass when the row is there already.
    void speciesNeedWeightClasses()
    {
        admin(QStringLiteral("INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao) VALUES (9301, "
                             "'CAPRINO') ON CONFLICT DO NOTHING"));
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1));
        // An empty text means that the species may be used; anything else is the message to show.
        QCOMPARE(s.DBLookupComboBox1Exit(1LL), QString());
        QCOMPARE(s.DBLookupComboBox1Exit(3LL), QString());
        const QString falta =
            QStringLiteral("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes "
                           "de dar continuidade ao processo!");
        QCOMPARE(s.DBLookupComboBox1Exit(9301LL), falta);
        // A missing species gets the same answer as one without weight classes, so the caller need
        // not test for it first.
        QCOMPARE(s.DBLookupComboBox1Exit(QVariant()), falta);
    }

    // An order tied to a receiving admits only what it received, as a
    // product or as the product's material.
    void validaProdutoRecepcao_data()
    {
        QTest::addColumn<qint64>("ordem");
        QTest::addColumn<qint64>("tabela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");

        // The placeholders are order, table and receiving. arg() with three texts fills them all
        // in one pass and returns a new string, so the pattern can be reused by several rows.
        const QString nao =
            QStringLiteral("Produto não permitido!\nO lote de matéria prima %1 da Ordem de Produção "
                           "%2 está relacionado à recepção [%3] e este produto não foi recepcionado!");
        QTest::newRow("order without receiving") << 1001LL << 101LL << "1002"
                                                 << "";
        QTest::newRow("received product") << 1002LL << 101LL << "1003"
                                          << "";
        QTest::newRow("received material") << 1002LL << 101LL << "1002"
                                           << "";
        QTest::newRow("not received") << 1002LL << 101LL << "1001" << nao.arg("1002", "101", "9201");
        // An empty code is not waved through: an order tied to a receiving refuses whatever it
        // cannot find among the goods received.
        QTest::newRow("no product") << 1002LL << 101LL << "" << nao.arg("1002", "101", "9201");
        // Order 1002 belongs to table 101. Asked for with table 102 no such order is found, so
        // there is no receiving to compare with and no objection.
        QTest::newRow("another table's order") << 1002LL << 102LL << "1001"
                                               << "";
        QTest::newRow("the demo's receiving") << 2003LL << 201LL << "1001" << nao.arg("2003", "201", "8301");
        QTest::newRow("the demo's received product") << 2003LL << 201LL << "1003"
                                                     << "";
    }

    void validaProdutoRecepcao()
    {
        QFETCH(qint64, ordem);
        QFETCH(qint64, tabela);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        // Only order 1002 is tied to the fixture's receiving, for the length of one row. Order
        // 1001 has none, and 2003 brings its own receiving 8301 from the demo data.
        DatabaseChange recepcao(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET id_recepcao_produto = 9201 "
                           "WHERE id_ordem_producao = 1002"),
            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET id_recepcao_produto = NULL "
                           "WHERE id_ordem_producao = 1002"));
        ProductSelection s(m_db, contexto(1, 1001), configuracao(1));
        const auto m = s.ValidaProdutoRecepcao(codigo, ordem, tabela);
        QCOMPARE(m.texto, mensagem);
        if (!mensagem.isEmpty())
            QCOMPARE(m.fonte, 18);
    }

    // The product must be a raw material of the entry's family (version 1),
    // unless, without yield control, the order asks for leftovers.
    void validaFamiliaProduto_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<bool>("sobra");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");

        const QString fora = QStringLiteral("O Produto 1003 não pertence à Família BOVINOS - TRASEIRO");
        QTest::newRow("family's product") << 1 << 1 << false << "1001"
                                          << "";
        QTest::newRow("another family's product") << 1 << 1 << false << "1003" << fora;
        QTest::newRow("without yield control") << 1 << 0 << false << "1003" << fora;
        // The leftover flag is set on order 1002, which takes product 1003. It lifts the family
        // rule only without yield control; the next row has the same flag with yield control and
        // is refused again.
        QTest::newRow("leftovers without yield control") << 1 << 0 << true << "1003"
                                                         << "";
        QTest::newRow("leftovers with yield control") << 1 << 1 << true << "1003" << fora;
        QTest::newRow("version 2") << 2 << 1 << false << "1003"
                                   << "";
        // A product that does not exist gets the family message with the code as typed, not a
        // message of its own.
        QTest::newRow("unknown product") << 1 << 1 << false << "77777"
                                         << "O Produto 77777 não pertence à Família BOVINOS - TRASEIRO";
    }

    void validaFamiliaProduto()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(bool, sobra);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        // The flag is written in every row, as 0 or 1, so a row does not depend on what the demo
        // data holds.
        DatabaseChange leftover(m_admin,
                                QStringLiteral("UPDATE zelta_pcp.ordem_producao SET sobra = %1 "
                                               "WHERE id_ordem_producao = 1002")
                                    .arg(sobra ? 1 : 0),
                                QStringLiteral("UPDATE zelta_pcp.ordem_producao SET sobra = 0 "
                                               "WHERE id_ordem_producao = 1002"));
        ProductSelection s(m_db, contexto(1, 1001), configuracao(versao, rendimento));
        // The family's description is part of the expected messages, so a wrong family shows up
        // here before it confuses the comparison of the texts.
        QCOMPARE(s.descFamilia(), FamiliaTraseiro);
        const auto m = s.ValidaFamiliaProduto(codigo);
        QCOMPARE(m.texto, mensagem);
        if (!mensagem.isEmpty())
            QCOMPARE(m.fonte, 27);
    }

    void materiaPrimaSobra()
    {
        DatabaseChange leftover(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET sobra = 1 WHERE id_ordem_producao = 1002"),
            QStringLiteral("UPDATE zelta_pcp.ordem_producao SET sobra = 0 WHERE id_ordem_producao = 1002"));
        // Order 1002 of table 101 asks for product 1003 and is marked for leftovers. Product 1001
        // is on the same table but its order is not marked, so the answer depends on the product
        // and not only on the table.
        ProductSelection s(m_db, contexto(1, 1001), configuracao(2));
        QVERIFY(s.MateriaPrimaSobra(QStringLiteral("1003")));
        QVERIFY(!s.MateriaPrimaSobra(QStringLiteral("1001")));
        QVERIFY(!s.MateriaPrimaSobra(QString()));
        // Another table's entry does not see table 101's leftovers.
        ProductSelection l2(m_db, contexto(2, 2001), configuracao(2));
        QVERIFY(!l2.MateriaPrimaSobra(QStringLiteral("1003")));
    }

    // An active table of the line and date takes the raw material; with
    // production control the table must have started with its entry active.
    void materiaPrimaEmOPAtiva_data()
    {
        QTest::addColumn<qint64>("ativa"); // the table marked active
        QTest::addColumn<int>("controle");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("active table's raw material") << 201LL << 1 << "1001" << true;
        QTest::newRow("another raw material of it") << 201LL << 1 << "1003" << true;
        QTest::newRow("no table of the line takes it") << 201LL << 1 << "2002" << false;
        // Table 0 matches no row, so the update changes nothing and no table is marked active.
        QTest::newRow("no active table") << 0LL << 1 << "1001" << false;
        // Table 202 is active in this row and the next; only production control differs. With
        // control the missing start excludes it, without control the mark alone is enough.
        QTest::newRow("active but not started, production control") << 202LL << 1 << "1001" << false;
        QTest::newRow("active but not started, no production control") << 202LL << 0 << "1001" << true;
        // Production control is off, so a missing start cannot be the reason for the refusal.
        // Table 101 does take product 1001, and only its line is wrong.
        QTest::newRow("another line's active table") << 101LL << 0 << "1001" << false;
    }

    void materiaPrimaEmOPAtiva()
    {
        QFETCH(qint64, ativa);
        QFETCH(int, controle);
        QFETCH(QString, codigo);
        QFETCH(bool, esperado);
        DatabaseChange tabela(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.tabela_pcp SET situacao = 'A' WHERE id_tabela_pcp = %1")
                .arg(ativa),
            QStringLiteral("UPDATE zelta_pcp.tabela_pcp SET situacao = NULL WHERE id_tabela_pcp = %1")
                .arg(ativa));
        // The setting is put back to 1 whichever value the row used, because the other cases rely
        // on production control being on.
        DatabaseChange parametro(
            m_admin,
            QStringLiteral("UPDATE zelta_pcp.parametros SET utiliza_controle_producao = %1 "
                           "WHERE codigo_empresa = 1")
                .arg(controle),
            QStringLiteral("UPDATE zelta_pcp.parametros SET utiliza_controle_producao = 1 "
                           "WHERE codigo_empresa = 1"));
        ProductSelection s(m_db, contexto(2, 2001), configuracao(2));
        QCOMPARE(s.MateriaPrimaEmOPAtiva(codigo), esperado);
    }
};

// Provides a main() with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because the Q_OBJECT class is defined in a source file: its generated code
// has to be compiled where the class is visible.
QTEST_GUILESS_MAIN(ProductSelectionTest)
#include "tst_productselection.moc"
