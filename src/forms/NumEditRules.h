#pragma once

#include <QChar>
#include <QString>

// The typing rules of the numeric edit (TNumEdit), without the widget: what
// one typed character does to the text, the caret and the selection.
namespace NumEditRules {

// Control characters the edit accepts besides digits, sign and separator.
constexpr QChar Backspace = QChar(8);
constexpr QChar CtrlC = QChar(3);
constexpr QChar CtrlV = QChar(22);
constexpr QChar CtrlX = QChar(24);

// An edit's text with its selection; the caret is selStart.
struct State
{
    QString text;
    int selStart = 0;
    int selLength = 0;
};

struct Outcome
{
    State state;            // the text after the key
    bool refused = false;   // nothing changes; the edit beeps
    bool clipboard = false; // Ctrl+C/V/X: the edit's own clipboard handling runs
};

// The value of a text: its digits and first decimal separator (anything
// else ignored), negative when the text starts with "-"; 0 when empty.
double parse(const QString &text, QChar decimalSeparator);

// One typed character. "," and "." both mean the decimal separator.
Outcome keyPress(const State &state, QChar key, int decimals, QChar decimalSeparator);

} // namespace NumEditRules
