// Sound recipes that went bad: every case of the corruption table leaves that one clip silent
// with one clear message naming the file, never a crash, a hang or a clip made from half a
// recipe. Real files in a temporary assets folder, loaded as the game loads its clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"
#include "support/Corruptions.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Corruption;

// Reads the bytes in binary mode so the damage is done to exactly what ships. A file that cannot
// be opened gives an empty string here, not an error.
std::string shipped(const std::string& clip) {
    std::ifstream in(fs::path(SURVIVOR_SOURCE_DIR) / "assets/Resources" / (clip + ".json"),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every case gets its own folder and engine, built only after the damaged file is in place. The
// log capture starts after the engine, so start-up messages do not count towards the single
// message allowed.
void expectEveryCaseSilencesTheClipWithOneMessage(
    const std::string& clip, const std::vector<std::pair<std::string, std::string>>& shapes) {
    const std::string file = "Resources/" + clip + ".json";
    for (const Corruption& c : testsupport::corruptionsOf(shipped(clip), shapes)) {
        SCOPED_TRACE(clip + ": " + c.name);
        testsupport::TempFolder assets;
        testsupport::materialise(c, assets.path() / file);
        engine::Engine engine(testsupport::engineConfig(assets.path().string()));
        testsupport::LogCapture log;
        auto made = audio::ClipCache::Load(clip);
        // Some damage still leaves a readable recipe. Such a case must give a clip with sound in
        // it and no message, and it skips the failure checks below.
        if (c.stillValid) {
            ASSERT_NE(made, nullptr);
            EXPECT_GT(made->frames(), 0);
            // The text after << is evaluated only when the check fails, so lines[0] is read only
            // when there is a line.
            EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
            continue;
        }
        EXPECT_EQ(made, nullptr) << "a clip was made from a broken recipe";
        // ASSERT leaves the helper here, because the next checks index lines[0]. The cases after a
        // failed one are then not run.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find(file), std::string::npos) << log.lines[0].text;
        EXPECT_LE(log.lines[0].text.size(), 4096u);
        // Asked again, the clip stays silent without saying it twice.
        EXPECT_EQ(audio::ClipCache::Load(clip), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// These shapes are valid JSON with a wrong type, count or range. For example, 3.5e38 is past the
// largest float, about 3.4e38, and 4294967296 is 2^32, which would wrap to 0 if it were cut to 32
// bits.
TEST(CorruptRecipes, AnEffectSaysOnceAndStaysSilent) {
    expectEveryCaseSilencesTheClipWithOneMessage(
        "Audio/Effect/305",
        {
            {"a list at the top", "[]"},
            {"tones not a list", R"({"tones": 5})"},
            {"no tones", R"({"tones": []})"},
            {"a tone that is a number", R"({"tones": [5]})"},
            {"a wave that is a number", R"({"tones": [{"wave": 1}]})"},
            {"a length beyond a float", R"({"tones": [{"length": 3.5e38}]})"},
            {"a length of an hour", R"({"tones": [{"length": 3600}]})"},
            {"repeats beyond an int", R"({"tones": [{"repeats": 4294967296}]})"},
            {"an envelope nested 20 deep",
             R"({"tones": [{"env": )" + testsupport::nestedTree("[", "]", 20) + "}]}"},
        });
}

TEST(CorruptRecipes, ASongSaysOnceAndStaysSilent) {
    expectEveryCaseSilencesTheClipWithOneMessage(
        "Audio/BGM/bgm1",
        {
            {"tracks not a list", R"({"bpm": 90, "tracks": 5})"},
            {"a bar that is a number",
             R"({"bpm": 90, "tracks": [{"instrument": {"layers": [{}]}, "bars": [5]}]})"},
            {"a step no instrument can play",
             R"({"bpm": 90, "tracks": [{"instrument": {"pitched": true, "layers": [{}]}, "bars": ["H9 ?? x"]}]})"},
            {"a tempo beyond a float", R"({"bpm": 3.5e38, "tracks": []})"},
            {"bars beyond an int", R"({"bpm": 90, "bars": 4294967296, "tracks": []})"},
        });
}

}  // namespace
