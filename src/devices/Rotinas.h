#pragma once

#include "TParametrizacaoPeriferico.h"

#include <QString>
#include <QVariant>

class ComPort;
class NetworkScale;
class PacketSplitter;
class QObject;

namespace db {
class Database;
}

// The routines that turn a station's device parameters into open devices,
// and a few small text routines. A "device" is a ComPort (serial) or a
// NetworkScale (TCP); any other object is refused with a warning. Warnings
// go to the operator prompt, captioned ".:: Advertência ::.".

// The module's temporary folder (created when missing), ending in '/'.
QString PastaTemporaria();
// The name of the serial settings file kept in the temporary folder.
inline QString ArquivoConfiguracaoPorta()
{
    return QStringLiteral("PORT.INI");
}
// The characters "0".."9" of a text, in order.
QString SomenteDigitos(const QString &text);
// Every occurrence of one character replaced by another.
QString SubstituiCaractere(const QString &text, QChar from, QChar to);
// The first value unless it is null.
QVariant NvlVariant(const QVariant &first, const QVariant &second);

// Configures and opens the scale device. A serial port takes the scale's
// settings (or, for a station without parameters, those kept in PORT.INI)
// and is opened when present: true. A network scale starts connecting (its
// readings arrive later; see AguardaConexaoBalanca): false.
bool AbrePortaBalanca(QObject *device, const TParametrizacaoPeriferico &params);
// Configures and opens a barcode reader on PortaComunicacaoLeitor with its
// packet texts (not kept in the packets); true when opened.
bool AbrePortaLeitor(QObject *port, PacketSplitter *splitter, const TParametrizacaoPeriferico &params);
// Closes a serial port (saving its settings to PORT.INI first) or a
// network scale; anything else is left alone.
void FechaDispositivo(QObject *device);
// Saves a port's settings to folder + fileName; a blank folder is the
// temporary folder.
void GravaConfiguracaoPorta(ComPort &port, const QString &folder, const QString &fileName);
// Whether the named serial port exists and no one holds it.
bool PortaSerialDisponivel(const QString &portName);
// Waits (twice 300 ms, events processed) for the network scale to connect;
// warns and returns false when it did not.
bool AguardaConexaoBalanca(NetworkScale &socket);
// With detectar_porta_serial = 1: finds the port the scale answers on (the
// port's own first, then COM1..COM20) and stores a new one on the server.
// Database errors propagate.
void DetectaPortaBalanca(db::Database &database, const TParametrizacaoPeriferico &params, ComPort &port);
// Opens the port under a name and waits briefly for data; what came, or
// empty. The port stays open on that name.
QString SondaPorta(ComPort &port, const QString &portName);
// Stores a scale item's serial port on the server (nothing for a blank name).
void AtualizaPortaSerialBalanca(db::Database &database, const TParametrizacaoPeriferico &params,
                                const QString &portName);
