// Times the store's reads on the calendar of a heavy user: 25 years of days
// with about 8 appointments and 6 to-do items each. The file is built once
// per run, through the store's own writers, from a copy of the blank
// template in a temporary folder.
#include "shared/Date.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>

namespace {

using namespace qd;
using namespace qd::store;

constexpr int Years = 25;
constexpr Date FirstDay = Date::fromYmd(2001, 1, 1);

// No word holds a "q", so the scan for this text reads every candidate.
const QString AbsentText = QStringLiteral("quokka");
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

    // A day's appointments take the first slots of this order, so no two
    // share a slot.
    std::array<int, AppointmentSlots> shuffledSlots()
    {
        std::array<int, AppointmentSlots> order;
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random_);
        return order;
    }

private:
    // Words joined by spaces, cut to exactly `length` characters.
    QString words(int length)
    {
        QString text;
        while (text.size() < length)
            text += QLatin1String(Words[word_(random_)]) + QLatin1Char(' ');
        text.truncate(length);
        return text;
    }

    std::mt19937 random_{20011214};
    std::uniform_int_distribution<int> appointmentCount_{5, 11};
    std::uniform_int_distribution<int> toDoCount_{3, 9};
    std::uniform_int_distribution<int> extraSlots_{0, 3};
    std::uniform_int_distribution<int> titleLength_{1, 50};
    std::uniform_int_distribution<int> detailsLength_{150, 500};
    std::bernoulli_distribution hasDetails_{0.3};
    std::uniform_int_distribution<std::size_t> word_{0, Words.size() - 1};
};

class HeavyCalendar {
public:
    HeavyCalendar()
    {
        if (!folder_.isValid())
            throw std::runtime_error("no temporary folder for the calendar");
        const QString path = folder_.filePath(QStringLiteral("Quillday.mdb"));
        copyClosedFile(QStringLiteral(QUILLDAY_BLANK_TEMPLATE), path);
        db_ = Database::open(path);

        const auto start = std::chrono::steady_clock::now();
        HeavyUser user;
        // One transaction a year: committed one by one, every row would wait
        // for its own flush to disk.
        for (Date year = FirstDay; year < lastDay(); year = year.addMonths(12)) {
            SQLite::Transaction transaction(db_->sql());
            for (Date day = year; day < year.addMonths(12); day = day.addDays(1))
                fillDay(day, user);
            transaction.commit();
        }
        buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    Database& db() { return *db_; }
    int dayCount() const { return int(lastDay().wholeDay() - FirstDay.wholeDay()); }

    std::string summary() const
    {
        char text[160];
        std::snprintf(text, sizeof text, "%d days, %d appointments, %d to-do items, %.1f MiB, built in %.1f s",
                      dayCount(), appointments_, toDos_, double(QFileInfo(db_->path()).size()) / (1 << 20),
                      buildSeconds_);
        return text;
    }

private:
    static constexpr Date lastDay() { return FirstDay.addMonths(12 * Years); }

    void fillDay(Date day, HeavyUser& user)
    {
        const auto startSlots = user.shuffledSlots();
        Recordset<Appointment> appointments(*db_, queries::appointmentsOnDay(day));
        for (int i = 0, count = user.appointmentCount(); i < count; ++i) {
            const int slot = startSlots[std::size_t(i)];
            // The editors never let a span reach past the last slot.
            const int extra = std::min(user.extraSlots(), AppointmentSlots - 1 - slot);
            addAppointment(appointments, day, slot, {user.title(), extra, false, user.details()});
        }
        // New to-do items take the lowest free rows, so a day's rows run from 0.
        Recordset<ToDoItem> toDos(*db_, queries::toDosOnDay(day));
        for (int row = 0, count = user.toDoCount(); row < count; ++row)
            addToDo(toDos, day, row, {user.title(), false, user.details()});
        appointments_ += appointments.recordCount();
        toDos_ += toDos.recordCount();
    }

    QTemporaryDir folder_;
    std::unique_ptr<Database> db_;
    int appointments_ = 0;
    int toDos_ = 0;
    double buildSeconds_ = 0;
};

// Visits every day (month) before repeating, in large steps, so consecutive
// iterations never read neighbouring rows.
Date dayOf(const HeavyCalendar& calendar, std::int64_t iteration)
{
    return FirstDay.addDays(iteration * 7919 % calendar.dayCount());
}
Date monthOf(std::int64_t iteration)
{
    return FirstDay.addMonths(int(iteration * 7 % (12 * Years)));
}

void rowsPerIteration(benchmark::State& state, std::int64_t rows)
{
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// What the day view reads whenever the displayed date changes.
void dayQueries(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date day = dayOf(calendar, iteration++);
        Recordset<Appointment> appointments(calendar.db(), queries::appointmentsOnDay(day));
        Recordset<ToDoItem> toDos(calendar.db(), queries::toDosOnDay(day));
        rows += appointments.recordCount() + toDos.recordCount();
    }
    rowsPerIteration(state, rows);
}

// What the month view reads for one month.
void monthQueries(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date first = monthOf(iteration++);
        const Date end = first.addMonths(1);
        Recordset<Appointment> appointments(calendar.db(), queries::appointmentsFromUntil(first, end));
        Recordset<ToDoItem> toDos(calendar.db(), queries::toDosFromUntil(first, end));
        rows += appointments.recordCount() + toDos.recordCount();
    }
    rowsPerIteration(state, rows);
}

// The slowest search: details text of every appointment, and no match, so
// every candidate is read and tested.
void detailsSearchWithoutMatch(benchmark::State& state, HeavyCalendar& calendar)
{
    queries::SearchFilter filter;
    filter.withDetailsOnly = true;
    std::int64_t rows = 0;
    for (auto _ : state) {
        Recordset<Appointment> candidates(calendar.db(), queries::appointmentSearch(filter));
        const bool found = candidates.findFirst(
            [](const Appointment& row) { return row.Memo.contains(AbsentText, Qt::CaseInsensitive); });
        if (found)
            state.SkipWithError("the absent text was found");
        rows += candidates.recordCount();
    }
    rowsPerIteration(state, rows);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::fputs("Building the heavy user's calendar...\n", stderr);
    HeavyCalendar calendar;
    benchmark::AddCustomContext("calendar", calendar.summary());

    benchmark::RegisterBenchmark("DayQueries", [&](benchmark::State& s) { dayQueries(s, calendar); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MonthQueries", [&](benchmark::State& s) { monthQueries(s, calendar); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DetailsSearchWithoutMatch",
                                 [&](benchmark::State& s) { detailsSearchWithoutMatch(s, calendar); })
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
