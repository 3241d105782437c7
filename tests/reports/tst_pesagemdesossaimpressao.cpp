// The report window and the preview, driven like an operator on the demo
// plant: printing to a PDF file, the guard against a second click, the empty
// case, the preview's pages, and "&Imprime" of the production-entry list.
#include "PdfText.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "reports/TF_PesagemDesossaImpressao.h"
#include "reports/TF_Preview.h"
#include "weighing/ProductionEntryModel.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Clicks both buttons again while its report runs, as a click queued during
// a long report would arrive; counts how often the report really ran.
class ReentrantWindow : public TF_PesagemDesossaImpressao
{
public:
    using TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao;
    // Counts the handler calls that got past the guard.
    int runs = 0;

protected:
    // The print button ends up here too, so one override covers both. The extra clicks come before
    // the base handler, so the guard has to be up before this method is called; otherwise each
    // click would enter it again without end.
    void B_VisualizaClick(QToolButton *sender) override
    {
        ++runs;
        B_Imprime->click();
        B_Visualiza->click();
        TF_PesagemDesossaImpressao::B_VisualizaClick(sender);
    }
};

} // namespace

// The tests share one database, one operator session with company 1 set, and one prompt that
// records messages instead of showing them. They pick production entries of the demo data by
// number: 1005 has weighings, 1003 has nothing to print, 1007 is filled up for the preview and
// 1001 is not active.
class tst_PesagemDesossaImpressao : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_db;
    ScriptedPrompt m_prompt;
    QTemporaryDir m_dir;

    // Asks the server for the date, so a client clock or time zone that differs does not shift the
    // day.
    QDate today()
    {
        db::SqlQuery q(m_db);
        q.setSql(QStringLiteral("SELECT CURRENT_DATE"));
        q.open();
        return q.value(0).toDate();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        db::SqlQuery q(m_db);
        q.setSql(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        q.open();
    }

    // Runs before each test and each data row, so the message counts start at zero.
    void init() { m_prompt.clear(); }

    void printsOnceToThePrinter_data()
    {
        QTest::addColumn<bool>("sintetico");
        QTest::newRow("analytic") << false;
        QTest::newRow("summary") << true;
    }

    void printsOnceToThePrinter()
    {
        QFETCH(bool, sintetico);
        ReentrantWindow window(m_db, 1, today(), 1005);
        window.show();
        (sintetico ? window.rbSintetico : window.rbAnalitico)->setChecked(true);
        const QString path = m_dir.filePath(QStringLiteral("print.pdf"));
        // Both data rows print to the same path; a file left by the first must not pass for the
        // output of the second.
        QFile::remove(path);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFullPage(true);
        window.printer = &printer;
        window.B_Imprime->click();
        // One click on print plus the two clicks made during the run still give a single report.
        QCOMPARE(window.runs, 1);
        QVERIFY(window.B_Imprime->isEnabled());
        QVERIFY(window.B_Visualiza->isEnabled());
        QVERIFY(m_prompt.messages().isEmpty());
        QCOMPARE(window.paginasImpressas, 1);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(sintetico ? QStringLiteral("Sintético") : QStringLiteral("Analítico")));
        QVERIFY(pages[0].contains(QStringLiteral("Página 1 de 1")));
        // pdftotext pads columns with spaces, and simplified() folds each run into one. The two
        // layouts word the total differently: "10" after a colon in the summary, "10.00" in the
        // analytic one.
        QVERIFY(pages[0].simplified().contains(sintetico ? QStringLiteral("Total Geral: 10 Peças")
                                                         : QStringLiteral("Total Geral 10.00 Peças")));
    }

    void nothingToPrintTellsTheOperator()
    {
        TF_PesagemDesossaImpressao window(m_db, 1, today(), 1003);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("empty.pdf")));
        window.printer = &printer;
        window.B_Imprime->click();
        QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("Não há nada a ser impresso!!!")});
        QCOMPARE(window.paginasImpressas, 0);
        // The printer must not be started before there is something to print, or an empty file
        // would remain.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("empty.pdf"))));
        window.B_Visualiza->click(); // no preview either: the same message, nothing modal
        QCOMPARE(m_prompt.messages().size(), 2);
    }

    void previewShowsEveryPage()
    {
        // Enough weighings for several pages.
        {
            // A second connection, not the operator's, adds the rows; the block closes it before
            // the window opens.
            db::Database admin;
            admin.open(m_test.conninfo());
            db::SqlQuery q(admin);
            // i = 1 gives number 101, weight 50.01 and quality 2; i = 1500 gives number 1600,
            // weight 65.00 and quality 1.
            q.setSql(QStringLiteral(
                "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                "  quantidade, sequencial_produto, id_parametro_lote, usuario, forma_entrada, "
                "id_qualidade_carcaca)"
                " SELECT nextval('zelta_pec.sq_pesagem_desossa'), 1007, 100 + i, 50 + i * 0.01, 1, 1, 1,"
                "        'OPERADOR', 'M', 1 + i % 3 FROM generate_series(1, 1500) i"));
            q.execSql();
        }
        TF_PesagemDesossaImpressao window(m_db, 1, today().addDays(-1), 1007);
        // Filled by the timer while the preview is open and checked after it has closed. A failing
        // QVERIFY inside the lambda would only leave the lambda, and the preview would stay open.
        int pages = 0, lastPage = 0, afterPageDown = 0;
        bool startsAtTop = false;
        QString status;
        // Waits for the preview to show, reads it, and closes it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *preview = window.findChild<TF_Preview *>();
            if (!preview || !preview->isVisible() || !preview->Executed)
                return;
            // Stopped first, because processEvents below could deliver the next timeout and enter
            // this lambda again.
            poll.stop();
            // The window manager maximises the window after it shows: the
            // first page must still be seen from its top.
            preview->resize(1900, 1040);
            QCoreApplication::processEvents();
            const QScrollBar *bar = preview->ppViewer1->findChild<QGraphicsView *>()->verticalScrollBar();
            // The maximum above 0 shows that the page is taller than the view; without it, being
            // at the top would prove nothing.
            startsAtTop = bar->maximum() > 0 && bar->value() == bar->minimum();
            pages = preview->ppViewer1->pageCount();
            // Jumps to the last page; the other button then tries to go one further.
            preview->findChild<QToolButton *>(QStringLiteral("SpeedButton6"))->click();
            lastPage = preview->NumEdit1->value();
            preview->findChild<QToolButton *>(QStringLiteral("SpeedButton5"))->click();
            afterPageDown = preview->ppViewer1->currentPage();
            status = preview->L_Status->text();
            // Closing the preview lets the click that opened it return.
            preview->B_Sair->click();
        });
        // Has to start before the click, which does not return while the preview is open.
        poll.start(10);
        window.B_Visualiza->click();
        QVERIFY(pages > 2);
        QVERIFY(startsAtTop);
        QCOMPARE(lastPage, pages);
        QCOMPARE(afterPageDown, pages); // past the last page stays there
        // arg() replaces both %1 marks, so this reads "Página N de N" for the last page.
        QCOMPARE(status, QStringLiteral("Página %1 de %1").arg(pages));
        QVERIFY(m_prompt.messages().isEmpty());
    }

    void listPrintsTheSelectedEntry()
    {
        TF_PesagemDesossa list(m_db);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTableView *grid = list.cxGrid1DBBandedTableView1;
        bool found = false;
        // Selecting a grid row also moves the query to that record, whose value is read next. The
        // loop stops on a match, so entry 1005 stays selected for the click.
        for (int row = 0; row < grid->model()->rowCount() && !found; ++row) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            found = list.lista().Q_PesagemDesossa.value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == 1005;
        }
        QVERIFY(found);
        QVERIFY(list.b_imprime->isEnabled());
        QVariant ordem;
        // Copies the order number while the report window exists. The reject is queued, so it runs
        // from the event loop and not in the middle of the signal, and it closes the window so
        // that the click can return.
        connect(&list, &TF_PesagemDesossa::reportOpened, this, [&](TF_PesagemDesossaImpressao *window) {
            ordem = window->relatorio().ordemProducao;
            QTimer::singleShot(0, window, &QDialog::reject);
        });
        list.b_imprime->click();
        QCOMPARE(ordem.toInt(), 1005);
        // An entry that is not active cannot be printed.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            // The button follows the selected row, so it is checked right after the selection
            // moves.
            grid->setCurrentIndex(grid->model()->index(row, 0));
            if (list.lista().Q_PesagemDesossa.value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == 1001)
                QVERIFY(!list.b_imprime->isEnabled());
        }
    }
};

QTEST_MAIN(tst_PesagemDesossaImpressao)
#include "tst_pesagemdesossaimpressao.moc"
