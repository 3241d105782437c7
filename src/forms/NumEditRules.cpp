#include "NumEditRules.h"

#include <algorithm>

namespace NumEditRules {

namespace {

Outcome refuse(const State &state)
{
    return {state, true, false};
}

// What the edit itself does with a character: it replaces the selection.
State insert(State state, QChar ch)
{
    state.text.replace(state.selStart, state.selLength, ch);
    state.selStart += 1;
    state.selLength = 0;
    return state;
}

State backspace(State state)
{
    if (state.selLength > 0) {
        state.text.remove(state.selStart, state.selLength);
    } else if (state.selStart > 0) {
        state.text.remove(state.selStart - 1, 1);
        state.selStart -= 1;
    }
    state.selLength = 0;
    return state;
}

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

} // namespace

double parse(const QString &text, QChar decimalSeparator)
{
    QString number = QStringLiteral("0");
    bool separator = false;
    for (const QChar ch : text) {
        if (isDigit(ch)) {
            number += ch;
        } else if (ch == decimalSeparator && !separator) {
            number += QLatin1Char('.');
            separator = true;
        }
    }
    const double value = number.toDouble();
    return value != 0 && text.startsWith(QLatin1Char('-')) ? -value : value;
}

Outcome keyPress(const State &state, QChar key, int decimals, QChar decimalSeparator)
{
    QChar ch = key;
    if (ch == QLatin1Char(',') || ch == QLatin1Char('.'))
        ch = decimalSeparator;

    const bool minus = ch == QLatin1Char('-');
    const bool separatorKey = ch == decimalSeparator;
    const bool control = ch == CtrlC || ch == CtrlV || ch == CtrlX;
    const bool accepted =
        isDigit(ch) || minus || (separatorKey && decimals > 0) || ch == Backspace || control;
    if (!accepted)
        return refuse(state);

    const double value = parse(state.text, decimalSeparator);
    // Nothing may be typed before the sign.
    if (!minus && value < 0 && state.selStart == 0 && state.selLength == 0)
        return refuse(state);
    if (control)
        return {state, false, true};

    const bool allSelected = !state.text.isEmpty() && state.selLength == state.text.size();
    const qsizetype separatorAt = state.text.indexOf(decimalSeparator);

    // The sign toggles instead of being typed, the caret staying by its digit.
    if (minus && !allSelected) {
        State next = state;
        next.selLength = 0;
        if (value > 0) {
            next.text.prepend(QLatin1Char('-'));
            next.selStart += 1;
        } else if (value < 0) {
            next.text.remove(0, 1);
            next.selStart = std::max(0, next.selStart - 1);
        }
        return {next, false, false};
    }

    if (separatorKey && !allSelected) {
        State next = state;
        if (separatorAt >= 0) {
            // Only one separator: the caret goes behind it.
            next.selStart = int(separatorAt) + 1;
            next.selLength = 0;
            return {next, false, false};
        }
        // The new separator is followed by at most `decimals` digits.
        if (next.text.size() - next.selStart > decimals) {
            next.text.truncate(next.selStart + decimals);
            next.selLength = std::min(next.selLength, int(next.text.size()) - next.selStart);
        }
        return {insert(next, ch), false, false};
    }

    if (ch == Backspace)
        return {backspace(state), false, false};

    // A digit in a full decimal part overwrites from the caret; at the end it is refused.
    if (isDigit(ch) && state.selLength == 0 && separatorAt >= 0 && state.selStart > separatorAt &&
        state.text.size() - separatorAt - 1 >= decimals) {
        if (state.selStart >= state.text.size())
            return refuse(state);
        State next = state;
        next.text.chop(1);
        return {insert(next, ch), false, false};
    }
    return {insert(state, ch), false, false};
}

} // namespace NumEditRules
