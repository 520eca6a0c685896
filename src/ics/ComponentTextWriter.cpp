#include "ics/ComponentTextWriter.h"

#include "ics/QuilldayProperties.h"

#include <array>

namespace qd::ics {
namespace {

// libical folds a property's line, its CR LF included, into pieces of at
// most 74 octets, each one after the first led by a space.
constexpr std::size_t FoldedLength = 75;

const char* componentName(icalcomponent_kind kind)
{
    switch (kind) {
    case ICAL_VEVENT_COMPONENT: return "VEVENT";
    case ICAL_VTODO_COMPONENT: return "VTODO";
    default: return icalcomponent_kind_to_string(kind);
    }
}

const char* propertyName(icalproperty_kind kind)
{
    switch (kind) {
    case ICAL_UID_PROPERTY: return "UID";
    case ICAL_SUMMARY_PROPERTY: return "SUMMARY";
    case ICAL_DESCRIPTION_PROPERTY: return "DESCRIPTION";
    case ICAL_DTSTAMP_PROPERTY: return "DTSTAMP";
    case ICAL_DTSTART_PROPERTY: return "DTSTART";
    case ICAL_DTEND_PROPERTY: return "DTEND";
    case ICAL_DUE_PROPERTY: return "DUE";
    case ICAL_COMPLETED_PROPERTY: return "COMPLETED";
    default: return icalproperty_kind_to_string(kind);
    }
}

// Where the piece after the one from `start` begins: after the last
// semicolon, colon or space that leaves the piece short enough, else at the
// start of the last character that fits.
std::size_t nextPiece(std::string_view line, std::size_t start)
{
    if (line.size() - start < FoldedLength)
        return line.size();
    for (std::size_t at = start + FoldedLength - 2; at > start; --at)
        if (line[at] == ';' || line[at] == ':' || line[at] == ' ')
            return at + 1;
    for (std::size_t at = start + FoldedLength - 1; at > start; --at) {
        const auto byte = uchar(line[at]);
        if ((byte & 0x80) == 0 || (byte & 0xc0) == 0xc0)
            return at;
    }
    return start + FoldedLength - 1;
}

// A TEXT value as libical writes it: a line break as \n, commas, semicolons
// and backslashes after a backslash, a tab as it is; CR, backspace and form
// feed are dropped.
constexpr std::array<bool, 256> SpecialInText = [] {
    std::array<bool, 256> special{};
    for (const unsigned char c : {'\n', '\r', '\b', '\f', ',', ';', '\\'})
        special[c] = true;
    return special;
}();

void appendEscaped(std::string& out, std::string_view text)
{
    std::size_t plain = 0;   // the start of the bytes that go as they are
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (!SpecialInText[static_cast<unsigned char>(c)])
            continue;
        out.append(text.substr(plain, at - plain));
        plain = at + 1;
        if (c == '\n')
            out += "\\n";
        else if (c == ',' || c == ';' || c == '\\')
            out.append({'\\', c});
    }
    out.append(text.substr(plain));
}

// `value` in at least `digits` digits, as printf's %0*d writes it.
char* putNumber(char* at, int value, int digits)
{
    char reversed[12];
    int length = 0;
    do {
        reversed[length++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 || length < digits);
    while (length > 0)
        *at++ = reversed[--length];
    return at;
}

}  // namespace

void ComponentTextWriter::begin(icalcomponent_kind kind)
{
    kind_ = kind;
    out_ += "BEGIN:";
    out_ += componentName(kind);
    out_ += "\r\n";
}

void ComponentTextWriter::end()
{
    out_ += "END:";
    out_ += componentName(kind_);
    out_ += "\r\n";
}

void ComponentTextWriter::text(icalproperty_kind kind, const QByteArray& utf8)
{
    line_ = propertyName(kind);
    line_ += ':';
    // libical takes the text as a C string: it ends at a NUL.
    appendEscaped(line_, std::string_view(utf8.constData()));
    writeLine();
}

void ComponentTextWriter::time(icalproperty_kind kind, const icaltimetype& time)
{
    line_ = propertyName(kind);
    line_ += time.is_date ? ";VALUE=DATE:" : ":";
    char value[32];
    char* end = putNumber(value, time.year, 4);
    end = putNumber(end, time.month, 2);
    end = putNumber(end, time.day, 2);
    if (!time.is_date) {
        *end++ = 'T';
        end = putNumber(end, time.hour, 2);
        end = putNumber(end, time.minute, 2);
        end = putNumber(end, time.second, 2);
        if (icaltime_is_utc(time))
            *end++ = 'Z';
    }
    line_.append(value, end);
    writeLine();
}

void ComponentTextWriter::status(icalproperty_status status)
{
    property("STATUS", icalproperty_enum_to_string(int(status)));
}

void ComponentTextWriter::transparent() { property("TRANSP", "TRANSPARENT"); }

void ComponentTextWriter::everyYear() { property("RRULE", "FREQ=YEARLY"); }

void ComponentTextWriter::toDoRow(int formLocation) { property(ToDoRowName, std::to_string(formLocation + 1)); }

void ComponentTextWriter::property(const char* name, std::string_view value)
{
    line_ = name;
    line_ += ':';
    line_ += value;
    writeLine();
}

void ComponentTextWriter::writeLine()
{
    line_ += "\r\n";
    for (std::size_t start = 0; start < line_.size();) {
        if (start > 0)
            out_.append("\r\n ", 3);
        const std::size_t next = nextPiece(line_, start);
        out_.append(line_.data() + start, qsizetype(next - start));
        start = next;
    }
}

}  // namespace qd::ics
