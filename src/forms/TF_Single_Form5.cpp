/*
 * Gives a window a single way out: the button, the Esc action and the pop-up item all end in
 * B_SairClick, which closes it. That slot is virtual, so a derived window can change what leaving
 * means for all of them at once.
 */
#include "TF_Single_Form5.h"

#include "EnterAsTab.h"
#include "ToolBarBand.h"

#include "core/ExceptionHandler.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeable(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QString(), QString());
    // The lambda makes a virtual call at click time, so an override in a derived window is
    // reached.
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_SairClick(); }); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    PopupMenu3->addAction(Sair1);
    addAction(Sair1); // the shortcut works anywhere in the window
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu3->popup(mapToGlobal(pos)); });

    new EnterAsTab(this, EnterAsTab::Rule::Form);
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    ToolBarBand::setCaption(B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Going through the button keeps its exception guard, and Esc does nothing while B_Sair is
    // disabled.
    B_Sair->click();
}

void TF_Single_Form5::FormCreate()
{
    // Clicks and keys stay queued, so they cannot reach a half-built window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
