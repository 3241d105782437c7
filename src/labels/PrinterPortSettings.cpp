/*
 * Keeps printer ports in two text files of one folder, PORT.INI and PORTIMPRESSORA.INI. PORT.INI
 * can hold a "[PORTA]" line with its port on the same line, next to INI sections with a PORT entry
 * each; the other file has sections only. Every read loads the file again, and every write loads
 * all lines, changes what it must and saves the whole file, so other entries survive. The object
 * itself holds just the folder.
 */
#include "PrinterPortSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// The port follows on the same line, as in "[PORTA] LPT1".
const QString PortLine = QStringLiteral("[PORTA]");

QString tr(const char *text)
{
    return QCoreApplication::translate("PrinterPortSettings", text);
}

// The port window's line, never an INI section of a window.
bool isPortLine(const QString &line)
{
    return line.startsWith(PortLine, Qt::CaseInsensitive);
}

// "[NAME]" alone on its line; the name, or a null string.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    // A bare "[PORTA]" has the shape of a section header, so it is ruled out first; otherwise it
    // would end the section around it.
    if (isPortLine(t) || t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return QString();
    return t.mid(1, t.size() - 2).trimmed();
}

// A missing file gives no lines, so readers fall back on their default and a first write starts
// from nothing.
QStringList readLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The last line end leaves an empty string after the split: "a\r\nb\r\n" gives "a", "b" and
    // "". If it stayed, each save would add a blank line, as writeLines() ends the last line
    // itself.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLines(const QString &file, const QStringList &lines, QString *error)
{
    // QSaveFile replaces the old file only in commit(), which also fails if a write did, so a
    // failed save leaves the old content in place.
    QSaveFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        if (f.commit())
            return true;
    }
    if (error)
        *error = tr("Não foi possível gravar %1: %2").arg(QDir::toNativeSeparators(file), f.errorString());
    return false;
}

// A port is one line of text.
QString oneLine(const QString &port)
{
    // A line break inside the port would split the entry into two lines of the file.
    QString value = port;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.trimmed();
}

} // namespace

PrinterPortSettings::PrinterPortSettings(const QString &folder) : m_folder(folder) {}

QString PrinterPortSettings::portFile() const
{
    // With no folder set, the working directory is looked up on each call, so the file changes
    // with it.
    return QDir(m_folder.isEmpty() ? QDir::currentPath() : m_folder).filePath(QStringLiteral("PORT.INI"));
}

QString PrinterPortSettings::stationFile() const
{
    return QDir(m_folder.isEmpty() ? QDir::currentPath() : m_folder)
        .filePath(QStringLiteral("PORTIMPRESSORA.INI"));
}

QString PrinterPortSettings::portaImpressao() const
{
    for (const QString &line : readLines(portFile())) {
        if (isPortLine(line))
            return line.mid(PortLine.size()).trimmed();
    }
    return QString();
}

bool PrinterPortSettings::gravaPortaImpressao(const QString &port, QString *error) const
{
    QStringList lines = readLines(portFile());
    // Old port lines all go, so exactly one remains, at the top and ahead of any section.
    lines.removeIf(isPortLine);
    lines.prepend(PortLine + QLatin1Char(' ') + oneLine(port));
    return writeLines(portFile(), lines, error);
}

QString PrinterPortSettings::portaJanela(const QString &section, const QString &padrao) const
{
    return readValue(portFile(), section, QStringLiteral("PORT"), padrao);
}

bool PrinterPortSettings::gravaPortaJanela(const QString &section, const QString &port, QString *error) const
{
    return writeValue(portFile(), section, QStringLiteral("PORT"), oneLine(port), error);
}

QString PrinterPortSettings::portaImpressora(const QString &section, const QString &padrao) const
{
    return readValue(stationFile(), section, QStringLiteral("PORTIMPRESSORA"), padrao);
}

bool PrinterPortSettings::gravaPortaImpressora(const QString &section, const QString &port,
                                               QString *error) const
{
    return writeValue(stationFile(), section, QStringLiteral("PORTIMPRESSORA"), oneLine(port), error);
}

// Section and key are compared without regard to case, and the first match wins. An entry with
// nothing after "=" returns an empty string; padrao is only for a missing one.
QString PrinterPortSettings::readValue(const QString &file, const QString &section, const QString &key,
                                       const QString &padrao)
{
    bool inSection = false;
    for (const QString &line : readLines(file)) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first "=" divides key from value, so a port may contain one itself.
        if (inSection && !isPortLine(line) && eq > 0 &&
            line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return padrao;
}

bool PrinterPortSettings::writeValue(const QString &file, const QString &section, const QString &key,
                                     const QString &value, QString *error)
{
    QStringList lines = readLines(file);
    const QString entry = key + QLatin1Char('=') + value;
    // Blank lines do not move it: with "[A]", "X=1", "" and "[B]", a new entry for A goes to index
    // 2, right below "X=1" and above the blank line.
    qsizetype insertAt = -1; // after the section's last entry
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines.at(i));
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                insertAt = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = lines.at(i).indexOf(QLatin1Char('='));
        if (eq > 0 && lines.at(i).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            // The line is replaced whole, so "port = COM1" becomes "PORT=COM2".
            lines[i] = entry;
            return writeLines(file, lines, error);
        }
        if (!lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    } else {
        // A new section is set off by one blank line, unless the file is empty or already ends in
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    }
    return writeLines(file, lines, error);
}
