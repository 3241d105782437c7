// The printer-port settings files and the windows that keep them: each
// window stores its own choice and never loses the other's.

#include "ScriptedPrompt.h"

#include "labels/PrinterPortSettings.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "labels/TF_PortaImpressao.h"
#include "labels/TF_QuarteioImpressora.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A file that is missing or cannot be opened gives the same empty bytes as an empty file, so a
// comparison with expected text fails on a missing file instead of stopping here.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, so nothing from an earlier step survives. The local QFile closes when
// the function returns, which puts the bytes on disk before the caller reads them. A failing
// QVERIFY leaves just this helper: the test is marked as failed, but the caller runs on.
void write(const QString &file, const QByteArray &data)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

} // namespace

// Works on real files in one temporary folder, which is also made the current directory because
// the windows and a default PrinterPortSettings get no path. The tests alternate between writing a
// file, driving a window and reading the result back through a new object, so what they check has
// passed through the disk.
class PrinterPortWindowsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString portIni() const { return QDir(m_dir.path()).filePath(QStringLiteral("PORT.INI")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must come before the first window or default settings object; otherwise the tests would
        // look for PORT.INI in whatever folder the test was started from.
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    // Qt Test runs this before each test function and each data row, so a row without a file
    // really starts without one. Removing a missing file just returns false, which is ignored.
    void init()
    {
        QFile::remove(portIni());
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
    }

    // The port window's first line as the graphics upload reads it.
    void portLineIsRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("port");
        QTest::newRow("plain") << QByteArray("[PORTA] LPT1\r\n") << "LPT1";
        // The blanks around the name go, the one inside it stays: the typed text is \\srv\Zebra 2
        // once the C++ escapes are read.
        QTest::newRow("shared path kept as typed")
            << QByteArray("[PORTA]   \\\\srv\\Zebra 2 \n") << "\\\\srv\\Zebra 2";
        // The line is the seven characters of the tag and nothing more, so there is no text after
        // it to return and the port is empty.
        QTest::newRow("shorter than eight characters") << QByteArray("[PORTA]\n") << "";
        // The port must be found by its tag and not by being on line one, and COM2 from the other
        // section must not be taken for it.
        QTest::newRow("after the other window's section")
            << QByteArray("[F_PesagemQuarteioImpressora]\nPORT=COM2\n[PORTA] GENERIC\n") << "GENERIC";
        QTest::newRow("no file") << QByteArray() << "";
    }

