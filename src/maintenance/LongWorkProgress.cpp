#include "maintenance/LongWorkProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

namespace qd::maintenance {
namespace {

// Work shorter than this shows no progress box.
constexpr int ShowAfterMs = 1000;

}  // namespace

LongWorkProgress::LongWorkProgress(const QString& label, QWidget* owner) : label_(label), owner_(owner)
{
    elapsed_.start();
}

LongWorkProgress::~LongWorkProgress() = default;

store::KeepGoing LongWorkProgress::keepGoing()
{
    return [this] { return goOn(); };
}

bool LongWorkProgress::goOn()
{
    if (!dialog_) {
        if (elapsed_.elapsed() < ShowAfterMs)
            return true;
        dialog_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Cancel"), 0, 0, owner_);
        dialog_->setObjectName(QStringLiteral("progress"));
        dialog_->setWindowTitle(QStringLiteral("Quillday"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->show();
    }
    // The work may be in the middle of a statement on the open calendar: no
    // timer may run now (a clock tick could open a reminder that writes to
    // it). The box is application modal, so input reaches only its Cancel.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    return !dialog_->wasCanceled();
}

}  // namespace qd::maintenance
