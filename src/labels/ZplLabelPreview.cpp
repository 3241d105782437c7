/*
 * Turns composed label bytes into PNG pictures by describing them in one JSON job file and having
 * a Node.js script draw it in a child process. Rendering installs the renderer when its files are
 * absent, sizes each label from its own ZPL, writes the job and waits for node to end. Graphics
 * bytes, such as those read here from the layout's packages, travel in the job once, beside the
 * labels. Text returned by either child process run is raised as a ZplLabelError.
 */
#include "ZplLabelPreview.h"

#include "ZplLabelError.h"
#include "db/Database.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ZplLabelPreview", text);
}

// Runs a program to its end; empty when it succeeded, else why not.
QString run(const QString &program, const QStringList &args, const QString &folder, int timeoutMs)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Error output is merged into standard output so that the single readAll below picks up both
    // as the failure text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted())
        return tr("%1 não pôde ser executado: %2").arg(program, process.errorString());
    // timeoutMs limits only the run itself; the wait for the start above uses Qt's default. After
    // the kill, a second wait lets the process really end before the QProcess is destroyed.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return tr("%1 não terminou no tempo.").arg(program);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAll()).trimmed();
    return QString();
}

} // namespace

ZplLabelPreview::Page ZplLabelPreview::pageOf(const QByteArray &label, const QString &resolucao)
{
    Page page;
    const QString codigo = resolucao.trimmed();
    // Any code other than "2" or "3", an empty one included, counts as 8 dots per millimetre.
    page.dpmm = codigo == QLatin1String("3") ? 24 : codigo == QLatin1String("2") ? 12 : 8;
    const QString text = QString::fromUtf8(label);
    static const QRegularExpression width(QStringLiteral("\\^PW(\\d+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression length(QStringLiteral("\\^LL(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch w = width.match(text);
    const QRegularExpressionMatch l = length.match(text);
    // Each side falls back on its own: ^PW812 at 8 dots per millimetre gives 101.5 mm, while a
    // missing ^LL still gives 152.4 mm. Only the first match in the label counts.
    page.widthMm = w.hasMatch() ? w.captured(1).toDouble() / page.dpmm : 101.6;
    page.heightMm = l.hasMatch() ? l.captured(1).toDouble() / page.dpmm : 152.4;
    return page;
}

// Joins the files' text in package and file order with nothing between them; a layout without
// packages gives an empty array.
QByteArray ZplLabelPreview::graficosLayout(db::Database &database, qint64 idLayout)
{
    db::SqlQuery q(database);
    q.setSql(
        QStringList{QStringLiteral("SELECT G.ARQUIVO"), QStringLiteral("  FROM ZELTA_VEN.LAYOUT_EXP_GRF EXG"),
                    QStringLiteral("  JOIN ZELTA_PCP.ARQUIVOS_GRF G ON G.ID_PACOTE_GRF = EXG.ID_PACOTE_GRF"),
                    QStringLiteral(" WHERE EXG.ID_LAYOUT_EXP = :ID_LAYOUT_EXP"),
                    QStringLiteral(" ORDER BY EXG.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF")});
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), QVariant(qlonglong(idLayout)));
    q.open();
    QByteArray graphics;
    for (int r = 0; r < q.recordCount(); ++r)
        graphics += q.value(r, 0).toString().toUtf8();
    return graphics;
}

QStringList ZplLabelPreview::render(const QVector<QByteArray> &labels, const QString &resolucao,
                                    const QByteArray &graphics, const QString &folder, const Options &options)
{
    const QDir renderer(options.rendererFolder);
    // Either file missing triggers the set-up, so a folder holding only half of the renderer is
    // set up again.
    if (!QFileInfo::exists(renderer.filePath(QStringLiteral("node_modules/zpl-renderer-js/package.json"))) ||
        !QFileInfo::exists(renderer.filePath(QStringLiteral("render-png.mjs")))) {
        const QString problem = run(QStringLiteral("bash"), {options.setupScript, options.rendererFolder},
                                    QDir::currentPath(), options.timeoutMs);
        if (!problem.isEmpty())
            throw ZplLabelError(tr("O visualizador de etiquetas não pôde ser instalado: %1").arg(problem));
    }
    if (!QDir().mkpath(folder))
        throw ZplLabelError(tr("Não foi possível criar a pasta %1.").arg(folder));

    QJsonArray jobs;
    QStringList files;
    for (int i = 0; i < labels.size(); ++i) {
        const Page page = pageOf(labels.at(i), resolucao);
        // The path is absolute because node runs with the renderer's folder as its working
        // directory. Numbering starts at 1 and is padded to three digits: etiqueta-001.png, then
        // etiqueta-1000.png once the digits run out.
        const QString png = QDir(folder).absoluteFilePath(
            QStringLiteral("etiqueta-%1.png").arg(i + 1, 3, 10, QLatin1Char('0')));
        jobs.append(QJsonObject{{QStringLiteral("zpl"), QString::fromUtf8(labels.at(i))},
                                {QStringLiteral("png"), png},
                                {QStringLiteral("widthMm"), page.widthMm},
                                {QStringLiteral("heightMm"), page.heightMm},
                                {QStringLiteral("dpmm"), page.dpmm}});
        files << png;
    }
    // Qt replaces the XXXXXX with a unique name and deletes the file when jobFile goes out of
    // scope, which is after node has ended.
    QTemporaryFile jobFile(QDir(folder).filePath(QStringLiteral(".etiquetas-XXXXXX.json")));
    if (!jobFile.open())
        throw ZplLabelError(tr("Não foi possível criar a pasta %1.").arg(folder));
    jobFile.write(QJsonDocument(QJsonObject{{QStringLiteral("graphics"), QString::fromUtf8(graphics)},
                                            {QStringLiteral("labels"), jobs}})
                      .toJson(QJsonDocument::Compact));
    // The file stays open here, so buffered bytes must be pushed out before node reads it.
    jobFile.flush();
    // One node run draws the whole batch, so timeoutMs covers all labels together, not each one.
    const QString problem =
        run(QStringLiteral("node"), {renderer.filePath(QStringLiteral("render-png.mjs")), jobFile.fileName()},
            options.rendererFolder, options.timeoutMs);
    if (!problem.isEmpty())
        throw ZplLabelError(tr("O visualizador de etiquetas falhou: %1").arg(problem));
    return files;
}
