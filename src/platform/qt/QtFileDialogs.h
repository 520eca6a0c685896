// Open and save dialogs as Qt file dialogs.
#pragma once

#include "platform/FileDialogs.h"

namespace qd::platform {

class QtFileDialogs final : public FileDialogs {
public:
    QString open(const FileDialogRequest& request) override;
    QString save(const FileDialogRequest& request) override;
};

}  // namespace qd::platform
