#pragma once

#include <QString>

// The station's printer port choices, in two small files of the working
// folder:
//
//   PORT.INI           the port of the printer window that sends graphics
//                      (its first line, "[PORTA] " and the port), and
//                      the printer window of the weighing station
//                      ([F_PesagemQuarteioImpressora] PORT=...)
//   PORTIMPRESSORA.INI the weighing and return windows' ports
//                      ([window name] PORTIMPRESSORA=...)
//
// Both windows share PORT.INI, so each writes only its own line or key and
// keeps every other line of the file as it was: saving one never loses the
// other's choice. Files are replaced whole (written aside and renamed), so
// a crash never leaves half a file.
class PrinterPortSettings
{
public:
    // folder: where the files are; empty means the current working folder.
    explicit PrinterPortSettings(const QString &folder = QString());

    static QString defaultPort() { return QStringLiteral("PRN"); }

    QString portFile() const;
    QString stationFile() const;

    // The "[PORTA] " line of PORT.INI: the rest of it trimmed; empty when
    // there is none or it holds no port.
    QString portaImpressao() const;
    bool gravaPortaImpressao(const QString &port, QString *error) const;

    // A window's key in PORT.INI.
    QString portaJanela(const QString &section, const QString &padrao) const;
    bool gravaPortaJanela(const QString &section, const QString &port, QString *error) const;

    // A window's key PORTIMPRESSORA in PORTIMPRESSORA.INI ("PRN" when none).
    QString portaImpressora(const QString &section, const QString &padrao = defaultPort()) const;
    bool gravaPortaImpressora(const QString &section, const QString &port, QString *error) const;

private:
    static QString readValue(const QString &file, const QString &section, const QString &key,
                             const QString &padrao);
    static bool writeValue(const QString &file, const QString &section, const QString &key,
                           const QString &value, QString *error);

    QString m_folder;
};
