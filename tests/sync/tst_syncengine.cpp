// Two-way sync against real CalDAV servers: two Quillday calendars on one
// server calendar, and python3-caldav beside them as a phone would be.
// Every test runs on Radicale and on Xandikos.
#include "ics/CalendarReading.h"
#include "store/EntryBatch.h"
#include "store/Entries.h"
#include "store/Connection.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "sync/CalDavServer.h"
#include "sync/Phone.h"
#include "sync/SyncCalendar.h"

#include <SQLiteCpp/Database.h>

#include <QTest>

#include <memory>

using namespace qd;
using namespace qd::test;

// Puts entries into calendar files and onto a live CalDAV server, syncs, and compares the three
// views that result: the calendar's own lists, what Phone reads from the server, and the counts in
// the SyncReport. A SyncCalendar is one calendar file bound to the server, and two of them meet
// only through it. Each test gets a fresh server from init(), so the counts start from nothing.
// Slots are half hours from 6:00a, so 6 is 9:00a and 22 is 5:00p; a +1 after a title means one
// further slot.
Q_DECLARE_METATYPE(CalDavServer::Kind)

namespace {

// The components are joined in as they are, so each must end with its own CRLF or END:VCALENDAR
// would run into its last line.
QByteArray calendarOf(const QByteArray& components)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n" + components + "END:VCALENDAR\r\n";
}

// The start and end are meant without a Z or a zone, which makes them local times: 20270302T170000
// is 5:00p wherever the test runs. The summary is not escaped here, so a comma, semicolon or
// backslash must come in already escaped.
QByteArray phoneEvent(const QByteArray& uid, const QByteArray& start, const QByteArray& end, const QByteArray& summary)
{
    return calendarOf("BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:" + start + "\r\nDTEND:" + end
                      + "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n");
}

// A line of the list is the UID, a tab and the title, as in walk@phone, tab, Walk. The title is
// taken as all that follows the first tab. The first match wins, and a title not found gives a
// null string.
QString uidOf(Phone& phone, const QString& title)
{
    for (const QString& line : phone.list())
        if (line.section(u'\t', 1) == title)
            return line.section(u'\t', 0, 0);
    return {};
}

}  // namespace

class tst_SyncEngine : public QObject {
    Q_OBJECT

private slots:
    // Rows added in initTestCase_data are global: Qt Test runs each test function once for each of
    // them, with init() and cleanup() around each run.
    void initTestCase_data();
    void init();
    void cleanup();

    void entriesTravelBothWays();
    void editsMovesAndDeletesHereReachTheOtherCalendar();
    void editsAndDeletesOnThePhoneComeIn();
    void aDeleteOnThePhoneOfWhatTheLastSyncSentComesIn();
    void firstSyncPairsWhatBothSidesHold();
    void firstSyncPairsTitlesThatDifferOnlyInSpaces();
    void bothEditedKeepsBothVersions();
    void deletedHereEditedThereKeepsTheEdit();
    void editedHereDeletedThereKeepsTheEdit();
    void whatTheCalendarCannotShowSurvivesAnEdit();
    void anOccurrenceOfARepeatingEventIsNotSentBack();
    void identitySurvivesVacuumAndAMove();
    void aSecondSyncChangesNothing();
    void aRefusedSyncTokenFallsBackToAListing();
    void aChangeByAnotherProgramIsFound();
    void anImportedEntryKeepsItsObjectsUid();
    void aWriteBetweenTwoPulledBatchesIsNotOverwritten();

private:
    // Made in init() and dropped in cleanup(). The calendars and phones are locals of the test
    // functions, so they are gone before the server they were built on.
    std::unique_ptr<CalDavServer> server_;
};

void tst_SyncEngine::initTestCase_data()
{
    QTest::addColumn<CalDavServer::Kind>("server");
    QTest::newRow("Radicale") << CalDavServer::Kind::Radicale;
    QTest::newRow("Xandikos") << CalDavServer::Kind::Xandikos;
}

void tst_SyncEngine::init()
{
    QFETCH_GLOBAL(CalDavServer::Kind, server);
    server_ = std::make_unique<CalDavServer>(server);
    // A failed check in init() makes Qt Test skip the test function, so no test runs against a
    // server that did not start.
    QVERIFY2(server_->start(), qPrintable(server_->error()));
}

void tst_SyncEngine::cleanup() { server_.reset(); }

