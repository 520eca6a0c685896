// How much of an iCalendar file the import takes. libical's parser slows
// down with the square of a line's length (a line of 7 MB takes it over
// ten seconds), and a file with no end (/dev/zero) would fill the memory.
#pragma once

#include <QByteArrayView>
#include <QStringList>

#include <functional>

class QIODevice;

namespace qd::ics {

// A larger file is refused as a whole.
constexpr qsizetype MaxInputBytes = 64 * 1024 * 1024;
// A longer line (with its folded continuations) is left out; no property
// the calendar keeps is ever that long, inline attachments are.
constexpr qsizetype MaxLineBytes = 64 * 1024;

// Hands `visit` each line of `in` as it is read, with its line end; an
// overlong line is left out, and named in `leftOut`.
void forEachKeptLine(QIODevice& in, QStringList& leftOut, const std::function<void(QByteArrayView line)>& visit);

}  // namespace qd::ics
