/*
 * Runs calendar syncs and set-up queries on threads of their own, so that the caller need not wait
 * for the server. A calendar that has been set up gets one worker on one long-lived thread;
 * requests reach it as queued calls and run there in order, and its results come back as a signal.
 * Looking for calendars takes a separate short-lived thread, which answers through a future.
 * Failures of the server or the keyring come back as text instead of exceptions.
 */
#include "sync/BackgroundSync.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "store/SyncRecords.h"
#include "sync/CalendarCollection.h"
#include "sync/Discovery.h"
#include "sync/Password.h"
#include "sync/SyncWorker.h"

#include <QPromise>
#include <QThread>

namespace qd::sync {
namespace {

class BackgroundSync : public platform::CalendarSync {
public:
    BackgroundSync(const QString& path, SyncTiming timing)
    {
        worker_ = new SyncWorker(path, timing, Date());
        // From here on the worker is reached only by signals and queued calls, never directly. It
        // has no parent, since an object with one cannot change threads.
        worker_->moveToThread(&thread_);
        connect(&thread_, &QThread::started, worker_, &SyncWorker::begin);
        connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        connect(worker_, &SyncWorker::synced, this, &CalendarSync::synced);
        thread_.start();
    }

    // A QThread must not be destroyed while it runs, so the wait has no time limit. After finish()
    // the thread has ended and nothing is left to do.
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

// Set-up asks the server quickly.
constexpr int FindTimeoutMs = 15000;

platform::FoundCalendars calendarsAt(const QString& address, const QString& user, const QString& password)
{
    // fromUserInput gives a bare host name a scheme, so that it passes; an ftp address parses as
    // well but is turned away below.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return {{}, QStringLiteral("\"%1\" is no http or https address").arg(address)};
    // The refusal counts only when a user is given, as otherwise no password is sent.
    if (const QString refusal = passwordRefusal(url, address); !user.isEmpty() && !refusal.isEmpty())
        return {{}, refusal};
    try {
        DavClient client({user, password}, {}, FindTimeoutMs);
        platform::FoundCalendars found;
        for (const FoundCalendar& calendar : findCalendars(client, url))
            found.calendars.push_back({calendar.url.toString(), calendar.name});
        return found;
    } catch (const ServerFailure& e) {
        return {{}, e.reason()};
    }
}

bool isSetUp(const QString& path)
{
    try {
        return store::readSyncSetup(*store::Database::openForReading(path)).has_value();
    } catch (const store::StoreError&) {
        // A file that cannot be read counts as not set up, so forCalendar() gives null for it.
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

QFuture<platform::FoundCalendars> BackgroundSyncs::findCalendars(const QString& address, const QString& user,
                                                                 const QString& password)
{
    // Shared with the thread's function, so the promise outlives this call.
    auto promise = std::make_shared<QPromise<platform::FoundCalendars>>();
    QFuture<platform::FoundCalendars> future = promise->future();
    promise->start();
    QThread* thread = QThread::create([promise, address, user, password] {
        promise->addResult(calendarsAt(address, user, password));
        promise->finish();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return future;
}

QString BackgroundSyncs::keepPassword(const QString& calendarUrl, const QString& user, const QString& password)
{
    // Only the calendar and the user are filled in; nothing is written to the calendar file. An
    // empty result means success.
    store::SyncSetup setup;
    setup.calendarUrl = calendarUrl;
    setup.user = user;
    try {
        keepInKeyring(setup, password);
        return {};
    } catch (const PasswordUnavailable& e) {
        return e.reason();
    }
}

}  // namespace qd::sync
