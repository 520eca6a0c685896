/*
 * Turns questions about one calendar into PROPFIND, REPORT, PUT and DELETE requests, and the
 * answers into plain structs. The reads share one path: build the XML body, wait for the reply,
 * parse it if the status is 207, and otherwise throw ServerFailure. Only changesSince can also
 * return nothing, which leaves the caller to ask for a listing instead. Hrefs handed out have all
 * been put into one spelling, so those of a report, a listing, a fetch and a new object can be
 * compared as text. Just the client and the collection's URL are kept between calls; sync tokens
 * and ETags are the caller's to remember.
 */
#include "sync/CalendarCollection.h"

#include "sync/DavXml.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace qd::sync {
namespace {

const DavName SyncToken{dav::Dav, QStringLiteral("sync-token")};
const DavName CTag{dav::CalendarServer, QStringLiteral("getctag")};
const DavName SupportedReports{dav::Dav, QStringLiteral("supported-report-set")};
const DavName GetEtag{dav::Dav, QStringLiteral("getetag")};
const DavName CalendarData{dav::CalDav, QStringLiteral("calendar-data")};

const DavClient::Headers XmlHeaders{{"Content-Type", "application/xml; charset=utf-8"}};

DavClient::Headers withDepth(const char* depth)
{
    DavClient::Headers headers = XmlHeaders;
    headers.append(qMakePair(QByteArray("Depth"), QByteArray(depth)));
    return headers;
}

bool isClientError(int status) { return status >= 400 && status < 500; }

// One spelling of each path: servers encode "@" and the like as they
// please, and the sync compares hrefs as text.
QString canonical(const QUrl& url)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(url.path(QUrl::FullyDecoded), "/"));
}

}  // namespace

QString failureReason(const DavReply& reply, const QString& what)
{
    // Status 0 has to be caught first: the reason then lies in `failure`, which the client fills
    // in only when no status came.
    if (!reply.answered())
        return QStringLiteral("%1: %2").arg(what, reply.failure);
    if (reply.status == 401)
        return QStringLiteral("%1: the server refused the user name or password (HTTP 401)").arg(what);
    return QStringLiteral("%1: the server answered HTTP %2").arg(what).arg(reply.status);
}

CalendarCollection::CalendarCollection(DavClient& client, QUrl url) : client_(client), url_(std::move(url))
{
    // The slash decides how names resolve: "x.ics" against "/cal/work" gives "/cal/x.ics", but
    // against "/cal/work/" it gives "/cal/work/x.ics".
    if (!url_.path().endsWith(u'/'))
        url_.setPath(url_.path() + u'/');
}

DavReply CalendarCollection::request(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                                     const DavClient::Headers& headers)
{
    return client_.send(verb, url, body, headers);
}

CollectionState CalendarCollection::state(bool withSyncToken)
{
    QList<DavName> asked{CTag, SupportedReports};
    if (withSyncToken)
        asked << SyncToken;
    const DavReply reply = request("PROPFIND", url_, propfindBody(asked), withDepth("0"));
    const std::optional<Multistatus> answer = reply.status == 207 ? parseMultistatus(reply.body) : std::nullopt;
    // No answer, a status other than 207, a body that does not parse and a multistatus without
    // resources all end here.
    if (!answer || answer->resources.isEmpty())
        throw ServerFailure(failureReason(reply, QStringLiteral("reading the calendar %1").arg(url_.toDisplayString())));
    // Depth 0 asks about the collection alone, so the first resource is the one wanted. A property
    // the server did not deliver reads as empty text, or as false for the report.
    const DavResource& collection = answer->resources.first();
    CollectionState state;
    state.syncToken = collection.property(SyncToken).value_or(DavValue()).text;
    state.ctag = collection.property(CTag).value_or(DavValue()).text;
    state.offersSyncCollection = collection.property(SupportedReports).value_or(DavValue()).has({dav::Dav, QStringLiteral("sync-collection")});
    return state;
}

std::optional<CollectionChanges> CalendarCollection::changesSince(const QString& syncToken)
{
    const DavReply reply = request("REPORT", url_, syncCollectionBody(syncToken, {GetEtag}), withDepth("1"));
    // Only silence and a refused password throw, as a listing would meet the same obstacle. Any
    // other status, or a 207 that does not parse, returns nothing.
    if (!reply.answered() || reply.status == 401)
        throw ServerFailure(failureReason(reply, QStringLiteral("asking the calendar what changed")));
    // A token too old, a report not offered, or a server that fails on a
    // token it no longer knows (Xandikos answers 500): a listing tells all.
    const std::optional<Multistatus> answer = reply.status == 207 ? parseMultistatus(reply.body) : std::nullopt;
    if (!answer)
        return std::nullopt;
    CollectionChanges changes;
    changes.syncToken = answer->syncToken;
    const QString own = canonical(url_);
    for (const DavResource& resource : answer->resources) {
        const QString href = canonical(resolve(resource.href));
        // The report may name the collection itself, which is no calendar object.
        if (href == own)
            continue;
        // A removed member carries its own 404 or 410. For a changed one the status is usually
        // given per property, which leaves `status` at 0.
        if (resource.status == 404 || resource.status == 410)
            changes.removed << href;
        else
            changes.changed.append({href, resource.property(GetEtag).value_or(DavValue()).text.toUtf8()});
    }
    return changes;
}

