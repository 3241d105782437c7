/*
 * Runs the scales and the serial barcode reader of one weighing station. abre loads the scale rows
 * and the current row's parameters, CriaListaBalancas turns the rows into devices, escolhe moves
 * to another row, and ConectaBalanca puts that row's device behind m_conexao and opens it, so abre
 * has to come first. Frames, state changes and reader packets leave as signals of this object.
 * parametroPeriferico, reloaded at each choice, governs both the scale and the reader.
 */
#include "StationScales.h"

#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "core/OperatorPrompt.h"
#include "devices/NetworkScale.h"
#include "devices/Rotinas.h"
#include "devices/ScaleProtocol.h"

#include <QMap>

namespace Sql = PesagemDesossaDetalheSql;

StationScales::StationScales(db::Database &database, int empresa, const QString &estacao, QObject *parent)
    : QObject(parent), qryBalanca(database), m_db(&database), m_empresa(empresa), m_estacao(estacao)
{
    qryBalanca.setSql(Sql::balanca());
    // Suspension acts here, at delivery: the port stays open and packets that arrive meanwhile are
    // split and then dropped.
    connect(&DataPacketLeitor, &PacketSplitter::packet, this, [this](const QString &packet) {
        if (!m_leitorSuspenso)
            Q_EMIT pacoteLeitor(packet);
    });
    // The connection is given the address of objBalanca, so ConfiguraObjBalanca can change the
    // parser in place when another scale is chosen, without setting it again.
    m_conexao.setParser(&objBalanca);
    connect(&m_conexao, &ScaleConnection::frameReceived, this, &StationScales::frameReceived);
    connect(&m_conexao, &ScaleConnection::stateChanged, this, &StationScales::estadoAlterado);
}

StationScales::~StationScales()
{
    // The splitter lets go of the reader's port and m_conexao of its device before those are
    // closed or deleted, so neither is left holding a port that is going away.
    DataPacketLeitor.bind(nullptr);
    ComPortLeitor.close();
    m_conexao.detach();
    // m_balancas holds plain pointers to devices created without a parent, so they are deleted
    // here by hand, each one closed first.
    for (PortDevice *device : std::as_const(m_balancas)) {
        FechaDispositivo(device);
        delete device;
    }
}

// Calling it again runs the query again with the same company and station, but items already in
// m_parametros keep the parameters read the first time.
void StationScales::abre()
{
    qryBalanca.close();
    qryBalanca.bind(QStringLiteral("CODIGO_EMPRESA"), m_empresa);
    qryBalanca.bind(QStringLiteral("ESTACAO"), m_estacao);
    qryBalanca.open();
    carregaParametros();
}

void StationScales::carregaParametros()
{
    // Without a current row the item is 0, the key under which the default parameters are read and
    // cached.
    const int item = qryBalanca.isActive() && !qryBalanca.isEmpty()
                         ? qryBalanca.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt()
                         : 0;
    parametroPeriferico = parametros(item);
    // Parser and frame characters are both taken from parametroPeriferico, so they are set after
    // it has been replaced.
    ConfiguraObjBalanca();
    m_conexao.setFrameCharacters(parametroPeriferico.CaracterInicio, parametroPeriferico.CaracterFim);
}

// Each item's parameters are read once while the station is open: choosing
// a mode or a scale again reuses them.
TParametrizacaoPeriferico StationScales::parametros(int item)
{
    const auto found = m_parametros.constFind(item);
    if (found != m_parametros.constEnd())
        return *found;
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(*m_db, m_empresa, m_estacao, item);
    m_parametros.insert(item, p);
    return p;
}

void StationScales::ConfiguraObjBalanca()
{
    ScaleProtocol::configuraParser(objBalanca, parametroPeriferico);
}

