/*
 * Runs syncs when asked, at a fixed interval, and once the entries have been quiet for a while
 * after a change. Each way ends in runSync, which turns the exceptions it expects into a failed
 * outcome, and each outcome leaves through the synced signal. The timers and the database
 * connection belong to one thread, so begin must run there first.
 */
#include "sync/SyncWorker.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "store/SyncRecords.h"
#include "sync/Password.h"
#include "sync/SyncEngine.h"

#include <QThread>

namespace qd::sync {

// The timers are children of the worker, so moving it to another thread takes them along.
SyncWorker::SyncWorker(const QString& path, SyncTiming timing, Date today)
    : path_(path), timing_(timing), today_(today), watch_(this), quiet_(this), every_(this)
{
    watch_.setInterval(timing_.watchMs);
    quiet_.setInterval(timing_.quietMs);
    quiet_.setSingleShot(true);
    every_.setInterval(timing_.everyMs);
    connect(&watch_, &QTimer::timeout, this, &SyncWorker::lookForChanges);
    connect(&quiet_, &QTimer::timeout, this, [this] { emit synced(runSync()); });
    connect(&every_, &QTimer::timeout, this, [this] { emit synced(runSync()); });
}

SyncWorker::~SyncWorker() = default;

void SyncWorker::begin()
{
    try {
        db_ = store::Database::open(path_);
        seen_ = store::localWrites(*db_);
    } catch (const store::StoreError& e) {
        emit synced({false, 0, QStringLiteral("failed: %1").arg(e.message()), {}});
        return;
    }
    // Reached only with the file open, which is why lookForChanges can use db_ without a check;
    // runSync has to check, as syncNow may still be called after a failed begin.
    watch_.start();
    every_.start();
}

void SyncWorker::syncNow(Date today)
{
    today_ = today;
    // The sync about to run takes in the changes this countdown was waiting for.
    quiet_.stop();
    emit synced(runSync());
}

void SyncWorker::syncAndStop(Date today)
{
    syncNow(today);
    watch_.stop();
    every_.stop();
    thread()->quit();
}

void SyncWorker::lookForChanges()
{
    try {
        const std::int64_t writes = store::localWrites(*db_);
        if (writes != seen_) {
            seen_ = writes;
            // Starting a running timer begins its wait anew: with counts 5, 6, 7 at three looks,
            // the wait runs from the look that saw 7.
            quiet_.start();
        }
    } catch (const store::StoreError&) {
        // The file is busy or gone for a moment: the next look tells.
    }
}

platform::SyncOutcome SyncWorker::runSync()
{
    if (!db_)
        return {false, 0, QStringLiteral("failed: the calendar file could not be opened"), {}};
    try {
        // Read before the engine starts, so that a write made during the sync still shows as a
        // difference afterwards.
        seen_ = store::localWrites(*db_);
        const std::optional<store::SyncSetup> setup = store::readSyncSetup(*db_);
        if (!setup)
            return {false, 0, QStringLiteral("failed: the calendar is no longer set up for a sync"), {}};
        const QString password = passwordFor(*setup, db_->path());
        const SyncReport report = sync::syncNow(*db_, *setup, password, {timing_.requestTimeoutMs, today_});
        return {report.completed(), report.pulled, report.summary(), report.conflicts};
    } catch (const store::StoreError& e) {
        return {false, 0, QStringLiteral("failed: %1").arg(e.message()), {}};
    } catch (const KeyringUnavailable& e) {
        return {false, 0, QStringLiteral("failed: %1; keep the set-up again in the Sync window").arg(e.reason()), {}};
    } catch (const PasswordUnavailable& e) {
        return {false, 0, QStringLiteral("failed: %1").arg(e.reason()), {}};
    }
}

}  // namespace qd::sync
