// Second copies of return labels on the demo plant: the reason code, the
// supervisor's release given on his own login, the box still in stock; a
// copy prints the first label again without drawing a number (its very
// bytes where the layout prints no mark of the copy),
// and a copy that does not print is marked undone and the box keeps the
// mark it had.

#include "ReturnsFixture.h"
#include "TestRole.h"
#include "core/LoginCheck.h"
#include "returns/ReturnLabelComposer.h"
#include "returns/ReturnWeighing.h"
#include "returns/SecondCopy.h"

#include <QSignalSpy>

using namespace returns_test;

class SecondCopyTest : public QObject
{
    Q_OBJECT

private:
    Fixture m_f;
    qint64 m_caixa = 0;                     // the box of a return booked here
    QByteArray m_primeira;                  // its first label
    std::unique_ptr<TestRole> m_supervisor; // may release second copies only

    // The supervisor releases one copy for the operator's session, as the
    // release dialog does.
    void libera()
    {
        QCOMPARE(int(LoginCheck::release(m_f.operador, m_supervisor->name(), m_supervisor->password(),
                                         LoginCheck::Purpose::SecondCopy)),
                 int(LoginCheck::Release::Granted));
    }

    // The box's copies, and those of them undone.
    QString copias(qint64 caixa)
    {
        return m_f.linha(QStringLiteral("SELECT count(*), count(data_desfeito) FROM zelta_pcp.segunda_via "
                                        "WHERE id_lote_entrada = $1"),
                         {caixa});
    }
    int marca(qint64 caixa)
    {
        return int(m_f.numero(
            QStringLiteral("SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = "
                           "$1"),
            {caixa}));
    }
    QString ultimoNumero()
    {
        return m_f.linha(QStringLiteral("SELECT last_value FROM zelta_pcp.sq_numero_caixa"));
    }

private Q_SLOTS:
    // A return booked and its label printed, as the station does it.
    void initTestCase()
    {
        m_f.abre();
        m_supervisor = std::make_unique<TestRole>(m_f.test, TestRole::Release::SecondCopies);
        ReturnWeighing w(m_f.operador, m_f.queue.get(), composeSimples);
        w.setOrdem(1091);
        w.setEstacao(QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QCOMPARE(w.selecionaProduto(1003), QString());
        w.abrePesagem(true);
        QVERIFY(w.leEtiqueta(QStringLiteral("0000910001")).isEmpty());
        w.leituraBalanca(0, true);
        w.leituraBalanca(4.2, true);
        QSignalSpy impressas(&w, &ReturnWeighing::labelPrinted);
        const ReturnWeighing::Resultado r = w.confirma();
        QCOMPARE(int(r.desfecho), int(ReturnWeighing::Resultado::Desfecho::Gravada));
        m_caixa = r.idLoteEntrada;
        QVERIFY(impressas.wait(10000));
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QCOMPARE(arquivos.size(), 1);
        m_primeira = conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first()));
        QVERIFY(m_primeira.contains(r.numeroCaixa.toUtf8()));
    }
    void cleanupTestCase() { m_supervisor.reset(); }

    void reasonCode_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zeros") << "000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("spaces around") << " 2 " << true;
        QTest::newRow("letters") << "1a" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("a statement") << "1 OR 1=1" << false;
    }
    void reasonCode()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        QCOMPARE(SecondCopy::codigoValido(codigo), valido);
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        QCOMPARE(copia.descricaoMotivo(codigo).isEmpty(), !valido);
    }

    // Who may release a second copy: the server records the release on the
    // releaser's own login only for an employee who may print second
    // copies; a right to close orders is not one.
    void whoMayRelease_data()
    {
        QTest::addColumn<int>("direito");
        QTest::addColumn<bool>("senhaCerta");
        QTest::addColumn<int>("liberacao");
        QTest::newRow("may print second copies")
            << int(TestRole::Release::SecondCopies) << true << int(LoginCheck::Release::Granted);
        QTest::newRow("may close orders only")
            << int(TestRole::Release::Allowed) << true << int(LoginCheck::Release::NotAllowed);
        QTest::newRow("no right") << int(TestRole::Release::Denied) << true
                                  << int(LoginCheck::Release::NotAllowed);
        QTest::newRow("wrong password")
            << int(TestRole::Release::SecondCopies) << false << int(LoginCheck::Release::Refused);
    }
    void whoMayRelease()
    {
        QFETCH(int, direito);
        QFETCH(bool, senhaCerta);
        QFETCH(int, liberacao);
        const TestRole quem(m_f.test, TestRole::Release(direito));
        QCOMPARE(int(LoginCheck::release(m_f.operador, quem.name(),
                                         senhaCerta ? quem.password() : QStringLiteral("errada"),
                                         LoginCheck::Purpose::SecondCopy)),
                 liberacao);
        // Only a granted release is on the server, as a second copy's.
        QCOMPARE(m_f.linha(QStringLiteral(
                               "SELECT count(*), COALESCE(SUM(segunda_via), 0) FROM "
                               "zelta_pec.liberacao_pesagem_desossa WHERE usuario_liberacao = upper($1)"),
                           {quem.name()}),
                 liberacao == int(LoginCheck::Release::Granted) ? QStringLiteral("1|1")
                                                                : QStringLiteral("0|0"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("caixa"); // empty: the return's box
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("liberada"); // the supervisor released the copy first
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("reason 0") << QString() << "0" << true
                                  << "É obrigatório informar o motivo da 2ª Via da Etiqueta!";
        QTest::newRow("unknown reason")
            << QString() << "99" << true << "Motivo Impressão 2ª Via não Localizado!";
        QTest::newRow("not released") << QString() << "1" << false << "Operação sem liberação do supervisor.";
        QTest::newRow("shipped box") << "0000910005"
                                     << "1" << true
                                     << "Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for "
                                        "expedida, utilize a reimpressão.";
    }
    void refusals()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, motivo);
        QFETCH(bool, liberada);
        QFETCH(QString, mensagem);
        const qint64 id = caixa.isEmpty() ? m_caixa : m_f.idCaixa(caixa);
        // A session of its own: no release of another row is left to it.
        db::Database operador;
        StationFixture::connect(operador, m_f.test.conninfoAs(QStringLiteral("operador")), 1);
        if (liberada) {
            QCOMPARE(int(LoginCheck::release(operador, m_supervisor->name(), m_supervisor->password(),
                                             LoginCheck::Purpose::SecondCopy)),
                     int(LoginCheck::Release::Granted));
        }
        SecondCopy copia(operador, m_f.queue.get(), composeSimples);
        const SecondCopy::Resultado r =
            copia.imprime(id, motivo, QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.job, 0);
        QCOMPARE(copias(id), QStringLiteral("0|0"));
        QCOMPARE(marca(id), 0);
        QVERIFY(!operador.inTransaction());
    }

    // The shipped box is not offered for a copy either.
    void shippedBoxNotShown()
    {
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        QString mensagem;
        QVERIFY(!copia.etiqueta(m_f.idCaixa(QStringLiteral("0000910005")), &mensagem));
        QVERIFY(mensagem.startsWith(QStringLiteral("Número de Etiqueta inexistente ou já expedida!")));
        const auto e = copia.etiqueta(m_caixa, &mensagem);
        QVERIFY(e);
        QCOMPARE(e->pesoLiquido, 4.2);
        QVERIFY(!e->segundaVia);
    }

    // The printer is off: the copy's record stays, marked undone by the
    // operator, and the box keeps its mark, even when whoever asked is gone
    // before the printer gives up.
    void printerDownMarksTheCopyUndone()
    {
        libera();
        auto copia = std::make_unique<SecondCopy>(m_f.operador, m_f.queue.get(), composeSimples);
        const SecondCopy::Resultado r =
            copia->imprime(m_caixa, QStringLiteral("1"), QStringLiteral("ESTACAO-TESTE"), portaDesligada());
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(copias(m_caixa), QStringLiteral("1|0")); // recorded before the label goes out
        QVERIFY(!m_f.operador.inTransaction());
        copia.reset();
        bool terminou = false;
        QObject contexto;
        connect(m_f.queue.get(), &LabelQueue::finished, &contexto,
                [&](int job) { terminou |= job == r.job; });
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(copias(m_caixa), QStringLiteral("1|1"));
        QCOMPARE(m_f.linha(QStringLiteral("SELECT usuario_desfeito FROM zelta_pcp.segunda_via WHERE "
                                          "id_segunda_via = $1"),
                           {r.idSegundaVia}),
                 QStringLiteral("OPERADOR"));
        QCOMPARE(marca(m_caixa), 0);
    }

    // A valid reason: the record (with the supervisor's name and release),
    // the mark, and the first label's bytes; no number drawn.
    void copyPrinted()
    {
        libera();
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        QSignalSpy impressas(&copia, &SecondCopy::printed);
        QSignalSpy falhas(&copia, &SecondCopy::failed);
        const QString numeroAntes = ultimoNumero();
        const SecondCopy::Resultado r = copia.imprime(
            m_caixa, QStringLiteral(" 2 "), QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QVERIFY(impressas.wait(10000));
        QCOMPARE(falhas.size(), 0);
        QCOMPARE(m_f.linha(
                     QStringLiteral("SELECT s.id_motivo_segunda_via, s.estacao, s.usuario, s.liberado_por, "
                                    "s.segunda_via_anterior, l.usuario_liberacao, l.segunda_via "
                                    "FROM zelta_pcp.segunda_via s JOIN zelta_pec.liberacao_pesagem_desossa l "
                                    "USING (id_liberacao_pesagem_desossa) WHERE s.id_segunda_via = $1"),
                     {r.idSegundaVia}),
                 QStringLiteral("2|ESTACAO-TESTE|OPERADOR|%1|0|%1|1").arg(m_supervisor->name().toUpper()));
        QCOMPARE(marca(m_caixa), 1);
        QCOMPARE(ultimoNumero(), numeroAntes);
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QCOMPARE(conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first())), m_primeira);
    }

    // The box is marked before its copy is composed: a layout that prints
    // the mark prints it on the first copy already.
    void firstCopyPrintsTheMark()
    {
        libera();
        const qint64 caixa = m_f.idCaixa(QStringLiteral("0000910003"));
        QCOMPARE(marca(caixa), 0);
        db::Database &db = m_f.operador;
        const LabelComposer comMarca = [&db](qint64, const QVariantMap &p) {
            db::SqlQuery q(db);
            q.setSql(QStringLiteral("SELECT CASE WHEN L.SEGUNDA_VIA = 1 THEN '2a VIA' ELSE 'ORIGINAL' END "
                                    "FROM ZELTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
            q.bind(QStringLiteral("ID_LOTE_ENTRADA"), p.value(QStringLiteral("ID_LOTE_ENTRADA")));
            q.open();
            return QStringLiteral("^XA %1 ^XZ").arg(q.value(0).toString()).toUtf8();
        };
        SecondCopy copia(m_f.operador, m_f.queue.get(), comMarca);
        QSignalSpy impressas(&copia, &SecondCopy::printed);
        const SecondCopy::Resultado r = copia.imprime(caixa, QStringLiteral("1"), QStringLiteral("ESTACAO-TESTE"),
                                                      QStringLiteral("CAPTURE"));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QVERIFY(impressas.wait(10000));
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QCOMPARE(conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first())),
                 QByteArray("^XA 2a VIA ^XZ"));
        QCOMPARE(marca(caixa), 1);
    }

    // A copy through the station's composer and a register layout: composed
    // after the mark is committed (a register layout reads in a transaction
    // of its own), bound with the job's fields it names, marked as a copy.
    void copyThroughARegisterLayout()
    {
        const qint64 layout = m_f.numero(QStringLiteral(
            "INSERT INTO zelta_ven.layout_exp (codigo_empresa, descricao_etiqueta, sql) VALUES (1, 'COPIA', "
            "'SELECT CAST(:NUMERO_CAIXA AS varchar) AS caixa, COALESCE(CAST(:ID_IDIOMA AS bigint)::text, ''-'') "
            "AS idioma, (SELECT CASE WHEN l.segunda_via = 1 THEN ''2a VIA'' ELSE ''ORIGINAL'' END FROM "
            "zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = CAST(:ID_LOTE_ENTRADA AS bigint)) AS via') "
            "RETURNING id_layout_exp"));
        const qint64 registro = m_f.numero(
            QStringLiteral("INSERT INTO zelta_ven.layout_exp_registro (id_layout_exp, ordem, fixo) VALUES ($1, 1, "
                           "0) RETURNING id_layout_exp_registro"),
            {layout});
        m_f.admin.execute(QStringLiteral("INSERT INTO zelta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, "
                                         "conteudo) VALUES ($1, 1, 'V', 'CAIXA'), ($1, 2, 'C', ' '), ($1, 3, 'V', "
                                         "'IDIOMA'), ($1, 4, 'C', ' '), ($1, 5, 'V', 'VIA')"),
                          {registro});
        DatabaseChange material(
            m_f.admin,
            QStringLiteral("UPDATE zelta_mat.material SET id_layout_exp = %1 WHERE sequencial_produto = 3").arg(layout),
            QStringLiteral("UPDATE zelta_mat.material SET id_layout_exp = 91 WHERE sequencial_produto = 3"));
        const QString caixa = QStringLiteral("0000910003");
        QCOMPARE(marca(m_f.idCaixa(caixa)), 1); // copied by firstCopyPrintsTheMark
        m_f.admin.execute(QStringLiteral("UPDATE zelta_pcp.lote_entrada SET segunda_via = 0 WHERE numero_caixa = $1"),
                          {caixa});

        libera();
        SecondCopy copia(m_f.operador, m_f.queue.get(), ReturnLabelComposer::forStation(m_f.operador));
        QSignalSpy impressas(&copia, &SecondCopy::printed);
        const SecondCopy::Resultado r = copia.imprime(m_f.idCaixa(caixa), QStringLiteral("1"),
                                                      QStringLiteral("ESTACAO-TESTE"), QStringLiteral("CAPTURE"));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QVERIFY(impressas.wait(10000));
        const QStringList arquivos =
            QDir(m_f.dir.filePath(QStringLiteral("captura"))).entryList(QDir::Files, QDir::Time);
        QCOMPARE(conteudo(m_f.dir.filePath(QStringLiteral("captura/") + arquivos.first())),
                 caixa.toLatin1() + " - 2a VIA\r\n");
    }
};

QTEST_GUILESS_MAIN(SecondCopyTest)
#include "tst_secondcopy.moc"
