// The open calendar's sync, as the main window runs it: a first sync once
// the day is on screen, the calendar's own watching of its changes and its
// sync every few minutes (both on the sync's thread), and a last one, soon
// given up, at quit. What a sync brings in is drawn at once, except under
// an open editor: its save must meet the entry as it read it, so that a
// change made elsewhere is kept beside it, not overwritten.
#pragma once

#include "maintenance/SyncControl.h"
#include "platform/CalendarSync.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace qd::dayview {
class frmDisplayDay;
}

namespace qd::startup {

class SyncRunner : public QObject, public maintenance::SyncControl {
    Q_OBJECT
public:
    // How long the quit waits for the last sync.
    static constexpr int QuitWaitMs = 3000;

    // Syncs the calendar at `path`, when it has a sync set up, and tells
    // `dayView` each result.
    SyncRunner(const QString& path, dayview::frmDisplayDay& dayView, QObject* parent);
    ~SyncRunner() override;

    bool syncs() const { return sync_ != nullptr; }
    // SyncControl
    void syncNow() override;
    void stop() override;
    void followSetUp() override;
    QStringList conflicts() const override { return conflicts_; }
    // The last sync before the calendar closes, waited for at most QuitWaitMs.
    void finish();
    // Runs `edit` (an editor, shown modally); what a sync brought in
    // meanwhile is drawn once it is closed.
    void whileEditing(const std::function<void()>& edit);
    // The last result, one line; empty before the first.
    const QString& lastResult() const { return lastResult_; }

signals:
    // A sync ended and its result is shown.
    void resultShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(const platform::SyncOutcome& outcome);
    void redraw();
    void tellOfLongFailure(const platform::SyncOutcome& outcome);
    void startSync();

    QString path_;
    std::unique_ptr<platform::CalendarSync> sync_;
    dayview::frmDisplayDay& dayView_;
    QString lastResult_;
    QStringList conflicts_;
    bool editing_ = false;
    bool redrawWaits_ = false;
    // Since when every sync failed; unset while they complete.
    std::optional<Date> failingSince_;
    bool failureTold_ = false;
};

}  // namespace qd::startup
