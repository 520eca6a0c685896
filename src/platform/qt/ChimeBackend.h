// What the audio plugin offers the chime. The program loads the plugin at
// the first chime, so a start that never chimes never loads Qt Multimedia
// and the audio libraries behind it.
#pragma once

#include <QtPlugin>

namespace qd::platform {

class ChimeBackend {
public:
    virtual ~ChimeBackend() = default;
    // Starts the bundled chime and returns at once; false where there is no
    // audio output to play it on.
    virtual bool play() = 0;
};

}  // namespace qd::platform

#define QuilldayChimeBackend_iid "org.quillday.Quillday.ChimeBackend/1"
Q_DECLARE_INTERFACE(qd::platform::ChimeBackend, QuilldayChimeBackend_iid)
