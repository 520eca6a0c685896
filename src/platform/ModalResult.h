// A window shown modally, then its result: the one way a window that
// answers a question is opened and asked.
#pragma once

#include "platform/Services.h"

#include <QPointer>

#include <type_traits>

namespace qd::platform {

// Shows `window` modally and returns what `read` takes from it once it has
// closed (a window that deletes itself on close is still there to be read);
// `gone` when it was deleted meanwhile.
template <class Window, class Read>
std::invoke_result_t<Read&, Window&> modalResult(Window* window, Read read, std::invoke_result_t<Read&, Window&> gone)
{
    const QPointer<Window> shown(window);
    showModal(*window);
    return shown ? read(*shown) : gone;
}

}  // namespace qd::platform
