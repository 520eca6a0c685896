// The search window: a text, the box it is typed in (which says what is
// searched), optional date bounds and the open-only switch. A search that
// finds something hands its hits on and closes the window; one that finds
// nothing says so and keeps everything as typed.
#pragma once

#include "search/EntrySearch.h"
#include "store/OpenCalendar.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qd {
class ClickableLabel;
}
namespace qd::store {
class Database;
}

namespace qd::search {

class frmSearch : public QWidget {
    Q_OBJECT
public:
    // Pickers from vars().DisplayDate to a month later, boxes empty. Deleted when closed.
    frmSearch(store::OpenCalendar calendar, QWidget* owner);

    QCheckBox* chkSearchEarliest = nullptr;
    QLabel* Label3 = nullptr;               // "-or-"
    ClickableLabel* Label1 = nullptr;       // "Search start date"
    QDateEdit* dtpStartDate = nullptr;
    QCheckBox* chkSearchLatest = nullptr;
    QLabel* Label4 = nullptr;               // "-or-"
    ClickableLabel* Label2 = nullptr;       // "Search end date"
    QDateEdit* dtpEndDate = nullptr;
    QGroupBox* Frame1 = nullptr;            // "Search for:"
    QLineEdit* txtApptText = nullptr;
    QLineEdit* txtApptMemo = nullptr;
    QLineEdit* txtToDoText = nullptr;
    QLineEdit* txtToDoMemo = nullptr;
    QLabel* Label9 = nullptr;               // "(use * for wild card)"
    QCheckBox* chkNotCompleted = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdNeverMind = nullptr;

signals:
    // A search found something; the window closes after this.
    void found(const qd::search::SearchRequest& request, const std::vector<qd::search::SearchHit>& hits);

private:
    void buildDateBounds();
    void buildSearchBoxes();
    void connectActions();
    // The boxes in the order in which the first one holding text decides.
    std::array<QLineEdit*, 4> searchBoxes() const;
    void keepOnlyBox(QLineEdit* edited);
    void search();
    // Stores the hits in the program variables the day view reads after a jump.
    static void keepHits(const std::vector<SearchHit>& hits);
    static void tellPassedOver(std::int64_t entries);

    store::OpenCalendar calendar_;  // asked for at each search
};

}  // namespace qd::search
