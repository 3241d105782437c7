/*
 * Opens a scale on a serial port or a socket and prints each received frame as one tab-separated
 * line, with status lines marked by "# ". The constructor connects the signals, start opens the
 * device and may start the poll timer, and from then on frame and state run as signals arrive. The
 * finished signal is emitted once the wanted number of frames is printed.
 */
#include "ScaleWatch.h"

#include "devices/FrameEscapes.h"
#include "devices/ModelFrameReader.h"
#include "devices/Rotinas.h"
#include "devices/ScaleProtocol.h"

ScaleWatch::ScaleWatch(const TParametrizacaoPeriferico &params, QTextStream &out, QObject *parent)
    : QObject(parent), m_params(params), m_out(out), m_port(QStringLiteral("ComPortBalanca")),
      m_socket(QStringLiteral("ssClientBalanca"))
{
    // The parser set up as the weighing window sets it up.
    ScaleProtocol::configuraParser(m_parser, params);

    m_connection.setParser(&m_parser);
    m_connection.setFrameCharacters(params.CaracterInicio, params.CaracterFim);
    connect(&m_connection, &ScaleConnection::frameReceived, this, &ScaleWatch::frame);
    connect(&m_connection, &ScaleConnection::stateChanged, this, &ScaleWatch::state);
    connect(&m_pollTimer, &QTimer::timeout, this, &ScaleWatch::poll);
}

bool ScaleWatch::start()
{
    // Only "I", in either case and with spaces around it, selects the socket; anything else, even
    // empty text, means the serial port.
    const bool network = m_params.balancaComunicacao.trimmed().toUpper() == QStringLiteral("I");
    if (network) {
        m_connection.attach(&m_socket);
        AbrePortaBalanca(&m_socket, m_params);
        // The result of the socket call is not used here, so success is read from the socket
        // itself.
        if (!m_socket.isOpen())
            return false;
    } else {
        m_connection.attach(&m_port);
        if (!AbrePortaBalanca(&m_port, m_params))
            return false;
    }
    const QString device =
        network ? QString(m_params.balancaIP + QLatin1Char(':') + QString::number(m_params.balancaIpPorta))
                : QString(m_port.port() + QStringLiteral(" (") + m_port.devicePath() + QLatin1Char(')'));
    const QString reading = m_params.TipoRotinaBalanca == QStringLiteral("G")
                                ? QStringLiteral("generic parser")
                                : QString(m_params.Balanca + QStringLiteral(" reading"));
    m_out << "# " << device << ", " << reading << Qt::endl;
    // Polling needs both an interval and a command code above zero; otherwise the watch only
    // listens.
    if (m_pollInterval > 0 && m_params.ComandoLeituraPrix > 0)
        m_pollTimer.start(m_pollInterval);
    return true;
}

void ScaleWatch::state(DeviceState state)
{
    m_out << "# " << deviceStateText(state) << Qt::endl;
}

void ScaleWatch::poll()
{
    // The command is a single byte: a code of 5 is sent as 0x05.
    const QByteArray command(1, char(m_params.ComandoLeituraPrix));
    if (m_port.isOpen())
        m_port.write(command);
    else if (m_socket.isActive())
        m_socket.write(command);
}

void ScaleWatch::frame(const QString &text)
{
    QString weight = QStringLiteral("-");
    bool stable = false;
    bool processed = false;
    if (m_params.TipoRotinaBalanca == QStringLiteral("G")) {
        // The parser must process the frame first, since the three values read next describe its
        // result.
        m_parser.processarString(text);
        weight = QString::number(m_parser.Peso(), 'f', 6);
        stable = m_parser.PesoEstavel();
        processed = m_parser.StringProcessada();
    } else {
        const ModelFrameReader::Reading reading = ModelFrameReader::read(text, m_params);
        // A frame the reading did not use keeps "-" as its weight and prints 0 in both flag
        // columns.
        if (reading.used)
            weight = QString::number(reading.weight, 'f', 6);
        stable = reading.used && reading.stable;
        processed = reading.used;
    }
    m_out << weight << '\t' << int(stable) << '\t' << int(processed) << '\t' << FrameEscapes::escape(text)
          << Qt::endl;
    // Every frame counts, processed or not; a count of zero never finishes.
    if (m_count > 0 && ++m_printed >= m_count)
        Q_EMIT finished();
}
