/*
 * Collects received text in m_buffer and cuts complete packets out of it, keeping the unfinished
 * rest for the next feed(). bind() connects a device so that its data goes to feed() and any state
 * but Connected goes to reset(). split() does the cutting and packetText() decides whether the
 * delimiters stay.
 */
#include "PacketSplitter.h"

#include "PortDevice.h"

PacketSplitter::PacketSplitter(QObject *parent) : QObject(parent) {}

void PacketSplitter::setStartString(const QString &value)
{
    m_start = value;
    // The buffered text was gathered under the old delimiters, so it is dropped.
    m_buffer.clear();
}

void PacketSplitter::setStopString(const QString &value)
{
    m_stop = value;
    m_buffer.clear();
}

QString PacketSplitter::textOfCode(int code)
{
    if (code <= 0 || code > 0xFF)
        return QString();
    return QString(QChar(char16_t(code)));
}

void PacketSplitter::bind(PortDevice *port)
{
    // Dropping the old connections first means that binding the same device twice does not deliver
    // its data twice.
    disconnect(m_dataConnection);
    disconnect(m_stateConnection);
    m_port = port;
    m_buffer.clear();
    if (!port)
        return;
    m_dataConnection =
        connect(port, &PortDevice::dataReceived, this, [this](const QByteArray &data) { feed(data); });
    m_stateConnection = connect(port, &PortDevice::stateChanged, this, [this](DeviceState state) {
        if (state != DeviceState::Connected)
            reset();
    });
}

void PacketSplitter::reset()
{
    m_buffer.clear();
}

void PacketSplitter::feed(const QByteArray &bytes)
{
    // Latin-1 turns each byte into one character of the same code, so a chunk boundary cannot
    // split a character.
    feed(QStringView(QString::fromLatin1(bytes)));
}

void PacketSplitter::feed(QStringView text)
{
    if (text.isEmpty())
        return;
    if (m_start.isEmpty() && m_stop.isEmpty()) {
        Q_EMIT packet(text.toString());
        return;
    }
    m_buffer.append(text);
    // Cut first, emit afterwards: a receiver may feed or reset again.
    const QStringList packets = split();
    for (const QString &p : packets)
        Q_EMIT packet(p);
}

QString PacketSplitter::packetText(qsizetype begin, qsizetype end) const
{
    qsizetype from = begin;
    qsizetype to = end;
    if (!m_includeStrings) {
        from += m_start.size();
        to -= m_stop.size();
    }
    // For "<12>" without delimiters, 0 to 4 shrinks to 1 to 3, giving "12".
    return m_buffer.mid(from, qMax<qsizetype>(0, to - from));
}

QStringList PacketSplitter::split()
{
    QStringList packets;
    qsizetype consumed = 0; // everything before it is done with
    for (;;) {
        qsizetype begin = consumed;
        if (!m_start.isEmpty()) {
            begin = m_buffer.indexOf(m_start, consumed);
            // With start "AB" and buffer "xxA", the last character stays, as a "B" may follow. The
            // qMax keeps consumed from moving back into packets already cut.
            if (begin < 0) {
                // Keep only what may be the beginning of a start text.
                consumed = qMax(consumed, m_buffer.size() - (m_start.size() - 1));
                break;
            }
        }
        const qsizetype contentFrom = begin + m_start.size();

        if (m_stop.isEmpty()) {
            // Only a start: the packet ends where the next one starts.
            const qsizetype next = m_buffer.indexOf(m_start, contentFrom);
            // The last packet waits in the buffer until another start arrives.
            if (next < 0) {
                consumed = begin;
                break;
            }
            packets << packetText(begin, next);
            consumed = next;
            continue;
        }

        // Searched for after the start text, so a stop equal to the start does not match the start
        // itself.
        const qsizetype stop = m_buffer.indexOf(m_stop, contentFrom);
        if (stop < 0) {
            consumed = begin;
            break;
        }
        if (!m_start.isEmpty()) {
            // A packet cut short: a later start before the stop wins.
            const qsizetype restart = m_buffer.lastIndexOf(m_start, stop - m_start.size());
            // In "<1<23>" the start at 2 replaces the one at 0, and the next pass cuts "<23>".
            if (restart > begin && restart + m_start.size() <= stop) {
                consumed = restart;
                continue;
            }
        }
        packets << packetText(begin, stop + m_stop.size());
        consumed = stop + m_stop.size();
    }
    // Removed once, after the loop, because the positions above refer to the unshortened buffer.
    m_buffer.remove(0, consumed);
    // Only the unfinished rest is measured. With a limit of 4096, a rest of 4100 whose next start
    // is at 50 shrinks to 4050 and is kept.
    if (m_buffer.size() > m_maxSize) {
        // A packet without its end: drop it and wait for the next start.
        const qsizetype next = m_start.isEmpty() ? -1 : m_buffer.indexOf(m_start, 1);
        if (next > 0 && m_buffer.size() - next <= m_maxSize)
            m_buffer.remove(0, next);
        else
            m_buffer.clear();
    }
    return packets;
}
