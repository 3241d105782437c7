#pragma once

#include <QDialog>

class QToolButton;
class ToolBarBand;

// The small modal dialog: the toolbar band with SpeedButton2 ("&OK") and
// SpeedButton1 ("&Cancela"), which commit the field being edited (by
// clearing the active control) before the dialog ends with Accepted or
// Rejected. Enter moves on like Tab (EnterAsTab, filter rule: memos move on
// too). Esc ends with Rejected, as QDialog does. Centred, single border.
class TFilter5 : public QDialog
{
    Q_OBJECT

public:
    explicit TFilter5(QWidget *parent = nullptr);

    // Where derived dialogs put their controls (give it a layout).
    QWidget *clientArea() const { return m_client; }

    ToolBarBand *Panel_ToolBar;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton1;

public slots:
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

protected:
    // Sets the dialog's texts in the current language; runs again at each
    // language change. Derived dialogs call their base's first.
    virtual void retranslateUi();
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_client;
    bool m_placed = false;
};
