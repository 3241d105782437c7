#pragma once

#include "PrinterPort.h"
#include "TParametrosEtiquetaList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Database;
}

// A template (ZPL) label layout of zelta_ven.layout_exp: its statement run
// with the caller's parameters, one label per row, filled into the template
// of the station printer's resolution, and sent to a printer port.
//
// The layout's statement is stored data: it runs read only (a savepoint
// inside the caller's transaction, a transaction of its own otherwise) and
// as one single statement. Composing fails before anything is sent: with a
// ZplLabelError in the operator's words for a parameter the statement names
// that the caller did not give, a resolution without a template or a
// statement returning no row; with the database's DbError when the
// statement itself fails (a write it attempts included).
class ZplLabelLayout
{
public:
    struct Composition
    {
        qint64 idLayout = 0;
        QString resolucao;
        QVector<QByteArray> labels; // in the statement's row order
        QStringList warnings;       // values that lost printer-command or control characters
    };

    explicit ZplLabelLayout(db::Database &database);

    // The resolution code of a station's label printer: "1" 203 dpi, "2"
    // 300 dpi, "3" 600 dpi; "1" for a station without a row or a value.
    QString resolucaoEstacao(int codigoEmpresa, const QString &estacao);

    // Composes every label of the layout. sqlOverride replaces the layout's
    // statement when not empty.
    Composition compose(qint64 idLayout, const TParametrosEtiquetaList &parametros, const QString &resolucao,
                        const QString &sqlOverride = QString());

    // Sends the composed labels one by one to the port, then records the
    // layout's use date once. Refused while the connection holds a
    // transaction open (print after the commit, and the use date must not
    // lock the layout row for the rest of someone's transaction). A port
    // failure stops the sending: labels sent stay sent, the use date is
    // recorded when at least one went, and the error is raised. Returns the
    // files written when the port is a capture folder.
    QStringList print(const Composition &composition, const QString &porta,
                      const PrinterPort::Options &options);

    // Composes and prints a layout at the resolution given, or at the
    // current station's when empty.
    bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList &parametros, const QString &porta,
                            const QString &sqlOverride, const QString &resolucao, qint64 idLayout,
                            const PrinterPort::Options &options);

private:
    db::Database &m_db;
};
