#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A pseudo-terminal standing in for a serial device: the simulator writes to
// and reads from its master side; a program opens the slave side like any
// serial port, through a symbolic link of a stable name.
//
// The simulator keeps the slave open too, so a program closing and opening
// the port again does not end the terminal; bytes written while no program
// listens wait in the terminal (programs clear their buffers on opening).
class PseudoTerminal : public QObject
{
    Q_OBJECT

public:
    explicit PseudoTerminal(QObject *parent = nullptr);
    ~PseudoTerminal() override;

    // Creates the terminal and points linkPath at its slave (an existing
    // link is replaced; any other file there is refused).
    bool open(const QString &linkPath, QString *error);
    void close();
    QString slavePath() const { return m_slavePath; }
    QString linkPath() const { return m_linkPath; }

    // Writes without blocking; what does not fit is dropped, as a line
    // without listener would lose it.
    void write(const QByteArray &data);

Q_SIGNALS:
    void dataReceived(const QByteArray &data);

private:
    void readMaster();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    QSocketNotifier *m_notifier = nullptr;
};
