/*
 * Carries the scale settings of a parameter record into the frame parser and sends the read
 * command, keeping no state between calls.
 */
#include "ScaleProtocol.h"

#include "PortDevice.h"
#include "TBalanca.h"
#include "TParametrizacaoPeriferico.h"

#include <QByteArray>

bool ScaleProtocol::prix(const TParametrizacaoPeriferico &p)
{
    return p.protocoloBalancaPrix == 1;
}

void ScaleProtocol::configuraParser(TBalanca &parser, const TParametrizacaoPeriferico &p)
{
    parser.setPosicaoCaracterEstabilizacao(qint16(p.PosicoesInicioEstab));
    parser.setCaracterPesoEstavel(p.CaracterEstab);
    parser.setPosicaoInicioPeso(qint16(p.PosicoesInicioPeso));
    parser.setTamanhoPeso(qint16(p.TamanhoString));
    parser.setCasasDecimaisPeso(qint16(p.NumeroDecimais));
    parser.setUtilizaEstabilizacaoBalanca(qint16(p.UtilizaEstabilizacaoBalanca));
    parser.setQuantidadeVerificacoesPeso(qint16(p.QuantidadeVerificacaoPeso));
    parser.setUtilizaProtocoloPrt1(prix(p));
    // Comes last, so weights and repeat counts gathered under the earlier settings cannot help
    // confirm a reading under the new ones.
    parser.reset();
}

bool ScaleProtocol::vigiaSilencio(const TParametrizacaoPeriferico &p)
{
    return !prix(p) && p.ComandoLeituraPrix == 0;
}

bool ScaleProtocol::solicitaLeitura(PortDevice *balanca, const TParametrizacaoPeriferico &p)
{
    if (!balanca || !balanca->isOpen())
        return false;
    // The command goes out as one raw byte, not as its digits: 5 is sent as 0x05.
    balanca->write(QByteArray(1, char(p.ComandoLeituraPrix)));
    return true;
}
