// Times what the operator waits for when the host opens the station: loading
// the module, synchronising with the host's session and showing the
// production-entry list with its search done.
//
//   QT_QPA_PLATFORM=offscreen bench-startup CONNINFO [RUNS]

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <dlfcn.h>
#include <libpq-fe.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: bench-startup CONNINFO [RUNS]\n";
        return 2;
    }
    const int runs = args.size() > 2 ? args[2].toInt() : 10;
    PGconn *conn = PQconnectdb(args[1].toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        QTextStream(stderr) << PQerrorMessage(conn);
        return 1;
    }
    PQclear(PQexec(conn, "select zelta.set_nls_parameters(), pkg_zelta.set_empresa(1)"));

    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        PQclear(PQexec(conn, "insert into zelta.zelta_session (name, c_value, n_value) values "
                             "('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
        QElapsedTimer timer;
        timer.start();
        void *library = dlopen(PESAGEM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            QTextStream(stderr) << dlerror() << "\n";
            return 1;
        }
        auto dbSync = reinterpret_cast<void (*)(void *, PGconn *, void *)>(dlsym(library, "DBSync"));
        auto show = reinterpret_cast<void (*)(void *, unsigned char)>(dlsym(library, "Ex_F_PesagemDesossa"));
        auto libExit = reinterpret_cast<int (*)()>(dlsym(library, "LibExit"));
        dbSync(nullptr, conn, nullptr);
        show(nullptr, 0);
        QApplication::processEvents();
        times << timer.nsecsElapsed() / 1e6;
        // The module closes and deletes every window it made, hidden ones
        // included, as the host's own release does.
        if (libExit() != 0 || !QApplication::topLevelWidgets().isEmpty()) {
            QTextStream(stderr) << "LibExit left the module's windows behind\n";
            return 1;
        }
        dlclose(library);
    }
    PQfinish(conn);
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << QStringLiteral(
                               "module load + DBSync + list shown, ms: fastest %1, median %2, max %3\n")
                               .arg(times.first(), 0, 'f', 1)
                               .arg(times.at(times.size() / 2), 0, 'f', 1)
                               .arg(times.last(), 0, 'f', 1);
    return 0;
}
