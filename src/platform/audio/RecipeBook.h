#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip;

// Finds the synthesiser recipe of a clip resource path and renders it. Recipes are files of the
// assets folder beside the clips they stand in for: "Audio/Effect/305" is made from
// Resources/Audio/Effect/305.json (an effect), "Audio/BGM/bgm" from Resources/Audio/BGM/bgm.json
// (a song).
class RecipeBook {
public:
    static constexpr const char* kEffectFolder = "Audio/Effect/";
    static constexpr const char* kMusicFolder = "Audio/BGM/";
    static constexpr const char* kExtension = ".json";

    static bool has(const std::string& resourcePath);
    // A freshly rendered clip, or null when no recipe file has that path. A broken recipe throws
    // engine::Error naming the file, the place and what was expected.
    static std::shared_ptr<AudioClip> render(const std::string& resourcePath);
    // The rendering of a recipe read and checked now: a computation on its own data that may
    // run on another thread (a malformed step, found only while the bars are played, throws
    // from it). Empty when no recipe file has that path; a broken recipe throws here.
    using Rendering = std::function<std::shared_ptr<AudioClip>()>;
    static Rendering prepare(const std::string& resourcePath);
    // The same clip made in slices, for a machine without threads: each call makes a little
    // more (a song, a step of its SongRendering, then a stretch of its samples converted; an
    // effect, all of it) and returns the clip once it is made, null before. Empty when no recipe
    // file has that path; a broken recipe, or a song with a malformed step, throws here.
    using Slices = std::function<std::shared_ptr<AudioClip>()>;
    static Slices prepareSlices(const std::string& resourcePath);
    // Every resource path a recipe file serves, effects first, each folder sorted. It lists the
    // folders, so it sees only a desktop assets folder (tools and tests).
    static std::vector<std::string> paths();
};

}  // namespace audio
