// The calendar file open now, as every window reaches it: asked for at each
// event and never kept, since the user may switch to another file while a
// window stays on the screen. The main window hands one to each window it
// opens; a window on a file that never changes under it (a test's) is made
// from that file.
#pragma once

#include <functional>
#include <type_traits>

namespace qd::store {

class Database;

class OpenCalendar {
public:
    // Always `db`.
    OpenCalendar(Database& db) : lookup_([&db] { return &db; }) {}
    // `lookup` names the file open at each call, as a pointer (null while
    // none is open, between two start-ups) or a reference.
    template <class Lookup, class = std::enable_if_t<std::is_invocable_v<Lookup&>
                                                     && !std::is_same_v<std::remove_cvref_t<Lookup>, OpenCalendar>>>
    OpenCalendar(Lookup lookup) : lookup_(pointerLookup(std::move(lookup)))
    {
    }

    // The file open now, or null between two start-ups.
    Database* get() const { return lookup_(); }
    // The file open now. The windows that ask this close with the main
    // window, so a file is open while they are; StoreError otherwise.
    Database& file() const;

private:
    template <class Lookup>
    static std::function<Database*()> pointerLookup(Lookup lookup)
    {
        if constexpr (std::is_pointer_v<std::invoke_result_t<Lookup&>>)
            return lookup;
        else
            return [lookup = std::move(lookup)]() mutable { return &lookup(); };
    }

    std::function<Database*()> lookup_;
};

}  // namespace qd::store
