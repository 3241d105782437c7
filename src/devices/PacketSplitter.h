#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

// Cuts a device's byte stream (read as 8-bit characters) into packets
// between a start text and a stop text, one packet() per complete packet.
//
// - Start and stop set: a packet runs from a start to the next stop. Bytes
//   before a start are dropped; a start that arrives again before the stop
//   begins the packet anew (the earlier one was cut short).
// - Only a start: a packet runs from a start to just before the next start.
// - Only a stop: a packet is everything up to and including a stop.
// - Neither: every chunk received is a packet, as received.
// With includeStrings the packets keep their start and stop texts (scales);
// without, they hold what lies between them (barcode readers). Packets split
// across reads or glued together come out the same. A packet that grows past
// maxSize without its stop is dropped, so a stream without stops cannot
// grow the buffer without bound.
class PortDevice;

class PacketSplitter : public QObject
{
    Q_OBJECT

public:
    explicit PacketSplitter(QObject *parent = nullptr);

    QString startString() const { return m_start; }
    void setStartString(const QString &value);
    QString stopString() const { return m_stop; }
    void setStopString(const QString &value);
    bool includeStrings() const { return m_includeStrings; }
    void setIncludeStrings(bool value) { m_includeStrings = value; }
    qsizetype maxSize() const { return m_maxSize; }
    void setMaxSize(qsizetype value) { m_maxSize = value; }

    // The start or stop text of a frame character given by its code: the one
    // character, or empty for 0 (and for codes no 8-bit stream can hold).
    static QString textOfCode(int code);

    // Takes the bytes a device receives; a packet in progress is forgotten
    // whenever the device closes or is lost. nullptr unbinds. The one place
    // where a device is wired to its splitter.
    void bind(PortDevice *device);

    // Feeds received bytes; emits packet() for every packet they complete.
    void feed(const QByteArray &bytes);
    void feed(QStringView text);
    // Forgets a packet in progress (the device was closed or lost).
    void reset();

Q_SIGNALS:
    void packet(const QString &text);

private:
    QStringList split();
    QString packetText(qsizetype begin, qsizetype end) const;

    QString m_start;
    QString m_stop;
    bool m_includeStrings = true;
    qsizetype m_maxSize = 4096;
    QString m_buffer;
    QPointer<PortDevice> m_port;
    QMetaObject::Connection m_dataConnection;
    QMetaObject::Connection m_stateConnection;
};