void tst_SyncEngine::entriesTravelBothWays()
{
    // One entry of each kind goes out, so the three pushes cover appointments, to-dos and special
    // days.
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"), 2, QStringLiteral("Bring the card"));
    here.addToDo(March(2), 3, QStringLiteral("Call the bank"));
    here.addSpecialDay(7, 4, QStringLiteral("Sam's birthday"));
    const sync::SyncReport first = here.sync();
    QVERIFY2(first.completed(), qPrintable(first.failure));
    QCOMPARE(first.pushed, 3);

    Phone phone(*server_);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Call the bank"), QStringLiteral("Dentist"), QStringLiteral("Sam's birthday")}));

    // The second calendar has never synced and is empty, so what it shows afterwards can only have
    // come from the server.
    SyncCalendar there(*server_);
    const sync::SyncReport second = there.sync();
    QVERIFY2(second.completed(), qPrintable(second.failure));
    QCOMPARE(second.pulled, 3);
    QCOMPARE(there.appointments(), here.appointments());
    // The to-do was added at row 3 and reads row 4, because the list counts rows from 1.
    QCOMPARE(there.toDos(), (QStringList{QStringLiteral("3/2/2027 row 4 Call the bank")}));
    QCOMPARE(there.specialDays(), here.specialDays());
    QCOMPARE(there.detailsAt(March(2), 6), QStringLiteral("Bring the card"));
}

void tst_SyncEngine::editsMovesAndDeletesHereReachTheOtherCalendar()
{
    SyncCalendar here(*server_);
    SyncCalendar there(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    here.addAppointment(March(3), 10, QStringLiteral("Lunch"));
    here.addAppointment(March(4), 0, QStringLiteral("Gym"));
    QVERIFY(here.sync().completed());
    const sync::SyncReport pulled = there.sync();
    // Entries just pulled must not count as changes made here. Otherwise the two calendars would
    // send each other the same entries again and again.
    QVERIFY2(pulled.completed() && pulled.pushed == 0, qPrintable(pulled.text()));

    here.renameAppointment(March(2), 6, QStringLiteral("Dentist, room 4"));
    {   // the next-day move: the same entry, a day later
        store::Recordset<store::Appointment> day(here.db(), store::queries::appointmentsOnDay(March(3)));
        // The find makes the entry the current row, which is the one moveAppointmentToSlot acts
        // on. From slot 10 to slot 12 is from 11:00a to 12:00p on March(3).
        QVERIFY(store::findByFormLocation(day, 10));
        store::moveAppointmentToSlot(day, 12);
    }
    here.deleteAppointment(March(4), 0);
    const sync::SyncReport pushed = here.sync();
    QVERIFY2(pushed.completed(), qPrintable(pushed.failure));
    // The rename, the move and the delete count one each. A move sent as a delete and a new object
    // would raise the number.
    QVERIFY2(pushed.pushed == 3, qPrintable(pushed.text()));

    QVERIFY(there.sync().completed());
    QCOMPARE(there.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist, room 4"), QStringLiteral("3/3/2027 12:00p Lunch")}));
    Phone phone(*server_);
    // Three objects less the deleted one: the moved entry must not have left its old object
    // behind.
    QCOMPARE(phone.list().size(), 2);
}

void tst_SyncEngine::editsAndDeletesOnThePhoneComeIn()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T170000", "20270302T180000", "Walk")));
    QVERIFY(phone.put(phoneEvent("film@phone", "20270303T190000", "20270303T203000", "Film")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());
    // Walk lasts an hour, which is two half-hour slots and so +1; Film lasts an hour and a half,
    // three slots and so +2.
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 5:00p Walk +1"), QStringLiteral("3/3/2027 7:00p Film +2")}));

    QVERIFY(phone.rename(QStringLiteral("walk@phone"), QStringLiteral("Long walk")));
    QVERIFY(phone.remove(QStringLiteral("film@phone")));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 5:00p Long walk +1")}));
    // A delete that comes in counts as pulled like a change does: one rename and one delete make
    // 2.
    QCOMPARE(report.pulled, 2);
    QCOMPARE(report.pushed, 0);
}

// The phone deletes an object the last sync created, and so brings the
// server back to where it stood at that sync's pull: the delete still
// comes in.
void tst_SyncEngine::aDeleteOnThePhoneOfWhatTheLastSyncSentComesIn()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T170000", "20270302T180000", "Walk")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());
    here.addAppointment(March(3), 10, QStringLiteral("Swim"));
    // This sync pulls while the server holds Walk alone, then adds Swim. Removing Swim puts the
    // server back to Walk alone, so a sync that asks only whether the server differs from that
    // pull would miss the delete.
    const sync::SyncReport pushed = here.sync();
    QVERIFY2(pushed.completed() && pushed.pushed == 1, qPrintable(pushed.text()));

    // The UID of Swim was made by the sync and not by the test, so it has to be looked up by
    // title.
    QVERIFY(phone.remove(uidOf(phone, QStringLiteral("Swim"))));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(here.appointments(), QStringList{QStringLiteral("3/2/2027 5:00p Walk +1")});
    QCOMPARE(report.pulled, 1);
    QCOMPARE(report.pushed, 0);
}

void tst_SyncEngine::firstSyncPairsWhatBothSidesHold()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("dentist@phone", "20270302T090000", "20270302T100000", "Dentist")));
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T170000", "20270302T180000", "Walk")));
    SyncCalendar here(*server_);
    // The last argument adds one slot, so this entry covers 9:00a to 10:00a exactly as the phone's
    // does. Nothing else ties the two together before the first sync.
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"), 1);
    here.addAppointment(March(2), 10, QStringLiteral("Lunch"));

    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    // Dentist is paired, Lunch goes out and Walk comes in, which leaves three entries on each side
    // and not four.
    QCOMPARE(report.paired, 1);
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist +1"), QStringLiteral("3/2/2027 11:00a Lunch"),
                                               QStringLiteral("3/2/2027 5:00p Walk +1")}));
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist"), QStringLiteral("Lunch"), QStringLiteral("Walk")}));
    // The pair lives on under the phone's UID, so the phone sees its own object and not a
    // replacement.
    QVERIFY(phone.list().contains(QStringLiteral("dentist@phone\tDentist")));
}

