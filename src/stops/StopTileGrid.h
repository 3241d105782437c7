#pragma once

#include <QColor>
#include <QScrollArea>
#include <QVector>

class QLabel;

// A grid of touch tiles, one per record (id and description), a fixed number
// of columns and visible rows, scrolling when there are more. Touching a tile
// flashes it briefly (a timed highlight that never blocks the window) and
// reports its id; the selected tile is yellow, the others light pink.
class StopTileGrid : public QScrollArea
{
    Q_OBJECT

public:
    struct Tile
    {
        qint64 id = 0;
        QString descricao;
    };

    static const QColor TileColour;     // 13553407: light pink
    static const QColor SelectedColour; // yellow
    static const QColor FlashColour;    // the application workspace's grey

    StopTileGrid(int columns, int rows, QSize tileSize, QWidget *parent = nullptr);

    void setTiles(const QVector<Tile> &tiles);
    // The selected tile (0: none).
    void setSelected(qint64 id);
    qint64 selected() const { return m_selected; }

    int tileCount() const { return int(m_labels.size()); }
    QLabel *tile(int index) const { return m_labels.value(index); }
    qint64 tileId(int index) const { return m_tiles.value(index).id; }
    QColor tileColour(int index) const;

    // How long a touched tile stays highlighted.
    void setFlashDuration(int ms) { m_flashMs = ms; }

Q_SIGNALS:
    void tileClicked(qint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintTiles();

    QWidget *m_content;
    QVector<Tile> m_tiles;
    QVector<QLabel *> m_labels;
    int m_columns;
    QSize m_tileSize;
    qint64 m_selected = 0;
    QLabel *m_flashing = nullptr;
    int m_flashMs = 150;
};
