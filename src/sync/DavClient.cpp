/*
 * Sends HTTP requests and blocks the caller in a local event loop until the answers are in. Each
 * request lives in an Exchange, which starts it on construction and turns the finished reply into
 * a DavReply. sendAll starts the first few, and every one that finishes starts the next, until the
 * last one ends the loop; send is a batch of one. Failures are not thrown: they come back as a
 * reply with status 0 and a reason. The calling thread goes on handling its other events during
 * the wait.
 */
#include "sync/DavClient.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>

#include <functional>

namespace qd::sync {
namespace {

// Qt opens this many connections to one server.
constexpr std::size_t InFlight = 6;

// toHex writes lower-case digits, and the constructor lowers the pin to match, so the two can be
// compared as plain text.
QString fingerprintOf(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

}  // namespace

// One request under way: its body, its reply, and a certificate refused on
// the way, until its answer is read.
class DavClient::Exchange {
public:
    Exchange(DavClient& client, const Request& request) : url_(request.url)
    {
        QNetworkRequest sent(request.url);
        sent.setTransferTimeout(client.timeoutMs_);
        // Redirections are the sync's to follow: a PROPFIND must stay a PROPFIND.
        sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!client.credentials_.user.isEmpty())
            sent.setRawHeader("Authorization",
                              "Basic " + (client.credentials_.user + u':' + client.credentials_.password).toUtf8().toBase64());
        for (const auto& [name, value] : request.headers)
            sent.setRawHeader(name, value);
        content_.setData(request.body);
        content_.open(QIODevice::ReadOnly);
        // Qt reads the body from content_ while it sends, so the buffer has to outlive the reply.
        // The order of the members sees to it: reply_ is declared after content_ and is therefore
        // destroyed first.
        reply_.reset(client.network_->sendCustomRequest(sent, request.verb, &content_));
        QNetworkReply* reply = reply_.get();
        // Unless ignoreSslErrors is called in here, Qt ends the request with an error. For a
        // refusal it is therefore enough to note the reason, which answer() picks up later.
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply, pinned = client.pinnedCertificate_](const QList<QSslError>& errors) {
            const QSslCertificate certificate = errors.isEmpty() ? QSslCertificate() : errors.first().certificate();
            const QString fingerprint = fingerprintOf(certificate.isNull() ? reply->sslConfiguration().peerCertificate() : certificate);
            if (!pinned.isEmpty() && fingerprint == pinned) {
                reply->ignoreSslErrors(errors);
                return;
            }
            QStringList reasons;
            for (const QSslError& error : errors)
                reasons << error.errorString();
            refusedCertificate_ = QStringLiteral("the server's certificate does not verify (%1); its SHA-256 fingerprint is %2. "
                                                 "If you trust it, run setup again with --pin-certificate %2")
                                      .arg(reasons.join(QStringLiteral("; ")), fingerprint);
        });
    }

    QNetworkReply& reply() { return *reply_; }

    // Call it once, after the reply has finished: readAll takes the body out of the reply, and a
    // second call would find it empty.
    DavReply answer(int timeoutMs) const
    {
        DavReply answer;
        // Without a status line the attribute is an invalid QVariant, which toInt turns into 0,
        // the mark of no answer.
        answer.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply_->isOpen())
            answer.body = reply_->readAll();
        answer.etag = reply_->rawHeader("ETag");
        // Location may be relative: "/dav/" is taken against the URL this request went to.
        if (const QByteArray location = reply_->rawHeader("Location"); !location.isEmpty())
            answer.location = url_.resolved(QUrl::fromEncoded(location));
        if (!answer.answered()) {
            // The refused certificate comes first, as its text tells the user more than Qt's
            // handshake error. A transfer time-out shows up as a cancelled operation, hence the
            // second case.
            if (!refusedCertificate_.isEmpty())
                answer.failure = refusedCertificate_;
            else if (reply_->error() == QNetworkReply::OperationCanceledError || reply_->error() == QNetworkReply::TimeoutError)
                answer.failure = QStringLiteral("no answer from %1 within %2 seconds").arg(url_.host()).arg(timeoutMs / 1000.0);
            else
                answer.failure = reply_->errorString();
        }
        return answer;
    }

private:
    QUrl url_;
    QBuffer content_;
    std::unique_ptr<QNetworkReply> reply_;
    QString refusedCertificate_;
};

DavClient::DavClient(DavCredentials credentials, QString pinnedCertificate, int timeoutMs)
    : credentials_(std::move(credentials)), pinnedCertificate_(pinnedCertificate.toLower()),
      timeoutMs_(timeoutMs), network_(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because the header only declares QNetworkAccessManager, and unique_ptr needs the
// whole type to delete it.
DavClient::~DavClient() = default;

DavReply DavClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body, const Headers& headers)
{
    return sendAll({{verb, url, body, headers}}).front();
}

std::vector<DavReply> DavClient::sendAll(const std::vector<Request>& requests)
{
    // No more under way than Qt has connections to the server: a request
    // waiting for one would spend its time-out there.
    std::vector<std::unique_ptr<Exchange>> exchanges;
    // Declared after the exchanges and so destroyed before them: the loop is the context of the
    // `finished` connections, which are thus cut before any reply is deleted.
    QEventLoop wait;
    std::size_t finished = 0;
    std::function<void()> startNext;
    // With 8 requests, 6 start at once, the first two to finish start the 7th and 8th, and the
    // eighth to finish quits the loop.
    const auto done = [&] {
        ++finished;
        if (exchanges.size() < requests.size())
            startNext();
        else if (finished == requests.size())
            wait.quit();
    };
    startNext = [&] {
        // Each exchange is allocated by itself, since its handler holds `this` and Qt holds its
        // buffer; a growing vector must not move it.
        exchanges.push_back(std::make_unique<Exchange>(*this, requests[exchanges.size()]));
        QNetworkReply& reply = exchanges.back()->reply();
        if (reply.isFinished())
            done();
        else
            QObject::connect(&reply, &QNetworkReply::finished, &wait, done);
    };
    while (exchanges.size() < std::min(requests.size(), InFlight))
        startNext();
    // Replies can be finished as soon as they are created. If all were, quit came before exec and
    // had no effect, and waiting now would never end.
    if (finished < requests.size())
        wait.exec();
    // The end of the thread's event loop (a quit that waited long enough)
    // ends the wait too: a request not started or not finished by then
    // has no answer, and says so.
    DavReply unanswered;
    unanswered.failure = QStringLiteral("the sync was ended before the answer came");
    std::vector<DavReply> answers;
    answers.reserve(requests.size());
    // Exchanges are created in the order of the requests, so index i fits both, whichever reply
    // finished first.
    for (std::size_t i = 0; i < requests.size(); ++i)
        answers.push_back(i < exchanges.size() && exchanges[i]->reply().isFinished() ? exchanges[i]->answer(timeoutMs_) : unanswered);
    return answers;
}

}  // namespace qd::sync
