#pragma once

#include <QSize>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QToolButton;

// The white toolbar band at the head of the plant's windows (Panel_ToolBar):
// 37 pixels high, a 5-pixel white strip (Panel_TopToolBar), the tool bar
// (ToolBar1, 30 pixels) and a bottom-line bevel (Bevel_Panel) in the
// remaining 2 pixels.
// Its buttons are the plant's speed buttons: flat, bold navy captions, never
// taking the focus from the field being edited.
class ToolBarBand : public QWidget
{
    Q_OBJECT

public:
    // buttonSize: 70 x 26 in the form windows, 67 x 25 in the small dialogs.
    explicit ToolBarBand(QSize buttonSize, QWidget *parent = nullptr);

    // A new button named objectName, placed before `before` (at the end when null).
    QToolButton *addButton(const QString &objectName, const QString &caption, const QString &hint,
                           QWidget *before = nullptr);
    // A new caption and hint (another language): the button widens when
    // the caption no longer fits.
    static void setCaption(QToolButton *button, const QString &caption, const QString &hint);

    // Buttons that do not fit the band's width go on to further rows (the
    // band grows), instead of being clipped.
    void setWrapping(bool wrapping);
    bool wrapping() const { return m_wrapping; }
    // Rows of buttons shown now (1 unless wrapping).
    int rows() const { return m_rows; }

    // Lays out window with this band on top and returns the area below it,
    // where the window puts its own controls.
    QWidget *placeAtTopOf(QWidget *window);

    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Bevel_Panel;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeToolBar();

    void flowButtons(int width);

    QHBoxLayout *m_buttons;
    QSpacerItem *m_toolBarSpace = nullptr;
    QSize m_buttonSize;
    bool m_wrapping = false;
    bool m_placing = false;
    int m_rows = 1;
};
