/*
 * Supplies the frame for small OK and cancel dialogs: a button band on top and a client area for
 * derived classes to fill. The buttons call virtual slots under an exception guard, so a derived
 * dialog can check its input first and call the base slot only when it may close.
 */
#include "TFilter5.h"

#include "EnterAsTab.h"
#include "FormUtils.h"
#include "ToolBarBand.h"

#include "core/ExceptionHandler.h"

#include <QEvent>
#include <QToolButton>

TFilter5::TFilter5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Filter5"));
    Panel_ToolBar = new ToolBarBand(QSize(67, 25), this);
    SpeedButton2 = Panel_ToolBar->addButton(QStringLiteral("SpeedButton2"), QString(), QString());
    SpeedButton1 = Panel_ToolBar->addButton(QStringLiteral("SpeedButton1"), QString(), QString());
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { SpeedButton1Click(); }); });

    m_client = Panel_ToolBar->placeAtTopOf(this);

    new EnterAsTab(this, EnterAsTab::Rule::Filter);
    // Reaches only this class's texts; a derived constructor calls its own version after creating
    // its widgets.
    TFilter5::retranslateUi();
}

void TFilter5::retranslateUi()
{
    ToolBarBand::setCaption(SpeedButton2, tr("&OK"), QString());
    ToolBarBand::setCaption(SpeedButton1, tr("&Cancela"), QString());
}

void TFilter5::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TFilter5::SpeedButton2Click()
{
    // Taking the focus away first lets the field's editingFinished handlers run before the caller
    // reads the values.
    FormUtils::clearActiveControl(this);
    accept();
}

void TFilter5::SpeedButton1Click()
{
    FormUtils::clearActiveControl(this);
    reject();
}

void TFilter5::showEvent(QShowEvent *event)
{
    // Only at the first showing, when the derived controls have given the dialog its size. Later
    // showings keep the place the user moved it to.
    if (!m_placed) {
        m_placed = true;
        setFixedSize(size());
        FormUtils::centerOnScreen(this);
    }
    QDialog::showEvent(event);
}
