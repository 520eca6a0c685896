// File dialogs that return scripted choices and remember the requests.
#pragma once

#include "platform/FileDialogs.h"

#include <deque>
#include <optional>
#include <vector>

namespace qd::test {

class FakeFileDialogs final : public platform::FileDialogs {
public:
    // Chosen paths for the next dialogs; nothing (or an empty script) cancels,
    // which returns the preset name as the real dialog does.
    std::deque<std::optional<QString>> choices;
    std::vector<platform::FileDialogRequest> opened;
    std::vector<platform::FileDialogRequest> saved;

    QString open(const platform::FileDialogRequest& request) override;
    QString save(const platform::FileDialogRequest& request) override;

private:
    QString next(const platform::FileDialogRequest& request);
};

}  // namespace qd::test
