// The host program's whole session, run as the plant's ERP runs it: the
// module loaded with dlopen, the list opened, the station opened from it and
// left with "Sair", the list closed, the module released and unloaded. The
// session runs in a child process, so that a crash while the host exits is
// seen as the child's exit status. A second session leaves while graphics
// are still on their way to a printer that never answers: the module is
// released and unloaded with the print's thread still running its code.

#include "HostRun.h"
#include "SilentPrinter.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

const char DriveOption[] = "--drive";
const char DrivePrintingOption[] = "--drive-printing";

QWidget *visibleWindowOf(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    }
    return nullptr;
}

// Plays the operator: the list's line and "I&niciar", the station's "Sair",
// every other dialog answered with its default, then the list closed. Each
// step is printed as one line; the module's classes are reached by their
// names only, as a host that knows nothing of them.
class Operator : public QObject
{
public:
    // Sends the station's graphics packages before leaving, and leaves
    // without waiting for them.
    bool sendGraphics = false;

    void start()
    {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, &Operator::step);
        m_timer.start(20);
    }

private:
    void say(const QString &line) { QTextStream(stdout) << line << Qt::endl; }

    // Clicks after this step returned: a click that opens a modal window
    // runs its loop, and this step's timer must keep ticking inside it.
    static void later(QAbstractButton *button) { QTimer::singleShot(0, button, &QAbstractButton::click); }

    void step()
    {
        if (m_clock.elapsed() > 90000) {
            say(QStringLiteral("timed out"));
            QCoreApplication::exit(3);
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && qstrcmp(modal->metaObject()->className(), "TF_PesagemDesossaDetalhe") == 0) {
            // Settled first: the messages its showing raises come and go.
            // Back from the graphics window, the offscreen platform does not
            // give it the focus again.
            if ((!modal->isActiveWindow() && !m_graphicsSent) || (m_stationShown && !m_graphicsSent) ||
                ++m_stationTicks < 5)
                return;
            if (!m_stationShown) {
                m_stationShown = true;
                say(QStringLiteral("station shown"));
                if (sendGraphics) {
                    if (auto *grf = modal->findChild<QAbstractButton *>(QStringLiteral("B_CarregarGrf")))
                        later(grf);
                    return;
                }
            }
            if (m_graphicsSent)
                say(QStringLiteral("station leaving"));
            m_graphicsSent = false;
            if (auto *sair = modal->findChild<QAbstractButton *>(QStringLiteral("B_Sair")))
                later(sair);
            return;
        }
        if (modal && modal->objectName() == QLatin1String("F_ImpressaoEtiquetaInternaGRF")) {
            m_stationTicks = 0;
            const auto button = [modal](const char *name) {
                return modal->findChild<QAbstractButton *>(QString::fromLatin1(name));
            };
            if (!m_graphicsSent) {
                say(QStringLiteral("graphics window"));
                if (auto *todos = button("B_SelecionarTodos"))
                    todos->click();
                if (auto *arquivos = button("B_Arquivos"))
                    later(arquivos);
            } else if (auto *sair = button("B_Sair")) {
                if (!m_graphicsClosing)
                    say(QStringLiteral("graphics window closing"));
                m_graphicsClosing = true;
                later(sair);
            }
            return;
        }
        if (modal && modal->objectName() == QLatin1String("F_ImpressaoEtiquetaInternaGRF_Enviar")) {
            if (m_graphicsSent)
                return;
            if (auto *enviar = modal->findChild<QAbstractButton *>(QStringLiteral("B_Enviar")))
                enviar->click();
            m_graphicsSent = true;
            say(QStringLiteral("graphics sent"));
            QTimer::singleShot(0, modal, [modal] { static_cast<QDialog *>(modal)->reject(); });
            return;
        }
        if (modal) {
            m_stationTicks = 0;
            // A message of the station (no scale on this machine, ...).
            auto *box = qobject_cast<QMessageBox *>(modal);
            say(QStringLiteral("message: ") + (box ? box->text() : modal->windowTitle()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Accepted);
            return;
        }
        QWidget *list = visibleWindowOf("TF_PesagemDesossa");
        if (!list)
            return;
        if (!m_listShown) {
            m_listShown = true;
            say(QStringLiteral("list shown"));
            auto *lines = list->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox2"));
            const int line = lines ? lines->findText(QStringLiteral("DESOSSA BOVINOS - LINHA 2")) : -1;
            if (line >= 0) {
                lines->setCurrentIndex(line);
                Q_EMIT lines->activated(line);
            }
            auto *iniciar = list->findChild<QAbstractButton *>(QStringLiteral("btnIniciar"));
            if (iniciar && iniciar->isEnabled()) {
                later(iniciar);
            } else {
                say(QStringLiteral("no order to start"));
            }
            return;
        }
        if (m_stationShown && !m_stationClosed) {
            m_stationClosed = true;
            say(QStringLiteral("station closed"));
            list->close();
        }
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_listShown = false;
    bool m_stationShown = false;
    bool m_stationClosed = false;
    bool m_graphicsSent = false;
    bool m_graphicsClosing = false;
    int m_stationTicks = 0;
};

int drive(int argc, char **argv, const QString &conninfo, bool sendGraphics)
{
    QApplication app(argc, argv);
    HostOptions options;
    options.conninfo = conninfo;
    options.modulePath = QStringLiteral(PESAGEM_MODULE_PATH);
    options.company = 1;
    Operator op;
    op.sendGraphics = sendGraphics;
    const int result = runHost(options, [&op] { op.start(); });
    // A plant's program goes on after unloading the module: long enough
    // here for a print still waiting on its printer's time-out to end.
    if (sendGraphics)
        QThread::sleep(5);
    return result;
}

} // namespace

class HostRunTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;

    // Runs one session in a child; its standard output's lines, or a
    // failure (the child's exit and everything it printed).
    void runSession(const char *option, const std::function<void(const QString &dir)> &prepare,
                    QStringList *steps)
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (prepare)
            prepare(dir.path());
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The station's own settings and temporary files, never the user's.
        env.insert(QStringLiteral("PESAGEM_CONFIG"), dir.filePath(QStringLiteral("station.ini")));
        env.insert(QStringLiteral("TMPDIR"), dir.path());
        env.remove(QStringLiteral("CLIENTNAME"));
        host.setProcessEnvironment(env);
        host.setWorkingDirectory(dir.path());
        host.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(option), m_test.conninfoAs(QStringLiteral("operador"))});
        QVERIFY(host.waitForFinished(180000));
        const QString out = QString::fromUtf8(host.readAllStandardOutput());
        const QString err = QString::fromUtf8(host.readAllStandardError());
        const QString report = out + err;
        QVERIFY2(host.exitStatus() == QProcess::NormalExit, qPrintable(report));
        QVERIFY2(host.exitCode() == 0, qPrintable(report));
        *steps = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(steps->contains(QStringLiteral("list shown")), qPrintable(report));
        QVERIFY2(steps->contains(QStringLiteral("station shown")), qPrintable(report));
        QVERIFY2(steps->contains(QStringLiteral("station closed")), qPrintable(report));
    }

private Q_SLOTS:
    void theHostExitsCleanlyAfterTheStationWasOpened()
    {
        QStringList steps;
        runSession(DriveOption, {}, &steps);
    }

    // The graphics go to a network printer whose connection queue is full:
    // the connection waits for its time-out while the operator leaves and
    // the host unloads the module.
    void theHostUnloadsTheModuleWhileAPrintWaits()
    {
        const SilentPrinter printer;
        QVERIFY(printer.isValid());
        const QString port = printer.portName();
        QStringList steps;
        runSession(
            DrivePrintingOption,
            [&port](const QString &dir) {
                QFile ini(QDir(dir).filePath(QStringLiteral("PORT.INI")));
                QVERIFY(ini.open(QIODevice::WriteOnly));
                ini.write(QStringLiteral("[PORTA] %1\r\n").arg(port).toUtf8());
            },
            &steps);
        QVERIFY2(steps.contains(QStringLiteral("graphics sent")), qPrintable(steps.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], DriveOption) == 0)
        return drive(argc, argv, QString::fromLocal8Bit(argv[2]), false);
    if (argc == 3 && qstrcmp(argv[1], DrivePrintingOption) == 0)
        return drive(argc, argv, QString::fromLocal8Bit(argv[2]), true);
    QCoreApplication app(argc, argv);
    HostRunTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hostrun.moc"
