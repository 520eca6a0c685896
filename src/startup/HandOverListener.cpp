#include "startup/HandOverListener.h"

#include "store/CalendarLock.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace qd::startup {

QString HandOverListener::socketName(const QString& calendarPath)
{
    return store::resolvedCalendarPath(calendarPath) + QStringLiteral(".socket");
}

HandOverListener::HandOverListener(const QString& calendarPath)
    : server_(new QLocalServer(this))
{
    const QString name = socketName(calendarPath);
    // This program holds the calendar's lock, so a socket found there was
    // left by a program that ended without closing it.
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, &HandOverListener::answerLaterStarts);
}

void HandOverListener::answerLaterStarts()
{
    while (QLocalSocket* laterStart = server_->nextPendingConnection()) {
        emit comeForwardRequested();
        connect(laterStart, &QLocalSocket::disconnected, laterStart, &QObject::deleteLater);
        laterStart->write(Answer);
        // Closes once the answer is written.
        laterStart->disconnectFromServer();
    }
}

}  // namespace qd::startup
