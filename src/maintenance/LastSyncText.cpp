/*
 * Turns the sync record in the calendar file into one line of text. The set-up is read first, and
 * the progress only when there is one.
 */
#include "maintenance/LastSyncText.h"

#include "shared/Format.h"
#include "store/StoreError.h"
#include "store/SyncRecords.h"

#include <QDateTime>

namespace qd::maintenance {

std::optional<QString> lastSyncText(store::Database& db)
{
    store::SyncProgress progress;
    try {
        if (!store::readSyncSetup(db))
            return std::nullopt;
        progress = store::readSyncProgress(db);
    } catch (const store::StoreError&) {
        return std::nullopt;
    }
    QString when = QStringLiteral("never");
    // An empty or unreadable time leaves "never". A time stored as 08:30 UTC shows as 9:30 on a
    // computer one hour ahead.
    if (const QDateTime at = QDateTime::fromString(progress.lastSyncAt, Qt::ISODate); at.isValid()) {
        const QDateTime local = at.toLocalTime();
        const Date day = Date::fromYmdHms(local.date().year(), unsigned(local.date().month()), unsigned(local.date().day()),
                                          local.time().hour(), local.time().minute(), local.time().second());
        when = ShortDate(day) + u' ' + LongTime(day);
    }
    // The comma comes with the result, so none dangles when no result is recorded.
    return QStringLiteral("Last sync: %1").arg(when)
           + (progress.lastResult.isEmpty() ? QString() : QStringLiteral(", ") + progress.lastResult);
}

}  // namespace qd::maintenance
