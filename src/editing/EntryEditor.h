// What the appointment and the to-do editor share: a dialog over the day
// view for one entry of the shown day, whose refused writes make the day be
// read again once it has closed; the checks before a copy; and Move, which
// is a copy followed by the deletion of the original.
#pragma once

#include <QWidget>

namespace qd::dayview {
class DayPage;
}

namespace qd::editing {

class EntryEditor : public QWidget {
    Q_OBJECT
public:
    // A write was refused while the editor was open: the day must be read
    // again from the file once the editor has closed.
    bool dayNeedsReload() const { return dayNeedsReload_; }

protected:
    // Deleted when closed; the caller shows it modally.
    EntryEditor(dayview::DayPage& day, const QString& name, QWidget* owner);

    // Opens the copy picker on the entry as shown; false when it was
    // refused before the picker opened (the user has been told).
    virtual bool copyToOtherDays() = 0;
    virtual void deleteEntry() = 0;
    // The original is offered for deletion whether or not anything was copied.
    void moveToOtherDays();

    // Asks "Delete this original?" in a move, else `question`; true on Yes.
    // Either way the move is over.
    bool deleteConfirmed(const QString& question);
    // An entry not stored yet cannot be copied; true after telling the user.
    bool refusedAsNew() const;
    // Copies store the title as it stands: one without a title would show
    // as a free place on the other days. True after showing `message`.
    bool refusedWithoutTitle(const QString& title, const QString& message) const;
    // Passes on whether a write went through; a refused one (the user has
    // been told) makes the day be read again once the editor has closed.
    bool written(bool stored);

    dayview::DayPage& day_;

private:
    bool MovePending = false;  // between the copy and the delete step of Move
    bool dayNeedsReload_ = false;
};

}  // namespace qd::editing
