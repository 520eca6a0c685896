/*
 * Logs open and save requests separately but answers both from one queue, so choices must be
 * queued in the order the dialogs appear.
 */
#include "support/FakeFileDialogs.h"

namespace qd::test {

QString FakeFileDialogs::next(const platform::FileDialogRequest& request)
{
    if (choices.empty())
        return request.fileName;
    const auto choice = choices.front();
    choices.pop_front();
    // An empty choice accepts the suggested name, as an empty queue does.
    return choice.value_or(request.fileName);
}

QString FakeFileDialogs::open(const platform::FileDialogRequest& request)
{
    opened.push_back(request);
    return next(request);
}

QString FakeFileDialogs::save(const platform::FileDialogRequest& request)
{
    saved.push_back(request);
    return next(request);
}

}  // namespace qd::test
