// The station window's label printer: the port it starts with (the working
// folder's PORTIMPRESSORA.INI), "I&mpressora" choosing another, and a
// recording printing its label there.

#include "../forms/ModalDriver.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "devices/PortNameSettings.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "weighing/gui/TF_PesagemDesossaDetalhe.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Opens the station window on order 2001, clicks its buttons and handles the modal window each
// click brings up. The working directory is shared state: initTestCase() moves it into m_dir,
// where the window finds the port file that a test has written. What the operator chose is then
// checked through the window's accessors and through the label files that appear on disk.
class StationPrinterWindowTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    PseudoTerminal m_com1;
    PseudoTerminal m_com3;

    // Counts the labels captured in a folder; one that does not exist counts as 0.
    static int etiquetas(const QString &folder)
    {
        return int(QDir(folder).entryList({QStringLiteral("*.prn")}, QDir::Files).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_dir.filePath(QStringLiteral("com3")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
        // The window looks for PORTIMPRESSORA.INI in the working folder, so this must come before
        // any window is built.
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void portChosenInThePrinterWindow()
    {
        const QString primeira = QStringLiteral("capture:") + m_dir.filePath(QStringLiteral("primeira"));
        const QString segunda = QStringLiteral("capture:") + m_dir.filePath(QStringLiteral("segunda"));
        {
            // The inner block matters: QSettings writes the file when it is destroyed, so it is on
            // disk before the window starts.
            QSettings ini(m_dir.filePath(QStringLiteral("PORTIMPRESSORA.INI")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("TF_PesagemDesossaDetalhe/PORTIMPRESSORA"), primeira);
        }
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const auto list = StationFixture::lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.portaImpressora(), primeira);
        QCOMPARE(window.F_PesagemQuarteioImpressora->ComboBox1->currentText(), primeira);

        // Registered before the click, because the click does not return until the modal window
        // has closed.
        onNextModal([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(window.F_PesagemQuarteioImpressora));
            window.F_PesagemQuarteioImpressora->ComboBox1->setEditText(segunda);
        });
        window.B_Impressora->click();
        // The typed port is in force as soon as the click returns, with no new window needed.
        QCOMPARE(window.portaImpressora(), segunda);

        m_prompt.clear();
        window.estacao().escolheModo(WeighingStation::Leitor);
        window.estacao().DataPacketLeitorPacket(QStringLiteral("0000100020"));
        // Printing goes on after the packet has been handled, so the check is retried while events
        // run. mid(8) drops the eight characters of "capture:" and leaves the folder.
        QTRY_COMPARE(etiquetas(segunda.mid(8)), 1);
        // Nothing may reach the first port, which was replaced before the label was read.
        QCOMPARE(etiquetas(primeira.mid(8)), 0);
        QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        window.close();
    }

    // "Carregar GR&F" opens the graphics window on the layouts the station
    // prints: on line 2, the line's own label layout.
    void graphicsWindowGetsTheStationLayouts()
    {
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const auto list = StationFixture::lista(db, 2, 2001);
        QVERIFY(list);
        TF_PesagemDesossaDetalhe window(*list, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList layouts;
        // Filled inside the handler but checked after the click, since a QVERIFY in the handler
        // would leave only the handler. It stays false if no window opens or if another kind does.
        bool grf = false;
        onNextModal([&](QWidget *modal) {
            auto *janela = qobject_cast<TF_ImpressaoEtiquetaInternaGRF *>(modal);
            grf = janela != nullptr;
            if (!janela)
                return;
            // Column 0 holds the layout number as text.
            for (int r = 0; r < janela->GridLayouts->rowCount(); ++r)
                layouts << janela->GridLayouts->item(r, 0)->text();
        });
        window.B_CarregarGrf->click();
        QVERIFY(grf);
        QVERIFY2(layouts.contains(QStringLiteral("1")), qPrintable(layouts.join(QLatin1Char(','))));
        window.close();
    }
};

// These tests show widgets, so they need the full application object.
QTEST_MAIN(StationPrinterWindowTest)
#include "tst_stationprinterwindow.moc"
