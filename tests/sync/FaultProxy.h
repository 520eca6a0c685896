// A small HTTP proxy between the sync and its server that injects the
// faults a network brings: a connection dropped before the request reaches
// the server or after the server acted on it, a 500 answer to a write the
// server stored, an answer held back past the client's time-out, a server
// that refuses an object, a server that offers no sync-collection report.
// Each request travels on a connection of its own,
// so a fault hits exactly the requests it names.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

namespace qd::test {

class FaultProxy : public QObject {
public:
    enum class Fault {
        None,
        DropBeforeForwarding,
        DropAfterForwarding,
        ServerErrorAfterForwarding,   // the server acted; the client hears 500
        Delay,                        // the answer comes `delayMs` late
        Refuse,                       // 413 without forwarding
        HideSyncReport,               // answers tell of no sync-collection report, as an older server's
    };

    explicit FaultProxy(quint16 serverPort);
    quint16 port() const { return listener_.serverPort(); }

    // Faults the requests of `verb` (every verb when empty) whose body holds
    // `marker` (any body when empty), from now on.
    void setFault(Fault fault, const QByteArray& verb = {}, const QByteArray& marker = {}, int delayMs = 0);
    void clear() { setFault(Fault::None); }
    // How many requests the fault has hit.
    int hits() const { return hits_; }

private:
    void serve(class QTcpSocket* client);
    void handle(QTcpSocket* client, const QByteArray& request);
    bool hit(const QByteArray& request) const;

    QTcpServer listener_;
    quint16 serverPort_;
    Fault fault_ = Fault::None;
    QByteArray verb_;
    QByteArray marker_;
    int delayMs_ = 0;
    int hits_ = 0;
};

}  // namespace qd::test