CollectionChanges CalendarCollection::listing()
{
    const DavReply reply = request("PROPFIND", url_, propfindBody({GetEtag, dav::ResourceType}), withDepth("1"));
    const std::optional<Multistatus> answer = reply.status == 207 ? parseMultistatus(reply.body) : std::nullopt;
    if (!answer)
        throw ServerFailure(failureReason(reply, QStringLiteral("listing the calendar's objects")));
    CollectionChanges changes;
    changes.complete = true;
    const QString own = canonical(url_);
    for (const DavResource& resource : answer->resources) {
        const QString href = canonical(resolve(resource.href));
        // Depth 1 covers the collection itself and its direct members, among which may be further
        // collections; the resource type is asked for just to leave those out.
        if (href == own || resource.isA({dav::Dav, QStringLiteral("collection")}))
            continue;
        changes.changed.append({href, resource.property(GetEtag).value_or(DavValue()).text.toUtf8()});
    }
    return changes;
}

QList<FetchedObject> CalendarCollection::fetch(const QStringList& hrefs)
{
    QList<FetchedObject> objects;
    if (hrefs.isEmpty())
        return objects;
    const DavReply reply = request("REPORT", url_, multigetBody(hrefs), withDepth("1"));
    const std::optional<Multistatus> answer = reply.status == 207 ? parseMultistatus(reply.body) : std::nullopt;
    if (!answer)
        throw ServerFailure(failureReason(reply, QStringLiteral("fetching the calendar's objects")));
    for (const DavResource& resource : answer->resources) {
        const std::optional<DavValue> data = resource.property(CalendarData);
        if (!data)
            continue;   // gone meanwhile
        // The objects come in the order of the server's answer and may be fewer than were asked
        // for, so match them by href and not by position.
        objects.append({canonical(resolve(resource.href)),
                        resource.property(GetEtag).value_or(DavValue()).text.toUtf8(), data->text.toUtf8()});
    }
    return objects;
}

std::vector<WriteResult> CalendarCollection::write(const std::vector<ObjectWrite>& writes)
{
    std::vector<DavClient::Request> requests;
    for (const ObjectWrite& write : writes) {
        DavClient::Headers headers;
        // A text with an empty ETag becomes a PUT with "If-None-Match: *", which fails with 412 if
        // the object exists; a text with an ETag becomes a PUT with If-Match. A write without text
        // becomes a DELETE, with If-Match when an ETag is given.
        if (write.text) {
            headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/calendar; charset=utf-8")));
            if (write.etag.isEmpty())
                headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
        }
        if (!write.etag.isEmpty())
            headers.append(qMakePair(QByteArray("If-Match"), write.etag));
        requests.push_back({write.text ? "PUT" : "DELETE", resolve(write.href), write.text.value_or(QByteArray()), headers});
    }
    const std::vector<DavReply> replies = client_.sendAll(requests);
    std::vector<WriteResult> results;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const DavReply& reply = replies[i];
        const bool removal = !writes[i].text;
        // A DELETE that finds nothing has reached its goal, so repeating one whose answer was lost
        // still ends as Done. For a PUT, 404 and 410 are refusals.
        if (reply.ok() || (removal && (reply.status == 404 || reply.status == 410))) {
            results.push_back({WriteOutcome::Done, reply.etag, {}});
        } else if (reply.status == 412) {
            results.push_back({WriteOutcome::PreconditionFailed, {}, {}});
        } else {
            const QString reason = failureReason(reply, (removal ? QStringLiteral("deleting %1") : QStringLiteral("writing %1")).arg(writes[i].href));
            // For example, 403 gives Refused, while 503 and the 0 of a missing answer give Failed.
            results.push_back({isClientError(reply.status) ? WriteOutcome::Refused : WriteOutcome::Failed, {}, reason});
        }
    }
    return results;
}

QString CalendarCollection::hrefFor(const QString& uid) const
{
    // A UID of plain characters names its object; any other is hashed, so
    // that no slash or odd byte reaches the path.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9@._-]{1,200}$"));
    // "abc-1@host" is used as it is, while "a/b" becomes the 64 hex digits of its SHA-256. Both
    // depend on the UID alone.
    const QString name = plain.match(uid).hasMatch()
                             ? uid
                             : QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256).toHex());
    return canonical(url_.resolved(QUrl(name + QStringLiteral(".ics"))));
}

}  // namespace qd::sync
