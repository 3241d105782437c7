#pragma once

#include "TParametrizacaoPeriferico.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class ComPort;
class NetworkScale;
class PacketSplitter;
class PortDevice;
class QObject;
class ScalePortDetector;

namespace db {
class Database;
}

// The routines that turn a station's device parameters into open devices,
// and a few small text routines. A device is a PortDevice: a ComPort
// (serial) or a NetworkScale (TCP). Warnings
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
bool AbrePortaBalanca(PortDevice *device, const TParametrizacaoPeriferico &params);
// Configures and opens a barcode reader on PortaComunicacaoLeitor with its
// packet texts (not kept in the packets); true when opened. Only a serial
// device can be a reader.
bool AbrePortaLeitor(PortDevice *port, PacketSplitter *splitter, const TParametrizacaoPeriferico &params);
// Closes a device; a serial port saves its settings to PORT.INI first.
void FechaDispositivo(PortDevice *device);

// Saves a port's settings to folder + fileName; a blank folder is the
// temporary folder.
void GravaConfiguracaoPorta(ComPort &port, const QString &folder, const QString &fileName);
// Whether the named serial port exists and no one holds it.
bool PortaSerialDisponivel(const QString &portName);
// Waits (twice 300 ms, events processed) for the network scale to connect;
// warns and returns false when it did not.
bool AguardaConexaoBalanca(NetworkScale &socket);

// With detectar_porta_serial = 1: starts looking for the port the scale
// answers on (ScalePortDetector: its own port first, then COM1..COM20,
// leaving out the ports of the station's other devices) and returns at
// once; nullptr when detection is off. When it ends, the operator is warned
// if no port answered, and a port found elsewhere is stored for the scale
// item, only when the item is the station's own (nomeEstacao, codigoEmpresa)
// and the port object stood on the item's port. The detector belongs to the
// port object and deletes itself when done; the database must outlive it.
ScalePortDetector *DetectaPortaBalanca(db::Database &database, const TParametrizacaoPeriferico &params,
                                       const QString &nomeEstacao, int codigoEmpresa, ComPort &port);
// Stores the scale item's serial port on the server when the item is one of
// the station's (nothing for a blank name); true when stored. Database
// errors propagate.
bool AtualizaPortaSerialBalanca(db::Database &database, const TParametrizacaoPeriferico &params,
                                const QString &nomeEstacao, int codigoEmpresa, const QString &portName);
// Serial ports the station's other devices use: its other scale items and
// its readers (never probed for this scale).
QStringList PortasOutrosDispositivos(db::Database &database, const TParametrizacaoPeriferico &params);
