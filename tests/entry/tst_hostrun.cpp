// The host program's whole session, run as the plant's ERP runs it: the
// module loaded with dlopen, the list opened, the station opened from it and
// left with "Sair", the list closed, the module released and unloaded. The
// session runs in a child process, so that a crash while the host exits is
// seen as the child's exit status.

#include "HostRun.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

const char DriveOption[] = "--drive";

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
            if (!modal->isActiveWindow() || m_stationShown || ++m_stationTicks < 5)
                return;
            m_stationShown = true;
            say(QStringLiteral("station shown"));
            if (auto *sair = modal->findChild<QAbstractButton *>(QStringLiteral("B_Sair")))
                later(sair);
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
    int m_stationTicks = 0;
};

int drive(int argc, char **argv, const QString &conninfo)
{
    QApplication app(argc, argv);
    HostOptions options;
    options.conninfo = conninfo;
    options.modulePath = QStringLiteral(PESAGEM_MODULE_PATH);
    options.company = 1;
    Operator op;
    return runHost(options, [&op] { op.start(); });
}

} // namespace

class HostRunTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;

private Q_SLOTS:
    void theHostExitsCleanlyAfterTheStationWasOpened()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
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
                   {QString::fromLatin1(DriveOption), m_test.conninfoAs(QStringLiteral("operador"))});
        QVERIFY(host.waitForFinished(180000));
        const QString out = QString::fromUtf8(host.readAllStandardOutput());
        const QString err = QString::fromUtf8(host.readAllStandardError());
        const QString report = out + err;
        QVERIFY2(host.exitStatus() == QProcess::NormalExit, qPrintable(report));
        QVERIFY2(host.exitCode() == 0, qPrintable(report));
        const QStringList steps = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(steps.contains(QStringLiteral("list shown")), qPrintable(report));
        QVERIFY2(steps.contains(QStringLiteral("station shown")), qPrintable(report));
        QVERIFY2(steps.contains(QStringLiteral("station closed")), qPrintable(report));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], DriveOption) == 0)
        return drive(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    HostRunTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hostrun.moc"
