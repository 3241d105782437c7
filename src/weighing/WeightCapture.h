#pragma once

#include <QString>

class TBalanca;
struct TParametrizacaoPeriferico;

// Turns scale frames into the weight the station takes, and keeps one box
// on the scale from being taken twice.
//
// Armed (Nova_Pesagem) -> taken (the weight goes to the weight field) ->
// re-armed when the scale reads unstable or near zero. The model-specific
// reading (LeituraFixa) also wants two equal stable readings in a row; the
// generic reading (LeituraGenerica) leaves stability to the parser.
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
        bool confirmaDefinido = false; // "F5 - &Confirma" follows confirmaHabilitado
        bool confirmaHabilitado = false;
        bool capturado = false; // the weight was taken (Peso_Gravar)
        QString erro;           // the generic routine failed
    };

    // State (the weighing window's fields).
    bool Pesando = false;
    bool Nova_Pesagem = true;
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
    bool confirmaPorRegra() const { return pesagemManual || protocoloPrix; }

private:
    void capturaOuRegra(Resultado &r, bool podeCapturar);
};
