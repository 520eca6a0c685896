// The search window and the results window over the main window: a
// successful search fills the one results window, and the results window's
// way back opens a fresh search window. The main window connects the day
// view's search button to openSearch() and hitChosen to the day view.
#pragma once

#include "search/frmSearch.h"
#include "shared/SingleWindow.h"

#include <QObject>
#include <QPointer>

namespace qd::search {

class frmSearchResults;

class SearchWindows : public QObject {
    Q_OBJECT
public:
    // Both windows open over `owner` and close with it.
    SearchWindows(store::OpenCalendar calendar, QWidget* owner);

    // The search window; one already open comes to the front as it is.
    void openSearch();

signals:
    // A hit was chosen in the results: show `day` and open the pending hit.
    void hitChosen(qd::Date day);

private:
    void showResults(const SearchRequest& request, const std::vector<SearchHit>& hits);

    store::OpenCalendar calendar_;
    QWidget* owner_;
    SingleWindow<frmSearch> search_;
    QPointer<frmSearchResults> results_;
};

}  // namespace qd::search
