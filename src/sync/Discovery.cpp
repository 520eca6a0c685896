/*
 * Finds a user's calendars on a server, starting from whatever address the user gave.
 * findCalendars first tries the address as a calendar, then looks for the calendar home there and
 * at the well-known path, and finally lists that home. Each step is a PROPFIND through one helper,
 * which follows redirections and remembers where the answer came from, because relative hrefs must
 * be resolved against that place. A step that finds nothing returns an empty result and the search
 * goes on, while silence or a refused password throws ServerFailure and ends it.
 */
#include "sync/Discovery.h"

#include "sync/CalendarCollection.h"
#include "sync/DavXml.h"

#include <QHostAddress>

namespace qd::sync {
namespace {

constexpr int MostRedirections = 5;

const DavName DisplayName{dav::Dav, QStringLiteral("displayname")};
const DavName Principal{dav::Dav, QStringLiteral("current-user-principal")};
const DavName CalendarHome{dav::CalDav, QStringLiteral("calendar-home-set")};
const DavName CalendarType{dav::CalDav, QStringLiteral("calendar")};

struct Found {
    QUrl url;                     // where the answer came from, after redirections
    Multistatus answer;
};

// Other 3xx codes, such as 304, name no new place to ask and are treated as an answer without a
// multistatus.
bool isRedirection(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Nothing when the place gives no multistatus; throws ServerFailure when
// nothing answers at all or the password is refused.
std::optional<Found> propfind(DavClient& client, QUrl url, const char* depth, const QList<DavName>& properties)
{
    // Counting from 0 to 5 makes six requests at most: the first one and five redirections. If the
    // sixth is redirected too, the loop runs out and nothing is returned.
    for (int i = 0; i <= MostRedirections; ++i) {
        const DavReply reply = client.send("PROPFIND", url, propfindBody(properties),
                                           {{"Content-Type", "application/xml; charset=utf-8"}, {"Depth", depth}});
        if (!reply.answered() || reply.status == 401)
            throw ServerFailure(failureReason(reply, QStringLiteral("asking %1 for its calendars").arg(url.toDisplayString())));
        // A redirection without a usable Location falls through to the status test below and gives
        // nothing.
        if (isRedirection(reply.status) && reply.location.isValid()) {
            // The credentials go with every request: never to another server,
            // nor from https to http.
            if (reply.location.host() != url.host() || (url.scheme() == u"https" && reply.location.scheme() != u"https"))
                throw ServerFailure(QStringLiteral("%1 sends on to %2; give that address if you trust it")
                                        .arg(url.toDisplayString(), reply.location.toDisplayString()));
            // A step from http to https on the same host gets here; the next round sends the same
            // PROPFIND to the new place.
            url = reply.location;
            continue;
        }
        if (reply.status != 207)
            return std::nullopt;
        if (std::optional<Multistatus> answer = parseMultistatus(reply.body))
            return Found{url, *answer};
        return std::nullopt;
    }
    return std::nullopt;
}

QString nameOf(const DavResource& resource, const QUrl& url)
{
    const QString name = resource.property(DisplayName).value_or(DavValue()).text;
    if (!name.isEmpty())
        return name;
    // Skipping empty parts copes with the closing slash: "/cal/work/" gives "work". Without any
    // path the whole URL serves as the name.
    const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? url.toDisplayString() : parts.last();
}

// Returns an invalid URL when no resource has the property with an href in it; callers test
// isValid.
QUrl firstHref(const Found& found, const DavName& property)
{
    for (const DavResource& resource : found.answer.resources)
        if (const std::optional<DavValue> value = resource.property(property); value && !value->hrefs.isEmpty())
            return found.url.resolved(QUrl(value->hrefs.first()));
    return {};
}

// The calendar home named at `url`, or at the principal it names.
QUrl calendarHome(DavClient& client, const QUrl& url)
{
    // Both properties are asked for at once, so a server that names the home right here saves the
    // second request to the principal.
    const std::optional<Found> here = propfind(client, url, "0", {Principal, CalendarHome});
    if (!here)
        return {};
    if (const QUrl home = firstHref(*here, CalendarHome); home.isValid())
        return home;
    const QUrl principal = firstHref(*here, Principal);
    if (!principal.isValid())
        return {};
    const std::optional<Found> atPrincipal = propfind(client, principal, "0", {CalendarHome});
    return atPrincipal ? firstHref(*atPrincipal, CalendarHome) : QUrl();
}

}  // namespace

QString passwordRefusal(const QUrl& address, const QString& given)
{
    const QHostAddress host(address.host());
    if (address.scheme() != u"http" || address.host() == u"localhost" || host.isLoopback())
        return {};
    return QStringLiteral("\"%1\" is not encrypted: the password would cross the network as it is. "
                          "Give the server's https address.")
        .arg(given);
}

std::vector<FoundCalendar> findCalendars(DavClient& client, const QUrl& address)
{
    // An address that is itself a calendar ends the search: that one is returned alone, even if
    // the user has others.
    if (const std::optional<Found> given = propfind(client, address, "0", {dav::ResourceType, DisplayName});
        given && !given->answer.resources.isEmpty()
        && given->answer.resources.first().isA(CalendarType))
        return {{given->url, nameOf(given->answer.resources.first(), given->url)}};

    QUrl home = calendarHome(client, address);
    if (!home.isValid()) {
        // Scheme, host and port stay those of the given address; only its path is replaced. This
        // is reached only if the server answered the first attempt, since silence or a 401 has
        // already thrown.
        QUrl wellKnown = address;
        wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
        home = calendarHome(client, wellKnown);
    }
    if (!home.isValid())
        throw ServerFailure(QStringLiteral("%1 names no CalDAV calendar, and the server tells of none").arg(address.toDisplayString()));
    // Depth 1 brings the home's direct members along with the home itself, which the type test
    // below sorts out together with collections of other kinds.
    const std::optional<Found> inHome = propfind(client, home, "1", {dav::ResourceType, DisplayName});
    std::vector<FoundCalendar> calendars;
    if (inHome) {
        for (const DavResource& resource : inHome->answer.resources) {
            if (!resource.isA(CalendarType))
                continue;
            const QUrl url = inHome->url.resolved(QUrl(resource.href));
            calendars.push_back({url, nameOf(resource, url)});
        }
    }
    // A home that gives no multistatus ends here as well, in the same way as one without
    // calendars, so a returned list has at least one entry.
    if (calendars.empty())
        throw ServerFailure(QStringLiteral("the server at %1 holds no calendar for this user").arg(address.toDisplayString()));
    return calendars;
}

}  // namespace qd::sync
