#pragma once

#include "TF_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

// The plain window: sizeable, black font, the exit button B_Sair ("&Sair")
// and the pop-up menu PopupMenu3 whose item Sair1 carries Esc and clicks
// B_Sair, so Esc and the button close the window the same way. Enter moves
// on like Tab (EnterAsTab, form rule: grids move to the next column, memos
// take the new line).
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

public slots:
    // Closes the window.
    virtual void B_SairClick();
    void Sair1Click();

protected:
    void retranslateUi() override;
    // Lets the application handle what is pending (repaints) while a slow
    // window is being built; derived windows call it first when they need it.
    void FormCreate();
};
