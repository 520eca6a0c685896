// The export writes its components as text itself; what it writes must be
// byte for byte what libical writes for the same component, which the sync
// builds: the hard cases of folding, escaping and values one by one, then
// a seeded sweep of texts made of the pieces that go wrong.
#include "ics/ComponentTextWriter.h"
#include "ics/ExportedComponents.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qd;

namespace {

enum class Kind { Appointment, ToDo, SpecialDay };

struct Entry {
    Kind kind = Kind::Appointment;
    Date day = Date::fromYmd(2027, 3, 29);
    int place = 0;            // slot, to-do row
    int span = 0;
    QString title;
    std::optional<QString> details;
    bool done = false;        // struck out or ticked
};

const icaltimetype Stamp = icaltime_from_timet_with_zone(1'800'000'000, 0, icaltimezone_get_utc_timezone());

template <class Row>
void fill(Row& row, const Entry& entry)
{
    row.date = entry.day;
    row.FormLocation = entry.place;
    row.Text = entry.title;
    row.Details = entry.details.has_value();
    row.Memo = entry.details.value_or(QStringLiteral("stale, not shown"));
}

// The entry's component written by the text writer and by libical.
std::pair<QByteArray, QByteArray> bothTexts(const Entry& entry)
{
    const QByteArray uid = "entry-" + entry.title.left(8).toUtf8() + "@quillday";
    QByteArray written;
    ics::ComponentTextWriter writer(written);
    switch (entry.kind) {
    case Kind::Appointment: {
        store::Appointment row;
        fill(row, entry);
        row.additionaltimeperiods = entry.span;
        row.Strikethru = entry.done;
        ics::writeAppointment(row, uid, Stamp, writer);
        return {written, ics::appointmentEvent(row, uid, Stamp).text()};
    }
    case Kind::ToDo: {
        store::ToDoItem row;
        fill(row, entry);
        row.Completed = entry.done;
        ics::writeToDo(row, uid, Stamp, writer);
        return {written, ics::toDoItem(row, uid, Stamp).text()};
    }
    case Kind::SpecialDay: {
        store::SpecialDay row;
        row.Month = int(entry.day.month());
        row.Day = int(entry.day.day());
        row.Text = entry.title;
        ics::writeSpecialDay(row, uid, Stamp, writer);
        return {written, ics::specialDayEvent(row, uid, Stamp).text()};
    }
    }
    return {};
}

QString repeated(const QString& piece, int times, const QString& lead = {})
{
    QString text = lead;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

}  // namespace

Q_DECLARE_METATYPE(Entry)

class IcsComponentTextTest : public QObject {
    Q_OBJECT

private slots:
    void theWriterWritesWhatLibicalWrites_data()
    {
        QTest::addColumn<Entry>("entry");
        const auto appointment = [](const QString& title, std::optional<QString> details = {}) {
            return Entry{Kind::Appointment, Date::fromYmd(2027, 3, 29), 4, 1, title, std::move(details), false};
        };
        QTest::newRow("plain") << appointment(QStringLiteral("Dentist"));
        QTest::newRow("empty title") << appointment(QString());
        QTest::newRow("details said, but empty") << appointment(QStringLiteral("Call"), QString());
        QTest::newRow("commas, semicolons, backslashes, colons, quotes")
            << appointment(QStringLiteral("a,b;c\\d:e\"f"), QStringLiteral("\\,\\;;;,,\\\\ end\\"));
        QTest::newRow("line ends of the details box") << appointment(QStringLiteral("Lines"), QStringLiteral("one\r\ntwo\r\n\r\nthree\r\n"));
        QTest::newRow("bare line feeds and returns") << appointment(QStringLiteral("a\nb\rc"), QStringLiteral("\n\r\n\r"));
        QTest::newRow("tab, backspace, form feed, other controls")
            << appointment(QStringLiteral("a\tb\bc\fd"), QStringLiteral("\x01\x02\x1b[\x1f\x7f"));
        QTest::newRow("a NUL ends the text") << appointment(QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
        QTest::newRow("long, no place to break") << appointment(QString(50, u'x'), QString(400, u'y'));
        QTest::newRow("long, spaces") << appointment(QStringLiteral("title"), repeated(QStringLiteral("word "), 60));
        QTest::newRow("semicolons and colons to break at")
            << appointment(QStringLiteral("t"), repeated(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789:"), 6)
                                                      + repeated(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ;"), 6));
        QTest::newRow("escapes across the fold") << appointment(QStringLiteral("t"), repeated(QStringLiteral(",;\\"), 60));
        QTest::newRow("line ends across the fold") << appointment(QStringLiteral("t"), repeated(QStringLiteral("ab\r\n"), 60));
        for (int lead = 0; lead < 4; ++lead) {
            QTest::addRow("two-byte characters at the fold, %d ahead", lead)
                << appointment(QStringLiteral("é"), repeated(QStringLiteral("é"), 120, QString(lead, u'a')));
            QTest::addRow("three-byte characters at the fold, %d ahead", lead)
                << appointment(QStringLiteral("会議"), repeated(QStringLiteral("会"), 90, QString(lead, u'a')));
            QTest::addRow("four-byte characters at the fold, %d ahead", lead)
                << appointment(QStringLiteral("🎉"), repeated(QStringLiteral("😀"), 70, QString(lead, u'a')));
        }
        QTest::newRow("mixed widths and spaces")
            << appointment(QStringLiteral("Déjà vu 🎉 café ") + QString(34, u'x'),
                           repeated(QStringLiteral("Ünïcødé 会議 😀, "), 20));
        for (int length = 55; length <= 68; ++length)
            QTest::addRow("line of %d octets", length + 14) << appointment(QStringLiteral("t"), QString(length, u'z'));
        QTest::newRow("struck out, to the end of the day")
            << Entry{Kind::Appointment, Date::fromYmd(2027, 3, 29), 20, store::LastSlot - 20, QStringLiteral("Late"), {}, true};
        QTest::newRow("first slot, year 100") << Entry{Kind::Appointment, Date::fromYmd(100, 1, 1), 0, 0, QStringLiteral("Old"), {}, false};
        QTest::newRow("last slot, year 3000")
            << Entry{Kind::Appointment, Date::fromYmd(3000, 12, 31), store::LastSlot, 0, QStringLiteral("Far"), {}, false};
        QTest::newRow("to-do not done") << Entry{Kind::ToDo, Date::fromYmd(2027, 3, 29), 0, 0, QStringLiteral("Row one"), {}, false};
        QTest::newRow("to-do done, last row, details")
            << Entry{Kind::ToDo, Date::fromYmd(2028, 2, 29), store::ToDoRows - 1, 0, QStringLiteral("Done, at last; yes"),
                     QStringLiteral("why:\r\nbecause"), true};
        QTest::newRow("to-do with a long title")
            << Entry{Kind::ToDo, Date::fromYmd(2027, 1, 1), 9, 0, repeated(QStringLiteral("会"), 50), {}, false};
        QTest::newRow("special day") << Entry{Kind::SpecialDay, Date::fromYmd(2027, 1, 1), 0, 0, QStringLiteral("New Year"), {}, false};
        QTest::newRow("special day, leap day, punctuation")
            << Entry{Kind::SpecialDay, Date::fromYmd(2028, 2, 29), 0, 0, QStringLiteral("Leap day; Sam, Ann \\ co."), {}, false};
        QTest::newRow("special day, long title")
            << Entry{Kind::SpecialDay, Date::fromYmd(2027, 12, 31), 0, 0, repeated(QStringLiteral("😀"), 50), {}, false};
    }

    void theWriterWritesWhatLibicalWrites()
    {
        QFETCH(Entry, entry);
        const auto [written, libical] = bothTexts(entry);
        QCOMPARE(written, libical);
    }

    // Texts of every length up to a few folds, made of the pieces above.
    void aSweepOfHardTextsIsWrittenAsLibicalWritesIt()
    {
        const QStringList pieces{"a", "Z", " ", ",", ";", ":", "\\", "\"", "\r\n", "\n", "\t", "é", "会", "😀", "xxxxxxxxxx"};
        QRandomGenerator random(20261218);
        for (int i = 0; i < 3000; ++i) {
            QString text;
            const int length = int(random.bounded(120));
            for (int p = 0; p < length; ++p)
                text += pieces[int(random.bounded(pieces.size()))];
            const Kind kind = Kind(i % 3);
            const Entry entry{kind, Date::fromYmd(2027, 1, 1).addDays(i), int(random.bounded(store::ToDoRows)), 0,
                              text.left(50), std::optional<QString>(text), i % 2 == 0};
            const auto [written, libical] = bothTexts(entry);
            QVERIFY2(written == libical, qPrintable(QStringLiteral("text %1: %2").arg(i).arg(text)));
        }
    }
};

QTEST_GUILESS_MAIN(IcsComponentTextTest)
#include "tst_icscomponenttext.moc"
