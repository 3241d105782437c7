/*
 * Runs each dialog to its end with exec and hands the outcome back as plain values, so the caller
 * handles no window. The dialogs live on the stack, and their results are read after exec returns
 * and before they are destroyed.
 */
#include "WidgetStationDialogs.h"

#include "TF_PesagemDesossaDetalheEstorno.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_MensagensPesagemDesossa.h"

#include <QPushButton>

WidgetStationDialogs::WidgetStationDialogs(db::Database &database, QWidget *parent)
    : m_db(&database), m_parent(parent)
{
}

// The user fields are copied whatever the outcome, so test liberado before using them.
StationDialogs::Liberacao WidgetStationDialogs::liberacaoSupervisor()
{
    TF_LoginLiberacaoPesagemDesossa login(*m_db, m_parent);
    login.exec();
    Liberacao r;
    r.liberado = login.Conected;
    r.usuario = login.Username;
    r.codigoUsuario = login.UserCode;
    return r;
}

bool WidgetStationDialogs::mensagemPesagem(const QString &texto, int fonte)
{
    TF_MensagensPesagemDesossa dialogo(m_parent);
    dialogo.setMensagem(texto, fonte);
    // Every use refuses the weight: there is nothing to continue with.
    dialogo.BtnContinuar->hide();
    dialogo.exec();
    return dialogo.CanceladoPeloBotao;
}

std::optional<WeighingReversal::Alvo> WidgetStationDialogs::etiquetaEstorno(WeighingReversal &estorno,
                                                                            const QVariant &idOrdemProducao,
                                                                            PacketSplitter *leitor)
{
    TF_PesagemDesossaDetalheEstorno dialogo(*m_db, estorno, idOrdemProducao, leitor, m_parent);
    // Cancel and an OK without a valid target both come back as nullopt.
    if (dialogo.exec() != QDialog::Accepted || !dialogo.alvo().valido())
        return std::nullopt;
    // alvo() refers into the dialog, so the optional takes its own copy.
    return dialogo.alvo();
}
