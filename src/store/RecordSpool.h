// Records kept in the order they come and read back in that order: in a
// small buffer while they are few, in a temporary file once they outgrow
// it, so that a batch of any size holds about the same memory. Texts are
// kept as UTF-8.
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <functional>
#include <memory>

class QBuffer;
class QTemporaryFile;

namespace qd::store {

class RecordSpool {
public:
    RecordSpool();
    RecordSpool(RecordSpool&&) noexcept;
    RecordSpool& operator=(RecordSpool&&) noexcept;
    ~RecordSpool();

    // `write` puts one record on the stream. Throws StoreError when the
    // temporary file cannot be written.
    void append(const std::function<void(QDataStream&)>& write);
    qsizetype count() const { return count_; }

    // Calls `read` once for each record, from the first, with the stream at
    // the record's start; `read` takes the whole record. Not to be called
    // from inside another `read` of the same spool. Throws StoreError.
    void read(const std::function<void(QDataStream&)>& read) const;

private:
    void spill() const;

    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QDataStream> stream_;
    mutable std::unique_ptr<QTemporaryFile> file_;
    qsizetype count_ = 0;
};

// A text as the spool keeps it: UTF-8, a null text kept apart from an empty one.
void writeText(QDataStream& out, const QString& text);
QString readText(QDataStream& in);

}  // namespace qd::store
