// The keyboard of the base windows: Enter moves on like Tab, Esc closes,
// the toolbar buttons commit the field being edited.

#include "ModalDriver.h"

#include "forms/TF_Consult_Form5.h"
#include "forms/TF_Single_Form5.h"
#include "forms/TFilter5.h"
#include "forms/ToolBarBand.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A plain window with a field, a grid and a memo, in that tab order.
class SampleWindow : public TF_Single_Form5
{
public:
    SampleWindow()
    {
        auto *layout = new QVBoxLayout(clientArea());
        // Qt's default tab order is the order of creation, so these four lines set the path that
        // Enter has to follow. Swapping them changes which control the tests must expect next.
        edit = new QLineEdit(clientArea());
        grid = new QTableView(clientArea());
        memo = new QPlainTextEdit(clientArea());
        after = new QLineEdit(clientArea());
        layout->addWidget(edit);
        layout->addWidget(grid);
        layout->addWidget(memo);
        layout->addWidget(after);
        // The grid tests work in row 1 and in columns 0 to 3, so the wrap cases rely on column 3
        // being the last one.
        model.setRowCount(2);
        model.setColumnCount(4);
        grid->setModel(&model);
    }

    // Counts the call and then lets the base class do its own exit work, so a test can check both
    // that the handler ran and that the window went away.
    void B_SairClick() override
    {
        ++exitClicks;
        TF_Single_Form5::B_SairClick();
    }

    QStandardItemModel model;
    QLineEdit *edit;
    QTableView *grid;
    QPlainTextEdit *memo;
    QLineEdit *after;
    int exitClicks = 0;
};

class SampleFilter : public TFilter5
{
public:
    SampleFilter()
    {
        auto *layout = new QVBoxLayout(clientArea());
        // The memo is created first so that the field after it is the next stop in the tab order.
        memo = new QPlainTextEdit(clientArea());
        after = new QLineEdit(clientArea());
        layout->addWidget(memo);
        layout->addWidget(after);
    }

    QPlainTextEdit *memo;
    QLineEdit *after;
};