// Repeated calls keep the devices already made, so their open ports and the record of searched
// ports stay valid.
bool StationScales::CriaListaBalancas()
{
    if (!m_balancas.isEmpty())
        return true;
    if (qryBalanca.isEmpty()) {
        prompt().warning(tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return false;
    }
    // One device per distinct port, from the lowest item on it.
    QMap<int, int> itemPorIndice;
    const int cIndice = qryBalanca.fieldIndex(QStringLiteral("INDICE"));
    const int cItem = qryBalanca.fieldIndex(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
    for (int r = 0; r < qryBalanca.recordCount(); ++r) {
        const int indice = qryBalanca.value(r, cIndice).toInt();
        const int item = qryBalanca.value(r, cItem).toInt();
        // The lowest item wins whatever the row order: rows (INDICE 0, item 7), (1, 9), (0, 4)
        // leave 0 with item 4 and 1 with item 9, hence two devices.
        if (!itemPorIndice.contains(indice) || item < itemPorIndice.value(indice))
            itemPorIndice.insert(indice, item);
    }
    // QMap iterates by ascending key, so devices are appended in INDICE order; balancaEscolhida
    // relies on that when it uses INDICE as a list position.
    for (auto it = itemPorIndice.cbegin(); it != itemPorIndice.cend(); ++it) {
        const TParametrizacaoPeriferico p = parametros(it.value());
        // The kind of device is settled by the lowest item of the port, also for the other items
        // that share it.
        if (p.balancaComunicacao == QLatin1String("I"))
            m_balancas.append(new NetworkScale(QStringLiteral("ssClientBalanca")));
        else
            m_balancas.append(new ComPort(QStringLiteral("ComPortBalanca")));
    }
    return true;
}

// A row out of range leaves the current one chosen, yet the scale is still detached and its
// parameters set again. Nothing is attached here: ConectaBalanca has to follow before frames
// arrive.
void StationScales::escolhe(int row)
{
    if (row >= 0 && row < qryBalanca.recordCount() && row != qryBalanca.recNo())
        qryBalanca.setRecNo(row);
    // Detaching comes before the parser is changed, so no frame of the old scale is read with the
    // new scale's settings.
    m_conexao.detach();
    carregaParametros();
}

void StationScales::desconecta()
{
    m_conexao.detach();
}

// INDICE serves as the position in m_balancas, which matches when the distinct values run 0, 1, 2
// without gaps. No current row, or a position outside the list, gives null.
PortDevice *StationScales::balancaEscolhida() const
{
    const int indice = qryBalanca.isActive() && !qryBalanca.isEmpty()
                           ? qryBalanca.value(QStringLiteral("INDICE")).toInt()
                           : -1;
    return indice >= 0 && indice < m_balancas.size() ? m_balancas.at(indice) : nullptr;
}

void StationScales::ConectaBalanca(bool abrir)
{
    PortDevice *device = balancaEscolhida();
    if (!device)
        return;
    // The device of another scale stops reading.
    if (m_balancaAtual && m_balancaAtual != device)
        FechaDispositivo(m_balancaAtual);
    m_balancaAtual = device;
    // The silence watch follows the newly chosen scale's parameters and is set before its device
    // is attached.
    m_conexao.setSilenceWatch(ScaleProtocol::vigiaSilencio(parametroPeriferico));
    m_conexao.attach(device);
    // A network scale needs no serial port, so only serial devices are held back by
    // semPortaSerial. Even then the device stays attached, just not opened.
    if (abrir && (device->kind() == PortDevice::Kind::Network || !semPortaSerial())) {
        if (!device->isOpen())
            AbrePortaBalanca(device, parametroPeriferico);
        // The port the scale answers on is searched for once per station.
        auto *port = qobject_cast<ComPort *>(device);
        // The cast gives null for a network scale, which has no port to search. The device is
        // noted before the search, so a search that finds nothing is not repeated either.
        if (port && !m_portaDetectada.contains(device)) {
            m_portaDetectada.insert(device);
            DetectaPortaBalanca(*m_db, parametroPeriferico, m_estacao, m_empresa, *port);
        }
    }
    // Sent even when attaching changed nothing, so the display gets the state of the scale just
    // chosen.
    Q_EMIT estadoAlterado(m_conexao.state());
}

// The devices are closed but stay in m_balancas, so ConectaBalanca can open them again without
// another port search.
void StationScales::fecha()
{
    FechaLeitorSerial();
    m_conexao.detach();
    for (PortDevice *device : std::as_const(m_balancas))
        FechaDispositivo(device);
}

void StationScales::AbreLeitorSerial()
{
    if (semPortaSerial() || parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, parametroPeriferico);
}

void StationScales::FechaLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor.isOpen())
        FechaDispositivo(&ComPortLeitor);
}

void StationScales::SuspendeLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S") && ComPortLeitor.isOpen())
        m_leitorSuspenso = true;
}

void StationScales::RetomaLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || !ComPortLeitor.isOpen())
        return;
    // What arrived while suspended is not read later.
    ComPortLeitor.clearBuffers();
    // Buffers and splitter are emptied while the flag is still set. Otherwise the first half of a
    // packet cut by the pause would be joined to the next label read.
    DataPacketLeitor.reset();
    m_leitorSuspenso = false;
}
