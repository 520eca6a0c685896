// The later start's side of the hand-over (see HandOverListener): it asks
// the program that has the calendar to come to the front.
#pragma once

#include <QObject>

#include <chrono>

class QLocalSocket;
class QTimer;

namespace qd::startup {

class HandOverRequest : public QObject {
    Q_OBJECT
public:
    // How long the program that has the calendar may take to answer. It
    // answers from its event loop, which also runs while one of its dialogs
    // is open; one that stays silent longer is taken to hang.
    static constexpr std::chrono::milliseconds Patience{3000};

    HandOverRequest(const QString& calendarPath, QObject* parent);

    // Asks; finished() follows once.
    void start();

signals:
    // `handedOver`: the program that has the calendar came to the front.
    // False when no program listens or none answered within Patience.
    void finished(bool handedOver);

private:
    void finish(bool handedOver);

    QString socketName_;
    QLocalSocket* socket_;
    QTimer* patience_;
    bool finished_ = false;
};

}  // namespace qd::startup
