#include "ToolBarBand.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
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
    m_toolBarSpace = new QSpacerItem(0, ToolBar1->height(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_toolBarSpace);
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

void ToolBarBand::setWrapping(bool wrapping)
{
    m_wrapping = wrapping;
    placeToolBar();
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
    if (m_placing)
        return;
    m_placing = true;
    // A caption changed since (F1's "Abrir"/"Encerrar") keeps its button wide
    // enough for it.
    for (int i = 0; i < m_buttons->count(); ++i) {
        if (QWidget *button = m_buttons->itemAt(i)->widget())
            button->setMinimumWidth(qMax(button->minimumWidth(), button->sizeHint().width()));
    }
    m_buttons->invalidate();
    const int needed = m_buttons->minimumSize().width();
    const int rowHeight = 30;
    if (m_wrapping && needed > width() && width() > 0) {
        flowButtons(width());
    } else {
        m_rows = 1;
        m_buttons->setEnabled(true);
        ToolBar1->setFixedHeight(rowHeight);
        ToolBar1->setGeometry(0, Panel_TopToolBar->height(), qMax(width(), needed), rowHeight);
        m_buttons->activate();
    }
    // The band is as high as its rows of buttons.
    const int barHeight = ToolBar1->height();
    if (m_toolBarSpace->sizeHint().height() != barHeight) {
        m_toolBarSpace->changeSize(0, barHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout()->invalidate();
    }
    setFixedHeight(Panel_TopToolBar->height() + barHeight + Bevel_Panel->height());
    m_placing = false;
}

// The buttons in rows from the left, each at the width it needs; the
// layout stays out of the way while they flow.
void ToolBarBand::flowButtons(int width)
{
    m_buttons->setEnabled(false);
    const QMargins margins = m_buttons->contentsMargins();
    const int buttonHeight = m_buttonSize.height();
    int x = margins.left();
    int y = margins.top();
    m_rows = 1;
    for (int i = 0; i < m_buttons->count(); ++i) {
        QWidget *button = m_buttons->itemAt(i)->widget();
        if (!button || button->isHidden())
            continue;
        const int w = qMax(button->minimumWidth(), button->sizeHint().width());
        if (x + w > width - margins.right() && x > margins.left()) {
            x = margins.left();
            y += buttonHeight;
            ++m_rows;
        }
        button->setGeometry(x, y, w, buttonHeight);
        x += w;
    }
    const int barHeight = y + buttonHeight + margins.bottom();
    ToolBar1->setFixedHeight(barHeight);
    ToolBar1->setGeometry(0, Panel_TopToolBar->height(), width, barHeight);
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
