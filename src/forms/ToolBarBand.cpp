#include "ToolBarBand.h"

#include <QEvent>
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
    // The tool bar is placed by hand (placeToolBar): it keeps the width its
    // buttons need, and a narrower band clips it instead of squeezing them.
    layout->addSpacing(ToolBar1->height());
    layout->addWidget(Bevel_Panel);
    ToolBar1->installEventFilter(this);
}

QToolButton *ToolBarBand::addButton(const QString &objectName, const QString &caption, const QString &hint,
                                    QWidget *before)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The plant's button size, wider only when a caption would not fit.
    button->setFixedHeight(m_buttonSize.height());
    // Speed buttons never take the focus: the edited field keeps it until a
    // handler clears it on purpose.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setProperty("plantWidth", m_buttonSize.width());
    setCaption(button, caption, hint);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, CaptionColour);
    palette.setColor(QPalette::WindowText, CaptionColour);
    button->setPalette(palette);

    const int at = before ? m_buttons->indexOf(before) : -1;
    // Buttons stay left of the trailing stretch.
    m_buttons->insertWidget(at >= 0 ? at : m_buttons->count() - 1, button);
    placeToolBar();
    return button;
}

void ToolBarBand::setCaption(QToolButton *button, const QString &caption, const QString &hint)
{
    button->setText(caption);
    button->setToolTip(hint);
    // Never squeezed below its caption: when the band is too narrow the last
    // buttons are clipped instead of overlapping.
    button->setMinimumWidth(qMax(button->property("plantWidth").toInt(), button->sizeHint().width()));
}

void ToolBarBand::placeToolBar()
{
    const int width = qMax(this->width(), m_buttons->minimumSize().width());
    ToolBar1->setGeometry(0, Panel_TopToolBar->height(), width, ToolBar1->height());
}

void ToolBarBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToolBar();
}

bool ToolBarBand::eventFilter(QObject *watched, QEvent *event)
{
    // A button shown, hidden or renamed changes the width the bar needs.
    if (watched == ToolBar1 && event->type() == QEvent::LayoutRequest)
        placeToolBar();
    return QWidget::eventFilter(watched, event);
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
