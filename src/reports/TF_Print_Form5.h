#pragma once

#include "forms/TF_Single_Form5.h"

#include <functional>

class QToolButton;

// The report window base ("Relatorio"): "&Visualiza" and "&Imprime" on the
// toolbar. While one of them runs, both are disabled, so a second click
// (even one queued while a long report was being built) does nothing.
class TF_Print_Form5 : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);

    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;

protected:
    void retranslateUi() override;
    // The derived window's handlers of the two buttons.
    virtual void B_VisualizaClick(QToolButton *sender) = 0;
    // Runs a button's work with both buttons disabled; errors go to the error dialog.
    void runGuarded(const std::function<void()> &work);

private:
    bool m_running = false;
};
