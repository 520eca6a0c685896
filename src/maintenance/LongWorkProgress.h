// The wait cursor at once and, once the work has run for a second, a
// progress box whose Cancel stops it; for store work that asks KeepGoing.
#pragma once

#include "shared/WaitCursor.h"
#include "store/LongWork.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace qd::maintenance {

class LongWorkProgress {
public:
    LongWorkProgress(const QString& label, QWidget* owner);
    ~LongWorkProgress();
    LongWorkProgress(const LongWorkProgress&) = delete;
    LongWorkProgress& operator=(const LongWorkProgress&) = delete;

    // What the store work asks; valid while this object lives.
    store::KeepGoing keepGoing();

private:
    bool goOn();

    WaitCursor waiting_;
    QString label_;
    QWidget* owner_;
    QElapsedTimer elapsed_;
    std::unique_ptr<QProgressDialog> dialog_;  // only once the work is slow
};

}  // namespace qd::maintenance
