#pragma once

#include "WeighingReversal.h"

#include <QString>
#include <optional>

class PacketSplitter;

// The dialogs the station's logic opens in the middle of its work and
// whose answer it needs to go on: a supervisor's release today; the weight
// limits, the labels-read window and the return and reversal windows as
// they come. The windows implement it with the plant's dialogs
// (WidgetStationDialogs); tests and the scripted station answer as told.
//
// Always called from the GUI thread, and never while the station holds a
// database transaction open: the station asks first, then records.
class StationDialogs
{
public:
    struct Liberacao
    {
        bool liberado = false;
        QString usuario; // who released, upper-cased
        qint64 codigoUsuario = 0;
    };

    virtual ~StationDialogs() = default;

    // "Login para Liberação": a supervisor with the release right proves
    // himself with his own password.
    virtual Liberacao liberacaoSupervisor() = 0;

    // "Mensagem" of a refused weighing (TF_MensagensPesagemDesossa): the
    // text at a font size, with "Cancela&r" only. True when the operator
    // pressed "Cancela&r" (the refusal is logged), false when the window
    // was closed otherwise.
    virtual bool mensagemPesagem(const QString &texto, int fonte) = 0;

    // "Informe o Número da Etiqueta....": the operator reads (through
    // `leitor`, the station's serial reader, when it has one) or types the
    // label to reverse, sees what `estorno` found for it in the order, and
    // confirms. The target confirmed with OK; none on Cancel (the default
    // of a station without the window).
    virtual std::optional<WeighingReversal::Alvo>
    etiquetaEstorno(WeighingReversal &estorno, const QVariant &idOrdemProducao, PacketSplitter *leitor)
    {
        Q_UNUSED(estorno)
        Q_UNUSED(idOrdemProducao)
        Q_UNUSED(leitor)
        return std::nullopt;
    }
};
