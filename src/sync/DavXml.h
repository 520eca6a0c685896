// The WebDAV and CalDAV XML the sync sends and reads (RFC 4918, 4791,
// 6578), written with QXmlStreamWriter and read with QXmlStreamReader.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qd::sync {

// A property by namespace and local name, e.g. {"DAV:", "getetag"}.
struct DavName {
    QString space;
    QString name;
    friend bool operator==(const DavName&, const DavName&) = default;
};
size_t qHash(const DavName& key, size_t seed = 0);

namespace dav {
inline const QString Dav = QStringLiteral("DAV:");
inline const QString CalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString CalendarServer = QStringLiteral("http://calendarserver.org/ns/");
}  // namespace dav

// One property's value: its text, the hrefs inside it, and the names of the
// elements inside it (a resource type, the reports a collection supports).
struct DavValue {
    QString text;
    QStringList hrefs;
    QList<DavName> children;
    bool has(const DavName& child) const { return children.contains(child); }
};

// One <response> of a multistatus: the resource, its status when the
// response gives one for the resource itself (a sync report's removed
// member), and the properties found (status 2xx).
struct DavResource {
    QString href;                 // as the server wrote it, percent-encoded path
    int status = 0;               // 0 when given per property
    QHash<DavName, DavValue> properties;

    std::optional<DavValue> property(const DavName& name) const;
    // Whether its resourcetype names `type` (a collection, a calendar).
    bool isA(const DavName& type) const;
};

namespace dav {
inline const DavName ResourceType{Dav, QStringLiteral("resourcetype")};
}  // namespace dav

struct Multistatus {
    QList<DavResource> resources;
    QString syncToken;            // a sync-collection report's new token
};

// Nothing when the text is no multistatus.
std::optional<Multistatus> parseMultistatus(const QByteArray& xml);

QByteArray propfindBody(const QList<DavName>& properties);
QByteArray syncCollectionBody(const QString& syncToken, const QList<DavName>& properties);
QByteArray multigetBody(const QStringList& hrefs);

}  // namespace qd::sync
