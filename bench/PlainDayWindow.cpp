/*
 * Reads one day's appointments and to-do items with two queries and paints them with a single
 * QPainter. The constructor and the button both go through showDay, which keeps the day and its
 * rows in members. paintEvent draws from those members alone, so a repaint without a change of day
 * reads nothing from the file. The database is held by reference and must outlive the window.
 */
#include "PlainDayWindow.h"

#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <QPainter>
#include <QPushButton>

namespace qd::bench {

PlainDayWindow::PlainDayWindow(store::Database& db, Date day) : db_(db)
{
    resize(771, 518);
    next = new QPushButton(QStringLiteral("next day"), this);
    next->setGeometry(460, 4, 80, 30);
    connect(next, &QPushButton::clicked, this, [this] { showDay(day_.addDays(1)); });
    showDay(day);
}

void PlainDayWindow::showDay(Date day)
{
    day_ = day;
    // Both reads end here, within the click; update() below only queues the repaint, which runs
    // with later events.
    appointments_ = store::Recordset<store::Appointment>(db_, store::queries::appointmentsOnDay(day)).rows();
    toDos_ = store::Recordset<store::ToDoItem>(db_, store::queries::toDosOnDay(day)).rows();
    update();
}

void PlainDayWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 255));
    painter.drawText(64, 20, Format(day_, u"dddd, mmmm d, yyyy"));
    std::array<QString, store::AppointmentSlots> slotTexts;
    // FormLocation places the text, not the order of the rows. A value outside the slots is
    // skipped, as it would index past the array.
    for (const store::Appointment& a : appointments_)
        if (a.FormLocation >= 0 && a.FormLocation <= store::LastSlot)
            slotTexts[std::size_t(a.FormLocation)] = a.Text;
    for (int i = 0; i < store::AppointmentSlots; ++i) {
        // Rows are 17 high but 16 apart, so each overlaps the one above: slot 0 starts at y 32,
        // slot 1 at 48.
        const QRect row(8, 32 + 16 * i, 380, 17);
        painter.fillRect(row, palette().button());
        painter.drawRect(row);
        painter.drawText(row.adjusted(2, 0, 0, 0), Qt::AlignVCenter,
                         Format(store::slotStart(day_, i), u"h:Nna/p") + QStringLiteral("  ") + slotTexts[std::size_t(i)]);
    }
    std::array<QString, store::ToDoRows> rowTexts;
    for (const store::ToDoItem& t : toDos_)
        if (t.FormLocation >= 0 && t.FormLocation < store::ToDoRows)
            rowTexts[std::size_t(t.FormLocation)] = t.Text;
    for (int r = 0; r < store::ToDoRows; ++r) {
        const QRect row(400, 112 + 16 * r, 350, 17);
        painter.fillRect(row, palette().button());
        painter.drawRect(row);
        painter.drawText(row.adjusted(2, 0, 0, 0), Qt::AlignVCenter, QString::number(r + 1) + QStringLiteral("  ") + rowTexts[std::size_t(r)]);
    }
}

}  // namespace qd::bench
