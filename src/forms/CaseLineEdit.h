#pragma once

#include <QLineEdit>

// An edit that turns what is typed into upper or lower case (the plant's
// character-case edits): the user name in upper case, passwords in lower.
class CaseLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class Case
    {
        Upper,
        Lower,
    };

    CaseLineEdit(Case charCase, QWidget *parent = nullptr);

private:
    void applyCase(const QString &typed);

    Case m_case;
};
