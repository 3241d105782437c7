// The message windows, their sound and the windows' operator prompt.

#include "ModalDriver.h"

#include "forms/CaptionPanel.h"
#include "forms/ErrorSound.h"
#include "forms/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_MensagemPadrao.h"
#include "forms/WidgetPrompt.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Checks the message windows and the operator prompt by opening them for real. Because a modal
// call blocks until its window closes, each of these tests first hands onNextModal a callback,
// then makes the call; the callback inspects the window and closes it with a key or a click.
// Results the test needs afterwards travel out through captured locals, since a failed check
// inside a callback returns only from the callback. The sound folder is global to ErrorSound, so
// tests redirect it and cleanup resets it.
class MessageWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Nothing is ever written here, so pointing ErrorSound at this folder makes the sound file
    // missing and forces the beep. QTemporaryDir deletes the folder when the test object goes.
    QTemporaryDir m_noSounds;

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so a folder set by one row
    // cannot change the outcome of the next.
    void cleanup() { ErrorSound::setSoundsFolder(QString()); }

    void shippedSoundIsFound()
    {
        QVERIFY(QFileInfo::exists(ErrorSound::soundFile()));
        // Keeps the shipped sound under 102400 bytes; a file of exactly that size already fails.
        QVERIFY(QFileInfo(ErrorSound::soundFile()).size() < 100 * 1024);
    }

    void largeMessageSoundsAndWaitsForOk_data()
    {
        QTest::addColumn<bool>("soundMissing");
        QTest::addColumn<ErrorSound::Outcome>("expected");
        QTest::newRow("sound file present") << false << ErrorSound::Outcome::Played;
        QTest::newRow("sound file missing beeps") << true << ErrorSound::Outcome::Beeped;
    }

    void largeMessageSoundsAndWaitsForOk()
    {
        QFETCH(bool, soundMissing);
        QFETCH(ErrorSound::Outcome, expected);
        // Only the second row redirects the folder; the first relies on the setting cleanup left,
        // where the shipped sound is found.
        if (soundMissing)
            ErrorSound::setSoundsFolder(m_noSounds.path());

        // Proves that the callback ran as far as a window of the right class. Without it the test
        // would pass when no window, or another one, came up, because all other checks sit in the
        // callback.
        bool seen = false;
        onNextModal([&](QWidget *window) {
            auto *message = qobject_cast<TF_Mensagem *>(window);
            QVERIFY(message);
            seen = true;
            // The two presentations exclude each other: with the text in the lines panel, Panel1
            // stays hidden. escDoesNothingInLargeMessage covers the opposite case.
            QVERIFY(message->pnlMsgLinhas->isVisible());
            QVERIFY(!message->Panel1->isVisible());
            // The leading CR of the input arrives in the label as LF, which leaves the first line
            // empty.
            QCOMPARE(message->lblPnlMsg->text(), QStringLiteral("\nEtiqueta já lida!"));
            QCOMPARE(message->lblPnlMsg->font().pointSize(), 27);
            QCOMPARE(message->size(), QSize(760, 222));
            // The outcome is already known while the window is still up, so the sound is attempted
            // on showing and not on closing.
            QCOMPARE(message->somErro().lastOutcome(), expected);
            QTest::keyClick(message, Qt::Key_F5);
            // The key is handled inside keyClick, so the window must be gone before the callback
            // returns.
            QVERIFY(!message->isVisible());
        });
        // A text that starts with CR starts on the second line.
        ExibeMensagem(QStringLiteral("\rEtiqueta já lida!"), 27);
        QVERIFY(seen);
    }

    // A text longer than the window holds is shown whole: the window grows
    // (and on a small screen the type shrinks) until the label fits.
    void longLargeMessageIsShownWhole()
    {
        ErrorSound::setSoundsFolder(m_noSounds.path());
        QString texto =
            QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ");
        // Adds six entries, numbered 101 to 106. The opening sentence has no line break, so the
        // first entry continues on its line and has to wrap.
        for (int i = 0; i < 6; ++i)
            texto +=
                QStringLiteral("O.P: %1 - DESOSSA TRASEIRO - LOTE MANHÃ, Matéria-Prima: TRASEIRO BOVINO,\n")
                    .arg(101 + i);
        bool seen = false;
        onNextModal([&](QWidget *window) {
            auto *message = qobject_cast<TF_Mensagem *>(window);
            QVERIFY(message);
            seen = true;
            QCOMPARE(message->width(), 760);
            // 222 is the height a short text gets in the test above. Width stays at 760, so growth
            // happens only downwards, and no further than the screen area left free by task bars.
            QVERIFY(message->height() > 222);
            QVERIFY(message->height() <= message->screen()->availableGeometry().height());
            QLabel *label = message->lblPnlMsg;
            // heightForWidth gives the height the wrapped text needs at the label's actual width.
            // Anything above the label's own height would be cut off, so the failure message
            // prints both numbers.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(QStringLiteral("%1 > %2")
                                    .arg(label->heightForWidth(label->width()))
                                    .arg(label->height())));
            QTest::keyClick(message, Qt::Key_F5);
        });
        ExibeMensagem(texto, 20);
        QVERIFY(seen);
    }

    void standardMessageIsTrimmed_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<ErrorSound::Outcome>("expected");
        QTest::newRow("with sound, file missing") << true << ErrorSound::Outcome::Beeped;
        // None differs from Beeped: with sound switched off there must be no fallback beep either.
        QTest::newRow("without sound") << false << ErrorSound::Outcome::None;
    }

    void standardMessageIsTrimmed()
    {
        QFETCH(bool, sound);
        QFETCH(ErrorSound::Outcome, expected);
        // Both rows use the folder without sounds. Asking for sound can then only end in Beeped,
        // and the silent row shows that the flag is checked before any fallback.
        ErrorSound::setSoundsFolder(m_noSounds.path());

        bool seen = false;
        onNextModal([&](QWidget *window) {
            auto *message = qobject_cast<TF_MensagemPadrao *>(window);
            QVERIFY(message);
            seen = true;
            QCOMPARE(message->windowTitle(), QStringLiteral("Mensagem"));
            // Spaces, tabs and line breaks are stripped from both ends of the text passed below,
            // while the spaces between the words stay.
            QCOMPARE(message->lblMsg->text(), QStringLiteral("Lote 12 não está ativo!"));
            QCOMPARE(message->lblMsg->font().pointSize(), 24);
            QVERIFY(message->btnOk->isVisible());
            // This call offers no choice, so the two answer buttons must stay hidden and only OK
            // remains.
            QVERIFY(!message->btnSim->isVisible());
            QVERIFY(!message->btnNao->isVisible());
            QCOMPARE(message->somErro().lastOutcome(), expected);
            QTest::mouseClick(message->btnOk, Qt::LeftButton);
            QVERIFY(!message->isVisible());
        });
        MostraMensagemPadrao(QStringLiteral(" \r\n  Lote 12 não está ativo!\t \r\n"), 24, sound);
        QVERIFY(seen);
    }

    void escDoesNothingInLargeMessage()
    {
        ErrorSound::setSoundsFolder(m_noSounds.path());
        TF_Mensagem message;
        message.Panel1->setText(QStringLiteral("Confirma o estorno?"));
        message.SpeedButton1->hide();
        // Has to be recorded while the window is open. Rejected alone proves nothing, because a
        // plain QDialog closed by Esc returns the same result as the button clicked afterwards.
        bool stayedOpen = false;
        onNextModal([&](QWidget *) {
            // A caption hides the lines presentation.
            QVERIFY(!message.pnlMsgLinhas->isVisible());
            QTest::keyClick(&message, Qt::Key_Escape);
            stayedOpen = message.isVisible();
            QTest::mouseClick(message.SpeedButton3, Qt::LeftButton);
        });
        const int result = message.exec();
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // The action is a button's object name, or Esc. The rows for Sim and OK both end in Accepted,
    // so only resultado, 6 against 1, tells them apart; Esc must give the same pair as Não.
    void labelMessageAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("result");
        QTest::newRow("&Sim") << "SpeedButton2" << 6 << int(QDialog::Accepted);
        QTest::newRow("&Não") << "SpeedButton3" << 7 << int(QDialog::Rejected);
        QTest::newRow("&OK") << "SpeedButton1" << 1 << int(QDialog::Accepted);
        QTest::newRow("Esc answers &Não") << "Esc" << 7 << int(QDialog::Rejected);
    }

    void labelMessageAnswers()
    {
        QFETCH(QString, action);
        QFETCH(int, resultado);
        QFETCH(int, result);
        ErrorSound::setSoundsFolder(m_noSounds.path());

        TF_ImpressaoEtiquetasMensagem message;
        message.Panel1->setText(QStringLiteral("Etiqueta não encontrada!"));
        onNextModal([&](QWidget *) {
            QCOMPARE(message.SomErro().lastOutcome(), ErrorSound::Outcome::Beeped);
            // Buttons are looked up by object name, so renaming one in the window breaks its row
            // here.
            if (action == QLatin1String("Esc"))
                QTest::keyClick(&message, Qt::Key_Escape);
            else
                QTest::mouseClick(message.findChild<QToolButton *>(action), Qt::LeftButton);
        });
        // exec has to finish before resultado is read on the next line, since the answer is set
        // while the dialog runs.
        QCOMPARE(message.exec(), result);
        QCOMPARE(message.resultado, resultado);
    }

    void promptQuestionReturnsTheClickedAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<OperatorPrompt::Answer>("expected");
        QTest::newRow("&Sim") << "&Sim" << OperatorPrompt::Answer::Yes;
        QTest::newRow("&Não") << "&Não" << OperatorPrompt::Answer::No;
        QTest::newRow("Cancelar") << "Cancelar" << OperatorPrompt::Answer::Cancel;
        QTest::newRow("Esc cancels") << "" << OperatorPrompt::Answer::Cancel;
    }

    void promptQuestionReturnsTheClickedAnswer()
    {
        QFETCH(QString, button);
        QFETCH(OperatorPrompt::Answer, expected);
        WidgetPrompt prompt;
        onNextModal([&](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral(".:: Atenção ::."));
            // The Esc row carries no button label; it presses the key and skips the search below.
            if (button.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *candidate : box->buttons()) {
                // The text of a Qt button keeps its ampersand, so the match also pins the shortcut
                // letters S and N.
                if (candidate->text() == button)
                    QTest::mouseClick(candidate, Qt::LeftButton);
            }
        });
        const auto answer =
            prompt.messageBox(OperatorPrompt::Icon::Question, QStringLiteral(".:: Atenção ::."),
                              QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                              OperatorPrompt::Buttons::YesNoCancel);
        QCOMPARE(answer, expected);
    }

    // A message without a caption takes the title of the window it stands
    // over, or the station's name: never the host program's.
    void promptMessageWithoutCaptionIsTitled()
    {
        WidgetPrompt prompt;
        // Copied out in the callback because the box may no longer exist once messageBox returns.
        QString titulo;
        onNextModal([&](QWidget *window) {
            titulo = window->windowTitle();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        prompt.messageBox(OperatorPrompt::Icon::Warning, QString(), QStringLiteral("Aviso"),
                          OperatorPrompt::Buttons::Ok);
        QCOMPARE(titulo, QStringLiteral("Entrada Produção"));

        QWidget janela;
        janela.setWindowTitle(QStringLiteral("Detalhes Entrada Produção"));
        janela.show();
        janela.activateWindow();
        // Activation arrives asynchronously from the window system. Without the wait the second
        // message could open before janela is the active window and get the station's name
        // instead.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The callback is registered again for the second box. If it never ran, titulo would still
        // hold the first title and the last comparison would fail.
        onNextModal([&](QWidget *window) {
            titulo = window->windowTitle();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        prompt.messageBox(OperatorPrompt::Icon::Warning, QString(), QStringLiteral("Aviso"),
                          OperatorPrompt::Buttons::Ok);
        QCOMPARE(titulo, QStringLiteral("Detalhes Entrada Produção"));
    }

    void promptInputBoxReturnsTheTypedText()
    {
        WidgetPrompt prompt;
        onNextModal([](QWidget *window) {
            auto *input = qobject_cast<QInputDialog *>(window);
            QVERIFY(input);
            // End drops any selection and puts the caret after the initial 1, so the 7 gives 17.
            // Typed over a selected text it would give just 7.
            QTest::keyClick(input->focusWidget(), Qt::Key_End);
            QTest::keyClicks(input->focusWidget(), QStringLiteral("7"));
            QTest::keyClick(input->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(prompt.inputBox(QStringLiteral("Motivo"), QStringLiteral("Código do motivo"),
                                 QStringLiteral("1")),
                 std::optional<QString>(QStringLiteral("17")));
    }
};

// Supplies a main that creates the application object the widgets need and runs the private slots.
// The moc file is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MessageWindowsTest)
#include "tst_messagewindows.moc"
