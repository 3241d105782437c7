/*
 * Walks the widget tree one level at a time and switches each control according to its kind.
 */
#include "ControlHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void HabilitaControles(QWidget *container, bool enable)
{
    if (!container)
        return;
    // Only direct children are listed: the recursion reaches deeper levels, and the inside of a
    // handled control is never visited.
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            edit->setReadOnly(!enable);
        } else if (qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QPlainTextEdit *>(child) ||
                   qobject_cast<QTextEdit *>(child) || qobject_cast<QAbstractButton *>(child) ||
                   qobject_cast<QComboBox *>(child) || qobject_cast<QAbstractItemView *>(child)) {
            child->setEnabled(enable);
        } else {
            // Reached by labels too; without children the call does nothing.
            HabilitaControles(child, enable);
        }
    }
}
