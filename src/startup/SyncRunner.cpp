#include "startup/SyncRunner.h"

#include "calendar/frmMonth.h"
#include "calendar/frmWeekAtaGlance.h"
#include "calendar/frmYear.h"
#include "dayview/frmDisplayDay.h"
#include "maintenance/frmSyncConflicts.h"
#include "platform/Services.h"
#include "shared/Format.h"

#include <QEvent>
#include <QTimer>

namespace qd::startup {

SyncRunner::SyncRunner(const QString& path, dayview::frmDisplayDay& dayView, QObject* parent)
    : QObject(parent), path_(path), dayView_(dayView)
{
    // Whether the calendar has a sync set up is read from the file: the day
    // is painted first, and then the first sync starts.
    dayView_.installEventFilter(this);
}

bool SyncRunner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &dayView_ && event->type() == QEvent::Paint) {
        dayView_.removeEventFilter(this);
        QTimer::singleShot(0, this, &SyncRunner::startSync);
    }
    return QObject::eventFilter(watched, event);
}

SyncRunner::~SyncRunner() = default;

void SyncRunner::startSync()
{
    if (platform::CalendarSyncs* syncs = platform::services().syncs)
        sync_ = syncs->forCalendar(path_);
    if (!sync_)
        return;
    connect(sync_.get(), &platform::CalendarSync::synced, this, &SyncRunner::take);
    QTimer::singleShot(0, this, &SyncRunner::syncNow);
}

void SyncRunner::stop()
{
    sync_.reset();
}

void SyncRunner::followSetUp()
{
    sync_.reset();
    failingSince_.reset();
    failureTold_ = false;
    lastResult_.clear();
    conflicts_.clear();
    dayView_.showSyncResult({});
    startSync();
}

void SyncRunner::syncNow()
{
    if (sync_)
        sync_->syncNow(platform::clock().now());
}

void SyncRunner::finish()
{
    if (sync_)
        sync_->finish(platform::clock().now(), QuitWaitMs);
}

void SyncRunner::whileEditing(const std::function<void()>& edit)
{
    editing_ = true;
    edit();
    editing_ = false;
    if (redrawWaits_)
        redraw();
}

void SyncRunner::take(const platform::SyncOutcome& outcome)
{
    const Date now = platform::clock().now();
    lastResult_ = QStringLiteral("Last sync %1 %2: %3").arg(ShortDate(now), LongTime(now), outcome.summary);
    dayView_.showSyncResult(lastResult_);
    if (outcome.pulled > 0)
        redraw();
    // Each conflict is listed once, when the sync keeps it; the set-up
    // window shows them all again.
    if (!outcome.conflicts.isEmpty()) {
        conflicts_ += outcome.conflicts;
        maintenance::frmSyncConflicts::open(outcome.conflicts, dayView_.window());
    }
    tellOfLongFailure(outcome);
    emit resultShown();
}

void SyncRunner::redraw()
{
    redrawWaits_ = editing_;
    if (editing_)
        return;
    dayView_.reloadDay();
    calendar::frmMonth::redrawOpen();
    calendar::frmYear::redrawOpen();
    calendar::frmWeekAtaGlance::redrawOpen();
}

// A retry that fails again is told only in the tooltip; a day of them once
// in a box, for the user may rely on a phone that no longer sees changes.
void SyncRunner::tellOfLongFailure(const platform::SyncOutcome& outcome)
{
    if (outcome.completed) {
        failingSince_.reset();
        failureTold_ = false;
        return;
    }
    const Date now = platform::clock().now();
    if (!failingSince_)
        failingSince_ = now;
    if (failureTold_ || now < failingSince_->addDays(1))
        return;
    failureTold_ = true;
    platform::dialogs().message(
        QStringLiteral("This calendar has not synced with its server for a day.\n\n%1\n\n"
                       "Nothing is lost: Quillday keeps every change and goes on trying.")
            .arg(outcome.summary),
        QStringLiteral("Sync"), platform::Buttons::OK, platform::Icon::Exclamation);
}

}  // namespace qd::startup
