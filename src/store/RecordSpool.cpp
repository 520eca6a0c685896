/*
 * Collects records through one QDataStream into a memory buffer and moves them to a temporary file
 * each time the buffer grows large. Reading back first pushes the remainder to that file, if there
 * is one, so the records come from a single device in the order they were appended.
 */
#include "store/RecordSpool.h"

#include "store/StoreError.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryFile>

namespace qd::store {
namespace {

// What the buffer holds before it goes to the file.
constexpr qsizetype SpillFrom = 256 * 1024;

[[noreturn]] void failed(const QString& why)
{
    throw StoreError(QStringLiteral("The entries read could not be kept in a temporary file: %1.").arg(why),
                     StoreError::Kind::DiskFull);
}

}  // namespace

RecordSpool::RecordSpool() : buffer_(std::make_unique<QBuffer>())
{
    buffer_->open(QIODevice::WriteOnly);
    stream_ = std::make_unique<QDataStream>(buffer_.get());
}

// The stream points at the QBuffer on the heap, not at the spool, so it survives a move. The spool
// moved from has neither and must not be appended to or read.
RecordSpool::RecordSpool(RecordSpool&&) noexcept = default;
RecordSpool& RecordSpool::operator=(RecordSpool&&) noexcept = default;
RecordSpool::~RecordSpool() = default;

void RecordSpool::append(const std::function<void(QDataStream&)>& write)
{
    write(*stream_);
    ++count_;
    // Tested after the record is written, so a record is never split between two spills, and the
    // buffer can pass 262144 bytes by the length of the last one.
    if (buffer_->size() >= SpillFrom)
        spill();
}

// Moves what the buffer holds to the end of the file.
void RecordSpool::spill() const
{
    if (!file_) {
        // Empty where TMPDIR names no folder; the file would then go to the root folder.
        const QString folder = QDir::tempPath();
        if (folder.isEmpty())
            failed(QStringLiteral("the folder for temporary files (TMPDIR) does not exist"));
        file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/quillday-entries-XXXXXX"));
        if (!file_->open())
            failed(file_->errorString());
    }
    const QByteArray& held = buffer_->data();
    if (file_->write(held) != held.size() || !file_->flush())
        failed(file_->errorString());
    // The stream writes at the buffer's position: without the seek the next record would land at
    // the old offset.
    buffer_->buffer().clear();
    buffer_->seek(0);
}

void RecordSpool::read(const std::function<void(QDataStream&)>& read) const
{
    if (file_) {
        spill();
        if (!file_->seek(0))
            failed(file_->errorString());
    }
    // Reading goes through a second device, which leaves the write position of buffer_ alone.
    QByteArray held;
    QBuffer heldDevice;
    if (!file_) {
        held = buffer_->data();
        heldDevice.setBuffer(&held);
        heldDevice.open(QIODevice::ReadOnly);
    }
    QDataStream in(file_ ? static_cast<QIODevice*>(file_.get()) : &heldDevice);
    for (qsizetype i = 0; i < count_ && in.status() == QDataStream::Ok; ++i)
        read(in);
    if (in.status() != QDataStream::Ok)
        failed(file_ ? file_->errorString() : QStringLiteral("a record could not be read back"));
    // Later records go after the last one.
    if (file_ && !file_->seek(file_->size()))
        failed(file_->errorString());
}

void writeText(QDataStream& out, const QString& text)
{
    // The flag goes first because UTF-8 bytes alone do not tell null from empty. A null text takes
    // one byte, the flag.
    out << text.isNull();
    if (!text.isNull())
        out << text.toUtf8();
}

QString readText(QDataStream& in)
{
    bool null = false;
    in >> null;
    if (null)
        return {};
    QByteArray utf8;
    in >> utf8;
    return utf8.isEmpty() ? QStringLiteral("") : QString::fromUtf8(utf8);
}

}  // namespace qd::store