// Focus moves can be checked reliably only in an active window. The result is false when
// activation times out, so callers wrap it in QVERIFY and stop there.
bool showActive(QWidget *window)
{
    window->show();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Sends key presses and mouse clicks to shown windows, then checks where the focus lands, which
// text remains and how the window ends. Each test builds its own window, so no state passes
// between them. The plain windows are driven directly after showActive(), while the modal filter
// is driven from a callback registered before exec().
class FormKeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterInGridMovesToNextColumn_data()
    {
        QTest::addColumn<int>("hiddenColumn");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        // A hiddenColumn of -1 hides nothing. With column 2 hidden, Enter in column 1 lands in 3;
        // with column 0 hidden, the wrap from column 3 lands in 1.
        QTest::newRow("middle column") << -1 << 1 << 2;
        QTest::newRow("last column wraps to the first") << -1 << 3 << 0;
        QTest::newRow("hidden column is skipped") << 2 << 1 << 3;
        QTest::newRow("hidden first column: wraps to the first visible") << 0 << 3 << 1;
    }

    void enterInGridMovesToNextColumn()
    {
        QFETCH(int, hiddenColumn);
        QFETCH(int, from);
        QFETCH(int, expected);

        SampleWindow window;
        if (hiddenColumn >= 0)
            window.grid->setColumnHidden(hiddenColumn, true);
        QVERIFY(showActive(&window));
        window.grid->setFocus();
        window.grid->setCurrentIndex(window.model.index(1, from));
        // The spy is created after the focus and the current cell are set, so it counts only what
        // the key press causes.
        QSignalSpy activated(window.grid, &QTableView::activated);

        QTest::keyClick(window.grid, Qt::Key_Return);

        // The expected cell is in row 1 as well: a wrap goes back to the start of the same row,
        // not to another row.
        QCOMPARE(window.grid->currentIndex(), window.model.index(1, expected));
        QCOMPARE(window.focusWidget(), static_cast<QWidget *>(window.grid));
        // The key is not swallowed: the grid still gets it.
        QCOMPARE(activated.count(), 1);
    }

    void enterInFieldMovesToNextControl()
    {
        SampleWindow window;
        QVERIFY(showActive(&window));
        window.edit->setFocus();
        QTest::keyClicks(window.edit, QStringLiteral("12"));
        QTest::keyClick(window.edit, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), static_cast<QWidget *>(window.grid));
        QCOMPARE(window.edit->text(), QStringLiteral("12"));
    }

    void enterInMemoOfFormMakesNewLine()
    {
        SampleWindow window;
        QVERIFY(showActive(&window));
        window.memo->setFocus();
        QTest::keyClicks(window.memo, QStringLiteral("linha 1"));
        QTest::keyClick(window.memo, Qt::Key_Return);
        QTest::keyClicks(window.memo, QStringLiteral("linha 2"));
        QCOMPARE(window.focusWidget(), static_cast<QWidget *>(window.memo));
        // The second text after the line break shows that Enter was typed into the memo and that
        // the focus never left it.
        QCOMPARE(window.memo->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    }

    // The same kind of control as in the form test, with the opposite result: in a filter, Enter
    // leaves the memo and adds no line break to its text.
    void enterInMemoOfFilterMovesOn()
    {
        SampleFilter filter;
        QVERIFY(showActive(&filter));
        filter.memo->setFocus();
        QTest::keyClicks(filter.memo, QStringLiteral("linha 1"));
        QTest::keyClick(filter.memo, Qt::Key_Return);
        QCOMPARE(filter.focusWidget(), static_cast<QWidget *>(filter.after));
        QCOMPARE(filter.memo->toPlainText(), QStringLiteral("linha 1"));
    }

    void escClosesThroughTheExitButton()
    {
        SampleWindow window;
        QVERIFY(showActive(&window));
        window.edit->setFocus();
        QTest::keyClick(window.edit, Qt::Key_Escape);
        // A count of 1 shows that Esc goes through B_SairClick(), and that it does so once rather
        // than closing the window directly.
        QCOMPARE(window.exitClicks, 1);
        QVERIFY(!window.isVisible());
    }

    void filterButtonsCommitTheEditedField_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("&OK") << true;
        QTest::newRow("&Cancela") << false;
    }

    void filterButtonsCommitTheEditedField()
    {
        QFETCH(bool, ok);
        SampleFilter filter;
        QStringList committed;
        // No Enter is typed into this field, so the signal has to come from the field losing the
        // focus when the button is clicked.
        connect(filter.after, &QLineEdit::editingFinished, &filter,
                [&] { committed << filter.after->text(); });
        int result = -1;
        // exec() blocks until the dialog ends, so the typing and the click must be registered
        // before it is called.
        onNextModal([&](QWidget *) {
            filter.after->setFocus();
            QTest::keyClicks(filter.after, QStringLiteral("Lote 7"));
            QTest::mouseClick(ok ? filter.SpeedButton2 : filter.SpeedButton1, Qt::LeftButton);
        });
        result = filter.exec();
        QCOMPARE(result, ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The text is committed once whichever button is used: cancelling also finishes the edit
        // before the dialog returns Rejected.
        QCOMPARE(committed, QStringList{QStringLiteral("Lote 7")});
    }

    void localizarCommitsTheEditedField()
    {
        TF_Consult_Form5 window;
        auto *field = new QLineEdit(window.clientArea());
        (new QVBoxLayout(window.clientArea()))->addWidget(field);
        QStringList committed;
        connect(field, &QLineEdit::editingFinished, &window, [&] { committed << field->text(); });
        QVERIFY(showActive(&window));
        // Checked after the window is shown, because a child of a hidden window is never visible
        // and the test would pass for the wrong reason.
        QVERIFY(!window.b_grafico->isVisible());
        QCOMPARE(window.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));

        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("OP 15"));
        QTest::mouseClick(window.B_Localiza, Qt::LeftButton);

        QCOMPARE(committed, QStringList{QStringLiteral("OP 15")});
        // The click leaves no focus widget at all, so the field is committed by clearing the focus
        // and not by moving it to another control.
        QVERIFY(!window.focusWidget());
    }
};

QTEST_MAIN(FormKeyboardTest)
#include "tst_formkeyboard.moc"
