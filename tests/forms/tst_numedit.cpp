// The numeric edit typed into like an operator: keys typed, then its text and value.

#include "core/Formats.h"
#include "forms/NumEditRules.h"
#include "forms/TNumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Types a script into the focused widget: characters as they are, and the
// keys {Home}, {End}, {Left}, {Right} and {BS} (backspace).
void typeScript(QWidget *widget, const QString &script)
{
    // Names are matched exactly, including upper and lower case, so a script has to spell them as
    // they stand here.
    static const QHash<QString, Qt::Key> keys{{QStringLiteral("Home"), Qt::Key_Home},
                                              {QStringLiteral("End"), Qt::Key_End},
                                              {QStringLiteral("Left"), Qt::Key_Left},
                                              {QStringLiteral("Right"), Qt::Key_Right},
                                              {QStringLiteral("BS"), Qt::Key_Backspace}};
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script.at(i) == QLatin1Char('{')) {
            const qsizetype end = script.indexOf(QLatin1Char('}'), i);
            QTest::keyClick(widget, keys.value(script.mid(i + 1, end - i - 1)));
            // Continues at the closing brace, which the loop's own step then passes. In {End}- the
            // brace is at index 4, the name is the 3 characters from index 1, and the next key is
            // the minus at index 5.
            i = end;
        } else {
            QTest::keyClick(widget, script.at(i).toLatin1());
        }
    }
}

} // namespace

