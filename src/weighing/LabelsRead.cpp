/*
 * Keeps the rows read for a rack and decides how the reading may end, emitting alterada after each
 * change so that a view can refresh.
 */
#include "LabelsRead.h"

LabelsRead::LabelsRead(QObject *parent) : QObject(parent) {}

void LabelsRead::setQtdRegistros(int qtd)
{
    m_qtd = qtd;
    Q_EMIT alterada();
}

bool LabelsRead::contem(const QString &codBarra) const
{
    for (const Etiqueta &e : m_etiquetas) {
        if (e.codBarra == codBarra)
            return true;
    }
    return false;
}

QStringList LabelsRead::codigos() const
{
    QStringList c;
    for (const Etiqueta &e : m_etiquetas)
        c << e.codBarra;
    return c;
}

// Refuses nothing but a full rack: a caller that wants no duplicates asks contem first.
bool LabelsRead::adiciona(Etiqueta e)
{
    if (completa())
        return false;
    // Numbered before the append, so the first row gets 1.
    e.idEtiqueta = lidas() + 1;
    m_etiquetas.append(e);
    Q_EMIT alterada();
    return true;
}

QString LabelsRead::confirma()
{
    // With 3 labels read of 5 the message is returned and m_fim stays as it was.
    if (lidas() < m_qtd)
        return tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!\nCancele a operação "
                  "ou "
                  "complete a leitura!")
            .arg(lidas())
            .arg(m_qtd);
    m_fim = Fim::Ok;
    Q_EMIT alterada();
    return QString();
}

void LabelsRead::cancela()
{
    m_fim = Fim::Cancelada;
    Q_EMIT alterada();
}

QString LabelsRead::fechamentoRecusado() const
{
    if (m_fim != Fim::Aberta)
        return QString();
    return tr(
        "Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse "
        "tela!");
}
