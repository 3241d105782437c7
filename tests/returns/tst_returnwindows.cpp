// The return windows on the demo plant, offscreen: the return weighing
// window records once per weight and lists the return, starts at the
// station's trolley tare, searches products and boxes with F3 (their values
// bound), keeps its own printer-port list while printing to the station's
// port; the reversal dialog reverses the last return, the second-copy dialog
// takes digits only and refuses a box no longer in stock; F10 has a
// supervisor release the copy on his own login before it is asked for.

#include "../forms/ModalDriver.h"
#include "ReturnsFixture.h"
#include "ScriptedPrompt.h"
#include "TestRole.h"
#include "forms/SearchQuery.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "labels/PrinterPortSettings.h"
#include "labels/TF_QuarteioImpressora.h"
#include "returns/ReturnLabel.h"
#include "returns/TF_Impressao2Via.h"
#include "returns/TF_PesagemDesossaRetorno.h"
#include "returns/TF_PesagemDesossaRetornoEstorno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using namespace returns_test;

// Drives real widgets against a live database through key presses and direct calls to their
// handlers, then checks both what the window shows and what the tables hold. One fixture, with its
// connection and label queue, serves every slot, and Qt Test runs slots in declaration order, so
// returns booked by one test are still there for the next. Most counts are therefore compared with
// a value read just before the action. Message boxes land in a ScriptedPrompt, while modal dialogs
// are worked by handlers that must be registered before the key that opens them.
class ReturnWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all slots and not reset between them. Tests that need a fixed state rely on the
    // others leaving it alone: box 0000910002 must keep its 18 kg returned, so no test here
    // records a return from it.
    Fixture m_f;

    // Acts on the second copy's reason dialog when one is shown, and closes
    // it if the action left it open; gives up, touching nothing, once `fim`
    // is set. Other dialogs are left to their own handlers.
    static void quandoMotivo(const std::shared_ptr<bool> &fim,
                             const std::function<void(TF_Impressao2Via *)> &acao)
    {
        // The zero timer queues one check on the event loop, and a modal dialog's own nested loop
        // runs it too. That is how the check gets its turn while the key press that opened the
        // dialog is still blocked. The lambda holds copies of the flag pointer and the action, so
        // a check still pending after the caller returns finds a valid flag.
        QTimer::singleShot(0, qApp, [fim, acao] {
            // Returning without queuing another check ends the chain. The caller must set the flag
            // before the locals used by its action go out of scope.
            if (*fim)
                return;
            // The cast gives null when no modal is up or when another kind of dialog is, such as
            // the release login, and both cases just lead to another check.
            auto *dialogo = qobject_cast<TF_Impressao2Via *>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible()) {
                quandoMotivo(fim, acao);
                return;
            }
            acao(dialogo);
            // An action that failed to close the dialog would leave its exec() running and the
            // test hanging, so it is rejected here.
            if (dialogo->isVisible())
                dialogo->done(QDialog::Rejected);
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come first, since the next line takes the queue out of the fixture.
        m_f.abre();
        // The windows' constructors are given neither a queue nor a composer, so both are
        // registered globally here. Tests that build ReturnWeighing or SecondCopy themselves pass
        // them in directly.
        LabelQueue::setInstance(m_f.queue.get());
        ReturnLabel::setModuleComposer(composeSimples);
    }
    // The fixture owns the queue and is destroyed with the test object, after this slot. Clearing
    // the global pointer first keeps it from dangling.
    void cleanupTestCase() { LabelQueue::setInstance(nullptr); }

    // Expects exactly the two returns the demo plant starts with, so it has to stay ahead of the
    // tests that record or reverse returns. It then follows one weighing from F1 to the new grid
    // row and repeats F5 without emptying the scale.
    void returnWindowRecordsOnce()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.show();
        const int linhas = w.grdRetorno->rowCount();
        QCOMPARE(linhas, 2);
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(w.pesagem().pesagemAberta());
        QCOMPARE(w.lblDescricaoProduto->text(), QStringLiteral("PONTA DE AGULHA BOVINA"));
        w.chkManual->setChecked(true);
        w.edtManualID->setReadOnly(false);
        w.edtManualID->setText(QStringLiteral("0000910001"));
        // Setting the text does not move the focus, so the field's exit handler is called by hand
        // to have the label read.
        w.edtManualIDExit();
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.texts().join(QLatin1Char('|'))));
        // A steady zero empties the scale but is no weight to record, so the confirm button stays
        // off until the 6.5 kg reading.
        w.LeituraGenerica(0, true);
        QVERIFY(!w.btnConfirma->isEnabled());
        w.LeituraGenerica(6.5, true);
        QVERIFY(w.btnConfirma->isEnabled());
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.lblMensagem->text(),
                 QStringLiteral("Etiqueta : 0000910001. Peso Liquido: 6.50, Gravada com Sucesso"));
        QCOMPARE(w.grdRetorno->rowCount(), linhas + 1);
        // The new return is at row 0, so the grid lists the newest first. It shows three decimals
        // where the success line shows two: 6.500 against 6.50.
        QCOMPARE(w.grdRetorno->item(0, 4)->text(), QStringLiteral("6.500"));
        // A second F5 with the same weight on the scale.
        w.LeituraGenerica(6.5, true);
        // No zero reading came between the two confirmations, so this weight counts as the one
        // already recorded and the grid must not grow.
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.grdRetorno->rowCount(), linhas + 1);
    }

    // A refused label leaves the weighing without a box. Both refusal texts must come, in this
    // order, and the steady 6.5 kg that would otherwise enable the confirm button must leave it
    // off.
    void returnWindowRefusesAnUnknownLabel()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        QTest::keyClick(&w, Qt::Key_F1);
        w.edtManualID->setText(QStringLiteral("1234567890"));
        w.edtManualIDExit();
        QCOMPARE(
            prompt.texts(),
            QStringList({QStringLiteral("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"),
                         QStringLiteral("\rNão foi encontrada a Ordem de Produção para a Etiqueta Lida!")}));
        w.LeituraGenerica(0, true);
        w.LeituraGenerica(6.5, true);
        QVERIFY(!w.btnConfirma->isEnabled());
    }

    // The window's keys: F2 and F8 move to their fields, F6 switches typing
    // mode (the label editable only while the weighing is open), leaving
    // "Peças" goes to the label, Esc closes.
    void returnWindowKeys()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.chkPesagemAuto->isEnabled()); // a scale that weighs by itself
        QTest::keyClick(&w, Qt::Key_F6);
        QVERIFY(w.chkManual->isChecked());
        // F6 alone does not unlock the label. Typing mode and an open weighing are both needed,
        // and the F1 below supplies the second.
        QVERIFY(w.edtManualID->isReadOnly()); // the weighing is closed
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(w.pesagem().pesagemAberta());
        QVERIFY(!w.edtManualID->isReadOnly());
        QTest::keyClick(&w, Qt::Key_F8);
        // The window's own focusWidget() names the child that holds the focus within this window,
        // so the check does not depend on the window being the active one.
        QCOMPARE(w.focusWidget(), w.edtTara);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(w.focusWidget(), w.chkManual);
        w.edtPecas->setFocus();
        QCOMPARE(w.focusWidget(), w.edtPecas);
        // Emitting the signal by hand runs the handler for leaving the field without first moving
        // the focus, so the move checked next can only come from that handler.
        Q_EMIT w.edtPecas->editingFinished();
        QCOMPARE(w.focusWidget(), w.edtManualID);
        QTest::keyClick(&w, Qt::Key_F6);
        QVERIFY(!w.chkManual->isChecked());
        QVERIFY(w.edtManualID->isReadOnly());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.texts().join(QLatin1Char('|'))));
    }

    // The trolley tare the station handed in is the return's tare: it comes
    // off the gross weight shown and recorded.
    void returnWindowStartsAtTheTrolleyTare()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 1.5);
        // The tare passed to the constructor is in the field before the weighing is even opened.
        QCOMPARE(w.edtTara->text(), QStringLiteral("1.500"));
        QTest::keyClick(&w, Qt::Key_F1);
        w.edtManualID->setText(QStringLiteral("0000910004"));
        w.edtManualIDExit();
        QVERIFY(w.pesagem().caixa().has_value());
        w.LeituraGenerica(0, true);
        w.LeituraGenerica(4.75, true);
        // Gross less tare: 4.75 - 1.5 = 3.25 kg. The net weight, not the gross, must then appear
        // in the message and in the return row.
        QCOMPARE(w.txtPesoLiquido->text(), QStringLiteral("3.250"));
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.lblMensagem->text(),
                 QStringLiteral("Etiqueta : 0000910004. Peso Liquido: 3.25, Gravada com Sucesso"));
        // The highest id is the return just recorded. Comparing as a number keeps the check free
        // of how many decimals the database prints.
        QCOMPARE(m_f.linha(QStringLiteral("SELECT peso_retorno FROM zelta_pec.entrada_desossa_retorno "
                                          "ORDER BY id_entrada_desossa_retorno DESC LIMIT 1"))
                     .toDouble(),
                 3.25);
    }

    // The searches' statements take the order and the product as binds and
    // the typed text as a bind: a text with quotes finds nothing and
    // changes nothing.
    void searchesBindTheirValues_data()
    {
        // Chooses between the box search (true) and the product search (false). The last column
        // lists the expected first-column values in ascending order, because the test sorts what
        // it reads.
        QTest::addColumn<bool>("etiqueta");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("product by code") << false << QStringLiteral("Código") << QStringLiteral("1003")
                                         << QStringList{QStringLiteral("1003")};
        // Typed in lower case on purpose: the test searches with the Upper option, so it must
        // still find PONTA DE AGULHA BOVINA.
        QTest::newRow("product by name") << false << QStringLiteral("Descrição") << QStringLiteral("ponta")
                                         << QStringList{QStringLiteral("1003")};
        // Pasted into the statement, this text would turn the condition into one that is true for
        // every row. As a bound value it is just a code that no product has.
        QTest::newRow("product, quoted text")
            << false << QStringLiteral("Código") << QStringLiteral("1003' OR '1'='1") << QStringList{};
        QTest::newRow("box by serial") << true << QStringLiteral("Serial") << QStringLiteral("0000910002")
                                       << QStringList{QStringLiteral("0000910002")};
        QTest::newRow("boxes of the order")
            << true << QStringLiteral("Serial") << QStringLiteral("00009100")
            << QStringList{QStringLiteral("0000910001"), QStringLiteral("0000910002"),
                           QStringLiteral("0000910004")};
        QTest::newRow("box, quoted text")
            << true << QStringLiteral("Serial") << QStringLiteral("0000910002'; DELETE FROM x; --")
            << QStringList{};
    }
    void searchesBindTheirValues()
    {
        QFETCH(bool, etiqueta);
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QStringList, achados);
        // Needs no label queue, because it only supplies search statements and never confirms a
        // weighing.
        ReturnWeighing p(m_f.operador, nullptr, composeSimples);
        p.setOrdem(1091);
        // The box search depends on the product, so before one is chosen it comes back with a
        // refusal text instead of a usable statement.
        QCOMPARE(p.pesquisaEtiqueta().recusa, QStringLiteral("É Necessário Informar o Produto!"));
        QVERIFY(p.selecionaProduto(1003).isEmpty());
        const ReturnWeighing::Pesquisa pesquisa = etiqueta ? p.pesquisaEtiqueta() : p.pesquisaProduto();
        QVERIFY(pesquisa.recusa.isEmpty());
        SearchQuery q(m_f.operador);
        q.open(pesquisa.sql, pesquisa.binds, QString());
        QCOMPARE(q.columnNames(),
                 etiqueta ? QStringList({QStringLiteral("Serial"), QStringLiteral("Data Produção"),
                                         QStringLiteral("Data Validade"), QStringLiteral("Peso"),
                                         QStringLiteral("Peso Retornado")})
                          : QStringList({QStringLiteral("Código"), QStringLiteral("Descrição")}));
        const qint64 caixas = m_f.caixas();
        const qint64 retornos = m_f.retornos();
        q.search(coluna, SearchQuery::Iniciado, SearchQuery::CaseOption::Upper, valor);
        QStringList lidos;
        for (int r = 0; r < q.query().recordCount(); ++r)
            lidos << q.query().value(r, 0).toString().trimmed();
        lidos.sort();
        QCOMPARE(lidos, achados);
        // The typed text may not appear anywhere in the statement, which shows it travelled as a
        // bind. An empty result alone would not prove that.
        QVERIFY(!q.query().sql().join(QLatin1Char('\n')).contains(valor));
        QCOMPARE(m_f.caixas(), caixas);
        QCOMPARE(m_f.retornos(), retornos);
        // Only the two data rows that find this box go on to check its weights: 25 kg weighed, 18
        // kg returned.
        if (etiqueta && achados.contains(QStringLiteral("0000910002"))) {
            const int r = int(lidos.indexOf(QStringLiteral("0000910002")));
            QCOMPARE(q.query().value(r, 3).toDouble(), 25.0);
            QCOMPARE(q.query().value(r, 4).toDouble(), 18.0);
        }
    }

    // F3 in the product field searches the products, F3 in the label field
    // the boxes of that product; the choice goes into the field and is read
    // as if typed. Without a product there is no box search.
    void f3SearchesFillTheFields()
    {
        // The dialog makes itself the shared instance when constructed, as the next line checks,
        // so it has to exist before F3 is pressed.
        TF_PesquisaGlobal5 dialogo(m_f.operador);
        QCOMPARE(TF_PesquisaGlobal5::instance(), &dialogo);
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        w.edtProduto->clear();
        w.edtProdutoExit();
        // Leaving the field empty clears the product held by the weighing, not just the text,
        // which sets up the refused box search below.
        QCOMPARE(w.pesagem().produto(), 0);

        w.edtManualID->setFocus();
        QTest::keyClick(w.edtManualID, Qt::Key_F3);
        QCOMPARE(prompt.lastText(), QStringLiteral("É Necessário Informar o Produto!"));

        QStringList colunas;
        // Registered before the key press because F3 does not return until the search dialog
        // closes. A QVERIFY that fails inside the lambda leaves only the lambda, so the results
        // are checked again after the key press.
        onNextModal([&](QWidget *modal) {
            auto *d = qobject_cast<TF_PesquisaGlobal5 *>(modal);
            QVERIFY(d);
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                colunas << d->ComboBox1->itemText(i);
            QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("Descrição"));
            QCOMPARE(d->ComboBox2->currentIndex(), 0); // "Iniciado"
            d->Word_Search->setText(QStringLiteral("ponta"));
            d->B_LocalizaClick(); // one row: chosen at once
        });
        w.edtProduto->setFocus();
        QTest::keyClick(w.edtProduto, Qt::Key_F3);
        // The handler fills this list, so a search dialog that never opened would show up here as
        // an empty list.
        QCOMPARE(colunas, QStringList({QStringLiteral("Código"), QStringLiteral("Descrição")}));
        QCOMPARE(w.edtProduto->text(), QStringLiteral("1003"));
        QCOMPARE(w.pesagem().produto(), 1003);
        QCOMPARE(w.lblDescricaoProduto->text(), QStringLiteral("PONTA DE AGULHA BOVINA"));

        onNextModal([&](QWidget *modal) {
            auto *d = qobject_cast<TF_PesquisaGlobal5 *>(modal);
            QVERIFY(d);
            // The search opens with the product's boxes already listed, before anything is typed.
            // Narrowing by serial then leaves a single row, which is chosen at once.
            QCOMPARE(d->Query().query().recordCount(), 3);
            d->ComboBox1->setCurrentText(QStringLiteral("Serial"));
            d->Word_Search->setText(QStringLiteral("0000910002"));
            d->B_LocalizaClick();
        });
        w.edtManualID->setFocus();
        QTest::keyClick(w.edtManualID, Qt::Key_F3);
        QCOMPARE(w.edtManualID->text(), QStringLiteral("0000910002"));
        QVERIFY(w.pesagem().caixa().has_value());
        QCOMPARE(w.pesagem().caixa()->numeroCaixa, QStringLiteral("0000910002"));
        QCOMPARE(w.pesagem().caixa()->pesoRetornado, 18.0);
    }

    // The window's printer-port list is read from its own section at show
    // and written back at close, leaving the station's section alone; the
    // labels still go to the station's port (LPT3 has no device here).
    void returnWindowKeepsItsPrinterList()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(pasta.path()));
        // Declared after the temporary folder and so run before it is removed: the process is back
        // in its old directory by then, even when a check fails midway.
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });
        QFile ini(pasta.filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The two sections name different ports, so a window reading or writing the wrong one
        // would be noticed.
        ini.write("[TF_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=LPT2\r\n"
                  "[TF_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=LPT3\r\n");
        ini.close();

        ScriptedPrompt prompt;
        {
            TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                       QStringLiteral("CAPTURE"), 0.0);
            QComboBox *lista = w.F_QuarteioImpressora->cmbPortaImpressora;
            w.show();
            QCOMPARE(lista->currentText(), QStringLiteral("LPT3"));

            QSignalSpy impressas(&w.pesagem(), &ReturnWeighing::labelPrinted);
            QSignalSpy falhas(&w.pesagem(), &ReturnWeighing::labelFailed);
            QTest::keyClick(&w, Qt::Key_F1);
            w.edtManualID->setText(QStringLiteral("0000910001"));
            w.edtManualIDExit();
            w.LeituraGenerica(0, true);
            w.LeituraGenerica(1.25, true);
            QTest::keyClick(&w, Qt::Key_F5);
            // Printing finishes after F5 has returned. Waiting for either signal lets a failed
            // label end the wait at once instead of using up the ten seconds, and the next line
            // tells which one came.
            QTRY_COMPARE_WITH_TIMEOUT(impressas.size() + falhas.size(), 1, 10000);
            QCOMPARE(impressas.size(), 1);

            // A port that is typed, not picked from the list, must be saved as well.
            lista->setEditText(QStringLiteral("\\\\srv\\zebra"));
            QVERIFY(w.close());
        }
        // A new settings object reads the file as the closed window left it, so the values cannot
        // come from the window's own memory.
        const PrinterPortSettings settings;
        QCOMPARE(settings.portaImpressora(QStringLiteral("TF_PesagemDesossaRetorno")),
                 QStringLiteral("\\\\srv\\zebra"));
        QCOMPARE(settings.portaImpressora(QStringLiteral("TF_PesagemDesossaDetalhe")),
                 QStringLiteral("LPT2"));

        // No entry: the list's first port.
        QVERIFY(QFile::remove(ini.fileName()));
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.show();
        QCOMPARE(w.F_QuarteioImpressora->cmbPortaImpressora->currentText(), QStringLiteral("PRN"));
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.texts().join(QLatin1Char('|'))));
    }

    // The dialog opens with the newest return already selected and locked, so F5 can act straight
    // away. The number shown is that of the new box the return created, not of the box it was
    // taken from, hence the join on id_lote_entrada_retorno.
    void reversalDialogReversesTheLast()
    {
        ScriptedPrompt prompt;
        const qint64 antes = m_f.retornos();
        TF_PesagemDesossaRetornoEstorno d(m_f.operador, 1091, 1);
        const QString ultima = m_f.linha(QStringLiteral(
            "SELECT l.numero_caixa FROM zelta_pec.entrada_desossa_retorno r JOIN zelta_pcp.lote_entrada l ON "
            "l.id_lote_entrada = r.id_lote_entrada_retorno WHERE r.id_ordem_producao = 1091 ORDER BY "
            "r.id_entrada_desossa_retorno DESC LIMIT 1"));
        QCOMPARE(d.edtEtiqueta->text(), ultima);
        QVERIFY(d.edtEtiqueta->isReadOnly());
        QVERIFY(d.SpeedButton2->isEnabled());
        QTest::keyClick(&d, Qt::Key_F5);
        QCOMPARE(prompt.lastText(), QStringLiteral("Estorno realizado com sucesso!"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(m_f.retornos(), antes - 1);
    }

    // Reading a label enables the button even for a box that has left the stock. The refusal comes
    // only on confirming, and the return count must not change.
    void reversalDialogByLabelRefusesShipped()
    {
        ScriptedPrompt prompt;
        const qint64 antes = m_f.retornos();
        TF_PesagemDesossaRetornoEstorno d(m_f.operador, 1091, 1);
        QTest::keyClick(&d, Qt::Key_F3);
        QVERIFY(d.rdbEtiqueta->isChecked());
        QVERIFY(!d.rdbUltimaPesagem->isChecked());
        QVERIFY(!d.edtEtiqueta->isReadOnly());
        QVERIFY(!d.SpeedButton2->isEnabled());
        d.edtEtiqueta->setText(QStringLiteral("0000910005"));
        d.edtEtiquetaExit();
        QVERIFY(d.SpeedButton2->isEnabled());
        d.SpeedButton2Click();
        QCOMPARE(prompt.lastText(),
                 QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!"));
        QCOMPARE(m_f.retornos(), antes);
    }

    // The reason dialog: the box's details with its lot; digits only; Enter
    // shows the reason's description and stays; F3 chooses a reason in the
    // search, code and description; OK only with a reason that exists.
    void secondCopyDialog()
    {
        TF_PesquisaGlobal5 pesquisa(m_f.operador);
        ScriptedPrompt prompt;
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        TF_Impressao2Via d(copia, m_f.idCaixa(QStringLiteral("0000910003")));
        QVERIFY(d.caixaValida());
        QVERIFY(d.lblDetalhes->text().contains(QStringLiteral("00910003")));
        const QString lote = m_f.linha(QStringLiteral(
            "SELECT pl.numero_lote FROM zelta_pcp.lote_entrada l JOIN zelta_pcp.parametro_lote pl USING "
            "(id_parametro_lote) WHERE l.numero_caixa = '0000910003'"));
        // With an empty lot number the next check would pass on the bare "Lote: " caption.
        QVERIFY(!lote.isEmpty());
        QVERIFY2(d.lblDetalhes->text().contains(QStringLiteral("Lote: ") + lote), qPrintable(d.lblDetalhes->text()));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.edtMotivo->setFocus();
        QTest::keyClicks(d.edtMotivo, QStringLiteral("2"));
        // In a QDialog, Return normally presses the default button. Here it may only look up the
        // description, so the dialog must still be open afterwards.
        QTest::keyClick(d.edtMotivo, Qt::Key_Return);
        QCOMPARE(d.txtMotivo->text(), m_f.linha(QStringLiteral(
                                          "SELECT descricao FROM zelta_pcp.motivo_segunda_via WHERE "
                                          "id_motivo_segunda_via = 2")));
        QVERIFY(d.isVisible());
        onNextModal([&](QWidget *modal) {
            auto *s = qobject_cast<TF_PesquisaGlobal5 *>(modal);
            QVERIFY(s);
            QCOMPARE(s->ComboBox1->currentText(), QStringLiteral("Descrição"));
            // The word stands at the end of FALHA NA IMPRESSORA, so this search has to match
            // inside the description and not just at its start.
            s->Word_Search->setText(QStringLiteral("IMPRESSORA"));
            s->B_LocalizaClick(); // one row: chosen at once
        });
        QTest::keyClick(d.edtMotivo, Qt::Key_F3);
        QCOMPARE(d.motivo(), QStringLiteral("3"));
        QCOMPARE(d.txtMotivo->text(), QStringLiteral("FALHA NA IMPRESSORA"));
        d.edtMotivo->clear();
        // Sent as key presses because setText() bypasses a line edit's validator. Of the six
        // characters only the digits stay, giving 12.
        QTest::keyClicks(d.edtMotivo, QStringLiteral("1x'; 2"));
        QCOMPARE(d.motivo(), QStringLiteral("12"));
        d.edtMotivo->setText(QStringLiteral("0"));
        d.SpeedButton2Click();
        QCOMPARE(prompt.lastText(), QStringLiteral("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
        // Zero is also the value of QDialog::Rejected, so this only rules out that the dialog was
        // accepted.
        QCOMPARE(d.result(), 0);
        d.edtMotivo->setText(QStringLiteral("3"));
        d.SpeedButton2Click();
        // Enter was not pressed this time, so confirming must look the reason up by itself.
        QCOMPARE(d.txtMotivo->text(), QStringLiteral("FALHA NA IMPRESSORA"));
        QCOMPARE(d.result(), int(QDialog::Accepted));

        TF_Impressao2Via expedida(copia, m_f.idCaixa(QStringLiteral("0000910005")));
        QVERIFY(!expedida.caixaValida());
        // No handler is waiting for this dialog, so exec() has to return on its own for a box that
        // is not valid.
        QCOMPARE(expedida.exec(), int(QDialog::Rejected));
        QVERIFY(
            prompt.lastText().startsWith(QStringLiteral("Número de Etiqueta inexistente ou já expedida!")));
    }

    // F10: the release dialog first, the supervisor's own user and password;
    // only a supervisor who may print second copies gets the reason dialog,
    // and the copy is recorded with his name from the release. No
    // transaction is open on the station's connection while either dialog
    // is up.
    void secondCopyReleasedAtTheWindow_data()
    {
        // The release right travels as an int and is cast back to TestRole::Release in the test.
        // The gravada column stands for two outcomes: the reason dialog appeared, and one copy was
        // recorded.
        QTest::addColumn<int>("direito");
        QTest::addColumn<bool>("senhaCerta");
        QTest::addColumn<bool>("gravada");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("a supervisor who may print second copies")
            << int(TestRole::Release::SecondCopies) << true << true << QStringList();
        QTest::newRow("a wrong password")
            << int(TestRole::Release::SecondCopies) << false << false << QStringList();
        // The password is right, so the login itself succeeds. It is the missing second-copy right
        // that must stop the operation, with a message and before the reason is asked for.
        QTest::newRow("a supervisor who may only close orders")
            << int(TestRole::Release::Allowed) << true << false
            << QStringList{
                   QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! Verifique "
                                  "as permissões no cadastro de funcionário!")};
    }
    void secondCopyReleasedAtTheWindow()
    {
        QFETCH(int, direito);
        QFETCH(bool, senhaCerta);
        QFETCH(bool, gravada);
        QFETCH(QStringList, mensagens);
        const TestRole supervisor(m_f.test, TestRole::Release(direito));
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"), 0.0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // F10 is pressed without picking a row, so there must be at least one return listed.
        QVERIFY(w.grdRetorno->rowCount() > 0);
        const qint64 antes = m_f.numero(QStringLiteral("SELECT count(*) FROM zelta_pcp.segunda_via"));

        // Set inside the handlers and checked after F10 returns, where a failed check ends the
        // test itself.
        bool liberacaoPedida = false, motivoPedido = false, transacaoAberta = false;
        onNextModal([&](QWidget *modal) {
            auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(modal);
            if (!login)
                return;
            liberacaoPedida = true;
            // The result is or-ed in, so a transaction seen during the login is not overwritten by
            // a later look during the reason dialog.
            transacaoAberta |= m_f.operador.inTransaction();
            login->Edit1->setText(supervisor.name());
            login->Edit2->setText(senhaCerta ? supervisor.password() : QStringLiteral("errada"));
            login->B_OkClick();
        });
        // The reason, if the window asks for it.
        const auto fim = std::make_shared<bool>(false);
        // Polls instead of using onNextModal because in two of the three data rows this dialog
        // must never appear.
        quandoMotivo(fim, [&](TF_Impressao2Via *dialogo) {
            motivoPedido = true;
            transacaoAberta |= m_f.operador.inTransaction();
            dialogo->edtMotivo->setText(QStringLiteral("3"));
            dialogo->SpeedButton2Click();
        });
        QTest::keyClick(&w, Qt::Key_F10);
        *fim = true;
        QVERIFY(liberacaoPedida);
        QCOMPARE(motivoPedido, gravada);
        QVERIFY(!transacaoAberta);
        QVERIFY(!m_f.operador.inTransaction());
        QCOMPARE(prompt.texts(), mensagens);
        QCOMPARE(m_f.numero(QStringLiteral("SELECT count(*) FROM zelta_pcp.segunda_via")),
                 antes + (gravada ? 1 : 0));
        if (gravada) {
            // The operator sees the copy printed once the printer took it.
            QTRY_VERIFY_WITH_TIMEOUT(w.lblMensagem->text().contains(QStringLiteral("impressa")), 10000);
            // The station's operator is stored as the user and the supervisor as the one who
            // released it, in capitals, both on the copy and on the release row. The 3 is the
            // reason entered above, and the final 1 is the release's own second-copy mark.
            QCOMPARE(
                m_f.linha(QStringLiteral(
                    "SELECT s.usuario, s.liberado_por, s.id_motivo_segunda_via, l.usuario_liberacao, "
                    "l.segunda_via FROM zelta_pcp.segunda_via s JOIN zelta_pec.liberacao_pesagem_desossa l "
                    "USING (id_liberacao_pesagem_desossa) ORDER BY s.id_segunda_via DESC LIMIT 1")),
                QStringLiteral("OPERADOR|%1|3|%1|1").arg(supervisor.name().toUpper()));
        }
    }
};

// Widgets need a QApplication, which this macro creates. The guiless variant used for the weighing
// test would not do.
QTEST_MAIN(ReturnWindowsTest)
#include "tst_returnwindows.moc"
