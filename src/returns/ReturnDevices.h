#pragma once

#include "devices/ComPort.h"
#include "devices/DeviceState.h"
#include "devices/PacketSplitter.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "devices/WeightCapture.h"

#include <QObject>
#include <memory>

class PortDevice;

// The return window's own scale and barcode reader, on the station's ports:
// the station releases its devices while the window is open, and the window
// opens the same scale (serial port or network address) and serial reader
// with the station's parameters, closing them when it is done.
//
// Every frame goes through the scale's parser: the generic parser (TBalanca)
// for the generic routine, the model's fixed frame otherwise. A frame the
// parser does not accept is no reading at all; an accepted one is reported
// with its stability, which decides whether its weight may be taken. Frames
// closer together than the parameters' wait are dropped.
class ReturnDevices : public QObject
{
    Q_OBJECT

public:
    explicit ReturnDevices(const TParametrizacaoPeriferico &parametros, QObject *parent = nullptr);
    ~ReturnDevices() override;

    const TParametrizacaoPeriferico &parametros() const { return m_parametros; }

    // Opens the scale (none on a station without a serial port, unless it
    // is a network scale) and, for a serial reader, the reader, as devices
    // of its own. portaBalanca: the serial port to use; empty: the
    // parameters' port.
    void abre(const QString &portaBalanca = QString());
    // Reads the station's own scale and serial reader instead, lent while
    // the window is open (each port has one holder, the station, and is
    // never opened twice): a device the station had open is read as it is;
    // one it had closed is opened here and closed again by fecha().
    void empresta(PortDevice *balanca, ComPort *leitor);
    // Stops reading; closes what was opened here.
    void fecha();
    // The scale device read (its own or the station's); null when none.
    PortDevice *balanca() const { return m_balancaUsada; }

    bool balancaAberta() const;
    // A push-protocol (Prix) scale weighs on command: solicitaLeitura sends
    // it the read command, once; false when its port is not open.
    bool prix() const;
    bool solicitaLeitura();
    bool leitorAberto() const { return m_leitorUsado && m_leitorUsado->isOpen(); }
    DeviceState estadoBalanca() const { return m_conexao.state(); }

    // While a label read is handled: what the reader sends is dropped, and
    // nothing read in the pause arrives later.
    void suspendeLeitor();
    void retomaLeitor();

    // One frame of the scale, as the connection cuts them.
    void quadroBalanca(const QString &quadro);

Q_SIGNALS:
    // A reading the scale's parser accepted.
    void leitura(double bruto, bool estavel);
    // A complete code from the serial reader.
    void codigoLido(const QString &codigo);
    void estadoAlterado(DeviceState state);

private:
    TParametrizacaoPeriferico m_parametros;
    TBalanca m_parser;
    WeightCapture m_captura; // the generic parser's acceptance and the wait between frames
    ScaleConnection m_conexao;
    std::unique_ptr<PortDevice> m_balanca; // a scale of its own (abre)
    ComPort m_leitor{QStringLiteral("ComPortLeitor")};
    PacketSplitter m_pacotesLeitor;
    // The devices read, its own or lent, and whether fecha() closes them.
    PortDevice *m_balancaUsada = nullptr;
    ComPort *m_leitorUsado = nullptr;
    bool m_fechaBalanca = false;
    bool m_fechaLeitor = false;
    bool m_leitorSuspenso = false;
};
