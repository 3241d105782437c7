#pragma once

#include "db/SqlQuery.h"
#include "devices/ComPort.h"
#include "devices/DeviceState.h"
#include "devices/PacketSplitter.h"
#include "devices/PortDevice.h"
#include "devices/ScaleConnection.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

// The weighing station's devices: its scales (one port or socket per
// distinct port of the station's scale items, the chosen scale's parameters
// and frame parser) and its serial barcode reader.
//
// One scale is read at a time: choosing another stops the previous one's
// device. Its frames arrive through frameReceived; while the device is lost
// or silent its state says so and the parser's history is dropped, so no
// weight read before is reported after. A serial scale's port is searched
// for (detectar_porta_serial) only the first time it is opened in the
// station, never at every mode or scale change.
//
// The serial reader is opened at showing and in reader modes, suspended in
// the scale and manual modes (what it sends meanwhile is dropped, and nothing
// read during the pause arrives later), closed when the station closes.
class StationScales : public QObject
{
    Q_OBJECT

public:
    StationScales(db::Database &database, int empresa, const QString &estacao, QObject *parent = nullptr);
    ~StationScales() override;

    // The station's scales (qryBalanca, default first) and the default
    // scale's parameters. Each item's parameters are read once.
    void abre();
    // One device per distinct port, once per station. False: no scale is
    // parameterised (the operator was warned).
    bool CriaListaBalancas();
    // The scale of a row of qryBalanca becomes the chosen one; its
    // parameters are read and the previous scale stops being read.
    void escolhe(int row);
    // Binds the chosen scale's device and, when asked, opens it.
    void ConectaBalanca(bool abrir);
    void desconecta();
    void fecha(); // every device closed (the window closes)

    // A station without a serial port (any value but 0) weighs on no
    // serial scale and reads no serial barcode reader.
    bool semPortaSerial() const { return parametroPeriferico.TerminalSemPortaSerial != 0; }
    bool rede() const { return parametroPeriferico.balancaComunicacao == QLatin1String("I"); }
    bool protocoloPrix() const { return parametroPeriferico.protocoloBalancaPrix == 1; }
    int quantidade() const { return qryBalanca.recordCount(); }
    DeviceState estado() const { return m_conexao.state(); }
    const QList<PortDevice *> &FListaDeBalanca() const { return m_balancas; }
    PortDevice *balancaAtual() const { return m_balancaAtual; }
    // The device of the chosen scale (bound or not); null when none.
    PortDevice *balancaEscolhida() const;

    // The serial barcode reader.
    void AbreLeitorSerial();
    void FechaLeitorSerial();
    void SuspendeLeitorSerial();
    void RetomaLeitorSerial();
    bool leitorSerialSuspenso() const { return m_leitorSuspenso; }

    db::SqlQuery qryBalanca;
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    ComPort ComPortLeitor{QStringLiteral("ComPortLeitor")};
    PacketSplitter DataPacketLeitor;

Q_SIGNALS:
    // A complete frame of the chosen scale.
    void frameReceived(const QString &frame);
    void estadoAlterado(DeviceState state);
    // A packet of the serial reader (never while suspended).
    void pacoteLeitor(const QString &packet);

private:
    void carregaParametros();
    void ConfiguraObjBalanca();
    TParametrizacaoPeriferico parametros(int item);

    db::Database *m_db;
    int m_empresa;
    QString m_estacao;
    QList<PortDevice *> m_balancas;
    QPointer<PortDevice> m_balancaAtual;
    QSet<PortDevice *> m_portaDetectada;
    QHash<int, TParametrizacaoPeriferico> m_parametros; // by scale item (0: the default)
    ScaleConnection m_conexao;
    bool m_leitorSuspenso = false;
};
