// Enabling and disabling a container's controls for editing.

#include "forms/ControlHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

// Builds a panel of controls, some inside a group box, switches it off and on with
// HabilitaControles, and checks that a line edit turns read-only while the other controls are
// disabled.
class ControlHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void habilitaControles()
    {
        QWidget panel;
        auto *edit = new QLineEdit(&panel);
        auto *spin = new QSpinBox(&panel);
        auto *button = new QPushButton(&panel);
        auto *group = new QGroupBox(&panel);
        auto *check = new QCheckBox(group);
        auto *combo = new QComboBox(group);
        // Gives the combo box an inner line edit; without it lineEdit() is null and the check
        // below has nothing to ask.
        combo->setEditable(true);
        auto *grid = new QTableView(group);
        // The edit and the group are left out because both are expected to stay enabled.
        const QList<QWidget *> others{spin, button, check, combo, grid};

        HabilitaControles(&panel, false);
        QVERIFY(edit->isReadOnly());
        QVERIFY(edit->isEnabled());
        for (QWidget *w : others)
            QVERIFY2(!w->isEnabled(), w->metaObject()->className());
        QVERIFY(group->isEnabled());               // containers are only walked
        QVERIFY(!combo->lineEdit()->isReadOnly()); // the combo box's own edit is left to it

        HabilitaControles(&panel, true);
        QVERIFY(!edit->isReadOnly());
        for (QWidget *w : others)
            QVERIFY2(w->isEnabled(), w->metaObject()->className());
    }
};

QTEST_MAIN(ControlHelpersTest)
#include "tst_controlhelpers.moc"
