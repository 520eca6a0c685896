// The lock a running Quillday holds on the calendar it has open: the file
// "<calendar>.lock" beside the calendar a path leads to (through any link),
// so two names of one file are one calendar to the lock.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace qd::store {

// The file `path` leads to (through any link), where the calendar's lock
// and whatever else stands beside it belong.
QString resolvedCalendarPath(const QString& path);

// The lock of the calendar at `path`, not yet taken. Taking it takes over a
// lock whose program is gone from this computer, and one that cannot be
// read once it is a few seconds old (its program was killed while writing
// it); a readable lock of a running program, or of another computer, holds.
std::unique_ptr<QLockFile> calendarLock(const QString& path);

// Whether a running program holds the calendar at `path`, found without
// taking the lock, which would keep a starting Quillday out for that moment:
// a readable lock of a program alive on this computer, a lock of another
// computer, or one still being written.
bool calendarHeld(const QString& path);

// Takes `lock` as described above; false with lock.error() set otherwise.
bool takeCalendarLock(QLockFile& lock);

// The computer named in `lock` when it is another one than this: this
// computer cannot tell whether Quillday still runs there. Empty otherwise.
QString otherComputerHolding(const QLockFile& lock);

// Takes `lock` from the other computer holding it, once the user has said
// Quillday no longer runs there.
bool takeCalendarLockFromOtherComputer(QLockFile& lock);

}  // namespace qd::store
