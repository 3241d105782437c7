// The credential dialogs against the real server: roles with known
// passwords, typed like an operator.

#include "LockingSession.h"
#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TestRole.h"

#include "core/LoginCheck.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "forms/CaseLineEdit.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_VerificaSenha.h"

#include "core/Clock.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using db::Database;

namespace {

// Types user names and passwords into the two credential dialogs, and calls LoginCheck directly,
// to check who is accepted, what the operator reads and what the server records. initTestCase
// creates one role that may release and one that may not, and opens the operator's connection that
// the tests share. Dialog tests queue their typing with onNextModal before exec(), which blocks
// until the dialog closes. The helper classes supply a clock that can be moved, a foreign server,
// a relay that can go silent and a backend that freezes, and they end their effect in their
// destructors.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // The user fields come prefilled, so the old text is removed by a key press first. For an
    // empty text the Delete alone leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

const QString SenhaNaoCombina = QStringLiteral("Senha e usuário não combinam !");
const QString Aguarde =
    QStringLiteral("Senha incorreta três vezes seguidas. Aguarde %1 segundos e tente novamente.");

// The station's clock, set by the test.
class TestClock : public Clock
{
public:
    // Starts at the real time and then stands still until advance() is called. The destructor goes
    // back to no installed clock, not to an earlier one, so two of these must not overlap.
    TestClock() : m_at(QDateTime::currentDateTime()) { Clock::install(this); }
    ~TestClock() override { Clock::install(nullptr); }
    QDateTime now() const override { return m_at; }
    void advance(int seconds) { m_at = m_at.addSecs(seconds); }

private:
    QDateTime m_at;
};

// A server on 127.0.0.2 that asks for a password in clear and accepts any:
// whatever reaches it has sent the typed password away.
class GreedyServer
{
public:
    // The port has to be the station's own, because a variable that changes just the address
    // leaves the port as it was. If the address cannot be bound, the socket goes back to -1, no
    // thread starts and listening() lets the test skip.
    explicit GreedyServer(int port)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(0x7f000002);
        const int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 4) != 0) {
            ::close(m_socket);
            m_socket = -1;
            return;
        }
        // Started after listen() has succeeded, so a client that connects right after construction
        // is queued by the system until the thread accepts it.
        m_thread = std::thread([this] { serve(); });
    }
    ~GreedyServer()
    {
        // serve() notices the flag within one 50 ms poll, or after the current client has closed
        // its end. The socket is closed after the join because the thread polls it until then.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool listening() const { return m_socket >= 0; }
    bool reached() const { return m_reached; }

private:
    // A stream socket may deliver a message in pieces: of 8 bytes wanted, a first read of 3 leaves
    // 5 for the next round. End of stream and errors both give false.
    static bool readExactly(int fd, char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::read(fd, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }
    // The protocol sends its numbers with the highest byte first, so the bytes 00 00 00 08 give 8.
    // Four readable bytes are needed at p.
    static quint32 be32(const char *p) { return ntohl(*reinterpret_cast<const quint32 *>(p)); }
    // MSG_NOSIGNAL: a client gone away is an error here, never a SIGPIPE
    // that ends the test.
    static void send(int fd, const QByteArray &bytes)
    {
        (void)!::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }

    // Plays the server's side of the PostgreSQL login: it declines encryption, reads the startup
    // packet, asks for the password and accepts whatever comes. A short read up to the password
    // request's answer gives the client up, and serve() closes the descriptor.
    void talk(int fd)
    {
        char head[8];
        for (;;) { // SSL and GSS requests are declined, then the startup packet
            if (!readExactly(fd, head, 4))
                return;
            const quint32 length = be32(head);
            // The length counts its own four bytes, so 8 is the smallest that leaves the four
            // bytes of the code read below. The upper bound keeps a nonsensical length from sizing
            // the buffer.
            if (length < 8 || length > 10000)
                return;
            QByteArray body(int(length - 4), '\0');
            if (!readExactly(fd, body.data(), size_t(body.size())))
                return;
            const quint32 code = be32(body.constData());
            // After the single byte N the client goes on over the same connection with its next
            // packet, so the loop reads again. Any other code is taken as the startup packet.
            if (code == 80877103 || code == 80877104) {
                send(fd, QByteArray("N"));
                continue;
            }
            break;
        }
        // The size is given because the literal contains zero bytes, at which a plain conversion
        // would stop. The nine bytes are the type R, a length of 8 that counts itself, and the
        // code 3.
        send(fd, QByteArray("R\0\0\0\x08\0\0\0\x03", 9)); // a password in clear, please
        if (!readExactly(fd, head, 5))
            return;
        // head holds the message type and then the length, which counts itself: a three-letter
        // password with its closing zero is announced as 8, and 8 - 4 = 4 bytes follow.
        QByteArray password(int(be32(head + 1) - 4), '\0');
        readExactly(fd, password.data(), size_t(password.size()));
        // Two messages in one send: nine bytes that accept the login and six that report the
        // server ready and idle, 15 in all.
        send(fd, QByteArray("R\0\0\0\x08\0\0\0\0Z\0\0\0\x05I", 15)); // accepted, ready
        // Reads and drops what the client sends until it hangs up, so the client sees a login that
        // lasts and not one cut short.
        while (readExactly(fd, head, 1)) {
        }
    }

    void serve()
    {
        while (!m_stop) {
            // The 50 ms limit lets the loop look at m_stop regularly; a plain accept() could block
            // the destructor's join for good.
            pollfd waiting{m_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_socket, nullptr, nullptr);
            if (fd < 0)
                continue;
            // Set as soon as a client is accepted, so one that connects and leaves without sending
            // a password counts too.
            m_reached = true;
            talk(fd);
            ::close(fd);
        }
    }

    int m_socket = -1;
    std::thread m_thread;
    // Both flags are shared between the test's thread and the serving thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_reached{false};
};

// Sets environment variables for a scope.
class Environment
{
public:
    explicit Environment(const QList<QPair<QByteArray, QByteArray>> &values)
    {
        for (const auto &[name, value] : values) {
            m_names << name;
            qputenv(name.constData(), value);
        }
    }
    // The variables are left unset, not put back to earlier values, so this is meant for names the
    // rest of the run does not need.
    ~Environment()
    {
        for (const QByteArray &name : m_names)
            qunsetenv(name.constData());
    }

private:
    QList<QByteArray> m_names;
};
// A relay in front of the server's Unix socket, in a folder of its own
// (its socket named as the server's port names it). Connections made
// through it reach the server until it goes silent: from then on it accepts
// new connections and never answers them, as a frozen server or a link that
// died does, while the connections made before keep working.
class SocketRelay
{
public:
    // libpq takes a host that starts with a slash as a folder and looks in it for .s.PGSQL.
    // followed by the port, so for port 5432 the relay listens on .s.PGSQL.5432. On failure
    // m_socket stays or becomes -1 and no thread starts.
    SocketRelay(const QByteArray &serverSocket, const QByteArray &port) : m_server(serverSocket)
    {
        const QByteArray path = QFile::encodeName(m_dir.path()) + "/.s.PGSQL." + port;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array. Refusing a path of exactly its size keeps one byte for the
        // closing zero that the zeroed structure already holds.
        if (!m_dir.isValid() || size_t(path.size()) >= sizeof address.sun_path)
            return;
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 8) != 0) {
            ::close(m_socket);
            m_socket = -1;
            return;
        }
        m_thread = std::thread([this] { serve(); });
    }
    ~SocketRelay()
    {
        // The thread closes its own links before it ends. The listening socket follows after the
        // join, and the temporary folder goes last, with the members.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SocketRelay(const SocketRelay &) = delete;
    SocketRelay &operator=(const SocketRelay &) = delete;

    bool listening() const { return m_socket >= 0; }
    // The folder to give as the connection's host.
    QString host() const { return m_dir.path(); }
    void setSilent(bool silent) { m_silent = silent; }

private:
    // Gives -1 when the path is too long or the server refuses. serve() then holds the client as
    // it does when silent, so that client waits instead of being turned away.
    int connectToServer() const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(m_server.size()) >= sizeof address.sun_path)
            return -1;
        memcpy(address.sun_path, m_server.constData(), size_t(m_server.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Passes what one side sent to the other; false when the link ended.
    static bool pass(int from, int to)
    {
        char buffer[65536];
        // Called after poll() reported the descriptor, so one read does not block. It moves at
        // most 64 KiB; what remains is reported again in the next round.
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        // send() may take fewer bytes than offered, so it is repeated from where it stopped until
        // the whole block has gone.
        for (ssize_t sent = 0; sent < n;) {
            const ssize_t w = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            sent += w;
        }
        return true;
    }

    void serve()
    {
        std::vector<std::pair<int, int>> links; // client, server
        std::vector<int> held;                  // accepted while silent
        while (!m_stop) {
            // Rebuilt every round in a fixed layout: the listening socket at index 0, then two
            // entries per link. Link i has its client at 1 + 2i and its server at 2 + 2i, so link
            // 1 uses entries 3 and 4.
            std::vector<pollfd> fds{{m_socket, POLLIN, 0}};
            for (const auto &[client, server] : links) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            std::vector<size_t> ended;
            for (size_t i = 0; i < links.size(); ++i) {
                const auto &[client, server] = links[i];
                // Any event counts, not just POLLIN: after a hang-up or an error the read in
                // pass() fails and the link is reported as ended. When the client's side has
                // ended, the server's side is no longer tried.
                const bool open = (!fds[1 + 2 * i].revents || pass(client, server)) &&
                                  (!fds[2 + 2 * i].revents || pass(server, client));
                if (!open)
                    ended.push_back(i);
            }
            // Erased from the highest index down. With links 0 and 2 ended, erasing 0 first would
            // move link 2 to index 1 and the wrong pair would be closed.
            for (auto i = ended.rbegin(); i != ended.rend(); ++i) {
                ::close(links[*i].first);
                ::close(links[*i].second);
                links.erase(links.begin() + qsizetype(*i));
            }
            // New clients are taken after the loop over the links, because fds has no entries for
            // a link added in this round.
            if (fds[0].revents & POLLIN) {
                const int client = ::accept(m_socket, nullptr, nullptr);
                // The silent flag is read once per accepted client. A client put in held stays
                // unanswered until the relay ends, even after the silence is lifted; a fresh
                // connection is needed to get through.
                const int server = client < 0 || m_silent ? -1 : connectToServer();
                if (server >= 0)
                    links.emplace_back(client, server);
                else if (client >= 0)
                    held.push_back(client);
            }
        }
        for (const auto &[client, server] : links) {
            ::close(client);
            ::close(server);
        }
        for (const int fd : held)
            ::close(fd);
    }

    QTemporaryDir m_dir;
    QByteArray m_server;
    int m_socket = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
};

// Stops (SIGSTOP) the first backend of a role found waiting for a lock, as
// a server that freezes in the middle of a statement; started again
// (SIGCONT) when this goes, whatever happened.
class LockWaiterStopper
{
public:
    // The signals go to process ids the server reports, so the test has to run on the server's
    // machine with the right to signal its processes. The role should have no other session
    // waiting for a lock, since the first one found is stopped.
    explicit LockWaiterStopper(const QString &role) : m_role(role.toUtf8())
    {
        m_thread = std::thread([this] { watch(); });
    }
    ~LockWaiterStopper() { resume(); }
    LockWaiterStopper(const LockWaiterStopper &) = delete;
    LockWaiterStopper &operator=(const LockWaiterStopper &) = delete;

    // The backend stopped; 0 while none was.
    int pid() const { return m_pid; }
    // Stops watching and starts the stopped backend again.
    void resume()
    {
        // The join comes before m_pid is read, because the watcher may be stopping a backend at
        // this very moment; afterwards the value is final. The test may call this itself, and the
        // destructor's later call then finds no thread to join.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }

private:
    void watch()
    {
        // A connection of its own, since this runs in a second thread and a libpq connection must
        // not be used by two threads at once.
        PGconn *admin = PQconnectdb(TestDatabase::adminConninfo().toUtf8().constData());
        const char *values[] = {m_role.constData()};
        // Ends when told to, once a backend is stopped, or when the connection fails. In the last
        // case pid() stays 0, which the test checks.
        while (!m_stop && m_pid == 0 && PQstatus(admin) == CONNECTION_OK) {
            PGresult *r = PQexecParams(admin,
                                       "SELECT pid FROM pg_stat_activity"
                                       " WHERE usename = $1 AND wait_event_type = 'Lock'",
                                       1, nullptr, values, nullptr, nullptr, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) {
                const int pid = QByteArray(PQgetvalue(r, 0, 0)).toInt();
                // m_pid is set after the signal was delivered, so resume() sends SIGCONT to a
                // process that was really stopped. A backend that ended in the meantime leaves it
                // 0 and the search goes on.
                if (::kill(pid, SIGSTOP) == 0)
                    m_pid = pid;
            }
            PQclear(r);
            if (m_pid == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        PQfinish(admin);
    }

    QByteArray m_role;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_pid{0};
};

const QString SemPermissao = QStringLiteral(
    "Usuário sem permissão para liberação! Verifique as permissões no cadastro de funcionário!");
// The station's own texts for a server that did not answer in time.
const QString TempoEsgotado =
    QStringLiteral("O banco de dados não respondeu a tempo (outra estação pode estar usando o mesmo "
                   "registro) e a operação não foi concluída. Tente novamente.");
const QString ConexaoPerdida =
    QStringLiteral("A conexão com o banco de dados foi perdida e a operação não foi concluída. Verifique a "
                   "pesagem na grade; a estação se reconecta na próxima operação.");
const QString SemConexao = QStringLiteral("Sem conexão com o banco de dados. Verifique a rede e o servidor e "
                                          "tente novamente; se persistir, feche e abra a pesagem.");

// What stands in a release's way while it is tried.
enum class Obstacle
{
    LockedLog,     // another session holds the release log locked
    StoppedServer, // the supervisor's backend freezes while it waits for that lock
    SilentServer,  // the server never answers a new login
};

} // namespace

// Lets QVariant carry the enum, which a test data column needs. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Obstacle)

class CredentialsTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_db; // the station's connection, as the operator
    ScriptedPrompt m_prompt;
    std::unique_ptr<TestRole> m_supervisor; // may release
    std::unique_ptr<TestRole> m_clerk;      // may not

    // The supervisor's release typed into its dialog on `station`; whether
    // it was granted, and the dialog's result.
    bool releaseAt(Database &station, const TestRole &role, int *result)
    {
        TF_LoginLiberacaoPesagemDesossa dialog(station);
        // Queued before exec(), which does not return until the dialog closes. If Enter leaves the
        // dialog open, the driver rejects it afterwards, so a failed release still gives a result.
        onNextModal([&](QWidget *) {
            retype(dialog.Edit1, role.name());
            retype(dialog.Edit2, role.password());
            QTest::keyClick(dialog.Edit2, Qt::Key_Return);
        });
        *result = dialog.exec();
        return dialog.Conected;
    }

    // rolname is compared exactly, so the name must be given as the server stores it and not in
    // the upper case the dialogs show.
    qint64 roleOid(const QString &name)
    {
        db::SqlQuery query(m_db);
        query.setSql(QStringLiteral("select oid::bigint from pg_roles where rolname = :NAME"));
        query.bind(QStringLiteral("NAME"), name);
        query.open();
        return query.value(0).toLongLong();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_supervisor = std::make_unique<TestRole>(m_test, TestRole::Release::Allowed);
        m_clerk = std::make_unique<TestRole>(m_test, TestRole::Release::Denied);
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_supervisor.reset();
        m_clerk.reset();
    }

    // The tests compare the whole list of messages, so one left over from an earlier test would
    // make them fail.
    void init() { m_prompt.clear(); }

    // A trust, peer or ident rule would let anyone in whatever the password.
    void theClusterAsksEveryConnectionForAPassword()
    {
        Database admin;
        admin.open(TestDatabase::adminConninfo());
        // Two counts in one query: rules with another method, which must be 0, and all rules,
        // which must be more than 0. Without the second, an empty view would pass as a good
        // configuration.
        const db::Result rules = admin.execute(QStringLiteral(
            "select count(*) filter (where auth_method not in ('scram-sha-256', 'reject')), count(*) "
            "from pg_hba_file_rules where error is null"));
        QCOMPARE(rules.rows.at(0).at(0).toLongLong(), 0);
        QVERIFY(rules.rows.at(0).at(1).toLongLong() > 0);
    }

    void onlyTheRightPasswordProvesTheUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        const QString name = m_supervisor->name();
        const QString password = m_supervisor->password();
        QTest::newRow("right password") << name << password << true;
        // This row and the next show that case and outer spaces do not matter in the user name,
        // while the rows below show that both matter in the password.
        QTest::newRow("user typed in upper case") << name.toUpper() << password << true;
        QTest::newRow("user with spaces around")
            << QStringLiteral("  ") + name + QStringLiteral(" ") << password << true;
        QTest::newRow("wrong password") << name << QStringLiteral("0123abcd") << false;
        QTest::newRow("password in upper case") << name << password.toUpper() << false;
        QTest::newRow("password with spaces around") << name << QStringLiteral(" ") + password << false;
        QTest::newRow("empty password") << name << QString() << false;
        QTest::newRow("unknown user") << QStringLiteral("ninguem_aqui") << password << false;
        // Placed unquoted in a connection string, this text would be read as a user followed by a
        // password setting. It has to be taken whole, as the name of a user that does not exist.
        QTest::newRow("conninfo in the user name")
            << name + QStringLiteral(" password=") + password << password << false;
        // operador's password is in the cluster's passfile: it must not count.
        QTest::newRow("passfile not used") << QStringLiteral("operador") << QStringLiteral("errada") << false;
    }

    void onlyTheRightPasswordProvesTheUser()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QCOMPARE(LoginCheck::connects(m_db, user, password), accepted);
    }

    void anEmptyPasswordIsNeverTakenFromTheEnvironment()
    {
        // libpq turns to PGPASSWORD when it is given no password. With the right one waiting
        // there, an empty field would be accepted if LoginCheck left the choice to libpq.
        qputenv("PGPASSWORD", m_supervisor->password().toUtf8());
        const bool accepted = LoginCheck::connects(m_db, m_supervisor->name(), QString());
        // Unset before the first check, because a failing check returns from the test and would
        // leave the password in the environment for the tests after it.
        qunsetenv("PGPASSWORD");
        QVERIFY(!accepted);
        // Shows that the refusal above came from the empty password and not from the role or the
        // connection.
        QVERIFY(LoginCheck::connects(m_db, m_supervisor->name(), m_supervisor->password()));
    }

    // Passwords are compared exactly, so one with capitals is confirmed as typed.
    void aPasswordWithCapitalsIsTakenAsTyped()
    {
        // A role of its own, so that changing the password does not disturb the shared supervisor.
        TestRole role(m_test, TestRole::Release::None);
        TestRole::run(TestDatabase::adminConninfo(),
                      QStringLiteral("ALTER ROLE %1 PASSWORD 'Zelta-Forte9'").arg(role.name()));
        QVERIFY(LoginCheck::connects(m_db, role.name(), QStringLiteral("Zelta-Forte9")));
        QVERIFY(!LoginCheck::connects(m_db, role.name(), QStringLiteral("zelta-forte9")));

        TF_VerificaSenha dialog(m_db);
        onNextModal([&](QWidget *) {
            retype(dialog.Usuario, role.name());
            retype(dialog.Senha, QStringLiteral("Zelta-Forte9"));
            QCOMPARE(dialog.Senha->text(), QStringLiteral("Zelta-Forte9"));
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            // If Enter did not log in, the dialog is cancelled here; exec() then returns and the
            // comparison below reports the failure.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(dialog.Conectou);
        QVERIFY(m_prompt.messages().isEmpty());
    }

    // Whatever PG* variables say, the second login goes where the station's
    // connection went, with its SSL settings, no service and no passfile.
    void theLoginTakesNothingFromTheEnvironment()
    {
        QTemporaryDir dir;
        const QString services = dir.filePath(QStringLiteral("pg_service.conf"));
        QFile file(services);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each setting in this service differs from what the checks below expect, so any one that
        // leaked into the login would show.
        file.write("[planta]\nhostaddr=127.0.0.2\nport=6543\nsslmode=disable\ndbname=outra\n");
        file.close();
        const Environment environment({{"PGHOSTADDR", "127.0.0.2"},
                                       {"PGSERVICE", "planta"},
                                       {"PGSERVICEFILE", services.toUtf8()},
                                       {"PGSSLMODE", "disable"},
                                       {"PGSSLROOTCERT", "/tmp/outra-raiz.crt"},
                                       {"PGPASSFILE", "/tmp/outro-pgpass"},
                                       {"PGOPTIONS", "-c search_path=outro"}});
        const QByteArray conninfo =
            LoginCheck::loginConninfo(m_db.handle(), m_supervisor->name(), m_supervisor->password());
        // What libpq resolves for that string, before any byte is sent.
        PGconn *login = PQconnectStart(conninfo.constData());
        QVERIFY(login);
        QMap<QByteArray, QByteArray> used;
        PQconninfoOption *options = PQconninfo(login);
        // An option without a value is stored as an empty string, so an empty result below means
        // that nothing was set. The values are copied before the option list is freed.
        for (PQconninfoOption *o = options; o && o->keyword; ++o)
            used.insert(o->keyword, o->val ? QByteArray(o->val) : QByteArray());
        PQconninfoFree(options);
        PQfinish(login);
        QCOMPARE(used.value("host"), QByteArray(PQhost(m_db.handle())));
        // hostaddr decides where libpq connects even when host is given, so a correct host alone
        // would not prove the destination.
        QCOMPARE(used.value("hostaddr"), QByteArray());
        QCOMPARE(used.value("port"), QByteArray(PQport(m_db.handle())));
        QCOMPARE(used.value("dbname"), QByteArray(PQdb(m_db.handle())));
        QCOMPARE(used.value("sslmode"), QByteArray("prefer")); // the station's
        QCOMPARE(used.value("sslrootcert"), QByteArray());
        // A file has to be named here, because without one libpq looks for the default password
        // file in the user's home folder. This one holds no entries.
        QCOMPARE(used.value("passfile"), QByteArray("/dev/null"));
        QCOMPARE(used.value("options"), QByteArray());
        QCOMPARE(used.value("user"), m_supervisor->name().toUtf8());
    }

    void noListenerElsewhereIsEverReached_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("PGHOSTADDR") << QByteArray("PGHOSTADDR") << QByteArray("127.0.0.2");
        QTest::newRow("PGSERVICE") << QByteArray("PGSERVICE") << QByteArray("planta");
        // PGSSLMODE by itself sends the login nowhere else, so the test adds the address for this
        // row.
        QTest::newRow("PGSSLMODE with PGHOSTADDR") << QByteArray("PGSSLMODE") << QByteArray("disable");
    }

    // With the station on its Unix socket, a variable that sends the login to
    // a server accepting any password would make any password "right".
    void noListenerElsewhereIsEverReached()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        GreedyServer greedy(QByteArray(PQport(m_db.handle())).toInt());
        if (!greedy.listening())
            QSKIP("127.0.0.2 has no free port of the station's number here");
        QTemporaryDir dir;
        const QString services = dir.filePath(QStringLiteral("pg_service.conf"));
        QFile file(services);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[planta]\nhostaddr=127.0.0.2\nsslmode=disable\n");
        file.close();
        // Two rows need a companion variable: PGSERVICE the file that defines planta, and
        // PGSSLMODE the address of the listener.
        QList<QPair<QByteArray, QByteArray>> values{{variable, value}};
        if (variable == "PGSERVICE")
            values.append(qMakePair(QByteArray("PGSERVICEFILE"), services.toUtf8()));
        if (variable == "PGSSLMODE")
            values.append(qMakePair(QByteArray("PGHOSTADDR"), QByteArray("127.0.0.2")));
        // The results are kept outside the inner scope, so that the environment is already clean
        // when the checks run.
        bool wrongAccepted = false;
        bool rightAccepted = false;
        {
            const Environment environment(values);
            wrongAccepted = LoginCheck::connects(m_db, m_supervisor->name(), QStringLiteral("qualquer"));
            rightAccepted = LoginCheck::connects(m_db, m_supervisor->name(), m_supervisor->password());
        }
        // The listener accepts any password, so a login that reached it would also make the wrong
        // one pass. The right password being accepted shows that the attempts did get to the
        // station's server.
        QVERIFY(!greedy.reached());
        QVERIFY(!wrongAccepted);
        QVERIFY(rightAccepted);
    }

    // Three wrong passwords in a row: the next try, even the right one, is
    // not taken until the wait is over.
    void wrongPasswordsInARowMakeTheDialogWait()
    {
        TestClock clock;
        TF_VerificaSenha dialog(m_db);
        // Both flags start at the failing value, so the test also fails if the queued action never
        // runs.
        bool acceptedTooSoon = true;
        bool acceptedAfterWait = false;
        onNextModal([&](QWidget *) {
            retype(dialog.Usuario, m_supervisor->name());
            // These tries use up the free ones. The list of messages expected below spells out
            // three refusals, so it has to change together with FreeTries.
            for (int i = 0; i < LoginCheck::FreeTries; ++i) {
                retype(dialog.Senha, QStringLiteral("errada%1").arg(i));
                QTest::keyClick(dialog.Senha, Qt::Key_Return);
            }
            retype(dialog.Senha, m_supervisor->password());
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            acceptedTooSoon = !dialog.isVisible();
            // Moves the clock by exactly the waiting time: the try made at that very second must
            // already be taken.
            clock.advance(LoginCheck::WaitSeconds);
            retype(dialog.Senha, m_supervisor->password());
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            acceptedAfterWait = !dialog.isVisible();
            if (dialog.isVisible())
                QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        dialog.exec();
        QVERIFY(!acceptedTooSoon);
        QVERIFY(acceptedAfterWait);
        // The fourth message names the full WaitSeconds, since the clock did not move between the
        // last wrong try and the right password typed too soon.
        QCOMPARE(m_prompt.texts(), (QStringList{SenhaNaoCombina, SenhaNaoCombina, SenhaNaoCombina,
                                                Aguarde.arg(LoginCheck::WaitSeconds)}));
        // A right password ended the run: the next wrong one is answered at once.
        QCOMPARE(LoginCheck::secondsToWait(), 0);
    }

    void noConnectionNoLogin()
    {
        // A Database that was never opened has no server to repeat the login on, so even the right
        // password proves nothing.
        Database closed;
        QVERIFY(!LoginCheck::connects(closed, m_supervisor->name(), m_supervisor->password()));
    }

    void verificaSenhaKeepsAskingUntilThePasswordMatches()
    {
        TF_VerificaSenha dialog(m_db);
        QStringList seen;
        onNextModal([&](QWidget *) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Login"));
            QCOMPARE(dialog.Label1->text(), QStringLiteral("Digite o nome do usuário e a senha"));
            // The dialog starts with the station's user, operador, in upper case and the focus in
            // the password field, so the operator can type the password at once.
            QCOMPARE(dialog.Usuario->text(), QStringLiteral("OPERADOR"));
            QVERIFY(dialog.Senha->hasFocus());
            QCOMPARE(dialog.Senha->echoMode(), QLineEdit::Password);
            retype(dialog.Usuario, m_supervisor->name());
            QCOMPARE(dialog.Usuario->text(), m_supervisor->name().toUpper());
            // A wrong password: the message, and the dialog stays.
            retype(dialog.Senha, QStringLiteral("ERRADA"));
            QCOMPARE(dialog.Senha->text(), QStringLiteral("ERRADA"));
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            // Copied at this point to tie the message to the first Enter; the right password is
            // typed after it.
            seen = m_prompt.texts();
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.Conectou);
            QVERIFY(dialog.Senha->hasFocus());
            retype(dialog.Senha, m_supervisor->password());
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        const int result = dialog.exec();
        QCOMPARE(seen, QStringList{SenhaNaoCombina});
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(dialog.Conectou);
        QCOMPARE(dialog.Usuario->text(), m_supervisor->name().toUpper());
        // The password is cleared once the dialog has closed, while the user name stays for the
        // caller to read.
        QVERIFY(dialog.Senha->text().isEmpty());
    }

    void verificaSenhaCancelledIsNotConnected()
    {
        TF_VerificaSenha dialog(m_db);
        onNextModal([&](QWidget *) {
            retype(dialog.Senha, QStringLiteral("errada"));
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            // The wrong password leaves the dialog open, so it is this button that closes it, with
            // the result Rejected.
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.Conectou);
        QCOMPARE(m_prompt.texts(), QStringList{SenhaNaoCombina});
        QVERIFY(dialog.Senha->text().isEmpty());
    }

    void liberacao_data()
    {
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<bool>("conected");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("supervisor, right password") << true << true << true << QStringList();
        // Unlike TF_VerificaSenha, this dialog closes on a wrong password and tells the operator
        // nothing.
        QTest::newRow("supervisor, wrong password closes silently")
            << true << false << false << QStringList();
        QTest::newRow("without permission") << false << true << false << QStringList{SemPermissao};
    }

    void liberacao()
    {
        QFETCH(bool, supervisor);
        QFETCH(bool, rightPassword);
        QFETCH(bool, conected);
        QFETCH(QStringList, messages);
        const TestRole &role = supervisor ? *m_supervisor : *m_clerk;
        Database admin;
        admin.open(m_test.conninfo());
        // Asked on the connection the dialog is given, because the release is recorded for the
        // station's session and not for the supervisor's.
        const QString session =
            m_db.execute(QStringLiteral("select zelta.id_sessao()")).rows.at(0).at(0).toString();
        // Runs the query afresh at each call, on a separate connection. Filtering by session keeps
        // releases of other sessions out of the count.
        const auto releases = [&] {
            return admin
                .execute(QStringLiteral("select count(*), max(usuario_liberacao) from "
                                        "zelta_pec.liberacao_pesagem_desossa where session_id = $1"),
                         {session})
                .rows.at(0);
        };
        // The data rows share one session, so the count does not start at zero for each of them;
        // what is checked is the difference.
        const qint64 releasesBefore = releases().at(0).toLongLong();
        TF_LoginLiberacaoPesagemDesossa dialog(m_db);
        bool closedByEnter = false;
        onNextModal([&](QWidget *) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Login para Liberação"));
            QCOMPARE(dialog.Label1->text(), QStringLiteral("Digite o nome e a Senha do Usuário"));
            QCOMPARE(dialog.Edit1->text(), QStringLiteral("OPERADOR"));
            QVERIFY(dialog.Edit2->hasFocus());
            QVERIFY(dialog.Edit2->text().isEmpty());
            QCOMPARE(dialog.Edit2->echoMode(), QLineEdit::Password);
            retype(dialog.Edit1, role.name());
            retype(dialog.Edit2, rightPassword ? role.password() : QStringLiteral("errada"));
            // Enter from the user field runs OK at once.
            dialog.Edit1->setFocus();
            QTest::keyClick(dialog.Edit1, Qt::Key_Return);
            // Read inside the action, because afterwards the driver rejects a dialog still open,
            // and the result alone would not tell whether Enter had closed it.
            closedByEnter = !dialog.isVisible();
        });
        const int result = dialog.exec();
        QVERIFY(closedByEnter);
        QCOMPARE(result, int(conected ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.Conected, conected);
        QCOMPARE(m_prompt.texts(), messages);
        QCOMPARE(dialog.Username, conected ? role.name().toUpper() : QString());
        QCOMPARE(dialog.UserCode, conected ? roleOid(role.name()) : 0);
        // The server holds the release for this station's session, given by the supervisor.
        const QVector<QVariant> after = releases();
        QCOMPARE(after.at(0).toLongLong(), releasesBefore + (conected ? 1 : 0));
        // max() gives the last name in sort order, not the latest release. It is enough here
        // because the supervisor is the one role whose release is granted in this session.
        if (conected)
            QCOMPARE(after.at(1).toString(), role.name().toUpper());
        QVERIFY(dialog.Edit2->text().isEmpty());
    }

    void aReleaseTheServerDoesNotAnswerEndsInWords_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("told");
        QTest::newRow("release log locked by another session") << Obstacle::LockedLog << TempoEsgotado;
        // A stopped backend cannot apply its own statement timeout, so the station has to end the
        // wait from its side and give up the link. With the plain lock above, the backend can
        // still answer that time ran out.
        QTest::newRow("server frozen while the call waits") << Obstacle::StoppedServer << ConexaoPerdida;
        QTest::newRow("server silent at the login") << Obstacle::SilentServer << SemConexao;
    }

    // A supervisor's release waits no longer than the station's own
    // statements: with the obstacle in place for as long as the attempt
    // lasts (a lock never given back, a server that never answers), the
    // attempt still ends, the dialog closes, the operator reads why and
    // nothing is released. Once the obstacle is gone the same release is
    // recorded. The station reaches the server through a relay that can go
    // silent.
    void aReleaseTheServerDoesNotAnswerEndsInWords()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, told);
        PGconn *direct = m_db.handle();
        // Both the server's socket path and the relay's name are built from the shared connection,
        // so that one has to use a Unix socket, where PQhost gives the folder.
        SocketRelay relay(QByteArray(PQhost(direct)) + "/.s.PGSQL." + PQport(direct), PQport(direct));
        QVERIFY(relay.listening());
        Database station;
        // The host is appended because libpq uses the last value when a setting is repeated. The
        // check of PQhost below confirms that the station really goes through the relay.
        station.open(m_test.conninfoAs(QStringLiteral("operador")) +
                     QStringLiteral(" host='%1'").arg(relay.host()));
        QCOMPARE(QString::fromUtf8(PQhost(station.handle())), relay.host());
        station.setStatementTimeout(3000);
        station.setReplyMargin(1000);
        // The station has a session separate from the one behind m_db, so its id is asked for
        // anew.
        const QString session =
            station.execute(QStringLiteral("select zelta.id_sessao()")).rows.at(0).at(0).toString();
        Database admin;
        admin.open(m_test.conninfo());
        const auto releases = [&] {
            return admin
                .execute(QStringLiteral("select count(*) from zelta_pec.liberacao_pesagem_desossa "
                                        "where session_id = $1"),
                         {session})
                .rows.at(0)
                .at(0)
                .toLongLong();
        };
        const qint64 before = releases();

        LockingSession holder(m_test.conninfo());
        QVERIFY(holder.ok());
        std::unique_ptr<LockWaiterStopper> stopper;
        if (obstacle != Obstacle::SilentServer) {
            // EXCLUSIVE mode blocks inserts but lets plain reads through, so the release has to
            // wait while releases() can still count the rows.
            holder.send(QStringLiteral("LOCK TABLE zelta_pec.liberacao_pesagem_desossa IN EXCLUSIVE MODE"));
            // Waits until the server shows the lock as granted. Without this the release could be
            // written before the lock is in place, and the attempt would succeed.
            QTRY_VERIFY(
                admin
                    .execute(QStringLiteral("select count(*) from pg_locks where database = (select oid from "
                                            "pg_database where datname = current_database()) and relation = "
                                            "'zelta_pec.liberacao_pesagem_desossa'::regclass and mode = "
                                            "'ExclusiveLock' and granted"))
                    .rows.at(0)
                    .at(0)
                    .toLongLong() == 1);
        }
        // Created after the lock is held, so the backend it finds waiting is the supervisor's,
        // stuck on the release log.
        if (obstacle == Obstacle::StoppedServer)
            stopper = std::make_unique<LockWaiterStopper>(m_supervisor->name());
        // Switched after the station has connected: its existing link keeps working and just the
        // new login for the supervisor goes unanswered.
        relay.setSilent(obstacle == Obstacle::SilentServer);

        int result = -1;
        QVERIFY(!releaseAt(station, *m_supervisor, &result));
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(m_prompt.texts(), QStringList{told});
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
        // Proves that a backend really was frozen, so the message checked above was not caused by
        // something else.
        if (stopper)
            QVERIFY(stopper->pid() > 0);
        // Counted while the obstacle is still in place, which the lock mode allows.
        QCOMPARE(releases(), before);

        // The obstacle goes; a frozen backend ends first, on the link the
        // station gave up, so it never takes the lock.
        if (stopper) {
            const int pid = stopper->pid();
            stopper->resume();
            QTRY_VERIFY_WITH_TIMEOUT(admin.execute(QStringLiteral("select count(*) from pg_stat_activity "
                                                                  "where pid = $1"),
                                                   {pid})
                                             .rows.at(0)
                                             .at(0)
                                             .toLongLong() == 0,
                                     30000);
        }
        holder.finish();
        relay.setSilent(false);
        m_prompt.clear();
        // The same station connection object is used again, to show that the failed attempt does
        // not stop a later one.
        QVERIFY(releaseAt(station, *m_supervisor, &result));
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(m_prompt.texts().isEmpty());
        // Exactly one more than before the failed attempt, so a late write from that attempt would
        // show here as a second release.
        QCOMPARE(releases(), before + 1);
    }

    void liberacaoEscapeCancels()
    {
        TF_LoginLiberacaoPesagemDesossa dialog(m_db);
        onNextModal([&](QWidget *) {
            // The right password is typed first, so that Escape is the one reason for the refusal.
            retype(dialog.Edit2, m_supervisor->password());
            QTest::keyClick(dialog.Edit2, Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.Conected);
        QVERIFY(dialog.Edit2->text().isEmpty());
    }
};

QTEST_MAIN(CredentialsTest)
#include "tst_credentials.moc"
