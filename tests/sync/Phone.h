// The test's second CalDAV client, as a phone would be: python3-caldav
// through tests/sync/phone.py, on the same server as the calendar files.
#pragma once

#include "sync/CalDavServer.h"

#include <QStringList>

namespace qd::test {

class Phone {
public:
    explicit Phone(const CalDavServer& server) : server_(server) {}

    // False when the script failed; its error output goes to the test's log.
    bool put(const QByteArray& object);
    QByteArray get(const QString& uid);
    bool rename(const QString& uid, const QString& summary);
    bool remove(const QString& uid);
    // "UID<TAB>SUMMARY" of every event and to-do, sorted.
    QStringList list();
    // The summaries alone, sorted.
    QStringList titles();

private:
    QByteArray run(const QStringList& arguments, const QByteArray& input = {}, bool* ok = nullptr);

    const CalDavServer& server_;
};

}  // namespace qd::test
