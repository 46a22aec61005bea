#pragma once

#include <string>
#include <string_view>

#include "platform/audio/Sequencer.h"
#include "platform/audio/Tone.h"

namespace audio {

// Reads the synthesiser's recipe files (JSON, described in docs/audio.md): an effect is a list
// of tones, a song a list of tracks. Every member is checked against its range and misspelt
// members are refused, so a broken recipe throws engine::Error "FILE: PLACE: what was expected".
class RecipeReader {
public:
    static EffectRecipe effect(std::string_view text, const std::string& file);
    static Song song(std::string_view text, const std::string& file);
};

}  // namespace audio
