#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// Natural sizes are kept in 1..kMaxImageSide pixels on each side; a file that says more is
// "oversized" and is clamped (its picture is not rasterised at that size).
inline constexpr float kMaxImageSide = 8192;

struct ImageSize {
    Vec2 size;               // clamped to 1..kMaxImageSide
    bool oversized = false;  // the file declared more than kMaxImageSide on a side
};

// The natural size in pixels of an SVG (the root <svg> tag's width/height, else its viewBox)
// or a PNG (its header) from the file's bytes; nothing when the bytes are neither or say no
// size. The one reader of art sizes: UI packages, sprites and the image cache use it.
std::optional<ImageSize> readImageInfo(std::string_view bytes);
std::optional<Vec2> readImageSize(std::string_view bytes);

}  // namespace engine
