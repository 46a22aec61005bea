#pragma once

#include <cstdint>

#include "platform/render/DrawList.h"

namespace render {

// Whether the lists of a frame would draw the picture already shown. It keeps a digest of every
// command of the last lists it was given (not the lists themselves), with the output size: a
// frame whose lists give the same digest draws the same picture. Where a picture stays shown
// until the next one is presented (a browser's canvas), such a frame need draw nothing: a
// battle paused under an offer, a menu at rest.
class PictureCheck {
public:
    // True when these lists (or the size) differ from the last ones given, or none were; they
    // are the last ones given from now on.
    bool changed(const DrawList& world, const DrawList& ui, Vec2 outputSize);
    // The picture shown is gone (the device was reset): the next frame differs whatever it is.
    void forget() { known_ = false; }

    // Every member of every command, in order.
    static uint64_t digest(const DrawList& list, uint64_t seed = 0);

private:
    bool known_ = false;
    uint64_t digest_ = 0;
};

}  // namespace render