void tst_SyncEngine::firstSyncPairsTitlesThatDifferOnlyInSpaces()
{
    // The spaces stand at the end, doubled in the middle and at the start, in titles and in
    // details, so that each place is tried.
    const auto fill = [](SyncCalendar& calendar) {
        calendar.addAppointment(March(2), 6, QStringLiteral("Dentist "), 0, QStringLiteral("Bring the card "));
        calendar.addAppointment(March(2), 10, QStringLiteral("Lunch  with Bo"));
        calendar.addToDo(March(2), 0, QStringLiteral(" Buy milk"));
    };
    SyncCalendar there(*server_);
    fill(there);
    QVERIFY(there.sync().completed());
    SyncCalendar here(*server_);
    fill(here);
    // Taken before the sync: pairing may compare without regard to spaces, but it must leave the
    // text of this calendar as it was typed.
    const QStringList appointments = here.appointments();
    const QStringList toDos = here.toDos();

    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(report.paired, 3);
    QCOMPARE(report.pulled, 0);
    QCOMPARE(report.pushed, 0);
    QCOMPARE(here.appointments(), appointments);
    QCOMPARE(here.toDos(), toDos);
    QCOMPARE(Phone(*server_).titles().size(), 3);
    // The spaces must not pass for an edit later on either, or the entries would go out at the
    // next sync.
    QCOMPARE(here.sync().pushed, 0);
}

void tst_SyncEngine::bothEditedKeepsBothVersions()
{
    SyncCalendar here(*server_);
    SyncCalendar there(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    QVERIFY(here.sync().completed());
    QVERIFY(there.sync().completed());

    there.renameAppointment(March(2), 6, QStringLiteral("Dentist at 9"));
    // This version reaches the server first. The sync of the other calendar then finds its entry
    // changed on both sides since the last common state.
    QVERIFY(there.sync().completed());
    here.renameAppointment(March(2), 6, QStringLiteral("Dentist, moved?"));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(report.conflicts.size(), 1);

    Phone phone(*server_);
    // On the server the conflict becomes two objects, so neither version is lost there.
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist at 9"), QStringLiteral("Dentist, moved?")}));
    // A slot holds one appointment, so this calendar goes on showing its own version, and the
    // details say that it is the conflict copy.
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist, moved?")}));
    QVERIFY(here.detailsAt(March(2), 6).startsWith(QStringLiteral("Conflict copy: Quillday's version")));
    // The other calendar had sent its version: it keeps it, and the copy
    // has no room in its slot.
    QVERIFY(there.sync().completed());
    QCOMPARE(there.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist at 9")}));
}

void tst_SyncEngine::deletedHereEditedThereKeepsTheEdit()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T170000", "20270302T180000", "Walk")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());

    // Slot 22 is eleven hours after 6:00a, the 5:00p at which Walk stands.
    here.deleteAppointment(March(2), 22);
    QVERIFY(phone.rename(QStringLiteral("walk@phone"), QStringLiteral("Walk the dog")));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    // The edit wins over the delete: the entry comes back here with the new title, and its object
    // stays on the server. With only one version left to keep, this is no conflict.
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 5:00p Walk the dog +1")}));
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Walk the dog")}));
    QVERIFY(report.conflicts.isEmpty());
}

void tst_SyncEngine::editedHereDeletedThereKeepsTheEdit()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T170000", "20270302T180000", "Walk")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());

    here.renameAppointment(March(2), 22, QStringLiteral("Walk the dog"));
    QVERIFY(phone.remove(QStringLiteral("walk@phone")));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 5:00p Walk the dog +1")}));
    // The entry goes back under the UID it had before, so the phone meets the same event again and
    // not a stranger with a new UID.
    QCOMPARE(phone.list(), (QStringList{QStringLiteral("walk@phone\tWalk the dog")}));
}

