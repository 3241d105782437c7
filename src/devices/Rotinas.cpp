#include "Rotinas.h"

#include "ComPort.h"
#include "NetworkScale.h"
#include "PacketSplitter.h"
#include "PortNameSettings.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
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
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1); // so a link is seen as the link, not as its target
    const QFileInfo before(path);
    const bool created = !before.exists();
    if (created && !QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(getuid()))
        return false;
    if (created)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

void aplicaLinha(ComPort &port, qint32 baud, const QList<qint32> &rates, qint32 dataBits, double stopBits,
                 TParidadePeriferico parity, TControleFluxo flow)
{
    if (rates.contains(baud))
        port.setBaudRate(baud);
    if (dataBits >= 5 && dataBits <= 8)
        port.setDataBits(dataBits);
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
    return (!first.isValid() || first.isNull()) ? second : first;
}

void GravaConfiguracaoPorta(ComPort &port, const QString &folder, const QString &fileName)
{
    const QString pasta = folder.trimmed().isEmpty() ? PastaTemporaria() : folder;
    port.storeSettings(QDir(pasta).filePath(fileName));
}

void FechaDispositivo(QObject *device)
{
    if (auto *port = qobject_cast<ComPort *>(device)) {
        if (port->isOpen()) {
            GravaConfiguracaoPorta(*port, QString(), ArquivoConfiguracaoPorta());
            port->clearBuffers();
        }
        port->close();
    } else if (auto *socket = qobject_cast<NetworkScale *>(device)) {
        socket->close();
    }
}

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

bool AbrePortaBalanca(QObject *device, const TParametrizacaoPeriferico &params)
{
    if (auto *port = qobject_cast<ComPort *>(device)) {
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
        if (!port->open())
            return false;
        port->clearBuffers();
        return true;
    }
    if (auto *socket = qobject_cast<NetworkScale *>(device)) {
        socket->close();
        socket->setHost(params.balancaIP);
        socket->setPort(params.balancaIpPorta);
        if (params.balancaIP.trimmed().isEmpty() || params.balancaIpPorta <= 0) {
            prompt().warning(QCoreApplication::translate(
                                 "Rotinas", "Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                                 .arg(params.balancaIP)
                                 .arg(params.balancaIpPorta)
                                 .arg(QCoreApplication::translate(
                                     "Rotinas", "Endereço ou porta da balança não informados.")),
                             caption());
            return false;
        }
        socket->open();
        return false;
    }
    avisoDispositivoDesconhecido();
    return false;
}

bool AbrePortaLeitor(QObject *portObject, PacketSplitter *splitter, const TParametrizacaoPeriferico &params)
{
    auto *port = qobject_cast<ComPort *>(portObject);
    if (!port) {
        avisoDispositivoDesconhecido();
        return false;
    }
    TParametrizacaoPeriferico p = params;
    FechaDispositivo(port);
    if (!p.Parametrizado) {
        port->loadSettings(PastaTemporaria() + ArquivoConfiguracaoPorta());
        p.PortaComunicacaoLeitor = port->port();
    }
    if (!PortaSerialDisponivel(p.PortaComunicacaoLeitor)) {
        avisoPortaIndisponivel(p.PortaComunicacaoLeitor);
        return false;
    }
    if (p.Parametrizado) {
        port->setPort(p.PortaComunicacaoLeitor);
        aplicaLinha(*port, p.BitsSegundosLeitor, TaxasLeitor, p.BitsDadosLeitor, p.BitsParadaLeitor,
                    p.ParidadeLeitor, p.ControleFluxoLeitor);
    }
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

bool AguardaConexaoBalanca(NetworkScale &socket)
{
    for (int i = 0; i < 2 && !socket.isActive(); ++i) {
        QEventLoop loop;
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

QString SondaPorta(ComPort &port, const QString &portName)
{
    port.close();
    port.setPort(portName);
    if (!port.open())
        return QString();
    for (int attempt = 0; attempt < 31; ++attempt) {
        const QByteArray data = port.readDirect(1024, 4);
        if (!data.isEmpty())
            return QString::fromLatin1(data);
    }
    return QString();
}

void AtualizaPortaSerialBalanca(db::Database &database, const TParametrizacaoPeriferico &params,
                                const QString &portName)
{
    if (portName.trimmed().isEmpty())
        return;
    db::SqlQuery query(database);
    // The server stores it only for a scale of this station.
    query.setSql(QStringList{
        QStringLiteral("SELECT /*ROTINASBALANCA*/ pkg_parametro_balanca_item.setar_porta_serial_balanca("),
        QStringLiteral("           CAST(:p_id_parametro_balanca_item AS bigint), CAST(:p_porta AS varchar),"),
        QStringLiteral("           CAST(:p_estacao AS varchar))"),
    });
    query.bind(QStringLiteral("p_id_parametro_balanca_item"), params.id_parametro_balanca_item);
    query.bind(QStringLiteral("p_porta"), portName);
    query.bind(QStringLiteral("p_estacao"), NomeEstacao());
    query.execSql();
}

void DetectaPortaBalanca(db::Database &database, const TParametrizacaoPeriferico &params, ComPort &port)
{
    if (params.detectar_porta_serial != 1)
        return;
    if (!SondaPorta(port, port.port()).isEmpty())
        return;
    QString encontrada;
    for (int n = 1; n <= 20 && encontrada.isEmpty(); ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        if (!SondaPorta(port, nome).isEmpty())
            encontrada = nome;
    }
    if (encontrada.isEmpty()) {
        prompt().warning(
            QCoreApplication::translate(
                "Rotinas",
                "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na "
                "Estação de Trabalho!!"),
            caption());
        return;
    }
    if (encontrada != params.PortaComunicacao)
        AtualizaPortaSerialBalanca(database, params, encontrada);
}
