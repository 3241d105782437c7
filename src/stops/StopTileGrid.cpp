/*
 * Lays out one label per record inside a scroll area and turns a left-button release on a label
 * into tileClicked(). Labels and records share an index, so setTiles() rebuilds both lists
 * together. Colour is decided in one place, paintTiles(), from the flashing label and the selected
 * id, and code that changes either calls it afterwards. A touch doesn't select by itself: the
 * owner answers the signal with setSelected().
 */
#include "StopTileGrid.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

const QColor StopTileGrid::TileColour(255, 208, 206);
const QColor StopTileGrid::SelectedColour(Qt::yellow);
const QColor StopTileGrid::FlashColour(171, 171, 171);

namespace {
const char *const ColourProperty = "tileColour";
} // namespace

StopTileGrid::StopTileGrid(int columns, int rows, QSize tileSize, QWidget *parent)
    : QScrollArea(parent), m_columns(columns), m_tileSize(tileSize)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    m_content = new QWidget(this);
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    // Room for the visible rows and the scroll bar they may need.
    setFixedSize(columns * tileSize.width() + verticalScrollBar()->sizeHint().width(),
                 rows * tileSize.height());
}

void StopTileGrid::setTiles(const QVector<Tile> &tiles)
{
    // Later: a tile may be in the middle of reporting its touch.
    for (QLabel *label : std::as_const(m_labels)) {
        label->hide();
        label->deleteLater();
    }
    m_labels.clear();
    m_flashing = nullptr;
    m_tiles = tiles;
    // The tiles have fixed places and sizes, so the content is sized from
    // them: a layout would count tiles that are not shown yet (new children
    // of a window already on screen) as empty and leave no room for them.
    const int rows = int((tiles.size() + m_columns - 1) / m_columns);
    // The row count is rounded up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, and no tiles
    // give 0.
    m_content->resize(m_columns * m_tileSize.width(), rows * m_tileSize.height());
    for (int i = 0; i < tiles.size(); ++i) {
        auto *label = new QLabel(tiles.at(i).descricao, m_content);
        label->setObjectName(QStringLiteral("tile%1").arg(tiles.at(i).id));
        // In a grid with 3 columns of 198 by 82 tiles, index 4 falls in column 1, row 1, at (198,
        // 82).
        label->setGeometry(QRect(
            QPoint((i % m_columns) * m_tileSize.width(), (i / m_columns) * m_tileSize.height()), m_tileSize));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->installEventFilter(this);
        label->show();
        m_labels.append(label);
    }
    verticalScrollBar()->setValue(0);
    // m_selected outlives the old tiles, so a new tile with the same id is painted as selected.
    paintTiles();
}

void StopTileGrid::setSelected(qint64 id)
{
    m_selected = id;
    paintTiles();
}

QColor StopTileGrid::tileColour(int index) const
{
    const QLabel *label = tile(index);
    return label ? label->property(ColourProperty).value<QColor>() : QColor();
}

void StopTileGrid::paintTiles()
{
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel *label = m_labels.at(i);
        QColor colour = TileColour;
        // The flash wins over the selection, so a touch on the selected tile is visible too.
        if (label == m_flashing)
            colour = FlashColour;
        else if (m_selected != 0 && m_tiles.at(i).id == m_selected)
            colour = SelectedColour;
        label->setProperty(ColourProperty, colour);
        label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: rgb(140, 0, 0);"
                                            " border: 1px solid rgb(140, 0, 0); font-weight: bold; }")
                                 .arg(colour.name()));
    }
}

bool StopTileGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QScrollArea::eventFilter(watched, event);
    auto *label = qobject_cast<QLabel *>(watched);
    const int index = int(m_labels.indexOf(label));
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A release outside the label, after the finger slid off it, isn't a touch; the event's
    // position is relative to the label.
    if (index < 0 || mouse->button() != Qt::LeftButton ||
        !label->rect().contains(mouse->position().toPoint()))
        return QScrollArea::eventFilter(watched, event);
    m_flashing = label;
    paintTiles();
    QPointer<QLabel> flashed(label);
    QTimer::singleShot(m_flashMs, this, [this, flashed] {
        // A later touch on another tile makes the comparison fail, so an old timer doesn't end the
        // new flash. The QPointer is null if setTiles() has had the label deleted meanwhile.
        if (flashed && m_flashing == flashed) {
            m_flashing = nullptr;
            paintTiles();
        }
    });
    // Comes last, as a connected slot may call setTiles() and replace the lists.
    Q_EMIT tileClicked(m_tiles.at(index).id);
    return true;
}
