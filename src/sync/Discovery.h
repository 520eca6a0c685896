// Finds the calendars behind a server address (RFC 6764 and RFC 4791): the
// address itself when it is a calendar, else the user's principal (from the
// address or from /.well-known/caldav), its calendar home, and the
// calendars in it.
#pragma once

#include "sync/DavClient.h"

#include <vector>

namespace qd::sync {

struct FoundCalendar {
    QUrl url;
    QString name;                 // its display name, else the last part of its path
};

// Why a password must not go to `address` (plain http to another computer),
// as a message naming `given`; empty when it may.
QString passwordRefusal(const QUrl& address, const QString& given);

// Throws ServerFailure when nothing there answers as CalDAV.
std::vector<FoundCalendar> findCalendars(DavClient& client, const QUrl& address);

}  // namespace qd::sync
