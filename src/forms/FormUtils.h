#pragma once

class QWidget;

// Small helpers shared by the plant's windows.
namespace FormUtils {

// Places a window in the middle of its screen's available area.
void centerOnScreen(QWidget *window);

// Clears the window's active control, so that the focused field loses the
// focus (its exit handling runs and its value is committed) and no control
// is focused afterwards.
void clearActiveControl(QWidget *window);

} // namespace FormUtils
