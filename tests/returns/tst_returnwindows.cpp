// The return windows on the demo plant, offscreen: the return weighing
// window records once per weight and lists the return, the reversal dialog
// reverses the last return, the second-copy dialog takes digits only and
// refuses a box no longer in stock.

#include "ReturnsFixture.h"
#include "ScriptedPrompt.h"
#include "returns/ReturnLabel.h"
#include "returns/TF_Impressao2Via.h"
#include "returns/TF_PesagemDesossaRetorno.h"
#include "returns/TF_PesagemDesossaRetornoEstorno.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace returns_test;

class ReturnWindowsTest : public QObject
{
    Q_OBJECT

private:
    Fixture m_f;

private Q_SLOTS:
    void initTestCase()
    {
        m_f.abre();
        LabelQueue::setInstance(m_f.queue.get());
        ReturnLabel::setModuleComposer(composeSimples);
    }
    void cleanupTestCase() { LabelQueue::setInstance(nullptr); }

    void returnWindowRecordsOnce()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"));
        w.show();
        const int linhas = w.grdRetorno->rowCount();
        QCOMPARE(linhas, 2);
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(w.pesagem().pesagemAberta());
        QCOMPARE(w.lblDescricaoProduto->text(), QStringLiteral("PONTA DE AGULHA BOVINA"));
        w.chkManual->setChecked(true);
        w.edtManualID->setReadOnly(false);
        w.edtManualID->setText(QStringLiteral("0000910001"));
        w.edtManualIDExit();
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.texts().join(QLatin1Char('|'))));
        w.LeituraGenerica(0, true);
        QVERIFY(!w.btnConfirma->isEnabled());
        w.LeituraGenerica(6.5, true);
        QVERIFY(w.btnConfirma->isEnabled());
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.lblMensagem->text(),
                 QStringLiteral("Etiqueta : 0000910001. Peso Liquido: 6.50, Gravada com Sucesso"));
        QCOMPARE(w.grdRetorno->rowCount(), linhas + 1);
        QCOMPARE(w.grdRetorno->item(0, 4)->text(), QStringLiteral("6.500"));
        // A second F5 with the same weight on the scale.
        w.LeituraGenerica(6.5, true);
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.grdRetorno->rowCount(), linhas + 1);
    }

    void returnWindowRefusesAnUnknownLabel()
    {
        ScriptedPrompt prompt;
        TF_PesagemDesossaRetorno w(m_f.operador, 1091, 1003, 1, QStringLiteral("ESTACAO-TESTE"),
                                   QStringLiteral("CAPTURE"));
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

    void reversalDialogByLabelRefusesShipped()
    {
        ScriptedPrompt prompt;
        const qint64 antes = m_f.retornos();
        TF_PesagemDesossaRetornoEstorno d(m_f.operador, 1091, 1);
        QTest::keyClick(&d, Qt::Key_F3);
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

    void secondCopyDialog()
    {
        ScriptedPrompt prompt;
        SecondCopy copia(m_f.operador, m_f.queue.get(), composeSimples);
        TF_Impressao2Via d(copia, m_f.idCaixa(QStringLiteral("0000910003")));
        QVERIFY(d.caixaValida());
        QVERIFY(d.lblDetalhes->text().contains(QStringLiteral("00910003")));
        QTest::keyClicks(d.edtMotivo, QStringLiteral("1x'; 2"));
        QCOMPARE(d.motivo(), QStringLiteral("12"));
        d.edtMotivo->setText(QStringLiteral("0"));
        d.SpeedButton2Click();
        QCOMPARE(prompt.lastText(), QStringLiteral("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
        QCOMPARE(d.result(), 0);
        d.edtMotivo->setText(QStringLiteral("3"));
        d.SpeedButton2Click();
        QCOMPARE(d.txtMotivo->text(), QStringLiteral("FALHA NA IMPRESSORA"));
        QCOMPARE(d.result(), int(QDialog::Accepted));

        TF_Impressao2Via expedida(copia, m_f.idCaixa(QStringLiteral("0000910005")));
        QVERIFY(!expedida.caixaValida());
        QCOMPARE(expedida.exec(), int(QDialog::Rejected));
        QVERIFY(
            prompt.lastText().startsWith(QStringLiteral("Número de Etiqueta inexistente ou já expedida!")));
    }
};

QTEST_MAIN(ReturnWindowsTest)
#include "tst_returnwindows.moc"
