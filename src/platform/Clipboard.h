// The desktop clipboard, plain text only.
#pragma once

#include <QString>

namespace qd::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
};

}  // namespace qd::platform
