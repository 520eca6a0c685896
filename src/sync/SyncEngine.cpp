#include "sync/SyncEngine.h"

#include "ics/EntryObject.h"
#include "shared/Format.h"
#include "store/Database.h"
#include "store/WriteTransaction.h"
#include "sync/CalendarCollection.h"
#include "sync/LocalEntries.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <functional>
#include <optional>

namespace qd::sync {
namespace {

using ics::EntryContent;

// Views of the calendar a pull reads again, when others' writes overtook
// them, before it reads one inside its transaction.
constexpr int ViewTries = 3;
// What one of the sync's transactions writes at most, so that it is done
// in a few milliseconds: new entries registered, and objects brought in or
// answered by the server. Each commit keeps the program's reads out while
// it lasts, and a commit's time grows with the records it writes (the
// records' keys are random, so every one falls on pages of its own).
constexpr std::size_t ObjectsPerTransaction = 25;
// The sync's records of objects read at a time.
constexpr int ObjectsPerRead = 500;

// The ranges [first, end) of `count` objects that one transaction writes each.
std::vector<std::pair<std::size_t, std::size_t>> transactionRanges(std::size_t count)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t first = 0; first < count; first += ObjectsPerTransaction)
        ranges.emplace_back(first, std::min(first + ObjectsPerTransaction, count));
    return ranges;
}

