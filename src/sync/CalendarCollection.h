// One calendar collection on a CalDAV server, and the requests the sync
// makes of it: what changed (RFC 6578 sync-collection, or a listing of
// ETags), the objects themselves (calendar-multiget), and conditional
// writes, so that nothing is written over a version the sync has not seen.
// Writes go in batches, several under way at once.
#pragma once

#include "sync/DavClient.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace qd::sync {

// Where the collection stands now.
struct CollectionState {
    QString syncToken;            // empty where the server offers none, or when not asked for
    QString ctag;
    bool offersSyncCollection = false;
};

struct ChangedObject {
    QString href;                 // path on the server
    QByteArray etag;
};

struct CollectionChanges {
    QList<ChangedObject> changed;   // new or changed since the token (all of them in a listing)
    QStringList removed;            // only a sync report names them
    QString syncToken;              // to ask from next time
    bool complete = false;          // a listing: every object is named, so any other is gone
};

struct FetchedObject {
    QString href;
    QByteArray etag;
    QByteArray text;
};

// A request that got no usable answer: its reason, worded for the user.
class ServerFailure : public std::runtime_error {
public:
    explicit ServerFailure(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

enum class WriteOutcome {
    Done,
    PreconditionFailed,   // 412: the server holds another version than the one named
    Refused,              // another 4xx: the server will not take this object
    Failed,               // no answer, or 5xx: the write may or may not have happened
};

// A PUT of `text`, or a DELETE when there is none. `etag` empty: a PUT
// only when no object of that name exists, a DELETE of whatever version is
// there.
struct ObjectWrite {
    QString href;
    QByteArray etag;
    std::optional<QByteArray> text;
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Done;
    QByteArray etag;       // of the stored object, when the server said
    QString reason;        // for Refused and Failed
};

class CalendarCollection {
public:
    CalendarCollection(DavClient& client, QUrl url);

    const QUrl& url() const { return url_; }

    // The sync token only when asked for: some servers (Radicale) work out
    // the token at every request, which takes longer than all the rest.
    // Throws ServerFailure.
    CollectionState state(bool withSyncToken);
    // Since `syncToken`, by a sync report; nothing when the server will not
    // answer it (a token too old, a report not offered). Throws
    // ServerFailure when no answer comes at all.
    std::optional<CollectionChanges> changesSince(const QString& syncToken);
    // Every object with its ETag. Throws ServerFailure.
    CollectionChanges listing();
    // The objects named, in one request; one that is gone meanwhile is
    // left out. Throws ServerFailure.
    QList<FetchedObject> fetch(const QStringList& hrefs);

    // The results in the writes' order. A missing object counts as removed.
    std::vector<WriteResult> write(const std::vector<ObjectWrite>& writes);

    // The href for a new object of this UID, the same at every retry.
    QString hrefFor(const QString& uid) const;

private:
    DavReply request(const QByteArray& verb, const QUrl& url, const QByteArray& body, const DavClient::Headers& headers);
    QUrl resolve(const QString& href) const { return url_.resolved(QUrl(href)); }

    DavClient& client_;
    QUrl url_;
};

// The reason of a failed request, for the report.
QString failureReason(const DavReply& reply, const QString& what);

}  // namespace qd::sync
