#pragma once

#include "devices/ComPort.h"
#include "devices/NetworkScale.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"

#include <QObject>
#include <QTextStream>
#include <QTimer>

// "pesagem-scale watch": opens the scale the parameters describe and prints
// every frame with its reading, as the weighing station would read it (the
// generic parser for routine "G", the model's reading otherwise), one line
// each: WEIGHT STABLE PROCESSED FRAME (tab-separated; the weight with six
// decimals, "-" when the frame gives none; the frame escaped). Changes of
// the connection come as lines starting with "#".
class ScaleWatch : public QObject
{
    Q_OBJECT

public:
    ScaleWatch(const TParametrizacaoPeriferico &params, QTextStream &out, QObject *parent = nullptr);

    // Frames to print before finishing (0: until interrupted).
    void setCount(int count) { m_count = count; }
    // Sends the scale's read command (ComandoLeituraPrix) every msec.
    void setPollInterval(int msec) { m_pollInterval = msec; }
    // False when the scale could not be opened (a serial port missing).
    bool start();

Q_SIGNALS:
    void finished();

private:
    void frame(const QString &text);
    void state(DeviceState state);
    void poll();

    TParametrizacaoPeriferico m_params;
    QTextStream &m_out;
    ComPort m_port;
    NetworkScale m_socket;
    ScaleConnection m_connection;
    TBalanca m_parser;
    QTimer m_pollTimer;
    int m_count = 0;
    int m_printed = 0;
    int m_pollInterval = 0;
};