// The moment first, then chance: UIDs made later sort later, so the sync's
// records of new entries, kept in UID order, go to the end of their indexes
// instead of all over them, and a first sync's commits, which register
// every entry of the calendar, each write a few pages rather than one or
// more for every entry.
QString newUid()
{
    return QStringLiteral("%1-%2@quillday")
        .arg(QDateTime::currentMSecsSinceEpoch(), 12, 16, QLatin1Char('0'))
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// "Lunch" on 3/4/2027 9:00a, as reports name entries.
QString named(const EntryContent& content)
{
    switch (content.key.kind) {
    case store::EntryKind::Appointment:
        return QStringLiteral("\"%1\" on %2 %3")
            .arg(content.title, ShortDate(content.key.date), Format(store::slotStart(content.key.date, content.key.formLocation), u"h:Nna/p"));
    case store::EntryKind::ToDo: return QStringLiteral("to-do \"%1\" on %2").arg(content.title, ShortDate(content.key.date));
    case store::EntryKind::SpecialDay:
        return QStringLiteral("special day \"%1\" on %2/%3").arg(content.title).arg(content.key.month).arg(content.key.day);
    }
    return content.title;
}

QString named(const TrackedEntry& entry) { return named(entry.now.value_or(entry.syncedContent())); }

class Run {
public:
    Run(store::Database& db, const store::SyncSetup& setup, const QString& password, const SyncOptions& options)
        : db_(db), options_(options), client_({setup.user, password}, setup.pinnedCertificate, options.timeoutMs),
          collection_(client_, QUrl(setup.calendarUrl)),
          recurrences_{options.today.datePart().addDays(-365), options.today.datePart().addDays(365)}
    {
    }

    SyncReport run()
    {
        try {
            pull();
            push();
            // The token and ctag kept describe the server before the
            // objects this sync created: from there a server need not name
            // the delete of one of them (Xandikos does not), and the ctag
            // comes back to the same value. Asked again from after them,
            // the server names any later change.
            if (created_)
                pull();
        } catch (const ServerFailure& failure) {
            report_.failure = failure.reason();
        }
        keepReport();
        return report_;
    }

private:
    // --- what the server changed -------------------------------------------------

    void pull()
    {
        progress_ = store::readSyncProgress(db_);
        scan_.reset();   // the push since the last view wrote the sync's records
        const CollectionState state = collection_.state(progress_.syncToken.isEmpty());
        if (!state.ctag.isEmpty() && state.ctag == progress_.ctag)
            return;   // nothing changed there since the last pull
        loadObjects();
        std::optional<CollectionChanges> changes;
        if (state.offersSyncCollection && !progress_.syncToken.isEmpty())
            changes = collection_.changesSince(progress_.syncToken);
        QString syncToken = changes ? changes->syncToken : state.syncToken;
        if (!changes) {
            // The token to ask from next time is read before the listing, so
            // that nothing changed during it is missed.
            if (state.offersSyncCollection && syncToken.isEmpty())
                syncToken = collection_.state(true).syncToken;
            changes = collection_.listing();
        }

        QStringList wanted;
        QSet<QString> listed;
        for (const ChangedObject& changed : changes->changed) {
            listed.insert(changed.href);
            const auto known = uidByHref_.constFind(changed.href);
            if (known == uidByHref_.constEnd() || changed.etag.isEmpty() || objects_[*known].etag.toUtf8() != changed.etag)
                wanted << changed.href;
        }
        QStringList removed = changes->removed;
        if (changes->complete) {
            for (const store::SyncedObject& object : std::as_const(objects_))
                if (!object.etag.isEmpty() && !listed.contains(object.href))
                    removed << object.href;
        }
        if (wanted.isEmpty() && removed.isEmpty() && syncToken == progress_.syncToken && state.ctag == progress_.ctag)
            return;   // nothing to bring in; reading the calendar here would only cost time

        // Each batch is written as soon as it came, so a pull cut short
        // keeps what it brought: the next one finds those objects known,
        // with the ETags the server lists, and fetches only the rest. The
        // token goes with the last batch, once all is in. Until then the
        // earlier token and ctag are forgotten with the first batch: from
        // them a server need not name the delete of an object made since,
        // which this pull may have brought, so a resumed pull lists every
        // object instead.
        brought_ = true;
        bool tokenKept = false;
        const auto keepToken = [&] {
            progress_.syncToken = syncToken;
            progress_.ctag = state.ctag;
            store::writeSyncProgress(db_, progress_);
            tokenKept = true;
        };
        const auto forgetEarlierToken = [&] {
            if (progress_.syncToken.isEmpty() && progress_.ctag.isEmpty())
                return;
            progress_.syncToken.clear();
            progress_.ctag.clear();
            store::writeSyncProgress(db_, progress_);
        };
        const qsizetype size = options_.batchSize;
        const qsizetype fetches = (wanted.size() + size - 1) / size;
        for (qsizetype batch = 0; batch < fetches; ++batch) {
            const std::vector<RemoteObject> objects = mapped(collection_.fetch(wanted.mid(batch * size, size)));
            for (const auto& [first, end] : transactionRanges(objects.size())) {
                writeOnCurrentView([&] {
                    for (std::size_t i = first; i < end; ++i)
                        applyRemote(objects[i]);
                    if (batch == fetches - 1 && end == objects.size() && removed.isEmpty())
                        keepToken();
                    else
                        forgetEarlierToken();
                });
            }
            if (options_.afterPullBatch)
                options_.afterPullBatch();
        }
        for (const auto& [first, end] : transactionRanges(std::size_t(removed.size()))) {
            writeOnCurrentView([&] {
                for (std::size_t i = first; i < end; ++i)
                    applyRemoval(removed[qsizetype(i)]);
                if (end == std::size_t(removed.size()))
                    keepToken();
            });
        }
        if (!tokenKept) {
            store::WriteTransaction transaction(db_);
            keepToken();
            transaction.commit();
        }
    }

    // An object as the server sent it, mapped as the calendar would hold it,
    // with the write sent for it whose answer never came, mapped alike.
    struct RemoteObject {
        FetchedObject fetched;
        ics::MappedObject mapped;
        std::optional<ics::MappedObject> sent;
    };

    // Outside any transaction: the mapping takes longer than the writes.
    std::vector<RemoteObject> mapped(const QList<FetchedObject>& fetched) const
    {
        std::vector<RemoteObject> objects;
        for (const FetchedObject& object : fetched) {
            RemoteObject remote{object, ics::mapObject(object.text, recurrences_, options_.today.datePart()), std::nullopt};
            const auto known = objects_.constFind(remote.mapped.uid);
            if (known != objects_.constEnd() && !known->pendingText.isEmpty())
                remote.sent = ics::mapObject(known->pendingText, recurrences_, options_.today.datePart());
            objects.push_back(std::move(remote));
        }
        return objects;
    }

    // Writes in one transaction, on the calendar as it stands: the view of
    // it is read before the first batch and again whenever anyone else
    // wrote to the entries since the sync last looked (the file's count of
    // writes tells), so nothing is applied over an entry changed meanwhile.
    // Reading the view inside the transaction would hold every other
    // writer up for as long: that is done only after a few tries that
    // others' writes overtook.
    void writeOnCurrentView(const std::function<void()>& write)
    {
        for (int attempt = 0;; ++attempt) {
            if (!scan_)
                scan_ = scanCalendar(db_);
            store::WriteTransaction transaction(db_);
            if (store::localWrites(db_) != scan_->writesSeen) {
                scan_.reset();
                if (attempt < ViewTries)
                    continue;
                scan_ = scanCalendarInTransaction(db_);
            }
            write();
            scan_->writesSeen = store::localWrites(db_);
            transaction.commit();
            return;
        }
    }

    // A page at a time, each a short read: the objects' texts of a heavy
    // calendar take long to read at once.
    void loadObjects()
    {
        objects_.clear();
        uidByHref_.clear();
        for (std::optional<QString> after;;) {
            const std::vector<store::SyncedObject> page = store::syncedObjectsAfter(db_, after, ObjectsPerRead);
            for (const store::SyncedObject& object : page) {
                objects_.insert(object.uid, object);
                uidByHref_.insert(object.href, object.uid);
            }
            if (page.size() < std::size_t(ObjectsPerRead))
                return;
            after = page.back().uid;
        }
    }

    void keepObject(const store::SyncedObject& object)
    {
        store::saveSyncedObject(db_, object);
        objects_.insert(object.uid, object);
        uidByHref_.insert(object.href, object.uid);
    }

    void forgetObject(const QString& uid, const QString& href)
    {
        store::forgetSyncedObject(db_, uid);
        objects_.remove(uid);
        uidByHref_.remove(href);
    }

    void applyRemote(const RemoteObject& remote)
    {
        const FetchedObject& fetched = remote.fetched;
        const ics::MappedObject& mapped = remote.mapped;
        for (const QString& reason : mapped.leftOut)
            report_.leftOut << reason;
        if (mapped.uid.isEmpty()) {
            report_.leftOut << QStringLiteral("%1: no event or to-do with a UID").arg(fetched.href);
            return;
        }
        const store::SyncedObject object{mapped.uid, fetched.href, QString::fromUtf8(fetched.etag), fetched.text, {}};
        std::vector<TrackedEntry*> here = scan_->entriesOf(mapped.uid);
        if (isOwnWrite(remote, here)) {
            keepObject(object);
            return;
        }
        if (!objects_.contains(mapped.uid)) {
            pairOrPlace(mapped);
        } else if (std::none_of(here.begin(), here.end(), [](const TrackedEntry* e) { return e->changed(); })) {
            replaceEntries(mapped, here);
        } else if (asHere(mapped, here)) {
            // Both sides hold the same: a write whose answer was lost, or
            // the same change made twice.
            for (TrackedEntry* entry : here)
                if (entry->now)
                    store::saveSyncedEntry(db_, syncedEntry(entry->synced.uid, entry->synced.recurrenceId, *entry->now));
        } else if (std::none_of(here.begin(), here.end(), [](const TrackedEntry* e) { return e->now.has_value(); })) {
            // Deleted here, changed there: the change wins.
            forgetEntries(here);
            placeAll(mapped);
        } else {
            keepBoth(mapped, here);
        }
        keepObject(object);
    }

    // The server holds what a write sent, whose answer never came: the
    // entry was synced as sent, and any change made here since goes out as
    // a change of that.
    bool isOwnWrite(const RemoteObject& remote, const std::vector<TrackedEntry*>& here)
    {
        const ics::MappedObject& mapped = remote.mapped;
        if (!remote.sent || here.size() != 1 || mapped.entries.size() != 1)
            return false;
        const ics::MappedObject& sent = *remote.sent;
        if (sent.entries.size() != 1 || !sent.entries.front().content.sameAs(mapped.entries.front().content))
            return false;
        const TrackedEntry& entry = *here.front();
        const EntryContent& stored = sent.entries.front().content;
        store::saveSyncedEntry(db_, syncedEntry(mapped.uid, {}, entry.now && entry.now->sameAs(stored) ? *entry.now : stored));
        return true;
    }

    bool asHere(const ics::MappedObject& mapped, const std::vector<TrackedEntry*>& here) const
    {
        std::vector<const EntryContent*> now;
        for (const TrackedEntry* entry : here)
            if (entry->now)
                now.push_back(&*entry->now);
        if (now.size() != mapped.entries.size())
            return false;
        for (const ics::MappedEntry& entry : mapped.entries)
            if (std::none_of(now.begin(), now.end(), [&](const EntryContent* c) { return c->sameAs(entry.content); }))
                return false;
        return true;
    }

    void pairOrPlace(const ics::MappedObject& mapped)
    {
        for (const ics::MappedEntry& entry : mapped.entries) {
            // The entry an import brought from this very object: as imported,
            // it takes the server's version wherever that stands now.
            const std::optional<LocalScan::Imported> imported =
                mapped.entries.size() == 1 ? scan_->takeImported(mapped.uid) : std::nullopt;
            if (imported && imported->asImported) {
                ++report_.paired;
                if (imported->content.sameAs(entry.content)) {
                    store::saveSyncedEntry(db_, syncedEntry(mapped.uid, entry.recurrenceId, imported->content));
                } else {
                    removeEntry(db_, imported->content);
                    report_.pulled += place(mapped.uid, entry) ? 1 : 0;
                }
                continue;
            }
            std::optional<EntryContent> match = imported ? std::optional(imported->content) : scan_->takeMatch(entry.content);
            if (!match) {
                report_.pulled += place(mapped.uid, entry) ? 1 : 0;
                continue;
            }
            EntryContent here = *match;
            ++report_.paired;
            if (readsAs(here, entry.content)) {
                // The same entry, but for spaces the mapping reads away: it
                // is in sync as it stands, and nothing goes either way.
                store::saveSyncedEntry(db_, syncedEntry(mapped.uid, entry.recurrenceId, here));
                continue;
            }
            // The server's version, unless this side says more: then this
            // side's goes out as an edit of the server's object.
            const bool serverSaysMore = here.details.isEmpty() && !entry.content.details.isEmpty();
            if (serverSaysMore && !here.sameAs(entry.content)) {
                changeEntry(db_, here, entry.content);
                here = placedAs(here.key, entry.content);
            }
            store::saveSyncedEntry(db_, syncedEntry(mapped.uid, entry.recurrenceId, serverSaysMore ? here : entry.content));
        }
    }

    // True when `here`, sent to the server, would come back as `there`.
    bool readsAs(const EntryContent& here, const EntryContent& there) const
    {
        const ics::MappedObject back = ics::mapObject(ics::newObject(QStringLiteral("sent"), here), recurrences_, options_.today.datePart());
        return back.entries.size() == 1 && back.entries.front().content.sameAs(there);
    }

    // `wanted`'s contents where `here` stands.
    static EntryContent placedAs(const store::EntryKey& here, const EntryContent& wanted)
    {
        EntryContent placed = wanted;
        placed.key = here;
        return placed;
    }

    // True when the entry found room.
    bool place(const QString& uid, const ics::MappedEntry& entry)
    {
        if (const std::optional<EntryContent> placed = placeEntry(db_, entry.content, entry.rowGiven)) {
            store::saveSyncedEntry(db_, syncedEntry(uid, entry.recurrenceId, *placed));
            return true;
        }
        report_.noRoom << named(entry.content);
        return false;
    }

    void placeAll(const ics::MappedObject& mapped)
    {
        for (const ics::MappedEntry& entry : mapped.entries)
            report_.pulled += place(mapped.uid, entry) ? 1 : 0;
    }

    void forgetEntries(const std::vector<TrackedEntry*>& entries)
    {
        for (const TrackedEntry* entry : entries)
            store::forgetSyncedEntry(db_, entry->synced.uid, entry->synced.recurrenceId);
    }

    // Unchanged here: the server's version takes the entries' places; an
    // entry that already holds it stays as it is. An entry changed counts
    // once, whether it was changed where it stands or moved.
    void replaceEntries(const ics::MappedObject& mapped, const std::vector<TrackedEntry*>& here)
    {
        int removed = 0;
        int placed = 0;
        std::vector<bool> kept(mapped.entries.size(), false);
        for (TrackedEntry* entry : here) {
            store::forgetSyncedEntry(db_, entry->synced.uid, entry->synced.recurrenceId);
            if (!entry->now)
                continue;
            bool stays = false;
            for (std::size_t i = 0; i < mapped.entries.size() && !stays; ++i) {
                if (!kept[i] && mapped.entries[i].recurrenceId == entry->synced.recurrenceId
                    && entry->now->sameAs(mapped.entries[i].content)) {
                    kept[i] = stays = true;
                    store::saveSyncedEntry(db_, syncedEntry(mapped.uid, entry->synced.recurrenceId, *entry->now));
                }
            }
            if (!stays) {
                removeEntry(db_, *entry->now);
                ++removed;
            }
        }
        for (std::size_t i = 0; i < mapped.entries.size(); ++i)
            if (!kept[i])
                placed += place(mapped.uid, mapped.entries[i]) ? 1 : 0;
        report_.pulled += std::max(removed, placed);
    }

    // Changed on both sides: the server's version comes in as it is, and
    // every entry changed here stays where it stands as a copy of its own,
    // marked, which goes to the server as a new object.
    void keepBoth(const ics::MappedObject& mapped, const std::vector<TrackedEntry*>& here)
    {
        const QString mark = QStringLiteral("Conflict copy: Quillday's version, kept beside the server's at the sync of %1")
                                 .arg(ShortDate(options_.today));
        for (TrackedEntry* entry : here) {
            store::forgetSyncedEntry(db_, entry->synced.uid, entry->synced.recurrenceId);
            if (!entry->now)
                continue;
            if (!entry->changed()) {
                removeEntry(db_, *entry->now);
                continue;
            }
            EntryContent copy = *entry->now;
            if (copy.key.kind != store::EntryKind::SpecialDay)
                copy.details = copy.details.isEmpty() ? mark : mark + QStringLiteral("\r\n") + copy.details;
            changeEntry(db_, *entry->now, copy);
            const QString uid = newUid();
            store::saveSyncedEntry(db_, syncedEntry(uid, {}, copy));
            keepObject({uid, collection_.hrefFor(uid), {}, {}, {}});
            report_.conflicts << QStringLiteral("%1: changed here and on the server; the server's version is kept as it is, "
                                                "and Quillday's as a marked copy")
                                     .arg(named(copy));
        }
        placeAll(mapped);
    }

    void applyRemoval(const QString& href)
    {
        const auto known = uidByHref_.constFind(href);
        if (known == uidByHref_.constEnd())
            return;
        const QString uid = *known;
        std::vector<TrackedEntry*> here = scan_->entriesOf(uid);
        const bool editedHere = std::any_of(here.begin(), here.end(), [](const TrackedEntry* e) { return e->now && e->changed(); });
        if (editedHere) {
            // Deleted there, changed here: the change wins and goes back as
            // a new object, the server's last text kept under it.
            store::SyncedObject object = objects_[uid];
            object.etag.clear();
            keepObject(object);
            report_.later << QStringLiteral("%1: deleted on the server but changed here; it is sent back").arg(named(*here.front()));
            return;
        }
        for (const TrackedEntry* entry : here) {
            if (entry->now) {
                removeEntry(db_, *entry->now);
                ++report_.pulled;
            }
        }
        forgetObject(uid, href);
    }

    // --- what changed here ---------------------------------------------------------

    void push()
    {
        // Read first: a write made while this push runs must not be taken
        // for one it has seen.
        const std::int64_t writes = store::localWrites(db_);
        if (!brought_ && progress_.quietAt == writes) {
            quietAt_ = writes;  // still quiet: kept for the next sync's shortcut
            return;
        }
        loadObjects();
        LocalScan scan = scanCalendar(db_);
        if (registerNewEntries(scan)) {
            loadObjects();
            scan = scanCalendar(db_);
        }
        QSet<QString> done;
        std::vector<Write> batch;
        for (const TrackedEntry& entry : scan.tracked) {
            if (done.contains(entry.synced.uid))
                continue;
            done.insert(entry.synced.uid);
            if (std::optional<Write> write = writeFor(scan.entriesOf(entry.synced.uid)))
                batch.push_back(std::move(*write));
            if (batch.size() == std::size_t(options_.batchSize)) {
                send(batch);
                batch.clear();
            }
        }
        send(batch);
        if (report_.later.isEmpty() && report_.refused.isEmpty() && report_.notFitting.isEmpty())
            quietAt_ = writes;
    }

    // New entries get their UID and the name of their object before any
    // write, so that a write retried after a lost answer names the same
    // object and never makes a second one. A few at a time, each
    // its own short transaction.
    // True when there were any.
    bool registerNewEntries(const LocalScan& scan)
    {
        for (const auto& [first, end] : transactionRanges(scan.untracked.size())) {
            store::WriteTransaction transaction(db_);
            for (std::size_t i = first; i < end; ++i) {
                const EntryContent& entry = scan.untracked[i];
                // An imported entry goes out under its object's own UID.
                const QString imported = scan.importedUid(i);
                const QString uid = imported.isEmpty() || objects_.contains(imported) ? newUid() : imported;
                store::saveSyncedEntry(db_, syncedEntry(uid, {}, entry));
                store::saveSyncedObject(db_, {uid, collection_.hrefFor(uid), {}, {}, {}});
            }
            transaction.commit();
        }
        return !scan.untracked.empty();
    }

    // What the push does for one object.
    struct Write {
        enum class Kind { Put, Delete, Forget };   // Forget: it never reached the server
        Kind kind;
        store::SyncedObject object;
        QByteArray text;                   // for a Put
        std::optional<EntryContent> entry; // what the Put sends, as the entry holds it
        QString what;                      // the entry, as the report names it
    };

    std::optional<Write> writeFor(const std::vector<TrackedEntry*>& entries)
    {
        const TrackedEntry& first = *entries.front();
        const auto found = objects_.constFind(first.synced.uid);
        store::SyncedObject object = found != objects_.constEnd()
                                         ? *found
                                         : store::SyncedObject{first.synced.uid, collection_.hrefFor(first.synced.uid), {}, {}, {}};
        const bool onServer = !object.etag.isEmpty();
        if (onServer && std::none_of(entries.begin(), entries.end(), [](const TrackedEntry* e) { return e->changed(); }))
            return std::nullopt;
        if (entries.size() != 1 || !first.synced.recurrenceId.isEmpty()) {
            report_.notFitting << QStringLiteral("%1: one occurrence of a repeating event").arg(named(first));
            return std::nullopt;
        }
        if (!first.now) {
            // A write whose answer never came may have stored the object.
            const bool mayBeThere = onServer || !object.pendingText.isEmpty();
            return Write{mayBeThere ? Write::Kind::Delete : Write::Kind::Forget, object, {}, {}, named(first)};
        }
        std::optional<QByteArray> text = object.serverText.isEmpty()
                                              ? std::optional<QByteArray>(ics::newObject(object.uid, *first.now))
                                              : ics::editedObject(object.serverText, first.syncedContent(), *first.now);
        if (!text) {
            report_.notFitting << QStringLiteral("%1: the server's object repeats or holds more than one entry").arg(named(first));
            return std::nullopt;
        }
        return Write{Write::Kind::Put, object, *text, first.now, named(first)};
    }

    // The batch's writes go to the server together. Each text is kept
    // before it is sent: should the answer never come, the next sync knows
    // the server's copy for this write by its content. The answers are
    // then kept, a few in each transaction; the first write that got none
    // stops the sync once the others' are kept.
    void send(std::vector<Write>& batch)
    {
        std::vector<ObjectWrite> requests;
        for (Write& write : batch) {
            if (write.kind == Write::Kind::Put)
                write.object.pendingText = write.text;
            if (write.kind != Write::Kind::Forget)
                requests.push_back({write.object.href, write.object.etag.toUtf8(),
                                    write.kind == Write::Kind::Put ? std::optional(write.text) : std::nullopt});
        }
        for (const auto& [first, end] : transactionRanges(batch.size())) {
            if (std::none_of(batch.begin() + first, batch.begin() + end, [](const Write& w) { return w.kind == Write::Kind::Put; }))
                continue;
            store::WriteTransaction transaction(db_);
            for (std::size_t i = first; i < end; ++i)
                if (batch[i].kind == Write::Kind::Put)
                    keepObject(batch[i].object);
            transaction.commit();
        }
        const std::vector<WriteResult> results = collection_.write(requests);
        std::optional<QString> failure;
        auto result = results.begin();
        for (const auto& [first, end] : transactionRanges(batch.size())) {
            store::WriteTransaction transaction(db_);
            for (std::size_t i = first; i < end; ++i) {
                if (batch[i].kind == Write::Kind::Forget)
                    forgetObject(batch[i].object.uid, batch[i].object.href);
                else if (const std::optional<QString> reason = keepResult(batch[i], *result++); reason && !failure)
                    failure = reason;
            }
            transaction.commit();
        }
        if (failure)
            throw ServerFailure(*failure);
    }

    // Inside the batch's transaction; the reason when the write got no
    // usable answer.
    std::optional<QString> keepResult(Write& write, const WriteResult& result)
    {
        store::SyncedObject& object = write.object;
        const bool put = write.kind == Write::Kind::Put;
        switch (result.outcome) {
        case WriteOutcome::Done:
            ++report_.pushed;
            if (!put) {
                forgetObject(object.uid, object.href);
                return std::nullopt;
            }
            created_ = created_ || object.etag.isEmpty();
            object.etag = QString::fromUtf8(result.etag);
            object.serverText = write.text;
            object.pendingText.clear();
            keepObject(object);
            if (write.entry)
                store::saveSyncedEntry(db_, syncedEntry(object.uid, {}, *write.entry));
            return std::nullopt;
        case WriteOutcome::PreconditionFailed:
            report_.later << (put ? QStringLiteral("%1: changed on the server meanwhile; the next sync brings both together")
                                  : QStringLiteral("%1: deleted here but changed on the server meanwhile; the next sync keeps the change"))
                                     .arg(write.what);
            break;
        case WriteOutcome::Refused: report_.refused << QStringLiteral("%1: %2").arg(write.what, result.reason); break;
        case WriteOutcome::Failed: return result.reason;
        }
        if (put) {
            object.pendingText.clear();
            keepObject(object);
        }
        return std::nullopt;
    }

    void keepReport()
    {
        store::SyncProgress progress = store::readSyncProgress(db_);
        progress.lastSyncAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        progress.lastResult = report_.summary();
        progress.quietAt = quietAt_;
        store::WriteTransaction transaction(db_);
        store::writeSyncProgress(db_, progress);
        transaction.commit();
    }

    store::Database& db_;
    SyncOptions options_;
    DavClient client_;
    CalendarCollection collection_;
    ics::DateRange recurrences_;
    store::SyncProgress progress_;
    QHash<QString, store::SyncedObject> objects_;   // by UID
    QHash<QString, QString> uidByHref_;
    std::optional<LocalScan> scan_;   // the calendar as the pull sees it
    bool brought_ = false;          // the pull wrote to the calendar
    bool created_ = false;          // the push made a new object on the server
    std::int64_t quietAt_ = -1;     // the count of local writes when the push left nothing behind
    SyncReport report_;
};

}  // namespace

SyncReport syncNow(store::Database& db, const store::SyncSetup& setup, const QString& password, const SyncOptions& options)
{
    return Run(db, setup, password, options).run();
}

}  // namespace qd::sync
