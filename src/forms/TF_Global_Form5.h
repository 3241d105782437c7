#pragma once

#include <QDialog>

class ToolBarBand;

// The look every plant window starts from: the white toolbar band at the top
// (Panel_ToolBar) and the window's own controls below it (clientArea()).
// Caption "<Inserir um Título>", white font, centred on the screen, single
// border (the window keeps the size it has when first shown).
//
// The plant's windows are QDialogs: the same window can then be shown
// modally (exec(), ending with a result) or modelessly (show()).
class TF_Global_Form5 : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    // Where derived windows put their controls (give it a layout).
    QWidget *clientArea() const { return m_client; }

    ToolBarBand *Panel_ToolBar;

protected:
    // Sets every visible text of the window in the current language; runs
    // again at each language change. Derived windows call their base's first.
    virtual void retranslateUi() {}
    void changeEvent(QEvent *event) override;
    // A sizeable border lets the operator resize the window.
    void setSizeable(bool sizeable) { m_sizeable = sizeable; }
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_client;
    bool m_sizeable = false;
    bool m_placed = false;
};
