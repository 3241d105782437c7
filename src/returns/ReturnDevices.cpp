/*
 * Turns what a scale and a serial barcode reader send into weight and code signals. Either abre
 * creates and opens devices, or empresta takes lent ones; both record the device in use and
 * whether fecha has to close it. Scale frames pass from the connection to quadroBalanca and out as
 * leitura, while reader packets go out as codigoLido unless reading is suspended. A device already
 * in use is kept until fecha, so repeated calls do not replace it.
 */
#include "ReturnDevices.h"

#include "devices/ModelFrameReader.h"
#include "devices/NetworkScale.h"
#include "devices/Rotinas.h"
#include "devices/ScaleProtocol.h"

ReturnDevices::ReturnDevices(const TParametrizacaoPeriferico &parametros, QObject *parent)
    : QObject(parent), m_parametros(parametros)
{
    const TParametrizacaoPeriferico &p = m_parametros;
    ScaleProtocol::configuraParser(m_parser, p);
    // Every accepted frame is a reading here; arming is the return weighing's.
    m_captura.Pesando = true;

    m_conexao.setParser(&m_parser);
    m_conexao.setFrameCharacters(p.CaracterInicio, p.CaracterFim);
    m_conexao.setSilenceWatch(ScaleProtocol::vigiaSilencio(p));
    connect(&m_conexao, &ScaleConnection::frameReceived, this, &ReturnDevices::quadroBalanca);
    connect(&m_conexao, &ScaleConnection::stateChanged, this, &ReturnDevices::estadoAlterado);
    connect(&m_pacotesLeitor, &PacketSplitter::packet, this, [this](const QString &pacote) {
        // Packets that are blank after trimming are dropped, as is whatever arrives while the
        // reader is suspended.
        const QString codigo = pacote.trimmed();
        if (!m_leitorSuspenso && !codigo.isEmpty())
            Q_EMIT codigoLido(codigo);
    });
}

ReturnDevices::~ReturnDevices()
{
    // Has to run while the members still exist: m_balanca is destroyed before m_conexao, which
    // would otherwise still be attached to it.
    fecha();
}

void ReturnDevices::abre(const QString &portaBalanca)
{
    const TParametrizacaoPeriferico &p = m_parametros;
    const bool rede = p.balancaComunicacao == QLatin1String("I");
    const bool semPortaSerial = p.TerminalSemPortaSerial != 0;
    // A network scale needs no serial port, so it is opened even where TerminalSemPortaSerial is
    // set; a serial one is not.
    if (!m_balancaUsada && (rede || !semPortaSerial)) {
        if (rede) {
            m_balanca = std::make_unique<NetworkScale>(QStringLiteral("ssClientBalanca"));
            m_conexao.attach(m_balanca.get());
            AbrePortaBalanca(m_balanca.get(), p);
        } else {
            // The port is replaced in a copy, so m_parametros keeps the configured port for later
            // calls.
            TParametrizacaoPeriferico serial = p;
            if (!portaBalanca.isEmpty())
                serial.PortaComunicacao = portaBalanca;
            m_balanca = std::make_unique<ComPort>(QStringLiteral("ComPortBalanca"));
            m_conexao.attach(m_balanca.get());
            AbrePortaBalanca(m_balanca.get(), serial);
        }
        m_balancaUsada = m_balanca.get();
        m_fechaBalanca = true;
    }
    if (!m_leitorUsado && !semPortaSerial && p.TipoLeitor == QLatin1String("S")) {
        m_leitorSuspenso = false;
        m_leitorUsado = &m_leitor;
        m_fechaLeitor = true;
        AbrePortaLeitor(&m_leitor, &m_pacotesLeitor, p);
    }
}

void ReturnDevices::empresta(PortDevice *balanca, ComPort *leitor)
{
    const TParametrizacaoPeriferico &p = m_parametros;
    const bool semPortaSerial = p.TerminalSemPortaSerial != 0;
    if (balanca && !m_balancaUsada) {
        m_balancaUsada = balanca;
        m_conexao.attach(balanca);
        // A scale that is already open is only attached, and m_fechaBalanca stays false so that
        // fecha leaves it open for its owner. One that is closed is opened here and marked for
        // closing.
        if (!balanca->isOpen() && (balanca->kind() == PortDevice::Kind::Network || !semPortaSerial)) {
            AbrePortaBalanca(balanca, p);
            m_fechaBalanca = true;
        }
    }
    if (leitor && !m_leitorUsado && !semPortaSerial && p.TipoLeitor == QLatin1String("S")) {
        m_leitorSuspenso = false;
        m_leitorUsado = leitor;
        if (leitor->isOpen()) {
            // Nothing the station's reader held is read here.
            leitor->clearBuffers();
            m_pacotesLeitor.bind(leitor);
        } else {
            AbrePortaLeitor(leitor, &m_pacotesLeitor, p);
            m_fechaLeitor = true;
        }
    }
}

void ReturnDevices::fecha()
{
    // The connection lets go first, so it no longer refers to the scale when that is closed and,
    // if created by abre, destroyed.
    m_conexao.detach();
    if (m_balancaUsada && m_fechaBalanca)
        FechaDispositivo(m_balancaUsada);
    m_balancaUsada = nullptr;
    m_fechaBalanca = false;
    // Does nothing for a lent scale, since m_balanca is set only by abre.
    m_balanca.reset();
    if (m_leitorUsado && m_fechaLeitor && m_leitorUsado->isOpen())
        FechaDispositivo(m_leitorUsado);
    m_pacotesLeitor.bind(nullptr);
    m_leitorUsado = nullptr;
    m_fechaLeitor = false;
}

bool ReturnDevices::balancaAberta() const
{
    return m_balancaUsada && m_balancaUsada->isOpen();
}

bool ReturnDevices::prix() const
{
    return ScaleProtocol::prix(m_parametros);
}

bool ReturnDevices::solicitaLeitura()
{
    return ScaleProtocol::solicitaLeitura(m_balancaUsada, m_parametros);
}

void ReturnDevices::suspendeLeitor()
{
    // Without an open reader there is nothing to pause, and the flag is left as it was.
    if (leitorAberto())
        m_leitorSuspenso = true;
}

void ReturnDevices::retomaLeitor()
{
    if (!leitorAberto()) {
        m_leitorSuspenso = false;
        return;
    }
    // The flag is lifted last. Bytes waiting in the port and a half-received packet in the
    // splitter are discarded first; otherwise a code begun during the pause could be reported
    // after it.
    m_leitorUsado->clearBuffers();
    m_pacotesLeitor.reset();
    m_leitorSuspenso = false;
}

void ReturnDevices::quadroBalanca(const QString &quadro)
{
    const TParametrizacaoPeriferico &p = m_parametros;
    if (p.TipoRotinaBalanca == QLatin1String("G")) {
        const WeightCapture::Resultado r = m_captura.LeituraGenerica(quadro, m_parser, p.TempoEspera, 0);
        if (r.exibido)
            Q_EMIT leitura(r.bruto, r.estavel);
        // Returns even when the reading was not accepted, so a generic frame is never tried as a
        // fixed model frame.
        return;
    }
    const ModelFrameReader::Reading r = ModelFrameReader::read(quadro, p);
    if (r.used)
        Q_EMIT leitura(r.weight, r.stable);
}
