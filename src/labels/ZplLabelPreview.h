#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Database;
}

// PNG pictures of composed labels, drawn by a ZPL renderer that runs on
// Node.js (the npm package pinned in tools/label-print/preview), installed
// into its folder by the set-up script the first time a preview is asked
// for. A preview helps a person check a layout; whether a label is right is
// decided by its bytes, never by the picture.
class ZplLabelPreview
{
public:
    struct Page
    {
        double widthMm = 0;
        double heightMm = 0;
        int dpmm = 8; // dots per millimetre
    };

    struct Options
    {
        QString rendererFolder; // where the renderer is (or gets) installed
        QString setupScript;    // installs it there: SCRIPT FOLDER
        int timeoutMs = 600000;
    };

    // The label's page: its ^PW width and ^LL length in dots at the
    // resolution code's dots per millimetre ("1" 8, "2" 12, "3" 24); a label
    // without them is taken as 4 by 6 inches.
    static Page pageOf(const QByteArray &label, const QString &resolucao);

    // The graphics files of the packages the layout needs, as the printer
    // holds them once uploaded.
    static QByteArray graficosLayout(db::Database &database, qint64 idLayout);

    // Writes DIR/etiqueta-NNN.png for each label, in order; returns the
    // files. Throws ZplLabelError when the renderer cannot be installed or
    // fails.
    static QStringList render(const QVector<QByteArray> &labels, const QString &resolucao,
                              const QByteArray &graphics, const QString &folder, const Options &options);
};
