#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecipeBook.h"
#include "platform/audio/RecipeReader.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"

namespace audio {
namespace {

// Peak is on the int16 scale while rms is a fraction of 32768, so limits for the two are written
// differently: 32767 * 0.3 for a peak, 0.01 for an rms.
struct Level {
    int peak = 0;       // largest absolute sample
    double rms = 0;     // of the whole clip, 0..1
    int fullScale = 0;  // samples at the int16 limits (hard clipping)
};

Level measure(const AudioClip& clip) {
    Level l;
    double sum = 0;
    for (int16_t s : clip.samples()) {
        // Widened to int first, because the magnitude of -32768 is 32768, which an int16 cannot
        // hold. The full-scale count below takes in -32768, -32767 and 32767.
        int a = std::abs(static_cast<int>(s));
        l.peak = std::max(l.peak, a);
        if (a >= 32767) ++l.fullScale;
        sum += static_cast<double>(s) * s;
    }
    // An empty clip is divided by 1 instead of 0 and comes out with an rms of 0.
    l.rms = std::sqrt(sum / std::max<size_t>(clip.samples().size(), 1)) / 32768.0;
    return l;
}

// Rendering the music takes a moment: each clip is made once for all tests.
const AudioClip& rendered(const std::string& path) {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    // A new path gets an empty pointer here, which the next line fills by rendering. Map entries
    // stay put when others are added, so a reference returned earlier remains valid.
    auto& c = clips[path];
    if (!c) c = RecipeBook::render(path);
    return *c;
}

// The shipped recipes, from the source tree's assets folder.
class Recipes : public testsupport::EngineTest {
protected:
    static std::string fileOf(const std::string& path) {
        // "Audio/BGM/bgm" becomes "Resources/Audio/BGM/bgm" plus the recipe extension, resolved to
        // a full path.
        return engine::Resources::fullPath("Resources/" + path + RecipeBook::kExtension);
    }
    static EffectRecipe effect(const std::string& path) {
        // The result of readFile is dereferenced at once, so the path has to name a recipe that
        // exists.
        return RecipeReader::effect(*engine::Resources::readFile(fileOf(path)), fileOf(path));
    }
    static Song song(const std::string& path) {
        return RecipeReader::song(*engine::Resources::readFile(fileOf(path)), fileOf(path));
    }
    static std::vector<std::string> pathsIn(const char* folder) {
        std::vector<std::string> out;
        for (const auto& p : RecipeBook::paths())
            if (p.starts_with(folder)) out.push_back(p);
        return out;
    }
};

TEST_F(Recipes, EveryWeaponAndStandingEffectHasOne) {
    std::vector<std::string> needed;
    for (int id = 300; id <= 319; ++id) needed.push_back("Audio/Effect/" + std::to_string(id));
    for (const char* id : {"310", "312", "313", "314"})
        needed.push_back(std::string("Audio/Effect/") + id + "_zhuque");
    for (const auto& path : needed) EXPECT_TRUE(RecipeBook::has(path)) << path;
}

TEST_F(Recipes, PathsKeepEffectsAndMusicApart) {
    EXPECT_FALSE(RecipeBook::has("Audio/BGM/305"));
    EXPECT_FALSE(RecipeBook::has("Audio/Effect/bgm"));
    EXPECT_FALSE(RecipeBook::has("305"));
    // This would lead to an existing song if ".." were resolved; a recipe is found only under its
    // own plain path.
    EXPECT_FALSE(RecipeBook::has("Audio/Effect/../BGM/bgm"));
    EXPECT_EQ(RecipeBook::render("Audio/Effect/999"), nullptr);
    EXPECT_EQ(RecipeBook::render("Audio/Effect/../BGM/bgm"), nullptr);
}

TEST_F(Recipes, EffectsAreShortAudibleAndUnclipped) {
    ASSERT_FALSE(pathsIn(RecipeBook::kEffectFolder).empty());
    for (const auto& path : pathsIn(RecipeBook::kEffectFolder)) {
        const std::string name = AudioClip::nameOf(path);
        const AudioClip& clip = rendered(path);
        Level l = measure(clip);
        EXPECT_EQ(clip.name(), name);
        EXPECT_EQ(clip.frames(),
                  static_cast<int64_t>(std::ceil(effect(path).length() * kSampleRate)))
            << name;
        EXPECT_GT(clip.length(), 0.01) << name;
        EXPECT_LE(clip.length(), 2.0) << name;
        // The crowd's hits and kills are made quiet on purpose; silence is what this catches.
        EXPECT_GT(l.peak, 32767 * 0.1) << name;
        EXPECT_GT(l.rms, 0.01) << name;
        EXPECT_EQ(l.fullScale, 0) << name;
    }
}

TEST_F(Recipes, MusicLoopsLastAtLeastThirtySecondsAndLoopWithoutASeam) {
    ASSERT_EQ(pathsIn(RecipeBook::kMusicFolder).size(), 3u);
    for (const auto& path : pathsIn(RecipeBook::kMusicFolder)) {
        const std::string name = AudioClip::nameOf(path);
        const AudioClip& clip = rendered(path);
        Level l = measure(clip);
        EXPECT_GE(clip.length(), 30.0) << name;
        EXPECT_NEAR(clip.length(), song(path).lengthSeconds(), 1.0 / kSampleRate) << name;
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

TEST_F(Recipes, NoTwoClipsSoundTheSame) {
    std::set<size_t> seen;
    for (const auto& path : RecipeBook::paths()) {
        const auto& s = rendered(path).samples();
        size_t h = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(int16_t)));
        // insert reports false when the hash is already there, so a clip with the same samples as
        // an earlier one fails here, whether effect or music.
        EXPECT_TRUE(seen.insert(h).second) << path << " sounds like another clip";
    }
}

// The recipes moved from code into files without a sample changing: these are the checksums of
// clips rendered by the code tables they came from, updated once when the synthesiser took our
// own maths functions (the same bits on every platform; 304, 310_zhuque and the music moved by
// one step of 16 bits in a few hundred samples), for the songs once more when they were made
// quieter, to sit under the effects, and for the weapons' launches (304, 305, 314) when they
// were made 3 dB quieter, so that the late battle does not pump. A deliberate change of one of
// these sounds updates its line.
TEST_F(Recipes, ShippedClipsKeepTheirSamples) {
    struct Case {
        const char* path;
        int64_t frames;
        uint64_t fnv;  // FNV-1a 64 of the 16-bit samples' bytes
    } cases[] = {
        {"Audio/Effect/304", 35280, 0x605f00f07f26e0f2},
        {"Audio/Effect/305", 16317, 0xa69553ec70b777c7},
        {"Audio/Effect/314", 18963, 0x0abb2e4f84fc9773},
        {"Audio/Effect/310_zhuque", 61740, 0x844eb591550fe5c2},
        {"Audio/Effect/click", 1764, 0xb71cd4708fdef817},
        {"Audio/BGM/bgm", 1411200, 0x2d620730b650be1c},
        {"Audio/BGM/bgm1", 1512000, 0x2acdb9f959d8d8a3},
    };
    for (const Case& c : cases) {
        const AudioClip& clip = rendered(c.path);
        uint64_t h = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(clip.samples().data());
        for (size_t i = 0; i < clip.samples().size() * sizeof(int16_t); ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
        EXPECT_EQ(clip.frames(), c.frames) << c.path;
        EXPECT_EQ(h, c.fnv) << c.path;
    }
}

}  // namespace
}  // namespace audio