void tst_SyncEngine::whatTheCalendarCannotShowSurvivesAnEdit()
{
    Phone phone(*server_);
    // The event carries what the calendar has no place for: a zone of its own, a location, an
    // attendee, a category, a private property and an alarm. An edit of the title must change the
    // stored object and not rebuild it from what the calendar knows.
    QVERIFY(phone.put(calendarOf(
        "BEGIN:VTIMEZONE\r\nTZID:Test/Plus2\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0200\r\n"
        "TZOFFSETTO:+0200\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nUID:review@phone\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;TZID=Test/Plus2:20270302T111500\r\n"
        "DTEND;TZID=Test/Plus2:20270302T120000\r\nSUMMARY:Review\r\nDESCRIPTION:Bring the draft\r\nLOCATION:Room 4\r\n"
        "ATTENDEE;CN=Ana Lopez:mailto:ana@example.com\r\nCATEGORIES:WORK\r\nX-PHONE-COLOUR:teal\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Review\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\n")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());
    const QStringList shown = here.appointments();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().endsWith(QStringLiteral(" Review +1")) || shown.first().endsWith(QStringLiteral(" Review +2")), qPrintable(shown.first()));

    // 11:15 in a zone two hours east: wherever the computer is, one
    // appointment on that day.
    store::Recordset<store::Appointment> day(here.db(), store::queries::appointmentsOnDay(March(2)));
    QCOMPARE(day.recordCount(), 1);
    // 11:15 at +0200 is 09:15 UTC, and the slot follows from the local zone of the computer, so it
    // is read from the entry. front() needs a row, which the count above ensures.
    const int formLocation = day.rows().front().FormLocation;
    here.renameAppointment(March(2), formLocation, QStringLiteral("Review, final"));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(report.pushed, 1);

    // iCalendar folds long lines with a CRLF and a space. Taking these out first lets a property
    // be found even where the fold fell inside it.
    const QString stored = QString::fromUtf8(phone.get(QStringLiteral("review@phone"))).remove(QStringLiteral("\r\n "));
    // The comma may be stored plain or escaped with a backslash, and both mean the same title.
    QVERIFY2(stored.contains(QStringLiteral("SUMMARY:Review, final")) || stored.contains(QStringLiteral("SUMMARY:Review\\, final")), qPrintable(stored));
    // The times must keep their zone and their minutes. Written back from the slot they would lose
    // both, though only the title was changed.
    for (const QString& kept : {QStringLiteral("DTSTART;TZID=Test/Plus2:20270302T111500"), QStringLiteral("DTEND;TZID=Test/Plus2:20270302T120000"),
                                QStringLiteral("DESCRIPTION:Bring the draft"), QStringLiteral("LOCATION:Room 4"),
                                QStringLiteral("mailto:ana@example.com"), QStringLiteral("CATEGORIES:WORK"),
                                QStringLiteral("X-PHONE-COLOUR:teal"), QStringLiteral("BEGIN:VALARM"), QStringLiteral("TRIGGER:-PT10M")})
        QVERIFY2(stored.contains(kept), qPrintable(kept + QStringLiteral(" missing from:\n") + stored));
}

