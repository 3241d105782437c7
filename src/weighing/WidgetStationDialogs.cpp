/*
 * Puts the station's questions to the operator in modal windows: each call builds its dialog on
 * the stack, runs it to the end and hands back plain values read from it.
 */
#include "WidgetStationDialogs.h"

#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_MensagensPesagemDesossa.h"

#include <QPushButton>

WidgetStationDialogs::WidgetStationDialogs(db::Database &database, QWidget *parent)
    : m_db(&database), m_parent(parent)
{
}

StationDialogs::Liberacao WidgetStationDialogs::liberacaoSupervisor()
{
    TF_LoginLiberacaoPesagemDesossa login(*m_db, m_parent);
    login.exec();
    Liberacao r;
    // Read only after exec() has returned; its result is ignored, so these fields alone carry the
    // answer.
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
