// HTTP for WebDAV through Qt Network: the sync waits for the answers in a
// local event loop (it runs in a command, or off the windows' thread), one
// request at a time or a batch of them together, which Qt spreads over its
// pool of connections to the server. Credentials go with every request, so
// a server that asks for them costs no extra round trip. A certificate the
// system does not trust is refused unless it is the one pinned at set-up.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace qd::sync {

struct DavReply {
    int status = 0;               // 0: no answer came (the reason is in `failure`)
    QString failure;              // network error, time-out, refused certificate
    QByteArray body;
    QByteArray etag;              // the ETag header, when the server sent one
    QUrl location;                // a redirection's target, resolved

    bool answered() const { return status != 0; }
    bool ok() const { return status >= 200 && status < 300; }
};

struct DavCredentials {
    QString user;                 // empty: none sent
    QString password;
};

class DavClient {
public:
    // `pinnedCertificate`: SHA-256 of a certificate to accept though the
    // system does not trust it, hex; `timeoutMs`: the longest silence of a
    // transfer.
    DavClient(DavCredentials credentials, QString pinnedCertificate, int timeoutMs);
    ~DavClient();

    using Headers = QList<QPair<QByteArray, QByteArray>>;
    struct Request {
        QByteArray verb;
        QUrl url;
        QByteArray body;
        Headers headers;
    };

    DavReply send(const QByteArray& verb, const QUrl& url, const QByteArray& body = {}, const Headers& headers = {});
    // The requests under way together, as many at a time as Qt keeps
    // connections to the server; one answer for each request, in their order.
    std::vector<DavReply> sendAll(const std::vector<Request>& requests);

private:
    class Exchange;

    DavCredentials credentials_;
    QString pinnedCertificate_;
    int timeoutMs_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace qd::sync
