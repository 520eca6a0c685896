/*
 * Asks the program holding a calendar to come forward, and reports the outcome in one finished
 * signal. Only the exact answer line means success; a different line, a socket error or the
 * timeout means failure.
 */
#include "startup/HandOverRequest.h"

#include "startup/HandOverListener.h"

#include <QLocalSocket>
#include <QTimer>

namespace qd::startup {

HandOverRequest::HandOverRequest(const QString& calendarPath, QObject* parent)
    : QObject(parent)
    , socketName_(HandOverListener::socketName(calendarPath))
    , socket_(new QLocalSocket(this))
    , patience_(new QTimer(this))
{
    patience_->setSingleShot(true);
    patience_->setInterval(Patience);
    connect(patience_, &QTimer::timeout, this, [this] { finish(false); });
    connect(socket_, &QLocalSocket::errorOccurred, this, [this] { finish(false); });
    connect(socket_, &QLocalSocket::readyRead, this, [this] {
        // The answer may arrive in pieces; nothing is judged before its line end is there.
        if (socket_->canReadLine())
            finish(socket_->readLine() == HandOverListener::Answer);
    });
}

void HandOverRequest::start()
{
    // Runs before connecting, so a connection that fails at once still has its timer stopped by
    // finish.
    patience_->start();
    socket_->connectToServer(socketName_);
}

void HandOverRequest::finish(bool handedOver)
{
    if (finished_)
        return;
    // Set before the abort and the signal, so anything they trigger cannot report a second time.
    finished_ = true;
    patience_->stop();
    socket_->abort();
    emit finished(handedOver);
}

}  // namespace qd::startup
