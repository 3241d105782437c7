/*
 * Turns the port name an operator chose into a target that says which way a label goes and holds
 * the path, host or queue that way needs. The name is trimmed and tried against the fixed words
 * first, then the prefixes, then the numbered ports and last a leading slash; the first match
 * decides. A name that matches nothing, or whose details do not hold up, comes back through one
 * helper with an error text for the operator. Nothing is opened or sent here.
 */
#include "PrinterPortTarget.h"

#include "devices/PortNameSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrinterPortTarget", text);
}

PrinterPortTarget refused(const QString &name, const QString &error)
{
    // The kind is left at its default, Invalid, so a caller can tell a refusal from the kind as
    // well as from the error text.
    PrinterPortTarget target;
    target.portName = name;
    target.error = error;
    return target;
}

} // namespace

PrinterPortTarget PrinterPortTarget::resolve(const QString &portName, const PortNameSettings &ports,
                                             const QString &captureFolder)
{
    const QString name = portName.trimmed();
    if (name.isEmpty())
        return refused(portName, tr("A porta de impressão não foi selecionada!"));

    PrinterPortTarget target;
    target.portName = name;
    // Capitals serve only to recognise the word or prefix; paths and hosts are cut from name,
    // because device and folder names depend on case.
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PRN")) {
        target.kind = Kind::CupsDefaultRaw;
    } else if (upper == QLatin1String("TSPRN")) {
        target.kind = Kind::CupsDefaultText;
    } else if (upper == QLatin1String("GENERIC")) {
        target.kind = Kind::CupsQueue;
        target.queue = QStringLiteral("Generic");
    } else if (upper.startsWith(QLatin1String("TCP://"))) {
        const QUrl url(QStringLiteral("tcp://") + name.mid(6), QUrl::StrictMode);
        const int port = url.port(DefaultNetworkPort);
        const bool status = url.query().compare(QLatin1String("status"), Qt::CaseInsensitive) == 0;
        // Even a lone slash after the host counts as a path and is refused, as is a query other
        // than "status", so a mistyped address is reported instead of partly ignored.
        if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || port <= 0 || port > 65535 ||
            (url.hasQuery() && !status) || url.hasFragment())
            return refused(
                name,
                tr("Endereço de impressora de rede inválido: \"%1\" (use tcp://HOST:PORTA ou tcp://HOST:PORTA?status).").arg(name));
        target.kind = Kind::Network;
        target.host = url.host();
        target.port = quint16(port);
        target.askStatus = status;
    } else if (upper == QLatin1String("CAPTURE")) {
        if (captureFolder.trimmed().isEmpty())
            return refused(name, tr("A pasta de captura de etiquetas não está configurada."));
        target.kind = Kind::Capture;
        target.path = QDir::cleanPath(captureFolder);
    } else if (upper.startsWith(QLatin1String("CAPTURE:"))) {
        // "capture:/labels/out" loses its eight-character prefix and leaves "/labels/out"; a
        // relative folder would depend on the working folder and is refused.
        const QString folder = name.mid(8).trimmed();
        if (!QDir::isAbsolutePath(folder))
            return refused(name, tr("A pasta de captura \"%1\" deve ser um caminho absoluto.").arg(folder));
        target.kind = Kind::Capture;
        target.path = QDir::cleanPath(folder);
    } else if (PortNameSettings::portNumber(name, QStringLiteral("COM")) > 0) {
        target.kind = Kind::Serial;
        target.path = ports.devicePath(name);
    } else if (PortNameSettings::portNumber(name, QStringLiteral("LPT")) > 0) {
        target.kind = Kind::Device;
        target.path = ports.devicePath(name);
    } else if (name.startsWith(QLatin1Char('/'))) {
        target.kind = Kind::Device;
        target.path = name;
    } else {
        return refused(name,
                       tr("Porta de impressão \"%1\" desconhecida. Use PRN, TSPRN, GENERIC, LPTn, COMn, "
                          "um dispositivo (/dev/...), tcp://HOST:PORTA ou CAPTURE.")
                           .arg(name));
    }
    return target;
}
