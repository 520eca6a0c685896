/*
 * Writes the XML bodies of the sync's requests and reads multistatus answers into structs. Reading
 * goes down by level: parseMultistatus hands each response to readResponse, that hands each
 * propstat to readPropstat, and readValue takes in a single property. They all share one stream
 * reader, so each must leave it at the end of its own element for the caller to go on from there.
 * Elements are recognised by namespace and local name, never by prefix, as servers choose their
 * own prefixes.
 */
#include "sync/DavXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qd::sync {
namespace {

// "HTTP/1.1 404 Not Found" -> 404
int statusCode(const QString& statusLine)
{
    // A line without a second word, or with one that is no number, gives 0, which readPropstat
    // does not count as success.
    const QStringList parts = statusLine.simplified().split(u' ');
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

bool isDav(const QXmlStreamReader& xml, const char* name)
{
    return xml.namespaceUri() == dav::Dav && xml.name() == QLatin1String(name);
}

// Expects the reader on the property's start element and leaves it on the matching end element.
// `depth` counts the open elements, the property itself being 1; a reading error ends the loop
// through atEnd.
DavValue readValue(QXmlStreamReader& xml)
{
    DavValue value;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Names from every level go into one flat list. A supported report sits several
            // elements deep, and DavValue::has still finds it without knowing the nesting.
            value.children.append({xml.namespaceUri().toString(), xml.name().toString()});
            ++depth;
            if (isDav(xml, "href")) {
                // readElementText also consumes the end element of the href, so the depth is taken
                // back here and not in the EndElement case.
                value.hrefs << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
            // Only text directly inside the property counts; that of nested elements would mix
            // with it.
            if (depth == 1)
                value.text += xml.text();
            break;
        default: break;
        }
    }
    value.text = value.text.trimmed();
    return value;
}

// <propstat><prop>...</prop><status>...</status></propstat>
void readPropstat(QXmlStreamReader& xml, DavResource& resource)
{
    // The properties are held back until the whole propstat is read, because the status usually
    // follows them. A group with 200 is kept and one with 404 dropped, so a property the server
    // lacks is absent and not empty.
    QHash<DavName, DavValue> found;
    int status = 200;
    while (xml.readNextStartElement()) {
        if (isDav(xml, "prop")) {
            while (xml.readNextStartElement())
                found.insert({xml.namespaceUri().toString(), xml.name().toString()}, readValue(xml));
        } else if (isDav(xml, "status")) {
            status = statusCode(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    if (status >= 200 && status < 300)
        resource.properties.insert(found);
}

DavResource readResponse(QXmlStreamReader& xml)
{
    DavResource resource;
    // The loop ends at the end of the response. Every branch has to consume its element, unknown
    // ones included, or the next step would go into its children.
    while (xml.readNextStartElement()) {
        if (isDav(xml, "href"))
            resource.href = xml.readElementText().trimmed();
        else if (isDav(xml, "status"))
            resource.status = statusCode(xml.readElementText());
        else if (isDav(xml, "propstat"))
            readPropstat(xml, resource);
        else
            xml.skipCurrentElement();
    }
    return resource;
}

void writeProperties(QXmlStreamWriter& xml, const QList<DavName>& properties)
{
    xml.writeStartElement(dav::Dav, QStringLiteral("prop"));
    for (const DavName& property : properties)
        xml.writeEmptyElement(property.space, property.name);
    xml.writeEndElement();
}

template <class Body>
QByteArray document(Body body)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Declared before the root element is opened, the prefixes are written there once and hold for
    // everything inside.
    xml.writeNamespace(dav::Dav, QStringLiteral("d"));
    xml.writeNamespace(dav::CalDav, QStringLiteral("c"));
    xml.writeNamespace(dav::CalendarServer, QStringLiteral("cs"));
    xml.writeStartDocument();
    body(xml);
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

// Covers the same two fields as operator==, as QHash needs: equal names must have equal hashes.
size_t qHash(const DavName& key, size_t seed) { return qHashMulti(seed, key.space, key.name); }

std::optional<DavValue> DavResource::property(const DavName& name) const
{
    // Nothing means the server did not deliver the property, which differs from an empty value;
    // the fetch tells vanished objects by it.
    const auto found = properties.constFind(name);
    if (found == properties.constEnd())
        return std::nullopt;
    return *found;
}

bool DavResource::isA(const DavName& type) const
{
    // False also when the resource type was not asked for, so the request has to include it.
    return property(dav::ResourceType).value_or(DavValue()).has(type);
}

std::optional<Multistatus> parseMultistatus(const QByteArray& body)
{
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || !isDav(xml, "multistatus"))
        return std::nullopt;
    Multistatus result;
    while (xml.readNextStartElement()) {
        if (isDav(xml, "response"))
            result.resources.append(readResponse(xml));
        else if (isDav(xml, "sync-token"))
            result.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // readNextStartElement returns false on an error just as at the end. Without this check a body
    // cut off halfway would pass as a shorter answer, and in a complete listing the missing
    // objects would look deleted.
    if (xml.hasError())
        return std::nullopt;
    return result;
}

QByteArray propfindBody(const QList<DavName>& properties)
{
    return document([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(dav::Dav, QStringLiteral("propfind"));
        writeProperties(xml, properties);
        xml.writeEndElement();
    });
}

QByteArray syncCollectionBody(const QString& syncToken, const QList<DavName>& properties)
{
    return document([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(dav::Dav, QStringLiteral("sync-collection"));
        // An empty token still writes the element, which asks for the whole collection as a first
        // sync.
        xml.writeTextElement(dav::Dav, QStringLiteral("sync-token"), syncToken);
        xml.writeTextElement(dav::Dav, QStringLiteral("sync-level"), QStringLiteral("1"));
        writeProperties(xml, properties);
        xml.writeEndElement();
    });
}

QByteArray multigetBody(const QStringList& hrefs)
{
    return document([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(dav::CalDav, QStringLiteral("calendar-multiget"));
        // ETag and text are asked for together, so that both come from one answer.
        writeProperties(xml, {{dav::Dav, QStringLiteral("getetag")}, {dav::CalDav, QStringLiteral("calendar-data")}});
        for (const QString& href : hrefs)
            xml.writeTextElement(dav::Dav, QStringLiteral("href"), href);
        xml.writeEndElement();
    });
}

}  // namespace qd::sync
