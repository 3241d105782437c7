/*
 * Edits a number in a line edit: key presses become characters for NumEditRules, whose outcome
 * says what text and selection follow. The text is the only store of the value, so Value() parses
 * it on each call, and setDecimals, paintedText and the range check all start from that parse.
 * Gaining the focus rewrites the text in plain form; without the focus paintEvent draws
 * paintedText() instead and leaves the stored text alone.
 */
#include "TNumEdit.h"

#include "NumEditRules.h"

#include "core/Formats.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before m_decimals changes and written back after, so the text takes the new number of
    // decimals. Out of range counts are clamped: -1 becomes 0 and 300 becomes 255.
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    setValue(value);
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

double TNumEdit::Value() const
{
    return NumEditRules::parse(text(), Formats::DecimalPoint);
}

void TNumEdit::setValue(double value)
{
    setText(Formats::number(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::paintedText() const
{
    return Formats::number(Value(), m_decimals, m_showSeparator);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Stays null for whatever the rules do not judge. Ctrl, Alt and Meta combinations other than
    // copy, paste and cut end up there too, so shortcuts still reach the base class.
    QChar key;
    if (event->matches(QKeySequence::Copy))
        key = NumEditRules::CtrlC;
    else if (event->matches(QKeySequence::Paste))
        key = NumEditRules::CtrlV;
    else if (event->matches(QKeySequence::Cut))
        key = NumEditRules::CtrlX;
    else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier)
        key = NumEditRules::Backspace;
    else if (event->text().size() == 1 && event->text().at(0).isPrint() &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        key = event->text().at(0);
    if (key.isNull()) {
        // Moving the caret, Delete, Enter, Tab: the edit's own keys.
        QLineEdit::keyPressEvent(event);
        return;
    }

    // With a selection the state starts at its left end, not at the caret, which may stand at
    // either side. In 1234 with 23 selected it is start 1, length 2, whichever way it was dragged.
    const NumEditRules::State state{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                                    int(selectionLength())};
    const NumEditRules::Outcome outcome =
        NumEditRules::keyPress(state, key, m_decimals, Formats::DecimalPoint);
    if (outcome.refused) {
        event->accept();
        beep();
        return;
    }
    // The base class does the copying, cutting or pasting itself; the state in the outcome is not
    // applied.
    if (outcome.clipboard) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const NumEditRules::State &next = outcome.state;
    // Compared before setText, after which both texts would be equal.
    const bool changed = next.text != text();
    if (changed)
        setText(next.text);
    if (next.selLength > 0)
        setSelection(next.selStart, next.selLength);
    else
        setCursorPosition(next.selStart);
    // setText emits textChanged but not textEdited, so the edit is announced by hand, once text
    // and caret are both in place.
    if (changed)
        Q_EMIT textEdited(next.text);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setText(Formats::number(Value(), m_decimals, false));
    selectAll();
    // The mouse press arrives after the focus and would drop this selection by placing the caret;
    // the flag lets mousePressEvent select again.
    m_selectAfterClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    // Leaving for another window or a menu is not leaving the field.
    const Qt::FocusReason reason = event->reason();
    const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                         reason != Qt::MenuBarFocusReason;
    // This path returns without calling the base class, so QLineEdit does not emit editingFinished
    // for a value outside the range.
    if (leaving && outsideRange()) {
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
            Q_EMIT outOfRange();
        else
            beep();
        // The focus comes straight back: the control being left takes it
        // again before the next one is told it has it.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    m_selectAfterClick = false;
    QLineEdit::focusOutEvent(event);
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // A click that brings the focus selects everything, like Tab does.
    if (m_selectAfterClick) {
        m_selectAfterClick = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    // QLineEdit keeps two pixels between its frame and its text.
    const QRect textRect = contents.adjusted(2, 0, -2, 0);
    // In a right-to-left layout visualAlignment swaps left and right, as QLineEdit does for its
    // own text.
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect, int(horizontal | Qt::AlignVCenter), paintedText());
}

void TNumEdit::beep()
{
    QApplication::beep();
    Q_EMIT beeped();
}

bool TNumEdit::outsideRange() const
{
    // Two zero limits mean no range at all. Otherwise both limits are allowed values: with 0 and
    // 100, 100 passes and 100.5 does not.
    if (m_minValue == 0 && m_maxValue == 0)
        return false;
    const double value = Value();
    return value < m_minValue || value > m_maxValue;
}
