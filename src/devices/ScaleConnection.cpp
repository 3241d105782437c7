#include "ScaleConnection.h"

#include "ComPort.h"
#include "NetworkScale.h"
#include "TBalanca.h"

ScaleConnection::ScaleConnection(QObject *parent) : QObject(parent)
{
    m_splitter.setIncludeStrings(true);
    connect(&m_splitter, &PacketSplitter::packet, this, &ScaleConnection::frameReceived);
}

void ScaleConnection::detach()
{
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    m_device = nullptr;
    m_splitter.reset();
}

void ScaleConnection::attach(ComPort *port)
{
    detach();
    m_device = port;
    connect(port, &ComPort::dataReceived, this, [this](const QByteArray &data) { m_splitter.feed(data); });
    connect(port, &ComPort::stateChanged, this, &ScaleConnection::deviceStateChanged);
    deviceStateChanged(port->state());
}

void ScaleConnection::attach(NetworkScale *scale)
{
    detach();
    m_device = scale;
    connect(scale, &NetworkScale::dataReceived, this,
            [this](const QByteArray &data) { m_splitter.feed(data); });
    connect(scale, &NetworkScale::stateChanged, this, &ScaleConnection::deviceStateChanged);
    deviceStateChanged(scale->state());
}

void ScaleConnection::setFrameCharacters(int startCode, int endCode)
{
    m_splitter.setStartString(PacketSplitter::textOfCode(startCode));
    m_splitter.setStopString(PacketSplitter::textOfCode(endCode));
}

void ScaleConnection::deviceStateChanged(DeviceState state)
{
    if (state != DeviceState::Connected) {
        m_splitter.reset();
        if (m_parser && m_state == DeviceState::Connected)
            m_parser->reset();
    }
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}
