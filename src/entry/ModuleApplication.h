#pragma once

#include <QApplication>

// The application object the module creates when its host has none. Every
// event's exceptions go to the station's error handler instead of unwinding
// through Qt.
class ModuleApplication : public QApplication
{
public:
    ModuleApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
