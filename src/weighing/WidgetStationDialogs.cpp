#include "WidgetStationDialogs.h"

#include "forms/TF_LoginLiberacaoPesagemDesossa.h"

WidgetStationDialogs::WidgetStationDialogs(db::Database &database, QWidget *parent)
    : m_db(&database), m_parent(parent)
{
}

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
