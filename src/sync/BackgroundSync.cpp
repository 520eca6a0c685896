#include "sync/BackgroundSync.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "store/SyncRecords.h"
#include "sync/SyncWorker.h"

#include <QThread>

namespace qd::sync {
namespace {

class BackgroundSync : public platform::CalendarSync {
public:
    BackgroundSync(const QString& path, SyncTiming timing)
    {
        worker_ = new SyncWorker(path, timing, Date());
        worker_->moveToThread(&thread_);
        connect(&thread_, &QThread::started, worker_, &SyncWorker::begin);
        connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        connect(worker_, &SyncWorker::synced, this, &CalendarSync::synced);
        thread_.start();
    }

    ~BackgroundSync() override
    {
        if (thread_.isRunning()) {
            thread_.quit();
            thread_.wait();
        }
    }

    void syncNow(Date today) override
    {
        QMetaObject::invokeMethod(worker_, [worker = worker_, today] { worker->syncNow(today); }, Qt::QueuedConnection);
    }

    void finish(Date today, int waitMs) override
    {
        if (!thread_.isRunning())
            return;
        QMetaObject::invokeMethod(worker_, [worker = worker_, today] { worker->syncAndStop(today); }, Qt::QueuedConnection);
        if (thread_.wait(waitMs))
            return;
        // Out of time: ending the thread's event loops ends the request
        // the engine waits for, and with it the sync, between two of its
        // transactions; the file records where it stopped.
        thread_.quit();
        thread_.wait();
    }

private:
    QThread thread_;
    SyncWorker* worker_ = nullptr;   // lives on thread_, deleted when it ends
};

bool isSetUp(const QString& path)
{
    try {
        return store::readSyncSetup(*store::Database::openForReading(path)).has_value();
    } catch (const store::StoreError&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<platform::CalendarSync> BackgroundSyncs::forCalendar(const QString& path)
{
    if (!isSetUp(path))
        return nullptr;
    return std::make_unique<BackgroundSync>(path, timing_);
}

}  // namespace qd::sync
