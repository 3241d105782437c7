/*
 * Brings serial ports, network scales and barcode readers from stored parameters to an open state,
 * and keeps the scale's port in the database up to date. A serial device is first closed, then set
 * up, tried with a throwaway open and finally opened. PORT.INI carries line settings from one run
 * to the next: closing an open port writes it, and opening without parameters reads it. A network
 * scale only starts connecting, so its outcome is awaited separately. Port detection runs from the
 * event loop, and its result handler warns the operator or writes the new port.
 */
#include "Rotinas.h"

#include "ComPort.h"
#include "NetworkScale.h"
#include "PacketSplitter.h"
#include "PortNameSettings.h"
#include "ScalePortDetector.h"
#include "core/ExceptionHandler.h"
#include "core/OperatorPrompt.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>

namespace {

QString caption()
{
    return QCoreApplication::translate("Rotinas", ".:: Advertência ::.");
}

void avisoPortaIndisponivel(const QString &portName)
{
    prompt().warning(
        QCoreApplication::translate(
            "Rotinas", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
            .arg(portName),
        caption());
}

void avisoDispositivoDesconhecido()
{
    prompt().warning(QCoreApplication::translate(
                         "Rotinas", "Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"),
                     caption());
}

// A folder of ours: created when missing, a real folder (not a link) owned
// by this user and closed to others. A shared temporary folder is open to
// every local user, who could otherwise plant the folder and its files.
bool pastaPropria(const QString &folder)
{
    QString path = folder;
    // The size check leaves the root path "/" whole.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1); // so a link is seen as the link, not as its target
    const QFileInfo before(path);
    const bool created = !before.exists();
    // mkpath() also creates missing parent folders; a failure makes the caller try its next
    // folder.
    if (created && !QDir().mkpath(path))
        return false;
    // A second QFileInfo is needed because the first one caches what it saw before the folder was
    // created.
    const QFileInfo info(path);
    // isDir() follows a link to its target, so a link to a folder passes it and has to be refused
    // by isSymLink().
    if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(getuid()))
        return false;
    if (created)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// Applies line settings to a port. A baud rate missing from the given list, or data bits outside 5
// to 8, are skipped and leave the port's present value in place; parity and flow control change
// only for the enumerators handled here.
void aplicaLinha(ComPort &port, qint32 baud, const QList<qint32> &rates, qint32 dataBits, double stopBits,
                 TParidadePeriferico parity, TControleFluxo flow)
{
    if (rates.contains(baud))
        port.setBaudRate(baud);
    if (dataBits >= 5 && dataBits <= 8)
        port.setDataBits(dataBits);
    // 1 and 1.5 are exact in binary, so comparing doubles with == is reliable here. Every other
    // value, 0 included, selects two stop bits.
    if (stopBits == 1.0)
        port.setStopBits(ComPort::StopBits::One);
    else if (stopBits == 1.5)
        port.setStopBits(ComPort::StopBits::OneAndHalf);
    else
        port.setStopBits(ComPort::StopBits::Two);
    switch (parity) {
    case TParidadePeriferico::ppNenhum:
        port.setParity(QSerialPort::NoParity);
        break;
    case TParidadePeriferico::ppPar:
        port.setParity(QSerialPort::EvenParity);
        break;
    case TParidadePeriferico::ppImpar:
        port.setParity(QSerialPort::OddParity);
        break;
    case TParidadePeriferico::ppMarca:
        port.setParity(QSerialPort::MarkParity);
        break;
    case TParidadePeriferico::ppEspaco:
        port.setParity(QSerialPort::SpaceParity);
        break;
    }
    switch (flow) {
    case TControleFluxo::cfNenhum:
        port.setFlowControl(QSerialPort::NoFlowControl);
        break;
    case TControleFluxo::cfHardware:
        port.setFlowControl(QSerialPort::HardwareControl);
        break;
    case TControleFluxo::cfSoftware:
        port.setFlowControl(QSerialPort::SoftwareControl);
        break;
    }
}

const QList<qint32> TaxasBalanca = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                    19200, 38400, 56000, 57600, 115200, 128000, 256000};
const QList<qint32> TaxasLeitor = {2400, 4800, 9600, 14400, 19200, 38400};

} // namespace

// Tries the shared folder, then one with the user's number in its name (user 1000 gets
// KORVANTI-1000), then the user's cache location. The second serves when another user already owns
// the first. Each result ends in '/', which the callers that append a file name directly depend
// on.
QString PastaTemporaria()
{
    const QString temp = QDir::tempPath();
    const QString shared = temp + QStringLiteral("/KORVANTI/");
    if (pastaPropria(shared))
        return shared;
    const QString personal = temp + QStringLiteral("/KORVANTI-%1/").arg(getuid());
    if (pastaPropria(personal))
        return personal;
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/ZELTA/");
    QDir().mkpath(fallback);
    return fallback;
}

