#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// The natural size in pixels of an SVG (width/height attributes, else its viewBox) or PNG
// (its header) from the file's bytes; nothing when the bytes are neither or say no size.
std::optional<Vec2> readImageSize(std::string_view bytes);

}  // namespace engine
