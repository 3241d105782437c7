/*
 * Converts the whole text after each user edit; setText() does not emit textEdited, so the
 * conversion cannot trigger itself.
 */
#include "CaseLineEdit.h"

CaseLineEdit::CaseLineEdit(Case charCase, QWidget *parent) : QLineEdit(parent), m_case(charCase)
{
    connect(this, &QLineEdit::textEdited, this, &CaseLineEdit::applyCase);
}

void CaseLineEdit::applyCase(const QString &typed)
{
    const QString converted = m_case == Case::Upper ? typed.toUpper() : typed.toLower();
    if (converted == typed)
        return;
    // setText() moves the caret to the end.
    const int caret = cursorPosition();
    setText(converted);
    setCursorPosition(caret);
}
