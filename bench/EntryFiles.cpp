#include "EntryFiles.h"

#include "ics/EntryObject.h"
#include "store/SyncRecords.h"
#include "sync/LocalEntries.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace qd::bench {

int writeEntryFiles(store::Database& calendar, const QString& folder)
{
    QDir().mkpath(folder);
    // The sync reads only a calendar that has its records.
    if (!store::readSyncSetup(calendar))
        store::writeSyncSetup(calendar, {});
    int written = 0;
    // A calendar that never synced: every entry is new to the sync.
    for (const ics::EntryContent& entry : sync::scanCalendar(calendar).untracked) {
        const QString uid = QStringLiteral("entry-%1@bench.quillday").arg(written);
        QFile file(QDir(folder).filePath(uid + QStringLiteral(".ics")));
        const QByteArray text = ics::newObject(uid, entry);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        ++written;
    }
    return written;
}

}  // namespace qd::bench
