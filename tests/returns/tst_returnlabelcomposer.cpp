// A return's label as the station prints it: the box's template layout at the
// resolution of the station's label printer, filled with the new box's
// values as the database holds them; a layout that cannot be composed keeps
// the return and tells why in words.

#include "ReturnsFixture.h"
#include "core/SqlHelpers.h"
#include "returns/ReturnLabelComposer.h"
#include "returns/ReturnWeighing.h"

#include <QDir>
#include <QSignalSpy>

using namespace returns_test;
using Desfecho = ReturnWeighing::Resultado::Desfecho;

class ReturnLabelComposerTest : public QObject
{
    Q_OBJECT

private:
    Fixture m_f;

    void resolucaoDaEstacao(const QString &codigo)
    {
        m_f.admin.execute(
            QStringLiteral("UPDATE zelta_pcp.parametro_balanca SET resolucao_impressora_zebra = $1 "
                           "WHERE codigo_empresa = 1 AND estacao = $2"),
            {codigo, NomeEstacao()});
    }

    // Returns weight from a box through the station's composer into the
    // capture folder; the result of the confirmation.
    ReturnWeighing::Resultado retorna(const QString &caixa, double bruto, QSignalSpy **fim,
                                      std::unique_ptr<ReturnWeighing> &w)
    {
        w = std::make_unique<ReturnWeighing>(m_f.operador, m_f.queue.get(),
                                             ReturnLabelComposer::forStation(m_f.operador));
        w->setOrdem(1091);
        w->setEstacao(QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        if (!w->selecionaProduto(1003).isEmpty())
            return {};
        w->abrePesagem(true);
        if (!w->leEtiqueta(caixa).isEmpty())
            return {};
        *fim = new QSignalSpy(w.get(), &ReturnWeighing::labelPrinted);
        w->leituraBalanca(0, true);
        w->leituraBalanca(bruto, true);
        return w->confirma();
    }

    // The newest file of the capture folder.
    QByteArray ultimaCaptura()
    {
        const QDir pasta(m_f.dir.filePath(QStringLiteral("captura")));
        const QStringList arquivos = pasta.entryList(QDir::Files, QDir::Time);
        return arquivos.isEmpty() ? QByteArray() : conteudo(pasta.filePath(arquivos.first()));
    }

private Q_SLOTS:
    void initTestCase() { m_f.abre(); }
    void cleanup() { resolucaoDaEstacao(QStringLiteral("1")); }

    void labelIsTheTemplateFilled_data()
    {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QString>("coluna");
        QTest::newRow("203 dpi") << "1"
                                 << "layout_etiqueta";
        QTest::newRow("300 dpi") << "2"
                                 << "layout_etiqueta_300dpi";
        QTest::newRow("600 dpi") << "3"
                                 << "layout_etiqueta_600dpi";
    }
    void labelIsTheTemplateFilled()
    {
        QFETCH(QString, resolucao);
        QFETCH(QString, coluna);
        resolucaoDaEstacao(resolucao);
        std::unique_ptr<ReturnWeighing> w;
        QSignalSpy *fim = nullptr;
        const ReturnWeighing::Resultado r = retorna(QStringLiteral("0000910001"), 1.25, &fim, w);
        std::unique_ptr<QSignalSpy> dono(fim);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QVERIFY2(r.falhaEtiqueta.isEmpty(), qPrintable(r.falhaEtiqueta));
        QVERIFY(fim->wait(10000));
        QCOMPARE(fim->first().first().toString(), r.numeroCaixa);

        // The stored template with every placeholder replaced by the new
        // box's value, read here on our own.
        QString esperado = m_f.linha(
            QStringLiteral("SELECT %1 FROM zelta_ven.layout_exp WHERE id_layout_exp = 91").arg(coluna));
        const db::Result caixa = m_f.admin.execute(
            QStringLiteral("SELECT l.numero_caixa, p.codigo_produto, p.descricao AS descricao_produto, "
                           "to_char(l.peso, 'FM999990.000') AS peso, l.quantidade::text AS quantidade, "
                           "to_char(l.data_producao, CASE WHEN l.data_producao::time = '00:00' THEN "
                           "'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END) AS data_producao, "
                           "to_char(l.data_validade, CASE WHEN l.data_validade::time = '00:00' THEN "
                           "'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END) AS data_validade, l.codigo_sif "
                           "FROM zelta_pcp.lote_entrada l JOIN zelta_ven.produto p "
                           "ON p.sequencial_produto = l.sequencial_produto WHERE l.id_lote_entrada = $1"),
            {r.idLoteEntrada});
        QCOMPARE(caixa.rows.size(), 1);
        QVERIFY(esperado.contains(QStringLiteral("<<NUMERO_CAIXA>>")));
        for (int i = 0; i < caixa.columnNames.size(); ++i)
            esperado.replace(QStringLiteral("<<%1>>").arg(caixa.columnNames.at(i).toUpper()),
                             caixa.rows.first().at(i).toString());
        QVERIFY(!esperado.contains(QStringLiteral("<<")));
        QVERIFY(esperado.contains(QStringLiteral("PESO: 1.250 KG")));
        QCOMPARE(QString::fromUtf8(ultimaCaptura().trimmed()), esperado);
    }

    // A layout the station cannot compose: the return is committed all the
    // same and the operator is told what is wrong with the layout.
    void unusableLayoutKeepsTheReturn_data()
    {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("no template at the resolution")
            << "3"
            << "UPDATE zelta_ven.layout_exp SET layout_etiqueta_600dpi = NULL WHERE id_layout_exp = 91"
            << "O campo Código ZPL 600 dpi do Layout Etiqueta (91) está vazio. Por favor verifique.";
        QTest::newRow("not a template layout")
            << "1"
            << "UPDATE zelta_ven.layout_exp SET novo_layout = 0 WHERE id_layout_exp = 91"
            << "Layout Etiqueta (91) não localizado. Por favor verifique.";
        QTest::newRow("statement finds no row")
            << "1"
            << "UPDATE zelta_ven.layout_exp SET sql = sql || ' AND 1 = 0' WHERE id_layout_exp = 91"
            << "O Comando SQL do Layout Etiqueta (91) não retornou dados: nenhuma etiqueta a imprimir.";
    }
    void unusableLayoutKeepsTheReturn()
    {
        QFETCH(QString, resolucao);
        QFETCH(QString, ajuste);
        QFETCH(QString, motivo);
        resolucaoDaEstacao(resolucao);
        m_f.admin.execute(QStringLiteral("BEGIN"));
        m_f.admin.execute(QStringLiteral("CREATE TEMP TABLE layout_91 AS SELECT * FROM zelta_ven.layout_exp "
                                         "WHERE id_layout_exp = 91"));
        m_f.admin.execute(QStringLiteral("COMMIT"));
        m_f.admin.execute(ajuste);
        const qint64 antes = m_f.retornos();
        std::unique_ptr<ReturnWeighing> w;
        QSignalSpy *fim = nullptr;
        const ReturnWeighing::Resultado r = retorna(QStringLiteral("0000910004"), 0.5, &fim, w);
        std::unique_ptr<QSignalSpy> dono(fim);
        m_f.admin.execute(QStringLiteral(
            "UPDATE zelta_ven.layout_exp e SET novo_layout = t.novo_layout, sql = t.sql, "
            "layout_etiqueta_600dpi = t.layout_etiqueta_600dpi FROM layout_91 t WHERE e.id_layout_exp = 91"));
        m_f.admin.execute(QStringLiteral("DROP TABLE layout_91"));
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QCOMPARE(m_f.retornos(), antes + 1);
        QCOMPARE(r.job, 0);
        QCOMPARE(r.falhaEtiqueta, motivo);
    }
};

QTEST_GUILESS_MAIN(ReturnLabelComposerTest)
#include "tst_returnlabelcomposer.moc"
