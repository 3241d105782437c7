// The production-entry list window, driven like an operator.

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "core/Translations.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "weighing/ProductionEntryModel.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using Model = ProductionEntryModel;

// Opens a fresh list window in each test and works its date field, line choice, check boxes and
// column titles, then compares the widgets with the window's own list and model. All windows share
// one operator connection, on which the company is set once before the first test. The interface
// language is global to the program, so it is put back to Portuguese after each test. Prompt
// messages pile up across tests, and a test that depends on their number clears them first.
class PesagemDesossaWindowTest : public QObject
{
    Q_OBJECT

private:
    // Destroyed after m_db, because it is declared before it.
    TestDatabase m_test;
    db::Database m_db;
    ScriptedPrompt m_prompt;

    // Finds the first production line of the given process type and returns its row in Q_Linha, or
    // -1. Callers use that row as the combo box index, so both must list the lines in the same
    // order.
    static int lineIndex(TF_PesagemDesossa &window, const QString &tipo)
    {
        db::SqlQuery &lines = window.lista().Q_Linha;
        const int column = lines.fieldIndex(QStringLiteral("TIPO_PROCESSO"));
        for (int r = 0; r < lines.recordCount(); ++r) {
            if (lines.value(r, column).toString() == tipo)
                return r;
        }
        return -1;
    }