void tst_SyncEngine::anOccurrenceOfARepeatingEventIsNotSentBack()
{
    Phone phone(*server_);
    QVERIFY(phone.put(calendarOf("BEGIN:VEVENT\r\nUID:standup@phone\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270301T090000\r\n"
                                 "DTEND:20270301T093000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Stand-up\r\nEND:VEVENT\r\n")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());
    // The weekly rule with a count of three gives March 1, 8 and 15. Each half hour fills one
    // slot, so no plus follows the titles.
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/1/2027 9:00a Stand-up"), QStringLiteral("3/8/2027 9:00a Stand-up"),
                                               QStringLiteral("3/15/2027 9:00a Stand-up")}));
    here.renameAppointment(March(8), 6, QStringLiteral("Stand-up, long"));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    // One object on the server stands for all three occurrences, so sending the renamed one would
    // change the whole series. The sync leaves the object alone and lists the entry under
    // notFitting.
    QCOMPARE(report.pushed, 0);
    QCOMPARE(report.notFitting.size(), 1);
    QVERIFY(phone.get(QStringLiteral("standup@phone")).contains("RRULE:FREQ=WEEKLY;COUNT=3"));
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Stand-up")}));
}

void tst_SyncEngine::identitySurvivesVacuumAndAMove()
{
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    here.addAppointment(March(2), 8, QStringLiteral("Lunch"));
    QVERIFY(here.sync().completed());
    Phone phone(*server_);
    const QString uid = uidOf(phone, QStringLiteral("Lunch"));
    QVERIFY(!uid.isEmpty());

    here.deleteAppointment(March(2), 6);
    // VACUUM may renumber the rows of a table that has no INTEGER PRIMARY KEY. With Dentist
    // deleted, Lunch could take over its number, so a link that rests on row numbers would tie
    // Lunch to the wrong object.
    store::Connection::of(here.db()).exec("VACUUM");
    {
        store::Recordset<store::Appointment> day(here.db(), store::queries::appointmentsOnDay(March(2)));
        QVERIFY(store::findByFormLocation(day, 8));
        store::moveAppointmentToSlot(day, 14);
    }
    QVERIFY(here.sync().completed());
    // One object with the old UID shows that the deleted entry went and that the moved one kept
    // its identity.
    QCOMPARE(phone.list(), (QStringList{uid + QStringLiteral("\tLunch")}));
    // Slot 14 is seven hours after 6:00a, which is 13:00.
    QVERIFY(phone.get(uid).contains("T130000"));
}

void tst_SyncEngine::aSecondSyncChangesNothing()
{
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    here.addToDo(March(2), 0, QStringLiteral("Call"));
    QVERIFY(here.sync().completed());
    const sync::SyncReport again = here.sync();
    QVERIFY2(again.completed(), qPrintable(again.failure));
    QCOMPARE(again.pulled, 0);
    QCOMPARE(again.pushed, 0);
    // The five lines are the counts alone; a list of conflicts, refusals or entries that do not
    // fit would add to them.
    QCOMPARE(again.text().count(u'\n'), 5);
}

// A token the server no longer takes (too old, or from before a restore of
// the server): the sync lists every object's ETag instead, and what the
// listing no longer names is gone.
void tst_SyncEngine::aRefusedSyncTokenFallsBackToAListing()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T170000", "20270302T180000", "Walk")));
    QVERIFY(phone.put(phoneEvent("film@phone", "20270303T190000", "20270303T203000", "Film")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());
    // Puts a token in place that the server never gave out, so that it refuses the next request
    // for changes.
    here.file().execute(QStringLiteral("UPDATE SyncSetup SET SyncToken = 'http://example.com/ns/sync/stale'"));

    QVERIFY(phone.rename(QStringLiteral("walk@phone"), QStringLiteral("Long walk")));
    QVERIFY(phone.remove(QStringLiteral("film@phone")));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    // The listing has to yield both kinds of change: Walk by its new ETag, and Film by its
    // absence.
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 5:00p Long walk +1")}));
    QVERIFY(here.sync().completed());
    // Once recovered, the sync must again know where the server stands; listing the same objects
    // anew may not count as a pull.
    QCOMPARE(here.sync().pulled, 0);
}

// Another program writes the file's tables itself, while no sync runs.
void tst_SyncEngine::aChangeByAnotherProgramIsFound()
{
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    QVERIFY(here.sync().completed());
    // Shows that nothing is waiting before the outside edit, so the push counted below belongs to
    // that edit.
    QCOMPARE(here.sync().pushed, 0);
    // Plain SQL goes past the functions of the store, so the sync has to find the change from the
    // file itself. There is no WHERE, but the table holds one row.
    here.file().execute(QStringLiteral("UPDATE Appointments SET Text = 'Dentist, room 4'"));
    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(report.pushed, 1);
    QCOMPARE(Phone(*server_).titles(), (QStringList{QStringLiteral("Dentist, room 4")}));
}

