// A return's label as the station prints it: the box's layout, a template
// at the resolution of the station's label printer or a register layout,
// filled with the new box's values as the database holds them and every
// other field of a label job the layout names; a layout that cannot be
// composed keeps the return and tells why in words.

#include "ReturnsFixture.h"
#include "core/SqlHelpers.h"
#include "returns/ReturnLabelComposer.h"
#include "returns/ReturnWeighing.h"

#include <QDir>
#include <QSignalSpy>

using namespace returns_test;
using Desfecho = ReturnWeighing::Resultado::Desfecho;

// Weighs returns on the demo plant with the station's own composer, and compares what lands in the
// capture folder with a label worked out here from the database. Each test first sets the
// station's resolution or alters the layout through the admin connection, then lets retorna()
// drive one weighing up to its confirmation. Where a label is due, the test waits for labelPrinted
// before it reads the newest captured file. The database is shared by the whole class, so the
// resolution, layout 91 and the product's layout are put back for the tests that follow.
class ReturnLabelComposerTest : public QObject
{
    Q_OBJECT

private:
    // Opened once for the class. The returns recorded here are not reversed, so they add up on box
    // 0000910001: 3 x 1.25, 1.5 and 1.25 make 6.5 kg.
    Fixture m_f;

    // Codes "1", "2" and "3" stand for 203, 300 and 600 dpi, as the data rows below pair them. The
    // row is found by the name this machine has as a station, so call this before retorna()
    // composes a label.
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
        // The weighing is handed to the caller instead of ending with this helper, because its
        // labelPrinted signal comes after confirma() has returned.
        w = std::make_unique<ReturnWeighing>(m_f.operador, m_f.queue.get(),
                                             ReturnLabelComposer::forStation(m_f.operador));
        w->setOrdem(1091);
        w->setEstacao(QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        // An empty string means the product or the label was accepted. On a message the helper
        // gives up with a default result and leaves fim null, so callers check the result before
        // they touch the spy.
        if (!w->selecionaProduto(1003).isEmpty())
            return {};
        w->abrePesagem(true);
        if (!w->leEtiqueta(caixa).isEmpty())
            return {};
        *fim = new QSignalSpy(w.get(), &ReturnWeighing::labelPrinted);
        // The scale is seen empty first and loaded second, as when a load is put on it. The spy is
        // attached before either reading, so no signal of this weighing is missed.
        w->leituraBalanca(0, true);
        w->leituraBalanca(bruto, true);
        return w->confirma();
    }

    // The newest file of the capture folder.
    QByteArray ultimaCaptura()
    {
        // QDir::Time sorts the newest file first, so the first entry is the label just printed. An
        // empty folder gives an empty array, which then fails the caller's comparison.
        const QDir pasta(m_f.dir.filePath(QStringLiteral("captura")));
        const QStringList arquivos = pasta.entryList(QDir::Files, QDir::Time);
        return arquivos.isEmpty() ? QByteArray() : conteudo(pasta.filePath(arquivos.first()));
    }

private Q_SLOTS:
    void initTestCase() { m_f.abre(); }
    // Qt Test runs this after each test function and each data row, even a failed one, so a row
    // that chose 300 or 600 dpi does not pass its resolution on.
    void cleanup() { resolucaoDaEstacao(QStringLiteral("1")); }

    // Pairs the station's resolution code with the column its template must come from: code 2, for
    // example, has to print layout_etiqueta_300dpi.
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
        // Owns the spy that retorna() created. Being declared after w, it is destroyed before w,
        // while the object it listens to still exists.
        std::unique_ptr<QSignalSpy> dono(fim);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QVERIFY2(r.falhaEtiqueta.isEmpty(), qPrintable(r.falhaEtiqueta));
        // wait() succeeds on a signal that arrives while it runs, so this relies on the label
        // being printed from the event loop and not inside confirma(). The signal's first argument
        // then ties the label to this very return.
        QVERIFY(fim->wait(10000));
        QCOMPARE(fim->first().first().toString(), r.numeroCaixa);

