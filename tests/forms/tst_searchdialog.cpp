// The search dialog: the wrapped statement, filters, sort and the choice of
// a row, typed like an operator against the plant database.

#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestRole.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "forms/QuerySort.h"
#include "forms/SearchQuery.h"
#include "forms/TF_PesquisaGlobal5.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using db::Database;
using Case = SearchQuery::CaseOption;

// Checks a search over a caller's SELECT at two levels: SearchQuery directly, then the
// TF_PesquisaGlobal5 dialog driven by keys and mouse. One setup creates a five-row table that the
// tests share and do not change, so the expected codes hold in whatever order the tests run. The
// query tests compare row codes and statement text. The dialog tests register a handler with
// onNextModal before calling Open, because the handler has to act while Open is still waiting for
// the operator; they then check what Open returned.
Q_DECLARE_METATYPE(SearchQuery::CaseOption)

namespace {

// ROWID first, then code, description and group; :MINIMO is the caller's bind.
const QString Items =
    QStringLiteral("SELECT ctid::text \"ROWID\", codigo \"Código\", descricao \"Descrição\",\n"
                   "       grupo \"Grupo\"\n"
                   "  FROM pesquisa_item WHERE codigo >= :MINIMO");
// The codes run from 1 to 5, so a minimum of 1 keeps all five rows. The bind still has to reach
// the database along with the value of each search.
const QVariantMap ItemsParams{{QStringLiteral("MINIMO"), 1}};

// Finds the code column by its label, so the result set must have a column named Código. The codes
// are sorted, so callers list the expected ones in ascending order whatever order the rows came
// in.
QList<int> codes(const SearchQuery &search)
{
    QList<int> result;
    const db::SqlQuery &query = search.query();
    const int column = query.fieldIndex(QStringLiteral("Código"));
    for (int r = 0; r < query.recordCount(); ++r)
        result << query.value(r, column).toInt();
    std::sort(result.begin(), result.end());
    return result;
}

// Counts the lines that begin with "WHERE " at the first character. The condition inside Items
// comes after FROM on an indented line, so it is not counted and the result covers just the
// filters added by a search.
int filterLines(const QStringList &sql)
{
    return int(std::count_if(sql.begin(), sql.end(),
                             [](const QString &line) { return line.startsWith(QLatin1String("WHERE ")); }));
}

void search(TF_PesquisaGlobal5 &dialog, const QString &column, int operatorIndex, const QString &value)
{
    dialog.ComboBox1->setCurrentText(column);
    dialog.ComboBox2->setCurrentIndex(operatorIndex);
    dialog.Word_Search->setFocus();
    // Selecting the old text first makes the typed value replace it, which matters when one test
    // searches twice in the same dialog.
    dialog.Word_Search->selectAll();
    QTest::keyClicks(dialog.Word_Search, value);
    QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
}

} // namespace

class SearchDialogTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the connection below is gone before the database
    // object it was opened from. Keep m_test declared first.
    TestDatabase m_test;
    Database m_db;
    ScriptedPrompt m_prompt;

