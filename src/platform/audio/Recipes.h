#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Sequencer.h"
#include "platform/audio/Tone.h"

namespace audio {

// The game's own sounds, by clip name: effects live under "Audio/Effect/", music under
// "Audio/BGM/". A file with the same resource path replaces a recipe.
const std::vector<std::pair<std::string, EffectRecipe>>& effectRecipes();
const std::vector<std::pair<std::string, Song>>& musicRecipes();

}  // namespace audio
