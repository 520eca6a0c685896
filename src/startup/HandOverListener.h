// One program per calendar: a later start on a calendar that is already
// open hands over to the program that has it, which comes to the front,
// instead of opening the file a second time. The program that has the
// calendar listens on a local socket beside the calendar's lock file.
#pragma once

#include <QObject>

class QLocalServer;

namespace qd::startup {

class HandOverListener : public QObject {
    Q_OBJECT
public:
    // The socket of the calendar at `calendarPath`, beside its lock file
    // (links resolved, so every name of the file finds it).
    static QString socketName(const QString& calendarPath);
    // What the program that has the calendar answers once it has come to
    // the front: one line.
    static constexpr char Answer[] = "in front\n";

    // Listens for later starts on the calendar at `calendarPath`, which this
    // program has claimed. Where the folder cannot hold the socket, later
    // starts are not answered and say that the calendar is open.
    explicit HandOverListener(const QString& calendarPath);

signals:
    // A later start on the calendar asks this program to come to the front.
    // It is answered once the connected slots have returned.
    void comeForwardRequested();

private:
    void answerLaterStarts();

    QLocalServer* server_;
};

}  // namespace qd::startup