    void portLineIsRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, port);
        // Empty bytes stand for "no file" here, so the last row leaves PORT.INI absent instead of
        // creating an empty one.
        if (!file.isEmpty())
            write(portIni(), file);
        QCOMPARE(PrinterPortSettings().portaImpressao(), port);
        // Built after the file is written, because the window is expected to show the stored port
        // as soon as it opens.
        TF_PortaImpressao window;
        window.show();
        QCOMPARE(window.ComboBox1->currentText(), port);
    }

    void emptyPortIsRefusedAndLeavesTheFile()
    {
        // Has to exist before the click: it answers the message box and keeps its text for the
        // comparison below.
        ScriptedPrompt prompt;
        write(portIni(), "[PORTA] LPT2\r\n");
        TF_PortaImpressao window;
        window.show();
        // Two blanks count as no port, so the check cannot be a plain test for an empty string.
        window.ComboBox1->setEditText(QStringLiteral("  "));
        window.B_OK->click();
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
        QVERIFY(window.isVisible());
        QCOMPARE(contents(portIni()), QByteArray("[PORTA] LPT2\r\n"));
    }

    // Saving either window keeps the other's choice (both share PORT.INI).
    void eachWindowKeepsTheOthersChoice()
    {
        ScriptedPrompt prompt;
        {
            // Each window lives in its own block and is destroyed before the next one is built, so
            // a choice can reach the next window through PORT.INI alone.
            TF_PesagemQuarteioImpressora printer;
            QCOMPARE(printer.ComboBox1->currentText(), QStringLiteral("PRN")); // first item without a file
            printer.show();
            printer.ComboBox1->setEditText(QStringLiteral("tcp://127.0.0.1:9100"));
            // Closing is enough to store the choice; this window is not given an OK click.
            printer.close();
        }
        {
            TF_PortaImpressao port;
            port.show();
            port.ComboBox1->setEditText(QStringLiteral("LPT3"));
            port.B_OK->click();
            QVERIFY(!port.isVisible());
        }
        {
            TF_PesagemQuarteioImpressora printer;
            // The port window has rewritten PORT.INI in between, so finding this address again
            // shows that it kept the section that is not its own.
            QCOMPARE(printer.ComboBox1->currentText(), QStringLiteral("tcp://127.0.0.1:9100"));
            printer.show();
            printer.ComboBox1->setEditText(QStringLiteral("COM2"));
            // Leaving with Esc stores the choice as well: COM2 is expected in the file below.
            printer.reject(); // Esc
        }
        QCOMPARE(PrinterPortSettings().portaImpressao(), QStringLiteral("LPT3"));
        QCOMPARE(PrinterPortSettings().portaJanela(QStringLiteral("F_PesagemQuarteioImpressora"), QString()),
                 QStringLiteral("COM2"));
        // The graphics upload reads the port from the file's first line.
        QVERIFY(contents(portIni()).startsWith("[PORTA] LPT3\r\n"));
        QVERIFY(prompt.texts().isEmpty());
    }

    // PORTIMPRESSORA.INI: per window, "PRN" without an entry, other
    // windows' entries and unknown lines kept; readable as an INI file.
    void stationPortsPerWindow()
    {
        const PrinterPortSettings settings;
        QCOMPARE(settings.portaImpressora(QStringLiteral("F_PesagemDesossaDetalhe")), QStringLiteral("PRN"));
        // A comment line and another window's entry, written by hand, which the two saves below
        // have to carry over or update in place.
        write(settings.stationFile(),
              "; escolhida pelo suporte\n[F_PesagemDesossaRetorno]\nPORTIMPRESSORA=LPT1\n");
        QString error;
        QVERIFY(settings.gravaPortaImpressora(QStringLiteral("F_PesagemDesossaDetalhe"),
                                              QStringLiteral("tcp://10.1.1.9:9100"), &error));
        // A line break inside a value would start a new line in the file, so it is stored as a
        // blank: "COM2\nX" reads back as "COM2 X". The entry replaces the LPT1 written above.
        QVERIFY(settings.gravaPortaImpressora(QStringLiteral("F_PesagemDesossaRetorno"),
                                              QStringLiteral("COM2\nX"), &error));
        // Saved as F_PesagemDesossaDetalhe and asked for in small letters: window names match
        // whatever their case.
        QCOMPARE(settings.portaImpressora(QStringLiteral("f_pesagemdesossadetalhe")),
                 QStringLiteral("tcp://10.1.1.9:9100"));
        QVERIFY(contents(settings.stationFile()).startsWith("; escolhida pelo suporte"));
        // Reads the file with Qt's own INI parser, so the format is checked independently of the
        // class that wrote it.
        QSettings ini(settings.stationFile(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA")).toString(),
                 QStringLiteral("tcp://10.1.1.9:9100"));
        QCOMPARE(ini.value(QStringLiteral("F_PesagemDesossaRetorno/PORTIMPRESSORA")).toString(),
                 QStringLiteral("COM2 X"));
    }

    void unwritableFolderIsReported()
    {
        // The folder is named but never created, so opening the file for writing must fail, and
        // the failure has to come back as false plus a text naming the file.
        const PrinterPortSettings settings(m_dir.filePath(QStringLiteral("nao-existe")));
        QString error;
        QVERIFY(!settings.gravaPortaImpressao(QStringLiteral("PRN"), &error));
        QVERIFY2(error.contains(QStringLiteral("PORT.INI")), qPrintable(error));
    }

    void returnWindowsTwinOffersTheSamePorts()
    {
        TF_QuarteioImpressora twin;
        TF_PesagemQuarteioImpressora printer;
        QStringList items;
        for (int i = 0; i < twin.cmbPortaImpressora->count(); ++i)
            items << twin.cmbPortaImpressora->itemText(i);
        // Compares the order as well as the entries, since PRN has to stay first: it is what a
        // window shows when nothing is stored.
        QCOMPARE(items, TF_PesagemQuarteioImpressora::portas());
        QCOMPARE(items.first(), QStringLiteral("PRN"));
        twin.show();
        twin.close();
        QVERIFY(!QFile::exists(portIni())); // the twin keeps nothing itself
    }
};

// Creates a full widget application, which the windows need before any of them is constructed.
QTEST_MAIN(PrinterPortWindowsTest)
#include "tst_printerportwindows.moc"