private Q_SLOTS:
    void initTestCase()
    {
        // The rows are chosen to tell the filters apart: 2 and 3 start with the same word in
        // different case, 1 has capitals in the middle, and 5 holds one apostrophe, doubled here
        // for SQL. The last column's name itself contains double quotes.
        TestRole::run(m_test.conninfo(),
                      QStringLiteral("create table pesquisa_item (codigo integer, descricao varchar(60), "
                                     "grupo varchar(2), \"Nome \"\"curto\"\"\" varchar(20)); "
                                     "insert into pesquisa_item values (1, 'xABy', 'A', 'um'), "
                                     "(2, 'CARNE BOVINA', 'B', 'dois'), (3, 'carne suina', 'B', 'tres'), "
                                     "(4, 'Frango', 'C', 'quatro'), (5, 'O''Brien', 'C', 'cinco'); "
                                     "grant select on pesquisa_item to zelta_user"));
        // The searches run as operador, not as the role that created the table, so the select
        // grant above has to come first.
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
    }

    // Messages from an earlier test would otherwise add to the count that the failing search test
    // compares with 1.
    void init() { m_prompt.clear(); }

    void theStatementIsWrappedWithItsMarkers()
    {
        // The result is a list of lines: the two-line statement takes two entries between the
        // opening and closing lines of the wrapper, followed by the two markers and the sort line.
        const QStringList sql =
            SearchQuery::wrappedSql(QStringLiteral("SELECT 1 \"Um\"\nFROM dual"), QStringLiteral("Um"));
        QCOMPARE(sql, (QStringList{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 \"Um\""),
                                   QStringLiteral("FROM dual"), QStringLiteral(") PESQUISA"),
                                   QuerySort::WhereMarker, QuerySort::OrderByMarker,
                                   QStringLiteral("ORDER BY \"Um\"")}));
        // With no sort column there is no ORDER BY line, and the marker itself ends the statement.
        QCOMPARE(SearchQuery::wrappedSql(QStringLiteral("SELECT 1"), QString()).last(),
                 QuerySort::OrderByMarker);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("op");
        // The enum can travel through the test table because it is declared as a metatype above.
        QTest::addColumn<Case>("caseOption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("expected");
        // Upper case applies to both sides: "ab" becomes "AB", which is found in "XABY".
        QTest::newRow("upper, containing ab finds xABy")
            << "Descrição" << int(SearchQuery::Contendo) << Case::Upper << "ab" << QList<int>{1};
        QTest::newRow("upper, starting")
            << "Descrição" << int(SearchQuery::Iniciado) << Case::Upper << "carne" << QList<int>{2, 3};
        QTest::newRow("identical, starting")
            << "Descrição" << int(SearchQuery::Iniciado) << Case::Identical << "carne" << QList<int>{3};
        QTest::newRow("lower, ending")
            << "Descrição" << int(SearchQuery::Finalizado) << Case::Lower << "SUINA" << QList<int>{3};
        QTest::newRow("number equal")
            << "Código" << int(SearchQuery::Igual) << Case::Identical << "4" << QList<int>{4};
        QTest::newRow("number less than")
            << "Código" << int(SearchQuery::Menor) << Case::Identical << "3" << QList<int>{1, 2};
        // For the one-digit codes here, text order and number order agree. A code 10 would break
        // that, since "10" sorts before "4" as text.
        QTest::newRow("number as text, upper")
            << "Código" << int(SearchQuery::MaiorIgual) << Case::Upper << "4" << QList<int>{4, 5};
        QTest::newRow("different") << "Descrição" << int(SearchQuery::Diferente) << Case::Identical
                                   << "Frango" << QList<int>{1, 2, 3, 5};
        QTest::newRow("value trimmed")
            << "Grupo" << int(SearchQuery::Igual) << Case::Identical << "  C  " << QList<int>{4, 5};
        QTest::newRow("a quote is only a character")
            << "Descrição" << int(SearchQuery::Contendo) << Case::Identical << "'" << QList<int>{5};
        // Pasted into the statement between quotes, this value would make the condition true for
        // every row. As a bound value it is compared whole with each description and matches none.
        QTest::newRow("typed SQL is only a value")
            << "Descrição" << int(SearchQuery::Igual) << Case::Identical << "x' OR '1'='1" << QList<int>{};
        // The quotes in the name have to be doubled again when it is written as an SQL identifier.
        // "QUA" then matches "quatro" in row 4.
        QTest::newRow("a column named with quotes")
            << "Nome \"curto\"" << int(SearchQuery::Iniciado) << Case::Upper << "QUA" << QList<int>{4};
    }

    void filters()
    {
        QFETCH(QString, column);
        QFETCH(int, op);
        QFETCH(Case, caseOption);
        QFETCH(QString, value);
        QFETCH(QList<int>, expected);
        SearchQuery search(m_db);
        search.open(QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\", grupo \"Grupo\", "
                                   "\"Nome \"\"curto\"\"\" FROM pesquisa_item"),
                    {}, QString());
        // The return value of search is the number of rows found, checked here against the length
        // of the expected list.
        QCOMPARE(search.search(column, op, caseOption, value), int(expected.size()));
        QCOMPARE(codes(search), expected);
        // Nothing typed is part of the statement.
        const QString text = search.query().sql().join(QLatin1Char('\n'));
        // One-character values are skipped because they can occur in the statement by chance: "C",
        // left after trimming "  C  ", is already in SELECT.
        if (value.trimmed().size() > 1)
            QVERIFY(!text.contains(value.trimmed(), Qt::CaseInsensitive));
        QVERIFY(text.contains(QLatin1Char(':') + SearchQuery::ValueBind));
    }

    // A column name cannot be bound like a value and has to go into the statement text, so search
    // and sort accept just the names they know and throw on others.
    void onlyTheQuerysColumnsCanBeSearched()
    {
        SearchQuery search(m_db);
        search.open(Items, ItemsParams, QString());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 search.search(QStringLiteral("codigo) or (1=1"), SearchQuery::Igual,
                                               Case::Identical, QStringLiteral("1")));
        // ROWID is a real column of Items, yet it is refused like an unknown name.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            search.search(QStringLiteral("ROWID"), SearchQuery::Igual, Case::Identical, QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, search.sort(QStringLiteral("1; drop table x")));
    }

    void aFailingFilterKeepsTheRows()
    {
        SearchQuery search(m_db);
        search.open(Items, ItemsParams, QString());
        // The search that succeeds first narrows five rows to two. Codes 2 and 3 after the failure
        // therefore show that the filtered rows were kept, not the full list reloaded.
        QVERIFY(search.search(QStringLiteral("Grupo"), SearchQuery::Igual, Case::Identical,
                              QStringLiteral("B")) == 2);
        const QStringList before = search.query().sql();
        // Identical compares the code as a number, so "abc" makes the database raise an error
        // instead of finding nothing.
        QVERIFY_THROWS_EXCEPTION(db::DbError, search.search(QStringLiteral("Código"), SearchQuery::Igual,
                                                            Case::Identical, QStringLiteral("abc")));
        QCOMPARE(codes(search), (QList<int>{2, 3}));
        QCOMPARE(search.query().sql(), before);
    }

    void openShowsTheRowsAndCancelReturnsNull()
    {
        TF_PesquisaGlobal5 dialog(m_db);
        QCOMPARE(TF_PesquisaGlobal5::instance(), &dialog);
        QStringList columns;
        onNextModal([&](QWidget *modal) {
            QCOMPARE(modal, &dialog);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Pesquisa "));
            QVERIFY(dialog.Panel1->isVisible());
            QVERIFY(dialog.B_Localiza->isVisible());
            QVERIFY(!dialog.B_Localiza->isEnabled()); // nothing typed yet
            QVERIFY(dialog.RadioMaiuscula->isChecked());
            QVERIFY(dialog.Word_Search->hasFocus());
            for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                columns << dialog.ComboBox1->itemText(i);
            QCOMPARE(dialog.ComboBox1->currentText(), QStringLiteral("Descrição"));
            QCOMPARE(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
            QVERIFY(dialog.DBGrid1->isColumnHidden(0)); // ROWID
            QCOMPARE(dialog.DBGrid1->model()->rowCount(), 5);
            // Model column 2 is the description, since the hidden ROWID still counts as column 0.
            // The first row shows that the sort column given to Open was applied.
            QCOMPARE(dialog.DBGrid1->model()->index(0, 2).data().toString(), QStringLiteral("CARNE BOVINA"));
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        // The first number picks the column whose value is returned, counted from 1 with ROWID
        // included: 2 is the code here, and 4 is the group in the single style test.
        const QVariant result = dialog.Open(Items, 2, 3, 3, TF_PesquisaGlobal5::pgWordSearch,
                                            QStringLiteral("Descrição"), ItemsParams);
        QVERIFY(result.isNull());
        QCOMPARE(columns, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                       QStringLiteral("Grupo")}));
    }

    // "ab" matches row 1 alone, so the Return key that starts the search also ends the dialog,
    // with code 1 as the result and no row picked by hand.
    void oneMatchReturnsAtOnce()
    {
        TF_PesquisaGlobal5 dialog(m_db);
        onNextModal(
            [&](QWidget *) { search(dialog, QStringLiteral("Descrição"), SearchQuery::Contendo, "ab"); });
        QCOMPARE(dialog.Open(Items, 2, 3, 3, TF_PesquisaGlobal5::pgWordSearch, QString(), ItemsParams),
                 QVariant(1LL));
    }

    void aSecondSearchReplacesTheFirstAndASortKeepsIt()
    {
        TF_PesquisaGlobal5 dialog(m_db);
        QStringList afterFirst;
        QStringList afterSecond;
        QStringList afterSort;
        QStringList shown;
        onNextModal([&](QWidget *) {
            search(dialog, QStringLiteral("Descrição"), SearchQuery::Contendo, "carne");
            afterFirst = dialog.Query().query().sql();
            QVERIFY(dialog.isVisible()); // two rows: the operator chooses
            // Group C holds rows 4 and 5, and neither description contains "carne". Had this
            // filter been added to the first one, the grid would be empty.
            search(dialog, QStringLiteral("Grupo"), SearchQuery::Iniciado, "c");
            afterSecond = dialog.Query().query().sql();
            QHeaderView *header = dialog.DBGrid1->horizontalHeader();
            // Five pixels past the section's left edge puts the click inside the Descrição header,
            // away from the border used for resizing.
            const int x = header->sectionViewportPosition(2) + 5;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
            afterSort = dialog.Query().query().sql();
            for (int r = 0; r < dialog.DBGrid1->model()->rowCount(); ++r)
                shown << dialog.DBGrid1->model()->index(r, 2).data().toString();
            // Double-click on the second row picks it.
            QTableView *grid = dialog.DBGrid1;
            // The cell is taken from column 1 because column 0 is hidden and has no visible
            // rectangle to click.
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        const QVariant result =
            dialog.Open(Items, 2, 3, 3, TF_PesquisaGlobal5::pgWordSearch, QString(), ItemsParams);
        QCOMPARE(filterLines(afterFirst), 1);
        QCOMPARE(filterLines(afterSecond), 1);
        // The upper-case option is still the dialog's default here, so the column is cast to text
        // and raised to upper case, while the typed value stays behind the bind name.
        QVERIFY(afterSecond.contains(
            QStringLiteral("WHERE Upper(CAST(\"Grupo\" AS varchar)) LIKE :PESQUISA_VALOR")));
        QCOMPARE(filterLines(afterSort), 1);
        QCOMPARE(afterSort.last(), QStringLiteral("ORDER BY \"Descrição\""));
        QCOMPARE(shown, (QStringList{QStringLiteral("Frango"), QStringLiteral("O'Brien")}));
        // Sorted by description, the second row is O'Brien, whose code is 5.
        QCOMPARE(result, QVariant(5LL));
    }

    void aFailingSearchIsReportedAndTheRowsStay()
    {
        TF_PesquisaGlobal5 dialog(m_db);
        // Starting at -1 keeps a handler that never ran distinct from a grid that lost its rows.
        int rows = -1;
        onNextModal([&](QWidget *) {
            // The default upper-case option would compare the code as text, where "abc" is a valid
            // value that matches nothing. Identical is needed to provoke the error.
            dialog.RadioIdentico->setChecked(true);
            search(dialog, QStringLiteral("Código"), SearchQuery::Igual, "abc");
            rows = dialog.DBGrid1->model()->rowCount();
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
        });
        QVERIFY(
            dialog.Open(Items, 2, 3, 3, TF_PesquisaGlobal5::pgWordSearch, QString(), ItemsParams).isNull());
        QCOMPARE(rows, 5);
        QCOMPARE(m_prompt.messages().size(), 1);
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
    }

    void singleStyleShowsOnlyTheGrid()
    {
        TF_PesquisaGlobal5 dialog(m_db);
        onNextModal([&](QWidget *) {
            QVERIFY(!dialog.Panel1->isVisible());
            QVERIFY(!dialog.B_Localiza->isVisible());
            QVERIFY(!dialog.Localizar1->isEnabled());
            QVERIFY(dialog.DBGrid1->hasFocus());
            // The grid opens with its first row current, so one Down reaches the second row and
            // Return picks it.
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        });
        // Ordered by code: the second row is code 2, of group B.
        const QVariant result =
            dialog.Open(Items, 4, 2, 1, TF_PesquisaGlobal5::pgSingle, QStringLiteral("Código"), ItemsParams);
        QCOMPARE(result, QVariant(QStringLiteral("B")));
    }
};

// The dialogs are widgets and need the QApplication that this macro creates. The include after it
// is required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(SearchDialogTest)
#include "tst_searchdialog.moc"
