// The results window: one line per hit of the latest search, with its date
// range and count. Go shows the chosen hit's day and opens the hit there in
// its editor; Never Mind and the close box go back to a fresh search window.
#pragma once

#include "search/EntrySearch.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace qd::search {

class frmSearchResults : public QWidget {
    Q_OBJECT
public:
    explicit frmSearchResults(QWidget* owner);

    // Lists `hits` (at most SearchHitLimit) of `request`, whose hits the
    // program variables hold, and shows the window in its normal state.
    void showHits(const SearchRequest& request, const std::vector<SearchHit>& hits);

    QLabel* Label4 = nullptr;              // "Date range"
    QLabel* lblStartDate = nullptr;
    QLabel* Label3 = nullptr;              // "thru"
    QLabel* lblEndDate = nullptr;
    QLabel* Label1 = nullptr;              // "Date"
    QLabel* lblTime = nullptr;             // appointments only
    QLabel* lblStruckThru = nullptr;
    QLabel* lblProjectNumber = nullptr;    // to-do items only
    QLabel* lblCompleted = nullptr;
    QLabel* Label2 = nullptr;              // "Text"
    QListWidget* List1 = nullptr;
    QLabel* lblNumber = nullptr;
    QLabel* lblItemsFound = nullptr;
    QLabel* lblTooMany = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdNeverMind = nullptr;
    QPushButton* cmdPrintMe = nullptr;

signals:
    // The user chose a hit on `day`; the pending-jump variables name it.
    void hitChosen(qd::Date day);
    // Never Mind or the close box: the user wants to search again.
    void searchAgainRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeadings();
    void buildList();
    void buildButtons();
    void goToSelected();
    void neverMind();
    void printMe();

    bool appointments_ = true;  // what the lines list, whatever a later search chose
};

}  // namespace qd::search
