#include "ToolBarBand.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor BandColour(Qt::white);
const QColor CaptionColour(0, 0, 128); // navy

void paintWhite(QWidget *w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, BandColour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

} // namespace

ToolBarBand::ToolBarBand(QSize buttonSize, QWidget *parent) : QWidget(parent), m_buttonSize(buttonSize)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setFixedHeight(37);
    // A window with many buttons may be narrower than its band: the buttons
    // that do not fit are clipped (their F-keys still work), rather than the
    // window growing past the station's screen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    paintWhite(this);

    Panel_TopToolBar = new QWidget(this);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    paintWhite(Panel_TopToolBar);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    paintWhite(ToolBar1);
    m_buttons = new QHBoxLayout(ToolBar1);
    m_buttons->setContentsMargins(2, 2, 2, 2);
    m_buttons->setSpacing(0);
    m_buttons->addStretch(1);

    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_TopToolBar);
    layout->addWidget(ToolBar1);
    layout->addWidget(Bevel_Panel);
}

QToolButton *ToolBarBand::addButton(const QString &objectName, const QString &caption, const QString &hint,
                                    QWidget *before)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The plant's button size, wider only when a caption would not fit.
    button->setFixedHeight(m_buttonSize.height());
    button->setMinimumWidth(m_buttonSize.width());
    // Speed buttons never take the focus: the edited field keeps it until a
    // handler clears it on purpose.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, CaptionColour);
    palette.setColor(QPalette::WindowText, CaptionColour);
    button->setPalette(palette);

    const int at = before ? m_buttons->indexOf(before) : -1;
    // Buttons stay left of the trailing stretch.
    m_buttons->insertWidget(at >= 0 ? at : m_buttons->count() - 1, button);
    return button;
}

QWidget *ToolBarBand::placeAtTopOf(QWidget *window)
{
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(this);
    layout->addWidget(client, 1);
    return client;
}
