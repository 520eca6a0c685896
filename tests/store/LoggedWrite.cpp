/*
 * Joins the nine members with tabs and reads them back by position, so both functions must keep
 * the same field order and agree with FieldCount.
 */
#include "LoggedWrite.h"

#include <QStringList>

namespace qd::test {
namespace {

constexpr int FieldCount = 9;

}  // namespace

QString LoggedWrite::toLine() const
{
    return QStringList{QString(QChar::fromLatin1(char(kind))), QString::number(day), QString::number(place),
                       QString::number(toDay), QString::number(toPlace), text, QString::number(extra),
                       QString::number(int(flag)), details}
        .join(u'\t');
}

std::optional<LoggedWrite> LoggedWrite::fromLine(const QString& line)
{
    const QStringList fields = line.split(u'\t');
    // A tab inside text or details would make a tenth field, so such a line is refused instead of
    // read with shifted members.
    if (fields.size() != FieldCount || fields[0].size() != 1)
        return std::nullopt;
    LoggedWrite write;
    const char16_t kind = fields[0][0].unicode();
    // Checked before the cast, so that kind ends up as one of the three enumerators.
    if (kind != u'A' && kind != u'T' && kind != u'M')
        return std::nullopt;
    write.kind = Kind(char(kind));
    write.day = fields[1].toLongLong();
    write.place = fields[2].toInt();
    write.toDay = fields[3].toLongLong();
    write.toPlace = fields[4].toInt();
    write.text = fields[5];
    write.extra = fields[6].toInt();
    write.flag = fields[7] == u"1";
    write.details = fields[8];
    return write;
}

}  // namespace qd::test
