// The lock a running Quillday holds on the calendar it has open: the file
// "<calendar>.lock" beside the calendar a path leads to (through any link),
// so two names of one file are one calendar to the lock.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace qd::store {

// The lock of the calendar at `path`, not yet taken. Taking it takes over a
// lock whose program is gone from this computer, and one that cannot be
// read once it is a few seconds old (its program was killed while writing
// it); a readable lock of a running program, or of another computer, holds.
std::unique_ptr<QLockFile> calendarLock(const QString& path);

// Takes `lock` as described above; false with lock.error() set otherwise.
bool takeCalendarLock(QLockFile& lock);

}  // namespace qd::store
