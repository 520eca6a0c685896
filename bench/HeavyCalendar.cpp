#include "HeavyCalendar.h"

#include "store/Connection.h"
#include "store/DatabaseCopy.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/SettingsRow.h"

#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <stdexcept>

namespace qd::bench {
namespace {

using namespace qd::store;

constexpr std::array Words = {"meeting", "dentist", "call", "lunch", "with", "the", "team", "review",
                              "budget", "school", "pick", "up", "kids", "train", "to", "office", "report",
                              "doctor", "garden", "club", "bring", "notes", "and", "slides", "for", "board",
                              "birthday", "present", "library", "books", "pay", "rent", "car", "service"};

// The entries of a heavy user, the same on every run (fixed seed).
class HeavyUser {
public:
    int appointmentCount() { return appointmentCount_(random_); }
    int toDoCount() { return toDoCount_(random_); }
    int extraSlots() { return extraSlots_(random_); }
    QString title() { return words(titleLength_(random_)); }
    // Empty for most entries: they have no details.
    QString details() { return hasDetails_(random_) ? words(detailsLength_(random_)) : QString(); }
    QString longDetails() { return words(500); }

    // A day's appointments take the first slots of this order, so no two
    // share a slot.
    std::array<int, AppointmentSlots> shuffledSlots()
    {
        std::array<int, AppointmentSlots> order;
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random_);
        return order;
    }

    // Words joined by spaces, cut to exactly `length` characters.
    QString words(int length)
    {
        QString text;
        while (text.size() < length)
            text += QLatin1String(Words[word_(random_)]) + QLatin1Char(' ');
        text.truncate(length);
        return text;
    }

private:
    std::mt19937 random_{20011214};
    std::uniform_int_distribution<int> appointmentCount_{5, 11};
    std::uniform_int_distribution<int> toDoCount_{3, 9};
    std::uniform_int_distribution<int> extraSlots_{0, 3};
    std::uniform_int_distribution<int> titleLength_{1, 50};
    std::uniform_int_distribution<int> detailsLength_{150, 500};
    std::bernoulli_distribution hasDetails_{0.3};
    std::uniform_int_distribution<std::size_t> word_{0, Words.size() - 1};
};

// Returns how many appointments and to-do items the day got.
std::pair<int, int> fillDay(Database& db, Date day, HeavyUser& user)
{
    const auto startSlots = user.shuffledSlots();
    Recordset<Appointment> appointments(db, queries::appointmentsOnDay(day));
    for (int i = 0, count = user.appointmentCount(); i < count; ++i) {
        const int slot = startSlots[std::size_t(i)];
        // The editors never let a span reach past the last slot.
        const int extra = std::min(user.extraSlots(), LastSlot - slot);
        addAppointment(appointments, day, slot, {user.title(), extra, false, user.details()});
    }
    // New to-do items take the lowest free rows, so a day's rows run from 0.
    Recordset<ToDoItem> toDos(db, queries::toDosOnDay(day));
    for (int row = 0, count = user.toDoCount(); row < count; ++row)
        addToDo(toDos, day, row, {user.title(), false, user.details()});
    return {appointments.recordCount(), toDos.recordCount()};
}

void fillEveryPlace(Database& db, Date day, HeavyUser& user)
{
    Recordset<Appointment> appointments(db, queries::appointmentsOnDay(day));
    for (int slot = 0; slot < AppointmentSlots; ++slot)
        addAppointment(appointments, day, slot, {user.words(50), 0, slot % 3 == 0, user.longDetails()});
    Recordset<ToDoItem> toDos(db, queries::toDosOnDay(day));
    for (int row = 0; row < ToDoRows; ++row)
        addToDo(toDos, day, row, {user.words(50), row % 2 == 0, user.longDetails()});
}

// Rewrites both entry tables in an order unrelated to the dates (the same
// on every run), then compacts the file so its pages follow that order.
void shuffleRows(Database& db)
{
    for (const char* table : {"Appointments", "ToDo"}) {
        SQLite::Transaction transaction(store::Connection::of(db));
        store::Connection::of(db).exec(std::string("CREATE TEMP TABLE Shuffled AS SELECT * FROM ") + table
                      + " ORDER BY (rowid * 2654435761) % 1000003");
        store::Connection::of(db).exec(std::string("DELETE FROM ") + table);
        store::Connection::of(db).exec(std::string("INSERT INTO ") + table + " SELECT * FROM temp.Shuffled ORDER BY rowid");
        store::Connection::of(db).exec("DROP TABLE temp.Shuffled");
        transaction.commit();
    }
    store::Connection::of(db).exec("VACUUM");
}

}  // namespace

HeavyCalendar::HeavyCalendar(RowOrder order)
{
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder for the calendar");
    const QString path = folder_.filePath(QStringLiteral("Quillday.mdb"));
    copyClosedFile(QStringLiteral(QUILLDAY_BLANK_TEMPLATE), path);
    db_ = Database::open(path);

    Settings settings = readSettings(*db_);
    settings.UserName = QStringLiteral("Pat");
    settings.NeverSetUp = false;
    writeSettings(*db_, settings);

    const auto start = std::chrono::steady_clock::now();
    HeavyUser user;
    // One transaction a year: committed one by one, every row would wait for
    // its own flush to disk.
    for (Date year = FirstDay; year < LastDay; year = year.addMonths(12)) {
        SQLite::Transaction transaction(store::Connection::of(*db_));
        for (Date day = year; day < year.addMonths(12); day = day.addDays(1)) {
            const auto [appointments, toDos] = fillDay(*db_, day, user);
            appointments_ += appointments;
            toDos_ += toDos;
        }
        transaction.commit();
    }
    SQLite::Transaction transaction(store::Connection::of(*db_));
    fillEveryPlace(*db_, FullDay, user);
    fillEveryPlace(*db_, FullDay.addDays(1), user);
    transaction.commit();
    if (order == RowOrder::Shuffled)
        shuffleRows(*db_);
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string HeavyCalendar::summary() const
{
    char text[160];
    std::snprintf(text, sizeof text, "%d days, %d appointments, %d to-do items, %.1f MiB, built in %.1f s",
                  dayCount(), appointments_, toDos_, double(QFileInfo(db_->path()).size()) / (1 << 20),
                  buildSeconds_);
    return text;
}

}  // namespace qd::bench
