/*
 * Maps a clip's resource path to its recipe file and turns that file into a clip. Reading and
 * checking happen at once, while the costly rendering is packed into a function object that owns
 * copies of what it needs. render() runs that function immediately, prepare() hands it to the
 * caller, and prepareSlices() returns one that keeps its progress between calls. An unknown path
 * or an unreadable file gives an empty function, so callers test it before calling.
 */
#include "platform/audio/RecipeBook.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecipeReader.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/StereoBuffer.h"
#include "platform/audio/Synth.h"
#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/engine/Resources.h"

namespace audio {
namespace {

enum class Kind { Effect, Song };

// The folder decides the kind, and the rest of the path has to pass isPlain() before it is used in
// a file name. A path shorter than the prefix simply compares unequal.
std::optional<Kind> kindOf(const std::string& path) {
    for (auto [folder, kind] : {std::pair{RecipeBook::kEffectFolder, Kind::Effect},
                                std::pair{RecipeBook::kMusicFolder, Kind::Song}}) {
        std::string_view prefix(folder);
        if (path.compare(0, prefix.size(), prefix) == 0 &&
            engine::AssetName::isPlain(std::string_view(path).substr(prefix.size())))
            return kind;
    }
    return std::nullopt;
}

std::string recipeFile(const std::string& resourcePath) {
    return "Resources/" + resourcePath + RecipeBook::kExtension;
}

}  // namespace

bool RecipeBook::has(const std::string& resourcePath) {
    return kindOf(resourcePath) && engine::Resources::exists(recipeFile(resourcePath));
}

std::shared_ptr<AudioClip> RecipeBook::render(const std::string& resourcePath) {
    Rendering rendering = prepare(resourcePath);
    return rendering ? rendering() : nullptr;
}

RecipeBook::Rendering RecipeBook::prepare(const std::string& resourcePath) {
    auto kind = kindOf(resourcePath);
    if (!kind) return {};
    const std::string file = engine::Resources::fullPath(recipeFile(resourcePath));
    auto text = engine::Resources::readFile(file);
    if (!text) return {};
    std::string name = AudioClip::nameOf(resourcePath);
    // The recipe is parsed in the capture, so its errors are thrown from prepare() and not from
    // the returned function.
    if (*kind == Kind::Effect)
        return [name, resourcePath, recipe = RecipeReader::effect(*text, file)] {
            return AudioClip::fromBuffer(name, resourcePath,
                                         renderEffect(recipe, seedFromName(name.c_str())),
                                         {.voices = recipe.voices, .spacing = recipe.spacing});
        };
    return [name, resourcePath, file, song = RecipeReader::song(*text, file)] {
        try {
            return AudioClip::fromBuffer(name, resourcePath, renderSong(song, name));
        } catch (const engine::Error& e) {
            // A malformed step is found while the bars are played.
            throw engine::Error(file + ": " + e.what());
        }
    };
}

RecipeBook::Slices RecipeBook::prepareSlices(const std::string& resourcePath) {
    // A path in neither folder also takes this branch and gets prepare()'s empty function.
    if (kindOf(resourcePath) != Kind::Song) return prepare(resourcePath);  // an effect: one slice
    const std::string file = engine::Resources::fullPath(recipeFile(resourcePath));
    auto text = engine::Resources::readFile(file);
    if (!text) return {};
    std::string name = AudioClip::nameOf(resourcePath);
    Song recipe = RecipeReader::song(*text, file);
    std::shared_ptr<SongRendering> song;
    try {
        // The constructor reads the bars of every track, so here a malformed step throws before
        // any slice is made.
        song = std::make_shared<SongRendering>(std::move(recipe), name);
    } catch (const engine::Error& e) {
        // A malformed step is found as the bars are read.
        throw engine::Error(file + ": " + e.what());
    }
    // A step of the song a slice (SongRendering: no step takes long, whatever the song), then
    // its mix turned into the clip's samples a stretch a slice.
    struct Making {
        // Progress lives behind a shared pointer because std::function may copy its target: copies
        // then continue the same clip instead of starting their own.
        std::shared_ptr<SongRendering> song;
        StereoBuffer mix{0, false};
        std::vector<int16_t> pcm;
        std::size_t converted = 0;
        bool mixed = false;
    };
    // A mix of 300000 samples is converted in three calls: 131072, 131072 and 37856.
    static constexpr std::size_t kSamplesPerSlice = 1 << 17;
    auto making = std::make_shared<Making>();
    making->song = std::move(song);
    return [name, resourcePath, making]() -> std::shared_ptr<AudioClip> {
        Making& m = *making;
        if (!m.mixed) {
            if (!m.song->render(1)) return nullptr;
            m.mix = m.song->finish();
            // The mix has been moved out, so the song's working buffers are freed before the
            // sample array is allocated.
            m.song.reset();
            m.pcm.resize(m.mix.samples().size());
            m.mixed = true;
            return nullptr;
        }
        const std::size_t n = std::min(kSamplesPerSlice, m.pcm.size() - m.converted);
        AudioClip::convert(m.mix.samples().data() + m.converted, n, m.pcm.data() + m.converted);
        m.converted += n;
        if (m.converted < m.pcm.size()) return nullptr;
        // The samples are moved into the clip, so it can be handed over once; the caller stops
        // calling when it gets it.
        return std::make_shared<AudioClip>(name, resourcePath, std::move(m.pcm));
    };
}

std::vector<std::string> RecipeBook::paths() {
    std::vector<std::string> out;
    for (const char* folder : {kEffectFolder, kMusicFolder}) {
        namespace fs = std::filesystem;
        std::vector<std::string> names;
        // With an error code, a folder that is absent adds no names instead of throwing.
        std::error_code ec;
        fs::directory_iterator it(engine::Resources::fullPath(std::string("Resources/") + folder),
                                  ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == kExtension)
                names.push_back(folder + it->path().stem().string());
        // Directory order is unspecified, so sorting keeps the result the same on each machine.
        std::sort(names.begin(), names.end());
        out.insert(out.end(), names.begin(), names.end());
    }
    return out;
}

}  // namespace audio