// Drives one TNumEdit through real key presses, clicks and focus changes, and compares its text,
// its value and the number of beeps. The window and its two edits are built once in initTestCase
// and shared by all tests, and init puts the settings and the focus back before every row. A test
// that changes something init does not cover must restore it itself.
class NumEditTest : public QObject
{
    Q_OBJECT

private:
    // Owns both edits below as their parent, so the pointers are never deleted by hand.
    QWidget m_window;
    TNumEdit *m_edit = nullptr;
    // Somewhere for the focus to go, so that m_edit can be entered and left.
    QLineEdit *m_next = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // The weighing windows' separators.
        Formats::setSeparators(QLatin1Char('.'), QLatin1Char(','));
        auto *layout = new QVBoxLayout(&m_window);
        m_edit = new TNumEdit(&m_window);
        m_next = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_next);
        m_window.show();
        // A widget reports focus only in an active window, so every focus check here depends on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
    }

    void init()
    {
        // Focus has to be outside m_edit before a row starts; otherwise setFocus would change
        // nothing and the selection made on entering would not happen.
        m_next->setFocus();
        m_edit->setDecimals(2);
        m_edit->setMinValue(0);
        // With both limits at 0 the typing rows still keep values such as 42 and -172.5 as typed.
        m_edit->setMaxValue(0);
        m_edit->setShowSeparator(true);
        m_edit->setValue(0);
    }

    // The beeps column counts refused keys. The other columns are the number of decimals, the
    // value before entering, the script, and the text and value it must leave.
    void typing_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("beeps");
        // Entering selects the whole text, so the first key replaces it.
        QTest::newRow("digits replace the selection") << 2 << 5.0 << "42"
                                                      << "42" << 42.0 << 0;
        // The fourth and fifth decimals, 5 and 6, are each refused with a beep, and nothing is
        // rounded.
        QTest::newRow("3 decimals keep 1.234 of 1.23456") << 3 << 0.0 << "1.23456"
                                                          << "1.234" << 1.234 << 2;
        QTest::newRow("a comma is the decimal point") << 2 << 0.0 << "7,5"
                                                      << "7.5" << 7.5 << 0;
        // Only the point is refused; the 3 after it is still accepted as a further digit, giving
        // 123.
        QTest::newRow("0 decimals refuse the separator") << 0 << 0.0 << "12.3"
                                                         << "123" << 123.0 << 1;
        QTest::newRow("letters are refused") << 2 << 0.0 << "1a2"
                                             << "12" << 12.0 << 1;
        // End first drops the selection made on entering. The minus then switches the sign
        // although the caret stands at the end.
        QTest::newRow("minus makes 12.50 negative") << 2 << 12.5 << "{End}-"
                                                    << "-12.50" << -12.5 << 0;
        QTest::newRow("minus again makes it positive") << 2 << 12.5 << "{End}--"
                                                       << "12.50" << 12.5 << 0;
        // The caret stands after the 1 of 12.50. The sign moves everything one place right, and
        // the caret moves along, so the 7 lands between 1 and 2.
        QTest::newRow("minus keeps the caret by its digit") << 2 << 12.5 << "{Home}{Right}-7"
                                                            << "-172.50" << -172.5 << 0;
        QTest::newRow("minus on zero changes nothing") << 2 << 0.0 << "{End}-"
                                                       << "0.00" << 0.0 << 0;
        // Here the selection is still in place, so the minus replaces the number instead of
        // switching its sign, and a lone minus reads as 0.
        QTest::newRow("minus replaces a whole selection") << 2 << 12.5 << "-"
                                                          << "-" << 0.0 << 0;
        QTest::newRow("nothing before the sign") << 2 << -5.0 << "{Home}7"
                                                 << "-5.00" << -5.0 << 1;
        // The typed point jumps over the existing one. The 9 then goes in before the 5, and the
        // last 0 falls off to keep 2 decimals.
        QTest::newRow("a second separator only moves the caret") << 2 << 12.5 << "{Home}.9"
                                                                 << "12.95" << 12.95 << 0;
        // The point goes in after the 1, making 1.2345, and the digits beyond 2 decimals are
        // dropped without a beep.
        QTest::newRow("the separator cuts the digits after it") << 2 << 0.0 << "12345{Home}{Right}."
                                                                << "1.23" << 1.23 << 0;
        QTest::newRow("full decimals refuse a digit at the end") << 2 << 0.0 << "1.239"
                                                                 << "1.23" << 1.23 << 1;
        // The 9 goes in before the 2 and pushes the 3 out, so the result is 1.92 and not 1.93.
        QTest::newRow("full decimals overwrite from the caret") << 2 << 0.0 << "1.23{Left}{Left}9"
                                                                << "1.92" << 1.92 << 0;
        QTest::newRow("backspace in full decimals deletes one digit") << 2 << 0.0 << "1.23{Left}{BS}"
                                                                      << "1.3" << 1.3 << 0;
        QTest::newRow("backspace at the end of full decimals") << 2 << 0.0 << "1.23{BS}"
                                                               << "1.2" << 1.2 << 0;
    }

    void typing()
    {
        QFETCH(int, decimals);
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, beeps);
        m_edit->setDecimals(decimals);
        m_edit->setValue(start);
        // Created after the setup calls, so it counts only beeps from entering and typing.
        QSignalSpy beeped(m_edit, &TNumEdit::beeped);
        m_edit->setFocus(Qt::TabFocusReason);
        // Entering by Tab must select everything; the rows whose first key replaces the old value
        // rest on this.
        QCOMPARE(m_edit->selectedText(), m_edit->text());
        typeScript(m_edit, keys);
        QCOMPARE(m_edit->text(), text);
        // QCOMPARE allows doubles a tiny relative difference, so values like 1.234 need not match
        // to the last bit.
        QCOMPARE(m_edit->Value(), value);
        QCOMPARE(beeped.count(), beeps);
    }

    void textIsReadByItsDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("thousands separators ignored") << "1,234.5" << 1234.5;
        // Only the first point counts as the decimal one; the digits after the second are still
        // read, giving 1.23.
        QTest::newRow("later separators skipped") << "1.2.3" << 1.23;
        QTest::newRow("negative") << "-12.50" << -12.5;
        QTest::newRow("minus alone") << "-" << 0.0;
        QTest::newRow("other characters dropped") << "1a2b" << 12.0;
    }

    void textIsReadByItsDigits()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The same text is checked twice, in the parsing rule alone and through the widget, so a
        // difference between the two shows up.
        QCOMPARE(NumEditRules::parse(text, QLatin1Char('.')), value);
        m_edit->setText(text);
        QCOMPARE(m_edit->Value(), value);
    }

    void decimalsReformatTheValue()
    {
        m_edit->setValue(1.5);
        QCOMPARE(m_edit->text(), QStringLiteral("1.50"));
        m_edit->setDecimals(3);
        QCOMPARE(m_edit->text(), QStringLiteral("1.500"));
        m_edit->setDecimals(0);
        // Fewer decimals round the value, 1.5 to 2, whereas extra digits typed by hand are refused
        // or cut.
        QCOMPARE(m_edit->text(), QStringLiteral("2"));
        QCOMPARE(m_edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    // Values are typed into an edit limited to 1..12. The last row shows that the upper limit
    // itself is allowed.
    void leavingOutOfRangeKeepsTheFocus_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<bool>("stays");
        QTest::newRow("13 of 1..12, handler called") << 13.0 << true << true;
        QTest::newRow("13 of 1..12, beep without handler") << 13.0 << false << true;
        QTest::newRow("12 of 1..12 leaves") << 12.0 << true << false;
    }

    void leavingOutOfRangeKeepsTheFocus()
    {
        QFETCH(double, value);
        QFETCH(bool, handler);
        QFETCH(bool, stays);
        // A local edit keeps the limits and the connected handler away from the shared one. Its
        // destructor takes it out of m_window again.
        TNumEdit edit(&m_window);
        m_window.layout()->addWidget(&edit);
        edit.show();
        edit.setMinValue(1);
        edit.setMaxValue(12);
        int called = 0;
        if (handler)
            connect(&edit, &TNumEdit::outOfRange, &edit, [&] { ++called; });
        QSignalSpy beeped(&edit, &TNumEdit::beeped);
        edit.setFocus(Qt::TabFocusReason);
        typeScript(&edit, QString::number(value));
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCOMPARE(edit.hasFocus(), stays);
        // Either shared edit may receive the focus, so the check does not depend on the tab order.
        QCOMPARE(m_next->hasFocus() || m_edit->hasFocus(), !stays);
        QCOMPARE(called, handler && stays ? 1 : 0);
        // Exactly one reaction is expected when the focus stays: the handler if one is connected,
        // otherwise a beep.
        QCOMPARE(beeped.count(), !handler && stays ? 1 : 0);
        if (stays) {
            // The refused text is selected as a whole, so the next key typed replaces it.
            QCOMPARE(edit.selectedText(), edit.text());
            // A click elsewhere does not take the focus away either.
            QTest::mouseClick(m_next, Qt::LeftButton);
            QVERIFY(edit.hasFocus());
        }
        // Brings the value back into 1..12, so that the focus can move on before the local edit is
        // destroyed.
        edit.setValue(5);
        m_next->setFocus();
    }

    void aClickThatFocusesSelectsAll()
    {
        m_edit->setValue(123.4);
        QVERIFY(!m_edit->hasFocus());
        // A click normally places the caret and clears a selection, so selecting on focus alone
        // would not be enough here.
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(m_edit->width() / 2, m_edit->height() / 2));
        QVERIFY(m_edit->hasFocus());
        QCOMPARE(m_edit->selectedText(), QStringLiteral("123.40"));
        // A second click places the caret as usual.
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(m_edit->width() / 2, m_edit->height() / 2));
        QVERIFY(!m_edit->hasSelectedText());
    }

    void unfocusedPaintsTheFormattedValue_data()
    {
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("painted");
        QTest::newRow("with thousands separator") << true << "1,234.50";
        QTest::newRow("without") << false << "1234.50";
    }

    void unfocusedPaintsTheFormattedValue()
    {
        QFETCH(bool, separator);
        QFETCH(QString, painted);
        m_edit->setShowSeparator(separator);
        m_edit->setValue(1234.5);
        QVERIFY(!m_edit->hasFocus());
        QCOMPARE(m_edit->paintedText(), painted);
        QCOMPARE(m_edit->text(), QStringLiteral("1234.50")); // the text itself stays plain
        // Rendering to a pixmap makes the paint code run. It shows only that something was drawn;
        // the drawn text is checked through paintedText.
        QVERIFY(!m_edit->grab().isNull());
        m_edit->setEnabled(false);
        QVERIFY(!m_edit->grab().isNull());
        // init does not enable the edit again, so leaving it disabled would break later tests on
        // the shared widget.
        m_edit->setEnabled(true);
    }
};

// Provides the application object and main; the moc output follows because the test class lives in
// this source file.
QTEST_MAIN(NumEditTest)
#include "tst_numedit.moc"
