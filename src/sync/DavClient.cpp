#include "sync/DavClient.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>

namespace qd::sync {
namespace {

QString fingerprintOf(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

}  // namespace

DavClient::DavClient(DavCredentials credentials, QString pinnedCertificate, int timeoutMs)
    : credentials_(std::move(credentials)), pinnedCertificate_(pinnedCertificate.toLower()),
      timeoutMs_(timeoutMs), network_(std::make_unique<QNetworkAccessManager>())
{
}

DavClient::~DavClient() = default;

DavReply DavClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body, const Headers& headers)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs_);
    // Redirections are the sync's to follow: a PROPFIND must stay a PROPFIND.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!credentials_.user.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (credentials_.user + u':' + credentials_.password).toUtf8().toBase64());
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    QBuffer content;
    content.setData(body);
    content.open(QIODevice::ReadOnly);
    const std::unique_ptr<QNetworkReply> owned(network_->sendCustomRequest(request, verb, &content));
    QNetworkReply* reply = owned.get();
    QString refusedCertificate;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError>& errors) {
        const QSslCertificate certificate = errors.isEmpty() ? QSslCertificate() : errors.first().certificate();
        const QString fingerprint = fingerprintOf(certificate.isNull() ? reply->sslConfiguration().peerCertificate() : certificate);
        if (!pinnedCertificate_.isEmpty() && fingerprint == pinnedCertificate_) {
            reply->ignoreSslErrors(errors);
            return;
        }
        QStringList reasons;
        for (const QSslError& error : errors)
            reasons << error.errorString();
        refusedCertificate = QStringLiteral("the server's certificate does not verify (%1); its SHA-256 fingerprint is %2. "
                                            "If you trust it, run setup again with --pin-certificate %2")
                                 .arg(reasons.join(QStringLiteral("; ")), fingerprint);
    });
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    if (!reply->isFinished())
        wait.exec();

    DavReply answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        answer.body = reply->readAll();
    answer.etag = reply->rawHeader("ETag");
    if (const QByteArray location = reply->rawHeader("Location"); !location.isEmpty())
        answer.location = url.resolved(QUrl::fromEncoded(location));
    if (!answer.answered()) {
        if (!refusedCertificate.isEmpty())
            answer.failure = refusedCertificate;
        else if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
            answer.failure = QStringLiteral("no answer from %1 within %2 seconds").arg(url.host()).arg(timeoutMs_ / 1000.0);
        else
            answer.failure = reply->errorString();
    }
    return answer;
}

}  // namespace qd::sync
