#pragma once

class PortDevice;
class TBalanca;
struct TParametrizacaoPeriferico;

// How a scale of the station's peripheral parameters is read, shared by
// every window that reads one: the generic frame parser's settings and the
// push protocol ("Prix", protocoloBalancaPrix = 1), where the scale weighs
// on command: the station sends it the one-character read command
// (ComandoLeituraPrix) and the weighing is confirmed with its answer.
class ScaleProtocol
{
public:
    static bool prix(const TParametrizacaoPeriferico &p);
    // Sets the parser from the parameters (every frame stable for a push
    // scale) and drops its history.
    static void configuraParser(TBalanca &parser, const TParametrizacaoPeriferico &p);
    // A push scale, or one that answers a command, is quiet between
    // weighings: its silence says nothing.
    static bool vigiaSilencio(const TParametrizacaoPeriferico &p);
    // Asks the scale for its weight. False when its port is not open.
    static bool solicitaLeitura(PortDevice *balanca, const TParametrizacaoPeriferico &p);
};
