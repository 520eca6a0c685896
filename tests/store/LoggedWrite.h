// One write of the crash writer as it logs it on standard output: a line of
// tab-separated fields, so that the test that kills the writer knows what
// each write put in the file.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qd::test {

struct LoggedWrite {
    enum class Kind : char {
        Appointment = 'A',  // added to a free slot, or the slot's entry changed
        ToDo = 'T',         // added to a free row
        Move = 'M',         // a to-do item moved to another row, maybe of another day
    };
    Kind kind = Kind::Appointment;
    std::int64_t day = 0;    // day number of the slot or row written (of the moved item's old row)
    int place = 0;           // slot 0..28 or row 0..23
    std::int64_t toDay = 0;  // Move: where the item goes
    int toPlace = 0;
    QString text;            // no tabs or line breaks
    int extra = 0;           // Appointment: additional time periods
    bool flag = false;       // Appointment: struck out; ToDo: completed
    QString details;         // empty: no details; no tabs or line breaks

    QString toLine() const;
    // Nothing when the line is not one of toLine()'s.
    static std::optional<LoggedWrite> fromLine(const QString& line);
};

}  // namespace qd::test
