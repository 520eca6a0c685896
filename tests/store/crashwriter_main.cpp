// Writes to a calendar file through the store until it is killed; the
// crash-consistency test launches it. Usage: crashwriter <calendar file> <seed>
//
// Output, one flushed line each: "ready" once the file is open; then for
// every write "try" and the write (a LoggedWrite line) before the store call,
// and "done" after it returned, that is after the write was committed. So
// the output of a killed writer tells which writes the file must hold, and
// the one write it may or may not hold.
#include "LoggedWrite.h"

#include "store/Database.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/StoreError.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace qd;
using namespace qd::store;
using test::LoggedWrite;

namespace {

// A few days only, so that slots fill up and later writes change entries
// and move items between days rather than only adding.
constexpr int Days = 6;
const Date FirstDay = Date::fromYmd(2001, 3, 15);
// Ends a writer that nobody killed.
constexpr int MaxWrites = 200000;

void say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class Writer {
public:
    Writer(Database& db, unsigned seed) : db_(db), random_(seed) {}

    void writeOnce(int serial)
    {
        const Date day = FirstDay.addDays(pick(Days));
        switch (pick(3)) {
        case 1:
            if (addToDo(day, serial))
                return;
            break;
        case 2:
            if (moveToDo(day, FirstDay.addDays(pick(Days)), serial))
                return;
            break;
        }
        writeAppointment(day, serial);
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // A title of a few words, some beyond ASCII, at most 50 characters.
    QString title(int serial)
    {
        static const std::array<QString, 6> Words = {QStringLiteral("Lunch"), QStringLiteral("Zürich"),
                                                     QStringLiteral("café"), QStringLiteral("dentist"),
                                                     QStringLiteral("Ölwechsel"), QStringLiteral("会議")};
        QString text = QString::number(serial);
        for (int n = pick(4) + 1; n > 0; --n)
            text += u' ' + Words[std::size_t(pick(int(Words.size())))];
        return text.left(TitleLimit);
    }

    // None a third of the time; otherwise up to some 4,500 characters, more
    // than a page of the file, so that one write may touch several pages.
    QString details(int serial)
    {
        if (pick(3) == 0)
            return {};
        return QStringLiteral("Details of write %1. ").arg(serial).repeated(pick(200) + 1);
    }

    void announce(const LoggedWrite& write) { say(QStringLiteral("try\t") + write.toLine()); }

    void writeAppointment(Date day, int serial)
    {
        const int slot = pick(AppointmentSlots);
        const LoggedWrite write{LoggedWrite::Kind::Appointment, day.wholeDay(), slot, 0, 0, title(serial),
                                pick(std::min(4, AppointmentSlots - slot)), pick(2) == 1, details(serial)};
        const AppointmentFields fields{write.text, write.extra, write.flag, write.details};
        Recordset<Appointment> entries(db_, queries::appointmentsOnDay(day));
        announce(write);
        if (findByFormLocation(entries, slot))
            changeAppointment(entries, fields);
        else
            addAppointment(entries, day, slot, fields);
        say(QStringLiteral("done"));
    }

    // False when every row of the day is taken.
    bool addToDo(Date day, int serial)
    {
        Recordset<ToDoItem> items(db_, queries::toDosOnDay(day));
        std::array<bool, ToDoRows> taken{};
        for (const ToDoItem& item : items.rows())
            taken[std::size_t(item.FormLocation)] = true;
        std::vector<int> free;
        for (int row = 0; row < ToDoRows; ++row)
            if (!taken[std::size_t(row)])
                free.push_back(row);
        if (free.empty())
            return false;
        const LoggedWrite write{LoggedWrite::Kind::ToDo, day.wholeDay(), free[std::size_t(pick(int(free.size())))],
                                0, 0, title(serial), 0, pick(2) == 1, details(serial)};
        announce(write);
        store::addToDo(items, day, write.place, {write.text, write.flag, write.details});
        say(QStringLiteral("done"));
        return true;
    }

    // False when the day has no item or the target day no free row.
    bool moveToDo(Date day, Date target, int serial)
    {
        Recordset<ToDoItem> items(db_, queries::toDosOnDay(day));
        const std::optional<int> targetRow = lowestFreeToDoRow(db_, target);
        if (items.recordCount() == 0 || !targetRow)
            return false;
        const int row = items.rows()[std::size_t(pick(items.recordCount()))].FormLocation;
        const LoggedWrite write{LoggedWrite::Kind::Move, day.wholeDay(), row, target.wholeDay(), *targetRow,
                                title(serial), 0, false, details(serial)};
        announce(write);
        store::moveToDo(items, row, target, *targetRow, {write.text, false, write.details});
        say(QStringLiteral("done"));
        return true;
    }

    Database& db_;
    std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: crashwriter <calendar file> <seed>\n", stderr);
        return 2;
    }
    try {
        const auto db = Database::open(QString::fromLocal8Bit(argv[1]));
        say(QStringLiteral("ready"));
        Writer writer(*db, unsigned(std::strtoul(argv[2], nullptr, 10)));
        for (int serial = 1; serial <= MaxWrites; ++serial)
            writer.writeOnce(serial);
    } catch (const StoreError& e) {
        say(QStringLiteral("error\t") + e.message());
        return 1;
    }
    return 0;
}
