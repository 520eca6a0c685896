/*
 * Listens on a free loopback port and gathers a client's bytes until they make one whole request,
 * which then goes to the server over a new socket. The answer is collected until the server closes
 * that socket, and is then passed on, held back, altered or replaced. setFault() leaves the fault
 * in members; handle() matches a request against them once, when it is complete, so a later
 * setFault() does not change which fault a request under way gets. All of it runs from socket and
 * timer signals, so the proxy needs a running event loop.
 */
#include "sync/FaultProxy.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace qd::test {
namespace {

// The whole request when `buffer` holds one: head, and the body its
// Content-Length gives.
std::optional<QByteArray> completeRequest(const QByteArray& buffer)
{
    // A head of 100 bytes with Content-Length 20 makes a request of 100 + 4 + 20 = 124 bytes;
    // until that many have come, the caller keeps collecting.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // The line break in front ties the match to the start of a header line, so that
    // X-Content-Length does not count.
    static const QRegularExpression length(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = length.match(QString::fromLatin1(buffer.left(headEnd + 2)));
    const qsizetype bodySize = match.hasMatch() ? match.captured(1).toLongLong() : 0;
    if (buffer.size() < headEnd + 4 + bodySize)
        return std::nullopt;
    return buffer.left(headEnd + 4 + bodySize);
}

// The server closes the connection after its answer, so that the answer
// is complete when the connection ends.
QByteArray closingAfterAnswer(const QByteArray& request)
{
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    // Splitting at '\n' leaves the '\r' on every line but the last, so adding '\n' back restores
    // the line ends.
    QList<QByteArray> lines = request.left(headEnd).split('\n');
    QByteArray head;
    for (const QByteArray& line : lines)
        if (!line.toLower().startsWith("connection:"))
            head += line + '\n';
    head.chop(1);
    return head + "\r\nConnection: close\r\n\r\n" + request.mid(headEnd + 4);
}

}  // namespace

FaultProxy::FaultProxy(quint16 serverPort) : serverPort_(serverPort)
{
    listener_.listen(QHostAddress::LocalHost, 0);
    connect(&listener_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* client = listener_.nextPendingConnection())
            serve(client);
    });
}

// The count starts again from zero here, and so does it through clear(): read hits() before
// changing the fault.
void FaultProxy::setFault(Fault fault, const QByteArray& verb, const QByteArray& marker, int delayMs)
{
    fault_ = fault;
    verb_ = verb;
    marker_ = marker;
    delayMs_ = delayMs;
    hits_ = 0;
}

bool FaultProxy::hit(const QByteArray& request) const
{
    if (fault_ == Fault::None)
        return false;
    // The space makes the verb match as a whole word at the start of the request line.
    if (!verb_.isEmpty() && !request.startsWith(verb_ + ' '))
        return false;
    return marker_.isEmpty() || request.contains(marker_);
}

void FaultProxy::serve(QTcpSocket* client)
{
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::readyRead, this, [this, client, buffer] {
        *buffer += client->readAll();
        if (const std::optional<QByteArray> request = completeRequest(*buffer)) {
            // Emptied before the request is handled, so that its bytes are not taken for part of a
            // next one.
            buffer->clear();
            handle(client, *request);
        }
    });
}

void FaultProxy::handle(QTcpSocket* client, const QByteArray& request)
{
    const Fault fault = hit(request) ? fault_ : Fault::None;
    if (fault != Fault::None)
        ++hits_;
    if (fault == Fault::DropBeforeForwarding) {
        client->abort();
        return;
    }
    if (fault == Fault::Refuse) {
        client->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
    }
    // The client may give up and be deleted while the server works; the pointer then turns null
    // and the answer is dropped.
    QPointer<QTcpSocket> answerTo(client);
    auto* server = new QTcpSocket(this);
    auto answer = std::make_shared<QByteArray>();
    connect(server, &QTcpSocket::connected, server, [server, request] { server->write(closingAfterAnswer(request)); });
    connect(server, &QTcpSocket::readyRead, server, [server, answer] { *answer += server->readAll(); });
    connect(server, &QTcpSocket::disconnected, this, [this, server, answer, answerTo, fault] {
        *answer += server->readAll();
        server->deleteLater();
        const auto reply = [answerTo](const QByteArray& bytes) {
            if (!answerTo)
                return;
            answerTo->write(bytes);
            answerTo->disconnectFromHost();
        };
        switch (fault) {
        case Fault::DropAfterForwarding:
            if (answerTo)
                answerTo->abort();
            break;
        case Fault::ServerErrorAfterForwarding:
            reply("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        // The timer's copy of `answer` keeps the bytes alive after the server's socket is gone.
        case Fault::Delay: QTimer::singleShot(delayMs_, this, [reply, answer] { reply(*answer); }); break;
        // The same length, so that no Content-Length or chunk changes.
        case Fault::HideSyncReport: reply(answer->replace("sync-collection", "sync-xollection")); break;
        // An unfaulted answer passes unchanged; the two faults that do not forward have returned
        // above.
        default: reply(*answer); break;
        }
    });
    server->connectToHost(QHostAddress::LocalHost, serverPort_);
}

}  // namespace qd::test
