#include "platform/audio/RecipeBook.h"

#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Recipes.h"
#include "platform/audio/Synth.h"

namespace audio {
namespace {

template <class Table>
const typename Table::value_type::second_type* findIn(const Table& table, std::string_view name) {
    for (const auto& [n, recipe] : table)
        if (n == name) return &recipe;
    return nullptr;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

const EffectRecipe* findEffect(const std::string& path) {
    if (!startsWith(path, RecipeBook::kEffectFolder)) return nullptr;
    return findIn(effectRecipes(), std::string_view(path).substr(
                                       std::string_view(RecipeBook::kEffectFolder).size()));
}

const Song* findSong(const std::string& path) {
    if (!startsWith(path, RecipeBook::kMusicFolder)) return nullptr;
    return findIn(musicRecipes(),
                  std::string_view(path).substr(std::string_view(RecipeBook::kMusicFolder).size()));
}

}  // namespace

bool RecipeBook::has(const std::string& resourcePath) {
    return findEffect(resourcePath) || findSong(resourcePath);
}

std::shared_ptr<AudioClip> RecipeBook::render(const std::string& resourcePath) {
    std::string name = AudioClip::nameOf(resourcePath);
    if (const EffectRecipe* effect = findEffect(resourcePath))
        return AudioClip::fromBuffer(name, resourcePath,
                                     renderEffect(*effect, seedFromName(name.c_str())));
    if (const Song* song = findSong(resourcePath))
        return AudioClip::fromBuffer(name, resourcePath, renderSong(*song, name));
    return nullptr;
}

std::vector<std::string> RecipeBook::paths() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : effectRecipes()) out.push_back(kEffectFolder + name);
    for (const auto& [name, song] : musicRecipes()) out.push_back(kMusicFolder + name);
    return out;
}

}  // namespace audio
