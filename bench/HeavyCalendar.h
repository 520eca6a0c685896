// The calendar of a heavy user: 25 years of days with about 8 appointments
// and 6 to-do items each, the same file on every run (fixed seed). Built
// through the store's own writers from a copy of the blank template in a
// temporary folder, as "Quillday.mdb", set up for a user named "Pat".
#pragma once

#include "shared/Date.h"
#include "store/Database.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace qd::bench {

constexpr int Years = 25;
constexpr Date FirstDay = Date::fromYmd(2001, 1, 1);
constexpr Date LastDay = FirstDay.addMonths(12 * Years);  // the first day after the 25 years

// Two neighbouring days after the 25 years on which every slot holds its own
// appointment and every row an item, all with long details.
constexpr Date FullDay = Date::fromYmd(2030, 6, 10);
// Two neighbouring days with nothing on them.
constexpr Date EmptyDay = Date::fromYmd(2030, 1, 1);

// No generated text holds a "q", so a search for this text reads every candidate.
inline const QString AbsentText = QStringLiteral("quokka");

// How the rows lie in the file: as the days were filled in, or in an order
// that has nothing to do with their dates, as in a file whose entries were
// added, moved and copied over the years.
enum class RowOrder { ByDate, Shuffled };

class HeavyCalendar {
public:
    explicit HeavyCalendar(RowOrder order = RowOrder::ByDate);

    store::Database& db() { return *db_; }
    QString path() const { return db_->path(); }
    QString folder() const { return folder_.path(); }
    int dayCount() const { return int(LastDay.wholeDay() - FirstDay.wholeDay()); }
    // Days, entries, file size and build time, for the benchmark's context line.
    std::string summary() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<store::Database> db_;
    int appointments_ = 0;
    int toDos_ = 0;
    double buildSeconds_ = 0;
};

}  // namespace qd::bench