QString SomenteDigitos(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        // Comparing with '0' and '9' keeps ASCII digits only, while QChar::isDigit() would also
        // accept digits of other scripts. "12.345-6" gives "123456".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QString SubstituiCaractere(const QString &text, QChar from, QChar to)
{
    QString result = text;
    result.replace(from, to);
    return result;
}

QVariant NvlVariant(const QVariant &first, const QVariant &second)
{
    // Only a null or invalid value is replaced: 0 and an empty, non-null text count as values and
    // are returned. The second value is returned unchecked, so the result can still be null.
    return (!first.isValid() || first.isNull()) ? second : first;
}

void GravaConfiguracaoPorta(ComPort &port, const QString &folder, const QString &fileName)
{
    // filePath() adds a separator where one is missing, so a given folder need not end in '/'.
    const QString pasta = folder.trimmed().isEmpty() ? PastaTemporaria() : folder;
    port.storeSettings(QDir(pasta).filePath(fileName));
}

// Accepts null and does nothing then. The kind decides the cast, so a device reporting Serial must
// really be a ComPort.
void FechaDispositivo(PortDevice *device)
{
    if (!device)
        return;
    if (device->kind() == PortDevice::Kind::Serial) {
        auto *port = static_cast<ComPort *>(device);
        // Only an open port is saved; closing one that is already closed leaves PORT.INI as it
        // was. Saving comes before close() because this check would fail afterwards.
        if (port->isOpen()) {
            GravaConfiguracaoPorta(*port, QString(), ArquivoConfiguracaoPorta());
            port->clearBuffers();
        }
    }
    device->close();
}

// Finds out by really opening the device for reading and writing, then closing it again. A port
// this program itself holds open also counts as unavailable, so the opening routines close their
// own device before asking. The answer holds only for that moment, which is why they still check
// the result of their own open().
bool PortaSerialDisponivel(const QString &portName)
{
    const QString path = PortNameSettings().devicePath(portName);
    if (path.trimmed().isEmpty())
        return false;
    // Opening takes the port's lock and exclusive use, so a port another
    // program holds does not open.
    QSerialPort probe;
    probe.setPortName(path);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}

namespace {

bool abrePortaSerialBalanca(ComPort *port, const TParametrizacaoPeriferico &params)
{
    // Closing comes first for two reasons: the trial open below would fail on a port still held
    // here, and the settings of an open port reach PORT.INI before loadSettings() reads that file.
    FechaDispositivo(port);
    const QString pasta = PastaTemporaria();
    if (params.Parametrizado) {
        port->setPort(params.PortaComunicacao);
        aplicaLinha(*port, params.BitsSegundos, TaxasBalanca, params.BitsDados, params.BitsParada,
                    params.Paridade, params.ControleFluxo);
    } else {
        port->loadSettings(pasta + ArquivoConfiguracaoPorta());
    }
    if (params.PortaComunicacao.isEmpty())
        return false;
    if (!PortaSerialDisponivel(params.PortaComunicacao)) {
        avisoPortaIndisponivel(params.PortaComunicacao);
        return false;
    }
    // This failure gives no warning; the operator is told only when the trial open fails.
    if (!port->open())
        return false;
    port->clearBuffers();
    return true;
}

// Returns false on both paths: after the warning about a missing address and after a connection
// attempt was started. A caller can't tell them apart by the result and has to look at the socket,
// for example through AguardaConexaoBalanca().
bool abreBalancaRede(NetworkScale *socket, const TParametrizacaoPeriferico &params)
{
    // The old connection is closed before host and port change, so a refused address leaves the
    // scale closed instead of connected to its former host.
    socket->close();
    socket->setHost(params.balancaIP);
    socket->setPort(params.balancaIpPorta);
    if (params.balancaIP.trimmed().isEmpty() || params.balancaIpPorta <= 0) {
        prompt().warning(
            QCoreApplication::translate("Rotinas",
                                        "Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                .arg(params.balancaIP)
                .arg(params.balancaIpPorta)
                .arg(QCoreApplication::translate("Rotinas", "Endereço ou porta da balança não informados.")),
            caption());
        return false;
    }
    socket->open();
    return false;
}

} // namespace

// Chooses the routine by the device's kind, which also makes the casts valid. A null device gets
// the unknown-device warning rather than a crash.
bool AbrePortaBalanca(PortDevice *device, const TParametrizacaoPeriferico &params)
{
    if (!device) {
        avisoDispositivoDesconhecido();
        return false;
    }
    switch (device->kind()) {
    case PortDevice::Kind::Serial:
        return abrePortaSerialBalanca(static_cast<ComPort *>(device), params);
    case PortDevice::Kind::Network:
        return abreBalancaRede(static_cast<NetworkScale *>(device), params);
    }
    // Reached only when kind() holds a value outside the two cases above.
    avisoDispositivoDesconhecido();
    return false;
}

// Follows the same steps as the serial scale, with the reader's own fields and a narrower list of
// baud rates. The splitter is optional; without it the port is opened and nothing here cuts its
// data into packets.
bool AbrePortaLeitor(PortDevice *device, PacketSplitter *splitter, const TParametrizacaoPeriferico &params)
{
    if (!device || device->kind() != PortDevice::Kind::Serial) {
        avisoDispositivoDesconhecido();
        return false;
    }
    auto *port = static_cast<ComPort *>(device);
    // A copy, because the port name may be replaced below by the one loaded from PORT.INI while
    // the caller's parameters must stay as they are.
    TParametrizacaoPeriferico p = params;
    FechaDispositivo(port);
    if (!p.Parametrizado) {
        port->loadSettings(PastaTemporaria() + ArquivoConfiguracaoPorta());
        p.PortaComunicacaoLeitor = port->port();
    }
    // Checked before the splitter is touched, so an unavailable port leaves the splitter's binding
    // and texts unchanged.
    if (!PortaSerialDisponivel(p.PortaComunicacaoLeitor)) {
        avisoPortaIndisponivel(p.PortaComunicacaoLeitor);
        return false;
    }
    if (p.Parametrizado) {
        port->setPort(p.PortaComunicacaoLeitor);
        aplicaLinha(*port, p.BitsSegundosLeitor, TaxasLeitor, p.BitsDadosLeitor, p.BitsParadaLeitor,
                    p.ParidadeLeitor, p.ControleFluxoLeitor);
    }
    // Set up before the port opens, so the first bytes read already meet the right start and stop
    // texts.
    if (splitter) {
        splitter->bind(port);
        splitter->setStartString(p.StringInicioLeitor);
        splitter->setStopString(p.StringFimLeitor);
        splitter->setIncludeStrings(false);
    }
    if (!port->open())
        return false;
    port->clearBuffers();
    return true;
}

// Runs a local event loop so the socket can make progress while the caller waits. Other handlers
// run meanwhile too, so callers must expect their own state to change during this call. A socket
// that is already active returns at once, without entering the loop.
bool AguardaConexaoBalanca(NetworkScale &socket)
{
    // Each round ends after 300 ms or as soon as Connected is reported, so the wait is about 600
    // ms at most. Other state changes don't end a round.
    for (int i = 0; i < 2 && !socket.isActive(); ++i) {
        QEventLoop loop;
        // With the loop as context object, the timer call is dropped if the loop is destroyed
        // first.
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        const auto connection =
            QObject::connect(&socket, &NetworkScale::stateChanged, &loop, [&loop](DeviceState s) {
                if (s == DeviceState::Connected)
                    loop.quit();
            });
        loop.exec();
        QObject::disconnect(connection);
    }
    if (socket.isActive())
        return true;
    avisoPortaIndisponivel(socket.host() + QLatin1Char(':') + QString::number(socket.port()));
    return false;
}

// The port is written by a database function called from a SELECT, once for each row the WHERE
// clause lets through. An item of another station or company yields no row, so the function isn't
// called and the result is false.
bool AtualizaPortaSerialBalanca(db::Database &database, const TParametrizacaoPeriferico &params,
                                const QString &nomeEstacao, int codigoEmpresa, const QString &portName)
{
    if (portName.trimmed().isEmpty())
        return false;
    // Only the station's own scale item: the routine is called from the
    // item's row, so no other item (or station) can have its port rewritten.
    db::SqlQuery query(database);
    query.setSql(QStringList{
        QStringLiteral("SELECT /*ROTINASBALANCA*/ pkg_parametro_balanca_item.setar_porta_serial_balanca("),
        QStringLiteral("           PBI.ID_PARAMETRO_BALANCA_ITEM, CAST(:p_porta AS varchar),"),
        QStringLiteral("           CAST(:NOME_ESTACAO AS varchar)) GRAVADA"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI"),
        QStringLiteral(
            "  JOIN ZELTA_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA"),
        QStringLiteral(" WHERE PBI.ID_PARAMETRO_BALANCA_ITEM = CAST(:p_id_parametro_balanca_item AS bigint)"),
        QStringLiteral("   AND P.ID_PARAMETRO_BALANCA = CAST(:ID_PARAMETRO_BALANCA AS bigint)"),
        QStringLiteral("   AND P.ESTACAO = CAST(:NOME_ESTACAO AS varchar)"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    query.bind(QStringLiteral("p_id_parametro_balanca_item"), params.id_parametro_balanca_item);
    query.bind(QStringLiteral("ID_PARAMETRO_BALANCA"), params.id_parametro_balanca);
    // Bound once, though the statement uses it twice: as the function's argument and as the
    // station filter.
    query.bind(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    query.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    query.bind(QStringLiteral("p_porta"), portName);
    query.open();
    // Success means a row came back; the value in GRAVADA is not read.
    return !query.isEmpty();
}

// Collects the non-blank reader ports from the parameters, then the ports of the other items under
// the same scale parameter. Duplicates may remain, which does no harm to a list that is only
// searched.
QStringList PortasOutrosDispositivos(db::Database &database, const TParametrizacaoPeriferico &params)
{
    QStringList ports;
    for (const QString &port : {params.PortaComunicacaoLeitor, params.PortaComunicacaoLeitor2,
                                params.PortaComunicacaoLeitorPH, params.EquipClasPortaComunicacao}) {
        if (!port.trimmed().isEmpty())
            ports << port;
    }
    db::SqlQuery query(database);
    // An item without its own port falls back on its parent's. COALESCE(..., 0) matters when the
    // item id is null: comparing with NULL would drop every row. In the same way a null
    // COMUNICACAO counts as 'S' and keeps its row; only 'I' is left out.
    query.setSql(QStringList{
        QStringLiteral("SELECT /*ROTINASBALANCA*/ COALESCE(PBI.PORTA, P.PORTA) PORTA"),
        QStringLiteral("  FROM ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI"),
        QStringLiteral(
            "  JOIN ZELTA_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA"),
        QStringLiteral(" WHERE PBI.ID_PARAMETRO_BALANCA = CAST(:ID_PARAMETRO_BALANCA AS bigint)"),
        QStringLiteral("   AND PBI.ID_PARAMETRO_BALANCA_ITEM <> COALESCE(CAST(:ID_PARAMETRO_BALANCA_ITEM AS "
                       "bigint), 0)"),
        QStringLiteral("   AND COALESCE(PBI.COMUNICACAO, 'S') <> 'I'"),
    });
    query.bind(QStringLiteral("ID_PARAMETRO_BALANCA"), params.id_parametro_balanca);
    query.bind(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), params.id_parametro_balanca_item);
    query.open();
    for (int row = 0; row < query.recordCount(); ++row) {
        const QString port = query.value(row, 0).toString();
        // An item sharing this scale's own port adds nothing, so that port isn't excluded on its
        // account.
        if (!port.trimmed().isEmpty() && port.compare(params.PortaComunicacao, Qt::CaseInsensitive) != 0)
            ports << port;
    }
    return ports;
}

ScalePortDetector *DetectaPortaBalanca(db::Database &database, const TParametrizacaoPeriferico &params,
                                       const QString &nomeEstacao, int codigoEmpresa, ComPort &port)
{
    if (params.detectar_porta_serial != 1)
        return nullptr;
    // One search at a time per port.
    if (auto *running = port.findChild<ScalePortDetector *>(QString(), Qt::FindDirectChildrenOnly);
        running && running->isRunning())
        return running;
    auto *detector = new ScalePortDetector(&port);
    // The end character is preferred, then the start character. If neither is positive, the
    // detector takes any received byte as an answer.
    detector->setFrameCharacter(params.CaracterFim > 0 ? params.CaracterFim : params.CaracterInicio);
    detector->setExcludedPorts(PortasOutrosDispositivos(database, params));
    // The port object is the scale item's only when it stands on the item's port.
    const bool proprio = port.port().compare(params.PortaComunicacao, Qt::CaseInsensitive) == 0;
    // The lambda keeps copies of the parameters because it runs after this function has returned;
    // only the database is held by reference. The port comparison was made beforehand because the
    // detector moves the port object to the found port before it emits finished().
    QObject::connect(
        detector, &ScalePortDetector::finished, detector,
        [&database, params, nomeEstacao, codigoEmpresa, proprio, detector](const QString &found) {
            // deleteLater() because the detector is still emitting its signal here. It is called
            // first so that an exception below can't prevent it.
            detector->deleteLater();
            // AtualizaPortaSerialBalanca() lets database errors through, and an exception must not
            // leave a slot into Qt's event loop.
            ExceptionHandler::guard([&] {
                if (found.isEmpty()) {
                    prompt().warning(QCoreApplication::translate(
                                         "Rotinas", "Atenção! Balança não localizada! Verifique se a Balança "
                                                    "está ligada e conectada na Estação de Trabalho!!"),
                                     caption());
                    return;
                }
                // With the item on COM3, finding COM5 stores COM5, while finding "com3" stores
                // nothing.
                if (proprio && found.compare(params.PortaComunicacao, Qt::CaseInsensitive) != 0)
                    AtualizaPortaSerialBalanca(database, params, nomeEstacao, codigoEmpresa, found);
            });
        });
    // finished() comes later from the event loop, so the returned pointer is still valid when the
    // caller receives it.
    detector->start(&port);
    return detector;
}
