#include "ZebraStatus.h"

#include <QList>

namespace {

// The frames between STX and ETX, in order; an unfinished one is left out.
QList<QByteArray> quadros(const QByteArray &resposta)
{
    QList<QByteArray> out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype inicio = resposta.indexOf('\x02', pos);
        if (inicio < 0)
            break;
        const qsizetype fim = resposta.indexOf('\x03', inicio + 1);
        if (fim < 0)
            break;
        out << resposta.mid(inicio + 1, fim - inicio - 1);
        pos = fim + 1;
    }
    return out;
}

bool marcado(const QList<QByteArray> &campos, int i)
{
    return campos.size() > i && campos.at(i).trimmed() == "1";
}

} // namespace

ZebraStatus ZebraStatus::le(const QByteArray &resposta)
{
    ZebraStatus s;
    const QList<QByteArray> q = quadros(resposta);
    if (q.size() < 3)
        return s;
    const QList<QByteArray> um = q.at(0).split(',');
    const QList<QByteArray> dois = q.at(1).split(',');
    // A frame that is not the printer's (too few flags) is no answer.
    if (um.size() < 3 || dois.size() < 4)
        return s;
    s.completo = true;
    if (marcado(um, 1))
        s.problemas << tr("sem papel");
    if (marcado(um, 2))
        s.problemas << tr("em pausa");
    if (marcado(dois, 2))
        s.problemas << tr("cabeça aberta");
    if (marcado(dois, 3))
        s.problemas << tr("sem ribbon");
    return s;
}
