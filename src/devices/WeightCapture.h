#pragma once

#include <QString>

#include <functional>

class TBalanca;
struct TParametrizacaoPeriferico;

// Turns scale frames into the weight the station takes, and keeps one box
// on the scale from being taken twice.
//
// Armed (Nova_Pesagem) -> taken (the weight goes to the weight field) ->
// re-armed when the scale reads unstable or near zero. The model-specific
// reading (LeituraFixa) also wants two equal stable readings in a row; the
// generic reading (LeituraGenerica) leaves stability to the parser and takes
// a weight only from a frame the parser accepted. A frame that gives no
// weight (rejected, corrupted) is no reading at all: it shows nothing, arms
// nothing and is never taken.
//
// The generic reading's wait (TempoEspera) is a minimum interval between
// frames evaluated: frames arriving sooner are dropped, nothing sleeps.
class WeightCapture
{
public:
    enum class Cor
    {
        Vermelho, // below the minimum weight (or a negative net)
        Amarelo,  // unstable
        Verde,    // stable
    };

    // What one frame did, for the window to show.
    struct Resultado
    {
        bool exibido = false; // gross and net are to be shown
        double bruto = 0;
        double liquido = 0;
        Cor cor = Cor::Amarelo;
        bool estavel = false;          // the scale reported the reading stable
        bool confirmaDefinido = false; // "F5 - &Confirma" follows confirmaHabilitado
        bool confirmaHabilitado = false;
        bool capturado = false;  // the weight was taken (Peso_Gravar)
        bool descartado = false; // dropped: within TempoEspera of the last frame evaluated
        QString erro;            // the generic routine failed
    };

    // State (the weighing window's fields).
    bool Pesando = false;
    bool Nova_Pesagem = true;
    // A weight was taken and not yet recorded or dropped: what the
    // confirmation may record once (the capture disarms when it takes).
    bool PesoTomado = false;
    int contador = 0;
    double nPeso1 = 1;
    double nPeso2 = 2;
    double Peso_Gravar = 0;
    double PesoMinimoBalanca = 0;
    QString Linha;
    // What decides "F5 - &Confirma" while no weight is taken.
    bool pesagemManual = false;
    bool protocoloPrix = false;

    Resultado LeituraFixa(const QString &text, const TParametrizacaoPeriferico &params, double taraTotal);
    Resultado LeituraGenerica(const QString &text, TBalanca &parser, int tempoEspera, double taraTotal);

    // Any unstable reading (or a stable one below 1): the next stable weight
    // may be taken.
    void rearma();
    // A new weighing asked for without the scale having moved (a change of
    // mode): arms only when the scale read moving or near zero since the last
    // weight taken (or no weight was taken yet), so a box resting on the
    // scale is never taken twice. Otherwise the next moving or near-zero
    // reading arms as usual. True when armed.
    bool solicitaNovaPesagem();
    // Whether a moving or near-zero reading came since the last weight taken.
    bool balancaLiberada() const { return m_liberada; }

    // Monotonic milliseconds for TempoEspera; tests set their own.
    void setRelogio(std::function<qint64()> relogio) { m_relogio = std::move(relogio); }
    bool confirmaPorRegra() const { return pesagemManual || protocoloPrix; }

private:
    void capturaOuRegra(Resultado &r, bool podeCapturar);
    qint64 agora() const;

    bool m_liberada = true;
    qint64 m_ultimaAvaliacao = -1;
    std::function<qint64()> m_relogio;
};