    // The operator types a date into the date field and presses Enter.
    static void typeDate(TF_PesagemDesossa &window, const QDate &date)
    {
        // Typing starts in the day section, and the editor moves on whenever a section is full. 5
        // March 2024 is thus sent as 05032024 and fills day, month and year in turn. Return then
        // completes the entry.
        QDateEdit *edit = window.AdrockDateTimeEdit1;
        edit->setFocus();
        edit->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(edit, date.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void chooseLine(TF_PesagemDesossa &window, int index)
    {
        // Setting the index from code does not emit activated(), which Qt keeps for choices made
        // by the user, so the signal is emitted by hand.
        window.DBLookupComboBox2->setCurrentIndex(index);
        Q_EMIT window.DBLookupComboBox2->activated(index);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The company is chosen on the very connection that every window here uses. The select is
        // opened only for its effect, and its result is not read.
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        db::SqlQuery q(m_db);
        q.setSql(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        q.open();
    }

    // A failed language check leaves no other language behind.
    void cleanup() { Translations::apply(Translations::Portuguese); }

    // This test runs first, so the prompt can be checked for emptiness without being cleared.
    void showsTodaysOrdersOfTheDefaultLine()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Entrada Produção"));
        QVERIFY(window.DBLookupComboBox2->count() > 0);
        QCOMPARE(window.AdrockDateTimeEdit1->date(), QDate::currentDate());
        QVERIFY(window.model()->rowCount() > 0);
        QVERIFY(window.btnIniciar->isEnabled());
        // A 'D' line: no grouping, slaughter date and plate shown, no "Finalizar".
        QTableView *grid = window.cxGrid1DBBandedTableView1;
        QVERIFY(!grid->isColumnHidden(Model::ColDataAbate));
        QVERIFY(!grid->isColumnHidden(Model::ColIdTabelaPcp));
        QVERIFY(grid->isColumnHidden(Model::ColSituacaoOp));
        // isHidden() asks whether the button itself was hidden, whatever the state of its parents.
        QVERIFY(window.B_EncerrarOP->isHidden());
        QVERIFY(m_prompt.messages().isEmpty());
    }

    void clickingATitleSortsByItsColumn()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView *header = window.cxGrid1DBBandedTableView1->horizontalHeader();
        // Five pixels inside the left edge of the title, in viewport coordinates, because the
        // click goes to the header's viewport and not to the header.
        const int x = header->sectionViewportPosition(Model::ColDescricaoProduto) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        // The query keeps its text as a list of lines, and the sort has to be the last of them.
        const QStringList sql = window.lista().Q_PesagemDesossa.sql();
        // The alias as the server holds it (unquoted aliases are lower case).
        QCOMPARE(sql.last(), QStringLiteral("ORDER BY \"descricao_produto\""));
        QStringList shown;
        for (int r = 0; r < window.model()->rowCount(); ++r)
            shown << window.model()->index(r, Model::ColDescricaoProduto).data().toString();
        // The rows as shown are compared with a sorted copy. The copy uses localeAwareCompare
        // because plain QString order goes by code unit and would put "É" after "z".
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        // One row, or blank descriptions, would count as sorted without proving anything. Blanks
        // sort first, so a filled first row means there are none.
        QVERIFY(shown.size() > 1);
        QVERIFY(!shown.first().isEmpty());
        QCOMPARE(shown, sorted);
    }

    void aTypeILineGroupsByOrderAndFiltersBySituation()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int line = lineIndex(window, QStringLiteral("I"));
        // Stops here if no such line exists, before -1 could be used as an index.
        QVERIFY(line >= 0);
        chooseLine(window, line);
        QVERIFY(window.pnlSituacao->isVisible());
        QVERIFY(window.model()->grouped());
        // Headings are rows of the model too, so the row count of zero at the end means that they
        // are gone as well.
        QVERIFY(window.model()->isGroupHeading(0));
        QTableView *grid = window.cxGrid1DBBandedTableView1;
        QVERIFY(grid->isColumnHidden(Model::ColIdTabelaPcp));
        QVERIFY(grid->isColumnHidden(Model::ColDescricaoTabelaPcp));
        QVERIFY(!grid->isColumnHidden(Model::ColSituacaoOp));
        QVERIFY(!window.B_EncerrarOP->isHidden());
        // Unchecking every situation empties the list.
        for (QCheckBox *box : {window.chkProgramada, window.chkIniciado, window.chkEncerrada}) {
            // A click toggles the box, so one that is already off must be left alone or it would
            // be switched on.
            if (box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
        }
        QCOMPARE(window.model()->rowCount(), 0);
        QVERIFY(!window.btnIniciar->isEnabled());
    }

    void theLanguageSwitchesTheTexts_data()
    {
        // The numbers are the values Translations::apply() takes. Portuguese and Spanish share the
        // button text, so only the title tells these two rows apart. The "&" marks the shortcut
        // letter and is part of the text compared.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        QTest::newRow("portuguese") << 1 << "Entrada Produção"
                                    << "I&niciar";
        QTest::newRow("spanish") << 2 << "Entrada Producción"
                                 << "I&niciar";
        QTest::newRow("english") << 3 << "Production Entry"
                                 << "S&tart";
    }
    void theLanguageSwitchesTheTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, start);
        // The language counts at the moment the window is built. Portuguese is restored right
        // after, and since the test delivers no posted events before the checks, the window must
        // still show the texts it was created with.
        Translations::apply(language);
        TF_PesagemDesossa window(m_db);
        Translations::apply(Translations::Portuguese);
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.btnIniciar->text(), start);
    }

    // A shown list follows a language change: captions, the footer's sums
    // and the column titles; and it comes back.
    void aShownListFollowsTheLanguage()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView *header = window.cxGrid1DBBandedTableView1->horizontalHeader();
        // Attached before the language changes, or the signal would be missed.
        QSignalSpy titles(window.model(), &QAbstractItemModel::headerDataChanged);
        // Kept as the reference for both switches. The pattern below wants at least one comma
        // group in the scheduled sum, such as 12,450, while the realized sum may stay under a
        // thousand.
        const QString rodape = window.lblRodape->text();
        QVERIFY2(rodape.startsWith(QStringLiteral("Programada: ")), qPrintable(rodape));
        // The sums read like the columns: thousands grouped with ','.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Programada: \\d{1,3}(,\\d{3})+ +Realizada: \\d{1,3}(,\\d{3})*$"))
                     .match(rodape)
                     .hasMatch(),
                 qPrintable(rodape));

        Translations::apply(Translations::English);
        // The language change reaches the window as a posted event. This delivers it at once to
        // all receivers; without it the checks would still read the old captions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(window.windowTitle(), QStringLiteral("Production Entry"));
        QCOMPARE(window.chkProgramada->text(), QStringLiteral("Scheduled"));
        // Only the two words may change. The expected text is made from the Portuguese one, so the
        // sums and their grouping have to stay the same.
        QCOMPARE(window.lblRodape->text(),
                 QString(rodape)
                     .replace(QStringLiteral("Programada"), QStringLiteral("Scheduled"))
                     .replace(QStringLiteral("Realizada"), QStringLiteral("Done")));
        // A view reads its titles again only when the model signals it, so the right text in
        // headerData() would not be enough.
        QVERIFY(!titles.isEmpty());
        QCOMPARE(header->model()->headerData(Model::ColDescricaoProduto, Qt::Horizontal).toString(),
                 QStringLiteral("Description"));

        Translations::apply(Translations::Portuguese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(window.windowTitle(), QStringLiteral("Entrada Produção"));
        QCOMPARE(window.chkProgramada->text(), QStringLiteral("Programada"));
        // Equality with the text saved at the start shows that nothing of the English version is
        // left.
        QCOMPARE(window.lblRodape->text(), rodape);
    }

    void aFutureDateIsRefusedAndTheListClosed()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_prompt.clear();
        // Tomorrow is the nearest date that must be refused. The list is emptied as well, so
        // orders of the earlier date do not stay under the new one.
        typeDate(window, QDate::currentDate().addDays(1));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Data ordem não pode ser maior que a atual !"));
        QCOMPARE(window.model()->rowCount(), 0);
        // A valid date afterwards fills the list again, so a refusal does not block the window.
        typeDate(window, QDate::currentDate());
        QVERIFY(window.model()->rowCount() > 0);
    }

    // A typed date is searched once, when it is complete and left; the
    // partial dates typed on the way search nothing.
    void typedDateSearchesWhenLeft()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_prompt.clear();
        const QDate hoje = QDate::currentDate();
        // A past date is accepted, and being different from today it shows whether a search has
        // taken place.
        const QDate alvo = hoje.addDays(-9);
        QDateEdit *edit = window.AdrockDateTimeEdit1;
        edit->setFocus();
        edit->setSelectedSection(QDateTimeEdit::DaySection);
        // The keys are sent here without typeDate(), because the state between the last digit and
        // Return is what matters.
        QTest::keyClicks(edit, alvo.toString(QStringLiteral("ddMMyyyy")));
        QCOMPARE(edit->date(), alvo);
        QCOMPARE(window.lista().data, hoje); // nothing searched while typing
        QTest::keyClick(edit, Qt::Key_Return);
        // Return starts the search, and only now does the list take over the typed date.
        QCOMPARE(window.lista().data, alvo);
        QVERIFY(m_prompt.messages().isEmpty());
        // A future date typed and left is refused once.
        edit->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(edit, hoje.addDays(40).toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(edit, Qt::Key_Return);
        // The prompt was empty before this entry, so a second refusal of the same date would show
        // up in the count.
        QCOMPARE(m_prompt.messages().size(), 1);
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Data ordem não pode ser maior que a atual !"));
    }

    // The calendar speaks the station's language.
    void calendarFollowsTheLanguage()
    {
        TF_PesagemDesossa window(m_db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Relies on the language being Portuguese at the start, which cleanup() restores after
        // each test.
        QCOMPARE(window.AdrockDateTimeEdit1->calendarWidget()->locale().language(), QLocale::Portuguese);
        Translations::apply(Translations::English);
        // QTRY_COMPARE keeps the event loop running until the values match or its time is up, so
        // the posted language change is delivered while it waits. Only the language is compared,
        // not the country.
        QTRY_COMPARE(window.AdrockDateTimeEdit1->calendarWidget()->locale().language(), QLocale::English);
        Translations::apply(Translations::Portuguese);
        QTRY_COMPARE(window.AdrockDateTimeEdit1->calendarWidget()->locale().language(), QLocale::Portuguese);
    }
};

// Provides the QApplication for the widgets; the moc include must follow the class because it is
// defined in this source file.
QTEST_MAIN(PesagemDesossaWindowTest)
#include "tst_pesagemdesossawindow.moc"
