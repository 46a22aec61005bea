#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecipeBook.h"
#include "platform/audio/Recipes.h"

namespace audio {
namespace {

struct Level {
    int peak = 0;       // largest absolute sample
    double rms = 0;     // of the whole clip, 0..1
    int fullScale = 0;  // samples at the int16 limits (hard clipping)
};

Level measure(const AudioClip& clip) {
    Level l;
    double sum = 0;
    for (int16_t s : clip.samples()) {
        int a = std::abs(static_cast<int>(s));
        l.peak = std::max(l.peak, a);
        if (a >= 32767) ++l.fullScale;
        sum += static_cast<double>(s) * s;
    }
    l.rms = std::sqrt(sum / std::max<size_t>(clip.samples().size(), 1)) / 32768.0;
    return l;
}

// Rendering the music takes a moment: each clip is made once for all tests.
const AudioClip& rendered(const std::string& path) {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    auto& c = clips[path];
    if (!c) c = RecipeBook::render(path);
    return *c;
}

TEST(Recipes, EveryWeaponStandingEffectAndMusicHasOne) {
    std::vector<std::string> needed = {"Audio/BGM/bgm", "Audio/BGM/bgm1"};
    for (int id = 300; id <= 319; ++id) needed.push_back("Audio/Effect/" + std::to_string(id));
    for (const char* id : {"310", "312", "313", "314"})
        needed.push_back(std::string("Audio/Effect/") + id + "_zhuque");
    for (const auto& path : needed) EXPECT_TRUE(RecipeBook::has(path)) << path;
}

TEST(Recipes, PathsKeepEffectsAndMusicApart) {
    EXPECT_FALSE(RecipeBook::has("Audio/BGM/305"));
    EXPECT_FALSE(RecipeBook::has("Audio/Effect/bgm"));
    EXPECT_FALSE(RecipeBook::has("305"));
    EXPECT_EQ(RecipeBook::render("Audio/Effect/999"), nullptr);
}

TEST(Recipes, EffectsAreShortAudibleAndUnclipped) {
    for (const auto& [name, recipe] : effectRecipes()) {
        const AudioClip& clip = rendered(RecipeBook::kEffectFolder + name);
        Level l = measure(clip);
        EXPECT_EQ(clip.name(), name);
        EXPECT_EQ(clip.frames(), static_cast<int64_t>(std::ceil(recipe.length() * kSampleRate)))
            << name;
        EXPECT_GT(clip.length(), 0.01) << name;
        EXPECT_LE(clip.length(), 2.0) << name;
        EXPECT_GT(l.peak, 32767 * 0.3) << name;
        EXPECT_GT(l.rms, 0.01) << name;
        EXPECT_EQ(l.fullScale, 0) << name;
    }
}

TEST(Recipes, MusicLoopsLastAtLeastThirtySecondsAndLoopWithoutASeam) {
    for (const auto& [name, song] : musicRecipes()) {
        const AudioClip& clip = rendered(RecipeBook::kMusicFolder + name);
        Level l = measure(clip);
        EXPECT_GE(clip.length(), 30.0) << name;
        EXPECT_NEAR(clip.length(), song.lengthSeconds(), 1.0 / kSampleRate) << name;
        EXPECT_GT(l.rms, 0.05) << name;
        EXPECT_EQ(l.fullScale, 0) << name;

        // The step from the last frame to the first is no bigger than the steps inside the clip.
        const auto& s = clip.samples();
        int largestStep = 0;
        for (size_t i = 2; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        for (size_t side = 0; side < 2; ++side)
            EXPECT_LE(std::abs(s[side] - s[s.size() - 2 + side]), largestStep) << name;

        // Every quarter of the loop has sound (no silent stretch where a part was left empty).
        const size_t quarter = s.size() / 4;
        for (size_t q = 0; q < 4; ++q) {
            double sum = 0;
            for (size_t i = q * quarter; i < (q + 1) * quarter; ++i)
                sum += static_cast<double>(s[i]) * s[i];
            EXPECT_GT(std::sqrt(sum / quarter) / 32768.0, 0.03) << name << " quarter " << q;
        }
    }
}

TEST(Recipes, NoTwoClipsSoundTheSame) {
    std::set<size_t> seen;
    for (const auto& path : RecipeBook::paths()) {
        const auto& s = rendered(path).samples();
        size_t h = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(int16_t)));
        EXPECT_TRUE(seen.insert(h).second) << path << " sounds like another clip";
    }
}

}  // namespace
}  // namespace audio
