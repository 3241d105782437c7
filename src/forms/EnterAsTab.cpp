/*
 * Catches Return and Enter through an event filter on the application, which runs before the
 * receiving control handles the key. eventFilter() narrows the presses down to the focused control
 * of one window, and applyRule() then picks the grid, memo or focus step. Its result goes back to
 * Qt, where true stops the key and false lets it through.
 */
#include "EnterAsTab.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace {

// The grid that owns w: the view itself or one of its cell editors.
QTableView *gridOf(QWidget *w)
{
    // The climb ends at the first window, so a control in a separate window is not attributed to a
    // grid that owns that window.
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (auto *grid = qobject_cast<QTableView *>(p))
            return grid;
    }
    return nullptr;
}

bool isMemo(QWidget *w)
{
    return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

bool canTakeTabFocus(QWidget *w, QWidget *window)
{
    // StrongFocus contains the TabFocus bit and passes, ClickFocus does not. Visibility is judged
    // relative to the window, which leaves out controls on hidden pages.
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) &&
           w->isEnabled() && !w->focusProxy();
}

} // namespace

EnterAsTab::EnterAsTab(QWidget *window, Rule rule) : QObject(window), m_window(window), m_rule(rule)
{
    qApp->installEventFilter(this);
}

void EnterAsTab::moveToNextColumn(QTableView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    const QModelIndex root = grid->rootIndex();
    const int columns = model->columnCount(root);
    if (columns == 0 || model->rowCount(root) == 0)
        return;

    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const QHeaderView *header = grid->horizontalHeader();
    // Without a current cell the position is -1, so the first step tries visual column 0 of row 0.
    const int visual = current.isValid() ? header->visualIndex(current.column()) : -1;
    for (int step = 1; step <= columns; ++step) {
        // Steps follow the order on screen, which differs from the model's once columns are moved.
        // With 4 columns and the current one at visual position 3, step 1 gives (3 + 1) % 4 = 0,
        // the first. The last step returns to the current column, so the search ends even if the
        // others are hidden.
        const int logical = header->logicalIndex((visual + step) % columns);
        if (!header->isSectionHidden(logical)) {
            grid->setCurrentIndex(model->index(row, logical, root));
            return;
        }
    }
}

void EnterAsTab::focusNextControl(QWidget *window, QWidget *from)
{
    QWidget *start = from ? from : window;
    // The focus chain is circular; coming back to the start means that no other control qualifies,
    // and the focus stays.
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (canTakeTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;

    // Only the first delivery of the key, to this window's focused control;
    // not its propagation to the parents nor keys of other windows.
    QWidget *active = m_window->focusWidget();
    if (watched != (active ? active : m_window.data()))
        return false;

    if (m_rule == Rule::Filter) {
        if (!active)
            return false;
        try {
            return applyRule(active);
        } catch (...) {
            // A field that refuses its value must not break the dialog's keyboard.
            return true;
        }
    }
    return applyRule(active);
}

bool EnterAsTab::applyRule(QWidget *active)
{
    // Under the form rule active may be null: gridOf() and isMemo() accept that, and the focus
    // search then starts at the window.
    if (QTableView *grid = gridOf(active)) {
        moveToNextColumn(grid);
        // Only the pointers are compared, since the move may have closed the cell editor.
        return active != grid;
    }
    if (m_rule == Rule::Form && isMemo(active))
        return false;
    focusNextControl(m_window, active);
    return true;
}
