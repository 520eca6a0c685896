// A real CalDAV server for a test: Radicale or Xandikos from the system's
// packages, started on 127.0.0.1 at a free port with its data and settings
// in a temporary folder, and killed with the object, so that no server
// outlives its test (nor, through the parent-death signal, a test killed
// outright).
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace qd::test {

class CalDavServer {
public:
    enum class Kind { Radicale, Xandikos };

    // `tls`: Radicale serves HTTPS with a self-signed certificate made for
    // the test, which no system trusts. `parentFolder`: where the server's
    // temporary folder is made; empty: the system's temporary folder.
    explicit CalDavServer(Kind kind, bool tls = false, const QString& parentFolder = QString());
    ~CalDavServer();
    CalDavServer(const CalDavServer&) = delete;
    CalDavServer& operator=(const CalDavServer&) = delete;

    // False, with the reason in error(), when the server did not come up.
    bool start();
    void stop();
    const QString& error() const { return error_; }

    quint16 port() const { return port_; }
    // The server's address, e.g. http://127.0.0.1:port/
    QUrl root() const;
    // The one calendar the server holds for the user.
    QUrl calendarUrl() const;
    // Empty where the server asks for no password.
    QString user() const;
    QString password() const;

    // SHA-256 of the self-signed certificate, hex; empty without TLS.
    QString certificateFingerprint() const;
    // Where Radicale keeps the one calendar's objects, one file each; a
    // file written there is an object on the server.
    QString calendarFolder() const;
    // Another calendar beside the first, named `name`.
    bool addCalendar(const QString& name);

private:
    bool startOnFreePort();
    bool waitUntilListening();
    bool makeCalendar(const QUrl& url);
    bool makeCertificate();

    Kind kind_;
    bool tls_;
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
};

}  // namespace qd::test
