/*
 * Positions windows and takes the focus away from their active control.
 */
#include "FormUtils.h"

#include <QScreen>
#include <QWidget>

namespace FormUtils {

void centerOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // The frame's size is used, title bar included: a frame 800 wide in an area 1920 wide starting
    // at 0 goes to x = 560.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

void clearActiveControl(QWidget *window)
{
    if (QWidget *active = window->focusWidget())
        active->clearFocus();
}

} // namespace FormUtils
