#pragma once

#include "platform/engine/Math.h"

// The size in design pixels that the game's screens are laid out for (landscape phones), given
// to the platform once: the engine's config, the headless picture and the window.
inline constexpr engine::Vec2 kDesignSize{1334, 750};
