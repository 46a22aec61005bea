#pragma once

#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip;

// Finds the synthesiser recipe for a clip resource path and renders it.
class RecipeBook {
public:
    static constexpr const char* kEffectFolder = "Audio/Effect/";
    static constexpr const char* kMusicFolder = "Audio/BGM/";

    static bool has(const std::string& resourcePath);
    // A freshly rendered clip, or null when no recipe has that path.
    static std::shared_ptr<AudioClip> render(const std::string& resourcePath);
    // Every resource path a recipe serves, effects first.
    static std::vector<std::string> paths();
};

}  // namespace audio
