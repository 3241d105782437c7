#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// Acts on the next modal window from inside its own event loop, as soon as
// it is shown and active, and then closes it if the action left it open, so
// that no test ever waits on a dialog.
inline void onNextModal(std::function<void(QWidget *)> action, int attempts = 20000)
{
    QTimer::singleShot(0, qApp, [action = std::move(action), attempts]() mutable {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        const bool ready = modal && modal->isVisible() && modal->isActiveWindow();
        if (!ready && attempts > 0) {
            onNextModal(std::move(action), attempts - 1);
            return;
        }
        if (!modal)
            return;
        action(modal);
        if (modal && modal->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                dialog->done(QDialog::Rejected);
        }
    });
}