// quillday-ics import brought the phone's exported events; the phone has
// changed one since. The first sync knows the entries by their objects'
// UIDs: the changed one takes the phone's version, the one the phone never
// had goes there under its own UID.
void tst_SyncEngine::anImportedEntryKeepsItsObjectsUid()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("review@phone", "20270302T090000", "20270302T100000", "Review")));
    SyncCalendar here(*server_);
    // Reads the older export, in which the title is still Review, together with an event the phone
    // does not have. The batch carries the UIDs into the calendar.
    const ics::ReadCalendar read = ics::readCalendar(
        calendarOf("BEGIN:VEVENT\r\nUID:review@phone\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270302T090000\r\n"
                   "DTEND:20270302T100000\r\nSUMMARY:Review\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:walk@file\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270303T170000\r\n"
                   "DTEND:20270303T173000\r\nSUMMARY:Walk\r\nEND:VEVENT\r\n"),
        {March(1), March(31)}, SyncToday);
    store::addEntries(here.db(), read.batch, store::BatchMode::Write);
    QVERIFY(phone.rename(QStringLiteral("review@phone"), QStringLiteral("Review at 10")));

    const sync::SyncReport report = here.sync();
    QVERIFY2(report.completed(), qPrintable(report.failure));
    // The titles differ by now, so it is the shared UID that makes the pair. An entry that had
    // lost its UID on import would be sent as a second Review.
    QCOMPARE(report.paired, 1);
    // The imported title counts as the older state and not as an edit made here, so the phone's
    // title replaces it without a conflict.
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Review at 10 +1"), QStringLiteral("3/3/2027 5:00p Walk")}));
    QCOMPARE(phone.list(), (QStringList{QStringLiteral("review@phone\tReview at 10"), QStringLiteral("walk@file\tWalk")}));
    const sync::SyncReport again = here.sync();
    QCOMPARE(again.pushed, 0);
    QCOMPARE(again.pulled, 0);
}

// The pull writes each batch in a transaction of its own; another program
// edits both entries between the first batch and the second. The entry of
// the second batch was changed on both sides by then: both versions are
// kept, and the edit of the first batch's entry goes out as any edit.
void tst_SyncEngine::aWriteBetweenTwoPulledBatchesIsNotOverwritten()
{
    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T090000", "20270302T093000", "Walk")));
    QVERIFY(phone.put(phoneEvent("film@phone", "20270302T110000", "20270302T113000", "Film")));
    SyncCalendar here(*server_);
    QVERIFY(here.sync().completed());
    QVERIFY(phone.rename(QStringLiteral("walk@phone"), QStringLiteral("Walk by phone")));
    QVERIFY(phone.rename(QStringLiteral("film@phone"), QStringLiteral("Film by phone")));

    int batches = 0;
    // With a batch size of 1 the two changed objects make two batches, and the function given here
    // is called after each.
    const sync::SyncReport report = here.syncInBatches(1, [&] {
        if (++batches == 1) {
            // A connection of its own stands for the other program. It can write because the pull
            // holds no transaction open between batches.
            SQLite::Database other(here.file().path().toStdString(), SQLite::OPEN_READWRITE);
            // Both rows are changed at once. If Walk came first, the texts are now Walk by phone
            // mine and Film mine, the second still without the phone's change.
            other.exec("UPDATE Appointments SET Text = Text || ' mine'");
        }
    });
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(batches, 2);
    QCOMPARE(report.conflicts.size(), 1);
    const QStringList mine = here.appointments().filter(QStringLiteral(" mine"));
    QCOMPARE(mine.size(), 2);
    // The order of the two objects is not fixed, so the checks count titles by their endings and
    // do not say which entry came first.
    QCOMPARE(mine.filter(QStringLiteral("by phone mine")).size(), 1);
    const QStringList there = phone.titles();
    // If Walk was first, the server ends with Walk by phone mine, Film by phone and Film mine: one
    // object for the plain edit and two for the conflict.
    QCOMPARE(there.size(), 3);
    QCOMPARE(there.filter(QStringLiteral(" mine")).size(), 2);
}

QTEST_GUILESS_MAIN(tst_SyncEngine)
#include "tst_syncengine.moc"
