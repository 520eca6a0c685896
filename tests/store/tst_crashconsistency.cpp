// Kills a writer of the calendar file at random moments, as a crash of the
// program would, and checks that the file still opens, is intact, and holds
// exactly the writes the writer saw committed (plus, at most, the one it was
// making when it died).
#include "LoggedWrite.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/StoreError.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <tuple>

using namespace qd;
using test::LoggedWrite;

namespace {

// Reproduces a run: the writers' seeds and the kill moments follow from it.
constexpr unsigned Seed = 20010315;
constexpr int Kills = 40;
// The kill comes after the writer began one of its first writes, at most
// this long after.
constexpr int MostWritesBeforeKill = 30;
constexpr int LatestKillUs = 500;

const QString Journal = QStringLiteral("-journal");

// An entry's place: to-do list or not, day number, slot or row.
using Place = std::tuple<bool, std::int64_t, int>;

struct Entry {
    QString text;
    int extra = 0;      // additional time periods
    bool flag = false;  // struck out, or completed
    bool details = false;
    QString memo;       // read only when details

    friend bool operator==(const Entry& a, const Entry& b)
    {
        return a.text == b.text && a.extra == b.extra && a.flag == b.flag && a.details == b.details
            && (!a.details || a.memo == b.memo);
    }
};

using Contents = std::map<Place, Entry>;

// The file's contents after a write.
void apply(Contents& contents, const LoggedWrite& write)
{
    const bool details = !write.details.isEmpty();
    switch (write.kind) {
    case LoggedWrite::Kind::Appointment:
        contents[{false, write.day, write.place}] = {write.text, write.extra, write.flag, details, write.details};
        return;
    case LoggedWrite::Kind::ToDo:
        contents[{true, write.day, write.place}] = {write.text, 0, write.flag, details, write.details};
        return;
    case LoggedWrite::Kind::Move:
        contents.erase({true, write.day, write.place});
        contents[{true, write.toDay, write.toPlace}] = {write.text, 0, false, details, write.details};
        return;
    }
}

Contents contentsOf(store::Database& db)
{
    Contents contents;
    const store::Recordset appointments(db, store::queries::allAppointments());
    for (const store::Appointment& a : appointments.rows())
        contents[{false, a.date.wholeDay(), a.FormLocation}] = {a.Text, a.additionaltimeperiods, a.Strikethru,
                                                                a.Details, a.Memo};
    const store::Recordset items(db, store::queries::toDosFrom(Date::fromYmd(1900, 1, 1)));  // all of them
    for (const store::ToDoItem& t : items.rows())
        contents[{true, t.date.wholeDay(), t.FormLocation}] = {t.Text, 0, t.Completed, t.Details, t.Memo};
    return contents;
}

// The first places where the file differs from what it should hold.
QString differences(const Contents& expected, const Contents& found)
{
    const auto at = [](const Contents& contents, const Place& place) -> const Entry* {
        const auto it = contents.find(place);
        return it == contents.end() ? nullptr : &it->second;
    };
    const auto describe = [](const Entry* entry) {
        return entry ? QStringLiteral("\"%1\" (+%2, flag %3, details %4 of %5 characters)")
                           .arg(entry->text)
                           .arg(entry->extra)
                           .arg(entry->flag)
                           .arg(entry->details)
                           .arg(entry->memo.size())
                     : QStringLiteral("nothing");
    };
    Contents places = expected;
    places.insert(found.begin(), found.end());
    QStringList lines;
    for (const auto& [place, unused] : places) {
        const Entry* want = at(expected, place);
        const Entry* have = at(found, place);
        if (lines.size() == 5 || (want && have && *want == *have))
            continue;
        const auto [toDo, day, slot] = place;
        lines << QStringLiteral("%1 on day %2 at %3: expected %4, found %5")
                     .arg(toDo ? QStringLiteral("to-do") : QStringLiteral("appointment"))
                     .arg(day)
                     .arg(slot)
                     .arg(describe(want), describe(have));
    }
    return lines.join(u'\n');
}

// What a killed writer said, complete lines only.
struct WriterLog {
    bool ready = false;
    std::vector<LoggedWrite> committed;
    std::optional<LoggedWrite> pending;  // begun, not seen committed
    QString fault;                       // the writer's error, or a line out of place
};

WriterLog parse(const QByteArray& output)
{
    WriterLog log;
    QList<QByteArray> lines = output.split('\n');
    lines.removeLast();  // empty, or a line the kill cut short
    for (const QByteArray& bytes : lines) {
        const QString line = QString::fromUtf8(bytes);
        if (line == u"ready") {
            log.ready = true;
        } else if (line.startsWith(u"try\t") && !log.pending) {
            log.pending = LoggedWrite::fromLine(line.mid(4));
            if (!log.pending)
                log.fault = line;
        } else if (line == u"done" && log.pending) {
            log.committed.push_back(*log.pending);
            log.pending.reset();
        } else {
            log.fault = line;
        }
        if (!log.fault.isEmpty())
            break;
    }
    return log;
}

// Synced writes to a RAM disk cost little, which keeps the many kills quick.
std::unique_ptr<QTemporaryDir> workFolder()
{
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quillday-crash-XXXXXX"));
        if (dir->isValid())
            return dir;
    }
    return std::make_unique<QTemporaryDir>();
}

