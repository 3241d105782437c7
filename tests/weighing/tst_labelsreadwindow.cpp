// The labels-read window of a hook rack, offscreen: its summary as labels
// are read, OK refused until the rack is complete, a typed label that is
// refused stays in its field, and the window closes only through OK or
// Cancel.

#include "ScriptedPrompt.h"
#include "forms/CaseLineEdit.h"
#include "weighing/LabelsRead.h"
#include "weighing/gui/TF_PesagemDesossaLeituraEtiqueta.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class LabelsReadWindowTest : public QObject
{
    Q_OBJECT

private:
    ScriptedPrompt m_prompt;

    // The station's reading stand-in: a label of 16 characters is accepted
    // into the list, anything else refused with a message.
    static std::function<void(const QString &)> leitor(LabelsRead &lista)
    {
        return [&lista](const QString &codigo) {
            LabelsRead::Etiqueta e;
            e.codBarra = codigo;
            if (codigo.size() != 16 || lista.contem(codigo) || !lista.adiciona(e))
                prompt().largeMessage(QStringLiteral("Etiqueta inválida!"), 27);
        };
    }
    static QString resumo(const TF_PesagemDesossaLeituraEtiqueta &w)
    {
        return w.lblGancheira->text() + QLatin1Char(' ') + w.lblLidas->text() + QLatin1Char(' ') +
               w.lblRestantes->text();
    }
    static void digita(TF_PesagemDesossaLeituraEtiqueta &w, const QString &codigo)
    {
        w.edtCodBarManual->setText(codigo);
        w.edtCodBarManualExit();
    }

private Q_SLOTS:
    void init() { m_prompt.clear(); }

    // A rack of three: after two labels 003 002 001, OK refused with the
    // count; the third makes it 003 003 000 and OK closes.
    void summaryAndOk()
    {
        LabelsRead lista;
        lista.setQtdRegistros(3);
        TF_PesagemDesossaLeituraEtiqueta w(lista, leitor(lista), false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Etiquetas Lidas"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(resumo(w), QStringLiteral("003 000 003"));
        QVERIFY(!w.edtCodBarManual->isEnabled());

        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(w.cbCodBarManual->isChecked());
        QVERIFY(w.edtCodBarManual->isEnabled());
        digita(w, QStringLiteral("R000000000101211"));
        digita(w, QStringLiteral("R000000000101221"));
        QCOMPARE(resumo(w), QStringLiteral("003 002 001"));
        QCOMPARE(w.grdEtq->rowCount(), 2);
        QCOMPARE(w.grdEtq->item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(w.grdEtq->item(1, 1)->text(), QStringLiteral("R000000000101221"));
        QVERIFY(w.edtCodBarManual->text().isEmpty());

        w.SpeedButton2->click();
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na "
                                "gancheira!\nCancele a operação ou complete a leitura!"));
        QVERIFY(w.isVisible());
        QCOMPARE(lista.fim(), LabelsRead::Fim::Aberta);

        digita(w, QStringLiteral("R000000000101231"));
        QCOMPARE(resumo(w), QStringLiteral("003 003 000"));
        m_prompt.clear();
        w.SpeedButton2->click();
        QVERIFY(m_prompt.messages().isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(lista.fim(), LabelsRead::Fim::Ok);
    }

    // A typed label that is refused leaves the count and keeps its text.
    void refusedLabelStays()
    {
        LabelsRead lista;
        lista.setQtdRegistros(2);
        TF_PesagemDesossaLeituraEtiqueta w(lista, leitor(lista), true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A keyboard reader: the manual field is on and cannot be turned off.
        QVERIFY(w.cbCodBarManual->isChecked());
        QVERIFY(!w.cbCodBarManual->isEnabled());
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(w.cbCodBarManual->isChecked());

        digita(w, QStringLiteral("R00000000010121"));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Etiqueta inválida!"));
        QCOMPARE(lista.lidas(), 0);
        QCOMPARE(w.edtCodBarManual->text(), QStringLiteral("R00000000010121"));
        QCOMPARE(resumo(w), QStringLiteral("002 000 002"));
    }

    // Closing without OK or Cancel keeps the window with the message;
    // Cancel ends the list as cancelled.
    void closesOnlyThroughOkOrCancel()
    {
        LabelsRead lista;
        lista.setQtdRegistros(2);
        TF_PesagemDesossaLeituraEtiqueta w(lista, leitor(lista), false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Você deve confirmar no botão \"OK\" ou cancelar o processo no "
                                "botão \"Cancela\" para sair desse tela!"));
        m_prompt.clear();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(m_prompt.messages().size(), 1);

        w.SpeedButton1->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(lista.fim(), LabelsRead::Fim::Cancelada);
    }
};

QTEST_MAIN(LabelsReadWindowTest)
#include "tst_labelsreadwindow.moc"
