/*
 * Evaluates one scale frame per call and returns a Resultado with the display values, the colour
 * and the state of the confirm button. Both readings meet in capturaOuRegra, which takes the
 * weight and clears Nova_Pesagem and m_liberada. Peso_Gravar is written before that call, so a
 * capture refers to the frame just read. Without Pesando neither reading shows anything, but
 * LeituraGenerica still parses and can re-arm at a low net weight.
 */
#include "WeightCapture.h"

#include "ModelFrameReader.h"
#include "TBalanca.h"
#include "TParametrizacaoPeriferico.h"

#include <QElapsedTimer>

void WeightCapture::rearma()
{
    contador = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    Nova_Pesagem = true;
    m_liberada = true;
}

bool WeightCapture::solicitaNovaPesagem()
{
    if (m_liberada)
        Nova_Pesagem = true;
    return Nova_Pesagem;
}

qint64 WeightCapture::agora() const
{
    // The static timer starts at the first call and is shared by every instance, so its values
    // begin near 0; m_ultimaAvaliacao therefore uses -1 for no frame evaluated yet.
    if (m_relogio)
        return m_relogio();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

void WeightCapture::capturaOuRegra(Resultado &r, bool podeCapturar)
{
    if (!Nova_Pesagem) {
        // Already taken: "F5 - &Confirma" stays as the take left it.
        return;
    }
    r.confirmaDefinido = true;
    if (podeCapturar) {
        // Taken: disarmed until the scale reads unstable or near zero again,
        // so a box resting on the scale is never taken a second time.
        Nova_Pesagem = false;
        PesoTomado = true;
        m_liberada = false;
        r.capturado = true;
        r.confirmaHabilitado = true;
    } else {
        r.confirmaHabilitado = confirmaPorRegra();
    }
}

WeightCapture::Resultado WeightCapture::LeituraFixa(const QString &text,
                                                    const TParametrizacaoPeriferico &params, double taraTotal)
{
    Resultado r;
    if (!Pesando)
        return r;
    Linha = text;
    const ModelFrameReader::Reading leitura = ModelFrameReader::read(Linha, params);
    Linha.clear();
    if (!leitura.used)
        return r;

    r.exibido = true;
    r.estavel = leitura.stable;
    r.bruto = leitura.weight;
    r.liquido = leitura.weight - taraTotal;
    if (r.bruto < PesoMinimoBalanca)
        r.cor = Cor::Vermelho;
    else
        r.cor = leitura.stable ? Cor::Verde : Cor::Amarelo;

    if (!leitura.stable || leitura.weight < 1) {
        rearma();
        r.confirmaDefinido = true;
        r.confirmaHabilitado = confirmaPorRegra();
        return r;
    }

    const double estavel = leitura.weight;
    const double liquido = estavel - taraTotal;
    Peso_Gravar = liquido;
    // contador alternates 1, 0, 1, 0, so odd readings go to nPeso1 and even ones to nPeso2, and
    // from the second on each is compared with the one before. Stable 10.0, 10.2, 10.2 leaves
    // 10.0/10.2 after the second and 10.2/10.2 after the third, which is taken if the net is
    // positive.
    ++contador;
    if (contador == 1) {
        nPeso1 = estavel;
    } else if (contador >= 2) {
        nPeso2 = estavel;
        contador = 0;
    }
    capturaOuRegra(r, Nova_Pesagem && liquido > 0 && nPeso1 > 0 && nPeso1 == nPeso2);
    return r;
}

WeightCapture::Resultado WeightCapture::LeituraGenerica(const QString &text, TBalanca &parser,
                                                        int tempoEspera, double taraTotal)
{
    Resultado r;
    if (tempoEspera > 0) {
        // Frames faster than the wait are dropped, never queued behind a sleep.
        const qint64 instante = agora();
        if (m_ultimaAvaliacao >= 0 && instante - m_ultimaAvaliacao < tempoEspera) {
            r.descartado = true;
            return r;
        }
        // Dropped frames do not move this mark: with a wait of 300 and a frame evaluated at 1000,
        // one at 1200 is dropped and one at 1300 is evaluated.
        m_ultimaAvaliacao = instante;
    }
    parser.processarString(text);
    if (!parser.StringProcessada())
        return r;
    const double bruto = parser.Peso();
    const double liquido = bruto - taraTotal;
    const bool estavel = parser.PesoEstavel();
    // True for a net at or below the larger of 1 and the minimum: with a minimum of 5, a net of 4
    // counts as near zero.
    const bool perto = liquido <= 1 || liquido <= PesoMinimoBalanca;

    if (!Pesando) {
        if (liquido <= PesoMinimoBalanca) {
            m_liberada = true;
            Nova_Pesagem = true;
        }
        return r;
    }

    r.exibido = true;
    r.estavel = estavel;
    r.bruto = bruto;
    r.liquido = liquido;
    if (estavel) {
        r.cor = liquido < 0 ? Cor::Vermelho : Cor::Verde;
        if (bruto <= 0) {
            // An empty scale that settled without a moving reading near zero
            // (a box lifted between two frames): the next load may be taken.
            m_liberada = true;
            Nova_Pesagem = true;
            return r;
        }
        Peso_Gravar = liquido;
        capturaOuRegra(r, Nova_Pesagem && liquido > 0);
        return r;
    }

    r.cor = bruto >= PesoMinimoBalanca ? Cor::Amarelo : Cor::Vermelho;
    if (perto) {
        m_liberada = true;
        Nova_Pesagem = true;
    }
    r.confirmaDefinido = true;
    r.confirmaHabilitado = confirmaPorRegra();
    return r;
}