// When the writer dies: after it has begun `writes` writes, and `delay`
// later. Killing close behind a write's start lands inside SQLite's commit
// often enough, where a kill at any moment of the run mostly hits the
// writer's reads.
struct KillMoment {
    int writes = 1;
    std::chrono::microseconds delay{0};
};

// Starts the writer on `path`, kills it at `moment` and returns all it wrote.
QByteArray writeUntilKilled(const QString& path, unsigned seed, KillMoment moment)
{
    QProcess writer;
    writer.start(QStringLiteral(QUILLDAY_CRASH_WRITER), {path, QString::number(seed)});
    QByteArray output;
    while (output.count("try\t") < moment.writes && writer.waitForReadyRead(10000))
        output += writer.readAllStandardOutput();
    // The random moment itself, not a wait for the writer.
    std::this_thread::sleep_for(moment.delay);
    writer.kill();
    writer.waitForFinished(10000);
    return output + writer.readAllStandardOutput();
}

}  // namespace

class tst_CrashConsistency : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesExactlyTheCommittedWrites();
};

void tst_CrashConsistency::killedWriterLeavesExactlyTheCommittedWrites()
{
    const std::unique_ptr<QTemporaryDir> dir = workFolder();
    QVERIFY(dir->isValid());
    const QString path = dir->filePath(QStringLiteral("Quillday.mdb"));
    QVERIFY(QFile::copy(test::blankTemplatePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    std::mt19937 random(Seed);
    Contents expected;
    int interrupted = 0;   // kills in the middle of a write
    int journalsLeft = 0;  // kills that left a journal beside the file
    int rolledBack = 0;    // of those, journals the open rolled back
    int writes = 0;
    // Each writer goes on with the file the previous one left.
    for (int kill = 1; kill <= Kills; ++kill) {
        const unsigned writerSeed = unsigned(random());
        const KillMoment moment{std::uniform_int_distribution<int>(1, MostWritesBeforeKill)(random),
                                std::chrono::microseconds(std::uniform_int_distribution<int>(0, LatestKillUs)(random))};
        const QString context = QStringLiteral("kill %1, writer seed %2, %3 us after write %4 began: ")
                                    .arg(kill)
                                    .arg(writerSeed)
                                    .arg(moment.delay.count())
                                    .arg(moment.writes);

        const WriterLog log = parse(writeUntilKilled(path, writerSeed, moment));
        QVERIFY2(log.fault.isEmpty(), qPrintable(context + log.fault));
        QVERIFY2(log.ready, qPrintable(context + QStringLiteral("the writer did not open the file")));
        interrupted += log.pending ? 1 : 0;
        const bool journalLeft = QFileInfo::exists(path + Journal);
        journalsLeft += journalLeft ? 1 : 0;
        writes += int(log.committed.size());

        std::unique_ptr<store::Database> db;
        try {
            db = store::Database::open(path);
        } catch (const store::StoreError& e) {
            QFAIL(qPrintable(context + e.message()));
        }
        const QString integrity = QString::fromStdString(store::Connection::of(*db).execAndGet("PRAGMA integrity_check").getString());
        QVERIFY2(integrity == u"ok", qPrintable(context + integrity));
        for (const LoggedWrite& write : log.committed)
            apply(expected, write);
        const Contents found = contentsOf(*db);
        if (found != expected) {
            // The write under way may have been committed just before the kill.
            QVERIFY2(log.pending, qPrintable(context + differences(expected, found)));
            apply(expected, *log.pending);
            QVERIFY2(found == expected, qPrintable(context + differences(expected, found)));
        }
        // A journal the kill left before it became hot (its header not yet
        // synced) is left alone by SQLite until the next write.
        rolledBack += journalLeft && !QFileInfo::exists(path + Journal) ? 1 : 0;
    }
    qInfo("%d kills: %d during a write, %d leaving a journal, %d journals rolled back at open; "
          "%d writes seen committed",
          Kills, interrupted, journalsLeft, rolledBack, writes);
    QVERIFY2(interrupted > 0, "no kill came during a write");
}

QTEST_GUILESS_MAIN(tst_CrashConsistency)
#include "tst_crashconsistency.moc"
