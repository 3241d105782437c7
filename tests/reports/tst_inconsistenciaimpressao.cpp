// "&Imprime" of the accounting inconsistencies: the list of the session
// printed under the company and period, long descriptions wrapped whole.
#include "PdfText.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "reports/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Records forty inconsistencies in the database session, opens the window on that same session and
// prints its list to a PDF, which is then read back as text. The connection is shared because the
// list belongs to the session that recorded it, and the company has to be set on it first. Every
// page must carry the title and its number, and every document must appear somewhere in the joined
// text.
class tst_InconsistenciaImpressao : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the connection goes before the test database it
    // points to.
    TestDatabase m_test;
    db::Database m_db;
    ScriptedPrompt m_prompt;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        db::SqlQuery q(m_db);
        q.setSql(QStringLiteral("select pkg_zelta.set_empresa(1)"));
        q.open();
    }

    void printsEveryInconsistency()
    {
        db::SqlQuery add(m_db);
        // The list as the accounting's refusal carries it, recorded in this session.
        add.setSql(QStringLiteral(
            "select pkg_inconsistencia_contabil.grava_inconsistencia('CTB_ONLINE ' || "
            "jsonb_agg(jsonb_build_object("
            "'codigo_empresa', 1, 'data', timestamp '2026-03-01 10:00' + i * interval '1 day', 'chave', "
            "'CHAVE' || i,"
            " 'especie', 'NF', 'documento', 'DOC' || i, 'descricao_erro', CASE WHEN i = 2 THEN 'inicio ' ||"
            " repeat('y', 220) || ' termo' ELSE 'conta ' || i || ' sem contrapartida' END) ORDER BY i)::text)"
            "  from generate_series(1, 40) i"));
        add.open();
        TF_ProcessarContabilizacaoInconsistencia window(m_db);
        QVERIFY(window.abreInconsistencias());
        const QString path = m_dir.filePath(QStringLiteral("inconsistencias.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        window.printer = &printer;
        QCOMPARE(window.B_Imprime->text(), QStringLiteral("&Imprime"));
        window.B_Imprime->click();
        QVERIFY(window.B_Imprime->isEnabled());
        const QStringList pages = pdfPages(path);
        // With no pages the loop below would check nothing.
        QVERIFY(pages.size() >= 1);
        QString all;
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains(QStringLiteral("Relação Inconsistências Contabilização")));
            QVERIFY(pages[p].contains(QStringLiteral("Pag.: %1").arg(p + 1)));
            all += pages[p];
        }
        QVERIFY(all.contains(window.sEmpresaContabil));
        QVERIFY(all.contains(window.sPeriodoContabil));
        // The space after the number keeps DOC1 from being found in DOC10.
        for (int i = 1; i <= 40; ++i)
            QVERIFY2(all.contains(QStringLiteral("DOC%1 ").arg(i)), qPrintable(QString::number(i)));
        // The long description is printed whole, over several lines.
        QVERIFY(all.contains(QStringLiteral("inicio")));
        QVERIFY(all.contains(QStringLiteral("termo")));
        // Wrapping splits the run of 220 letters, so they are counted instead of searched for as
        // one string. The title has no "y", so its share is 0; a "y" in any other printed text,
        // such as the company name, would upset the count.
        QCOMPARE(all.count(QLatin1Char('y')) -
                     QStringLiteral("Relação Inconsistências Contabilização").count(QLatin1Char('y')) *
                         pages.size(),
                 220);
        QVERIFY(m_prompt.messages().isEmpty());
    }
};

QTEST_MAIN(tst_InconsistenciaImpressao)
#include "tst_inconsistenciaimpressao.moc"