        // The stored template with every placeholder replaced by the new
        // box's value, read here on our own.
        QString esperado = m_f.linha(
            QStringLiteral("SELECT %1 FROM zelta_ven.layout_exp WHERE id_layout_exp = 91").arg(coluna));
        // Each column name, in upper case, is the name of a placeholder. Weights keep three
        // decimals, so 1.25 reads 1.250, and a date stored at midnight is shown without its time.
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
        // Guards the comparison itself: a template without placeholders would match whatever the
        // box's values were.
        QVERIFY(esperado.contains(QStringLiteral("<<NUMERO_CAIXA>>")));
        // The column peso with the value 1.250, for example, turns <<PESO>> into 1.250. The check
        // after the loop fails if the template names a placeholder the query has no column for.
        for (int i = 0; i < caixa.columnNames.size(); ++i)
            esperado.replace(QStringLiteral("<<%1>>").arg(caixa.columnNames.at(i).toUpper()),
                             caixa.rows.first().at(i).toString());
        QVERIFY(!esperado.contains(QStringLiteral("<<")));
        QVERIFY(esperado.contains(QStringLiteral("PESO: 1.250 KG")));
        // The captured bytes are trimmed of blanks and line ends at both ends; the stored template
        // is not, so it has to be free of them there.
        QCOMPARE(QString::fromUtf8(ultimaCaptura().trimmed()), esperado);
    }

    // A template whose statement names job fields beyond the box's own
    // (language, the station's scale setting, gross weight, company) is
    // bound with them and prints.
    void templateNamingTheJobsFields()
    {
        // The added conditions make the statement find no row if a field is bound wrongly: MAQUINA
        // must have a value, PESO_BRUTO must be above zero and EMPRESA must be 1. The language may
        // be null, hence its COALESCE. The undo cuts the text from the first added condition to
        // the end, so its pattern must keep matching how that text begins.
        DatabaseChange sql(
            m_f.admin,
            QStringLiteral("UPDATE zelta_ven.layout_exp SET sql = sql || ' AND COALESCE(CAST(:ID_IDIOMA AS bigint), "
                           "0) >= 0 AND CAST(:MAQUINA AS bigint) IS NOT NULL AND CAST(:PESO_BRUTO AS numeric) > 0 "
                           "AND CAST(:EMPRESA AS integer) = 1' WHERE id_layout_exp = 91"),
            QStringLiteral("UPDATE zelta_ven.layout_exp SET sql = regexp_replace(sql, ' AND COALESCE\\(CAST\\(:ID_"
                           "IDIOMA.*$', '') WHERE id_layout_exp = 91"));
        std::unique_ptr<ReturnWeighing> w;
        QSignalSpy *fim = nullptr;
        const ReturnWeighing::Resultado r = retorna(QStringLiteral("0000910001"), 1.5, &fim, w);
        std::unique_ptr<QSignalSpy> dono(fim);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QVERIFY2(r.falhaEtiqueta.isEmpty(), qPrintable(r.falhaEtiqueta));
        QVERIFY(fim->wait(10000));
        QVERIFY(ultimaCaptura().contains(r.numeroCaixa.toLatin1()));
    }

    // A register layout prints a return's label too, its statement bound
    // with every field of a label job it names: the box's, the station's
    // (MAQUINA, the connected company) and those a return has no value for,
    // in the printers' code page.
    void registerLayoutWithTheJobsFields()
    {
        // Every field is cast, as a bare parameter in a select list gives the server no type to go
        // by. DATA_ABATE has no value on a return and must come out as "-". The last column holds
        // accents, a dash and a euro sign to test the code page.
        const qint64 layout = m_f.numero(QStringLiteral(
            "INSERT INTO zelta_ven.layout_exp (codigo_empresa, descricao_etiqueta, sql) VALUES (1, 'RETORNO "
            "REGISTRO', 'SELECT CAST(:NUMERO_CAIXA AS varchar) AS caixa, CAST(:ID_IDIOMA AS bigint)::text AS "
            "idioma, CAST(:MAQUINA AS bigint)::text AS maquina, to_char(CAST(:PESO_BRUTO AS numeric), "
            "''FM990.000'') AS bruto, CAST(:CODIGO_EMPRESA AS integer)::text AS empresa, "
            "CAST(:EMPRESA_CONECTADA AS integer)::text AS conectada, COALESCE(CAST(:DATA_ABATE AS "
            "date)::text, ''-'') AS abate, ''AÇÃO – €'' AS texto') RETURNING id_layout_exp"));
        const qint64 registro = m_f.numero(
            QStringLiteral("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp, ordem, fixo) VALUES ($1, 1, "
                           "0) RETURNING id_layout_exp_registro"),
            {layout});
        // Each column takes two fields, a constant such as " IDIOMA=" and then the column's value,
        // so eight columns fill orders 1 to 16. The braces evaluate from left to right, which
        // gives the constant the lower order.
        int ordem = 0;
        for (const QString &coluna : {QStringLiteral("CAIXA"), QStringLiteral("IDIOMA"), QStringLiteral("MAQUINA"),
                                      QStringLiteral("BRUTO"), QStringLiteral("EMPRESA"), QStringLiteral("CONECTADA"),
                                      QStringLiteral("ABATE"), QStringLiteral("TEXTO")}) {
            m_f.admin.execute(QStringLiteral("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem, "
                                             "tipo, conteudo) VALUES ($1, $2, 'C', $3), ($1, $4, 'V', $5)"),
                              {registro, ++ordem, QStringLiteral(" %1=").arg(coluna), ++ordem, coluna});
        }
        // The table's items give the label its language.
        DatabaseChange idioma(m_f.admin,
                              QStringLiteral("INSERT INTO zelta_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, "
                                             "id_idioma) VALUES (191, 3, 7), (191, 3, 5)"),
                              QStringLiteral("DELETE FROM zelta_pcp.item_tabela_pcp WHERE id_tabela_pcp = 191 AND "
                                             "id_idioma IN (5, 7)"));
        // Points the product's material at the new layout for this test; the undo returns it to
        // layout 91, which the other tests count on.
        DatabaseChange material(
            m_f.admin,
            QStringLiteral("UPDATE zelta_mat.material SET id_layout_exp = %1 WHERE sequencial_produto = 3").arg(layout),
            QStringLiteral("UPDATE zelta_mat.material SET id_layout_exp = 91 WHERE sequencial_produto = 3"));

        std::unique_ptr<ReturnWeighing> w;
        QSignalSpy *fim = nullptr;
        const ReturnWeighing::Resultado r = retorna(QStringLiteral("0000910001"), 1.25, &fim, w);
        std::unique_ptr<QSignalSpy> dono(fim);
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QVERIFY2(r.falhaEtiqueta.isEmpty(), qPrintable(r.falhaEtiqueta));
        QVERIFY(fim->wait(10000));

        // Works out the expected values apart from the composer: the gross weight is the net
        // weight plus the tare, and the company is that of the production line. A null in any part
        // would make the whole joined text null, so the optional language and tare are coalesced.
        const QString caixa = m_f.linha(
            QStringLiteral("SELECT l.numero_caixa || '|' || COALESCE((SELECT min(i.id_idioma)::text FROM "
                           "zelta_pcp.item_tabela_pcp i WHERE i.id_tabela_pcp = l.id_tabela_pcp), '') || '|' || "
                           "to_char(l.peso + COALESCE(l.tara_total, 0), 'FM990.000') || '|' || li.codigo_empresa "
                           "FROM zelta_pcp.lote_entrada l JOIN zelta_pcp.linha_producao li USING "
                           "(id_linha_producao) WHERE l.id_lote_entrada = $1"),
            {r.idLoteEntrada});
        const QStringList v = caixa.split(QLatin1Char('|'));
        QCOMPARE(v.size(), 4);
        // The table's items were given languages 7 and 5, and the smaller one counts. Checking it
        // here shows that the expected text really carries a language.
        QCOMPARE(v.at(1), QStringLiteral("5"));
        // MAQUINA is the lowest scale setting id of this station, whose name is matched without
        // regard to case.
        const QString maquina = m_f.linha(QStringLiteral("SELECT min(id_parametro_balanca)::text FROM "
                                                         "zelta_pcp.parametro_balanca WHERE upper(estacao) = upper($1)"),
                                          {NomeEstacao()});
        QVERIFY(!maquina.isEmpty());
        // The accents, dash and euro sign are written as Windows-1252 bytes, since Latin-1 has
        // neither 0x96 as a dash nor 0x80 as a euro. Nothing is trimmed here, so the closing line
        // end is checked too.
        const QByteArray esperado = QStringLiteral("CAIXA=%1 IDIOMA=%2 MAQUINA=%3 BRUTO=%4 EMPRESA=%5 CONECTADA=%6 "
                                                   "ABATE=- TEXTO=A")
                                        .arg(v.at(0), v.at(1), maquina, v.at(2), v.at(3),
                                             QString::number(EmpresaAtual(m_f.operador)))
                                        .toLatin1() +
                                    "\xC7\xC3O \x96 \x80\r\n";
        QCOMPARE(ultimaCaptura(), esperado);
    }

    // A layout the station cannot compose: the return is committed all the
    // same and the operator is told what is wrong with the layout.
    void unusableLayoutKeepsTheReturn_data()
    {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("motivo");
        // Code 3 matters here: the row empties the 600 dpi column alone, so a station at another
        // resolution would not meet the gap.
        QTest::newRow("no template at the resolution")
            << "3"
            << "UPDATE zelta_ven.layout_exp SET layout_etiqueta_600dpi = NULL WHERE id_layout_exp = 91"
            << "O campo Código ZPL 600 dpi do Layout Etiqueta (91) está vazio. Por favor verifique.";
        QTest::newRow("inactive register layout")
            << "1"
            << "UPDATE zelta_ven.layout_exp SET novo_layout = 0, etiqueta_ativa = 0 WHERE id_layout_exp = 91"
            << "O Layout Informado(91) encontra-se inativo! Por favor, verifique!";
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
        // Keeps the layout as it was before the adjustment. A temporary table belongs to its
        // session, so the same admin connection must make the copy, restore from it and drop it.
        m_f.admin.execute(QStringLiteral("CREATE TEMP TABLE layout_91 AS SELECT * FROM zelta_ven.layout_exp "
                                         "WHERE id_layout_exp = 91"));
        m_f.admin.execute(QStringLiteral("COMMIT"));
        m_f.admin.execute(ajuste);
        const qint64 antes = m_f.retornos();
        std::unique_ptr<ReturnWeighing> w;
        QSignalSpy *fim = nullptr;
        const ReturnWeighing::Resultado r = retorna(QStringLiteral("0000910004"), 0.5, &fim, w);
        std::unique_ptr<QSignalSpy> dono(fim);
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // layout 91 would stay broken for the next row. Just the columns the rows above change are
        // copied back; a new row that changes another column must add it here.
        m_f.admin.execute(QStringLiteral(
            "UPDATE zelta_ven.layout_exp e SET novo_layout = t.novo_layout, etiqueta_ativa = t.etiqueta_ativa, "
            "sql = t.sql, "
            "layout_etiqueta_600dpi = t.layout_etiqueta_600dpi FROM layout_91 t WHERE e.id_layout_exp = 91"));
        m_f.admin.execute(QStringLiteral("DROP TABLE layout_91"));
        QCOMPARE(int(r.desfecho), int(Desfecho::Gravada));
        QCOMPARE(m_f.retornos(), antes + 1);
        // Job 0 means nothing was queued for printing, while the count above shows that the return
        // itself was kept.
        QCOMPARE(r.job, 0);
        QCOMPARE(r.falhaEtiqueta, motivo);
    }
};

QTEST_GUILESS_MAIN(ReturnLabelComposerTest)
#include "tst_returnlabelcomposer.moc"
