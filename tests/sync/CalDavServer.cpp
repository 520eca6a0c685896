/*
 * Runs a real CalDAV server, Radicale or Xandikos, as a child process on a local port, with its
 * files in a temporary folder. start() picks a port, writes the configuration Radicale needs,
 * launches the server and waits until it accepts connections; Radicale then gets its calendar
 * through a MKCALENDAR request. The addresses are built from port_, so they hold only once start()
 * has succeeded. Failing steps leave their reason in error_.
 */
#include "sync/CalDavServer.h"

#include "sync/DavClient.h"

#include <QDeadlineTimer>
#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace qd::test {
namespace {

constexpr int StartTimeoutMs = 15000;

// A port no one listens on now.
quint16 freePort()
{
    // Port 0 lets the system choose. The probe closes on return, which frees the port for the
    // server but also for anyone else until the server binds it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

CalDavServer::CalDavServer(Kind kind, bool tls, const QString& parentFolder)
    : kind_(kind), tls_(tls), dir_(parentFolder.isEmpty() ? QString() : parentFolder + QStringLiteral("/caldav-XXXXXX"))
{
    // Both output channels go to one file, which waitUntilListening() quotes when the server stops
    // early. This must be set before the process starts.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("server.log")));
    // Ends with the test, even one that is killed.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

CalDavServer::~CalDavServer() { stop(); }

QUrl CalDavServer::root() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_));
}

QString CalDavServer::certificateFingerprint() const
{
    if (!tls_)
        return {};
    // The file exists only after start() has made it; before that the result is empty, as it is
    // without TLS.
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(dir_.filePath(QStringLiteral("cert.pem")));
    return certificates.isEmpty() ? QString() : QString::fromLatin1(certificates.first().digest(QCryptographicHash::Sha256).toHex());
}

bool CalDavServer::addCalendar(const QString& name)
{
    // "../work/" against /alice/calendar/ gives /alice/work/, a sibling of the first calendar.
    return makeCalendar(calendarUrl().resolved(QUrl(QStringLiteral("../%1/").arg(name))));
}

QUrl CalDavServer::calendarUrl() const
{
    // The slash at the end matters: without it, "../" in addCalendar() would climb one level
    // higher.
    return root().resolved(QUrl(kind_ == Kind::Radicale ? QStringLiteral("/alice/calendar/") : QStringLiteral("/user/calendars/calendar/")));
}

QString CalDavServer::calendarFolder() const
{
    // The URL's path brings its own leading slash, giving data/collection-root/alice/calendar/ for
    // Radicale.
    return dir_.filePath(QStringLiteral("data/collection-root") + calendarUrl().path());
}

// Xandikos runs here without a login, so its user and password are empty.
QString CalDavServer::user() const { return kind_ == Kind::Radicale ? QStringLiteral("alice") : QString(); }
QString CalDavServer::password() const { return kind_ == Kind::Radicale ? QStringLiteral("secret") : QString(); }

bool CalDavServer::start()
{
    // Another test may take the free port first; the server then cannot
    // listen there and stops, and a new port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startOnFreePort())
            return true;
        // A server that started but failed a later step may still run, and QProcess cannot start a
        // second time until it has ended.
        stop();
    }
    return false;
}

bool CalDavServer::startOnFreePort()
{
    port_ = freePort();
    const QString data = dir_.filePath(QStringLiteral("data"));
    if (kind_ == Kind::Radicale) {
        const QString users = dir_.filePath(QStringLiteral("users"));
        const QString config = dir_.filePath(QStringLiteral("radicale.conf"));
        writeFile(users, "alice:secret\n");
        // The certificate must be there before the server starts, as its configuration names the
        // files. Each attempt makes a new one, so a fingerprint taken earlier no longer fits.
        if (tls_ && !makeCertificate())
            return false;
        const QString ssl = tls_ ? QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                                       .arg(dir_.filePath(QStringLiteral("cert.pem")), dir_.filePath(QStringLiteral("key.pem")))
                                 : QString();
        // The port fills %1, then users, data and ssl fill %2, %3 and %4 in one pass, so a percent
        // sign in a path is not taken for a marker. %4 stands in the [server] section, where the
        // TLS settings belong, and is empty without TLS.
        writeFile(config, QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%4"
                                         "[auth]\ntype = htpasswd\nhtpasswd_filename = %2\nhtpasswd_encryption = plain\n"
                                         "[rights]\ntype = owner_only\n"
                                         "[storage]\nfilesystem_folder = %3\n"
                                         "[logging]\nlevel = warning\n")
                              .arg(port_).arg(users, data, ssl).toUtf8());
        process_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("radicale"),
                                                            QStringLiteral("--config"), config});
    } else {
        process_.start(QStringLiteral("/usr/bin/xandikos"),
                       {QStringLiteral("-d"), data, QStringLiteral("-l"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                        QString::number(port_), QStringLiteral("--defaults")});
    }
    // This tells only that the program was launched; whether it listens is checked next.
    if (!process_.waitForStarted()) {
        error_ = process_.errorString();
        return false;
    }
    // The calendar is requested over HTTP, so the server has to listen first.
    if (!waitUntilListening() || (kind_ == Kind::Radicale && !makeCalendar(calendarUrl())))
        return false;
    // Still ours: what answered was not another test's server on that port.
    QThread::msleep(100);
    // In the pause a server that found its port taken has time to exit; it then counts as not
    // running, and start() tries another port.
    return process_.state() == QProcess::Running;
}

void CalDavServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    // Waits for the process to be gone, so that the next start() finds it not running.
    process_.waitForFinished();
}

bool CalDavServer::waitUntilListening()
{
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Looked at before every probe, so a server that gave up is reported at once with its log
        // instead of after the full 15 seconds.
        if (process_.state() == QProcess::NotRunning) {
            QFile log(dir_.filePath(QStringLiteral("server.log")));
            log.open(QIODevice::ReadOnly);
            error_ = QStringLiteral("the server stopped: ") + QString::fromUtf8(log.readAll());
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        // An accepted connection is enough; no request is sent. A refused one is tried again after
        // 50 ms.
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("the server did not listen within %1 ms").arg(StartTimeoutMs);
    return false;
}

bool CalDavServer::makeCertificate()
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // Makes a self-signed certificate and its key for two days. With -nodes the key is not
    // encrypted, so the server can load it without asking for a passphrase.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                              QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                              QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                              QStringLiteral("-keyout"), dir_.filePath(QStringLiteral("key.pem")),
                                              QStringLiteral("-out"), dir_.filePath(QStringLiteral("cert.pem"))});
    // An openssl that is missing or takes over 20 seconds fails here as well as one that reports
    // an error.
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
        error_ = QStringLiteral("openssl made no certificate: ") + QString::fromUtf8(openssl.readAll());
        return false;
    }
    return true;
}

// Xandikos makes its calendar itself (--defaults); Radicale is given one.
bool CalDavServer::makeCalendar(const QUrl& url)
{
    // The certificate is self-signed, so the client is handed its fingerprint, which is empty
    // without TLS.
    sync::DavClient client({user(), password()}, certificateFingerprint(), 5000);
    const sync::DavReply reply = client.send("MKCALENDAR", url);
    // Only 201 (Created) counts; any other answer, even another 2xx, is a failure and ends up in
    // error_.
    if (reply.status != 201) {
        error_ = QStringLiteral("MKCALENDAR answered %1 %2").arg(reply.status).arg(reply.failure);
        return false;
    }
    return true;
}

}  // namespace qd::test
