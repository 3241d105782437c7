#pragma once

#include <QObject>
#include <QPointer>

class QTableView;
class QWidget;

// Enter moves on like Tab: the "key preview" of the plant's windows. Watches
// the application's key presses (so it sees Enter before the focused control
// does) and acts on those meant for its window.
//
// Form rule (TF_Single_Form5, TF_DetailGrid5):
//  - in a grid (QTableView) the current column moves one to the right, from
//    the last visible column back to the first; the key then still reaches
//    the grid (an open cell editor is closed by the move and gets no key);
//  - in a memo (QPlainTextEdit, QTextEdit) the key is left alone (new line);
//  - anywhere else the key is swallowed and the focus moves to the next
//    control in tab order.
// Filter rule (TFilter5): the same, except that a memo moves on too; without a focused control
// nothing happens; an error raised while the focus moves is swallowed.
class EnterAsTab : public QObject
{
    Q_OBJECT

public:
    enum class Rule
    {
        Form,
        Filter,
    };

    EnterAsTab(QWidget *window, Rule rule);

    // The grid rule on its own: selects the next visible column of the
    // current row, wrapping from the last to the first.
    static void moveToNextColumn(QTableView *grid);
    // The next control of window's tab order after from (the first when from is null).
    static void focusNextControl(QWidget *window, QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Acts on Enter in active; true when the key is swallowed.
    bool applyRule(QWidget *active);

    QPointer<QWidget> m_window;
    Rule m_rule;
};
