// The desktop clipboard.
#pragma once

#include "platform/Clipboard.h"

namespace qd::platform {

class QtClipboard final : public Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
};

}  // namespace qd::platform
