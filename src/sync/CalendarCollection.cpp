#include "sync/CalendarCollection.h"

#include "sync/DavXml.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace qd::sync {
namespace {

// calendar-multiget asks for this many objects at a time.
constexpr int FetchBatch = 200;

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
    if (!reply.answered())
        return QStringLiteral("%1: %2").arg(what, reply.failure);
    if (reply.status == 401)
        return QStringLiteral("%1: the server refused the user name or password (HTTP 401)").arg(what);
    return QStringLiteral("%1: the server answered HTTP %2").arg(what).arg(reply.status);
}

CalendarCollection::CalendarCollection(DavClient& client, QUrl url) : client_(client), url_(std::move(url))
{
    if (!url_.path().endsWith(u'/'))
        url_.setPath(url_.path() + u'/');
}

DavReply CalendarCollection::request(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                                     const DavClient::Headers& headers)
{
    return client_.send(verb, url, body, headers);
}

CollectionState CalendarCollection::state()
{
    const DavReply reply = request("PROPFIND", url_, propfindBody({SyncToken, CTag, SupportedReports}), withDepth("0"));
    const std::optional<Multistatus> answer = reply.status == 207 ? parseMultistatus(reply.body) : std::nullopt;
    if (!answer || answer->resources.isEmpty())
        throw ServerFailure(failureReason(reply, QStringLiteral("reading the calendar %1").arg(url_.toDisplayString())));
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
        if (href == own)
            continue;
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
        if (href == own || resource.isA({dav::Dav, QStringLiteral("collection")}))
            continue;
        changes.changed.append({href, resource.property(GetEtag).value_or(DavValue()).text.toUtf8()});
    }
    return changes;
}

QList<FetchedObject> CalendarCollection::fetch(const QStringList& hrefs)
{
    QList<FetchedObject> objects;
    for (qsizetype first = 0; first < hrefs.size(); first += FetchBatch) {
        const DavReply reply = request("REPORT", url_, multigetBody(hrefs.mid(first, FetchBatch)), withDepth("1"));
        const std::optional<Multistatus> answer = reply.status == 207 ? parseMultistatus(reply.body) : std::nullopt;
        if (!answer)
            throw ServerFailure(failureReason(reply, QStringLiteral("fetching the calendar's objects")));
        for (const DavResource& resource : answer->resources) {
            const std::optional<DavValue> data = resource.property(CalendarData);
            if (!data)
                continue;   // gone meanwhile
            objects.append({canonical(resolve(resource.href)),
                            resource.property(GetEtag).value_or(DavValue()).text.toUtf8(), data->text.toUtf8()});
        }
    }
    return objects;
}

WriteResult CalendarCollection::put(const QString& href, const QByteArray& text, const QByteArray& etag)
{
    DavClient::Headers headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    if (etag.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), etag));
    const DavReply reply = request("PUT", resolve(href), text, headers);
    if (reply.ok())
        return {WriteOutcome::Done, reply.etag, {}};
    if (reply.status == 412)
        return {WriteOutcome::PreconditionFailed, {}, {}};
    const QString reason = failureReason(reply, QStringLiteral("writing %1").arg(href));
    return {isClientError(reply.status) ? WriteOutcome::Refused : WriteOutcome::Failed, {}, reason};
}

WriteResult CalendarCollection::remove(const QString& href, const QByteArray& etag)
{
    DavClient::Headers headers;
    if (!etag.isEmpty())
        headers.append(qMakePair(QByteArray("If-Match"), etag));
    const DavReply reply = request("DELETE", resolve(href), {}, headers);
    if (reply.ok() || reply.status == 404 || reply.status == 410)
        return {WriteOutcome::Done, {}, {}};
    if (reply.status == 412)
        return {WriteOutcome::PreconditionFailed, {}, {}};
    const QString reason = failureReason(reply, QStringLiteral("deleting %1").arg(href));
    return {isClientError(reply.status) ? WriteOutcome::Refused : WriteOutcome::Failed, {}, reason};
}

QString CalendarCollection::hrefFor(const QString& uid) const
{
    // A UID of plain characters names its object; any other is hashed, so
    // that no slash or odd byte reaches the path.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9@._-]{1,200}$"));
    const QString name = plain.match(uid).hasMatch()
                             ? uid
                             : QString::fromLatin1(QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256).toHex());
    return canonical(url_.resolved(QUrl(name + QStringLiteral(".ics"))));
}

}  // namespace qd::sync
