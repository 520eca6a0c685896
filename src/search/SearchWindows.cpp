#include "search/SearchWindows.h"

#include "platform/Services.h"
#include "search/frmSearchResults.h"

namespace qd::search {

SearchWindows::SearchWindows(store::OpenCalendar calendar, QWidget* owner)
    : QObject(owner), calendar_(std::move(calendar)), owner_(owner)
{
}

void SearchWindows::openSearch()
{
    if (frmSearch* open = search_.open()) {
        platform::bringToFront(*open);
        return;
    }
    frmSearch* window = search_.hold(new frmSearch(calendar_, owner_));
    connect(window, &frmSearch::found, this, &SearchWindows::showResults);
    window->show();
}

// A later search lists its hits in the same results window, so no older
// list stays open whose lines the program variables no longer describe.
void SearchWindows::showResults(const SearchRequest& request, const std::vector<SearchHit>& hits)
{
    if (!results_) {
        results_ = new frmSearchResults(owner_);
        connect(results_, &frmSearchResults::hitChosen, this, &SearchWindows::hitChosen);
        connect(results_, &frmSearchResults::searchAgainRequested, this, &SearchWindows::openSearch);
    }
    results_->showHits(request, hits);
}

}  // namespace qd::search
