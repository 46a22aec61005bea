#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/json/Json.h"

namespace engine {

// Template field readers shared by the rendering components. Each returns nothing when the
// member is missing and throws engine::Error naming the record and member on a wrong shape.
std::optional<Vec2> readVec2(json::RecordReader& fields, const char* name);
// [r, g, b] or [r, g, b, a], each 0..1.
std::optional<Color> readColor(json::RecordReader& fields, const char* name);
// A number (both ends) or [min, max].
std::optional<Vec2> readRange(json::RecordReader& fields, const char* name);

}  // namespace engine
