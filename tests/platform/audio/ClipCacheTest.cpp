/*
 * Checks how an asset path becomes a clip: a recorded file is preferred, a recipe is rendered
 * where no usable recording exists, and with neither the result is null. The ClipFiles tests write
 * recipes and recordings into a temporary assets folder and then load them, while ClipRecipes
 * stays with the engine fixture's default folder. Log captures show that a broken file is reported
 * once however often it is asked for. Clips made ahead or in slices are compared with a direct
 * render, and the last test hands malformed bytes straight to the decoder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/RecipeBook.h"
#include "platform/audio/RecipeReader.h"
#include "platform/audio/WavBytes.h"
#include "platform/base/Error.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace audio {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on any platform. A file that cannot be opened yields an
// empty string, not an error.
std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string fixture(const char* name) {
    return readAll(std::string(SURVIVOR_SOURCE_DIR) + "/tests/platform/audio/data/" + name);
}

// A shipped recipe file: "Audio/Effect/305".
std::string shippedRecipe(const std::string& path) {
    return readAll(std::string(SURVIVOR_SOURCE_DIR) + "/assets/Resources/" + path + ".json");
}

// An assets folder of its own, removed after the test.
struct TempAssets {
    // Both folders are made even if a test fills just one of them. The folder member is
    // constructed before this body runs, so its path is ready.
    TempAssets() {
        fs::create_directories(folder.path() / "Resources/Audio/Effect");
        fs::create_directories(folder.path() / "Resources/Audio/BGM");
    }
    void write(const std::string& relative, const std::string& bytes) const {
        folder.write(relative, bytes);
    }
    testsupport::TempFolder folder;
};

// The order of the bases matters: TempAssets is built first, so folder has a path when
// EngineTest's constructor is given it, and it is destroyed last, so the files outlive the engine.
class ClipFiles : protected TempAssets, public testsupport::EngineTest {
protected:
    ClipFiles() : EngineTest(folder.path().string()) {}
};

class ClipRecipes : public testsupport::EngineTest {};

TEST_F(ClipRecipes, RecipeClipsAreMadeOnceAndNamedAfterTheirPath) {
    auto clip = ClipCache::Load("Audio/Effect/305");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "305");
    EXPECT_EQ(clip->path(), "Audio/Effect/305");
    EXPECT_TRUE(clip->hasSamples());
    // Comparing shared pointers compares addresses: the second load returns the very same clip,
    // not an equal one.
    EXPECT_EQ(ClipCache::Load("Audio/Effect/305"), clip);
}

TEST_F(ClipRecipes, APathWithNeitherFileNorRecipeHasNoClip) {
    EXPECT_EQ(ClipCache::Load("Audio/Effect/999"), nullptr);
    // This name has a recipe among the effects, but the folder is part of the path, so it does not
    // serve here.
    EXPECT_EQ(ClipCache::Load("Audio/BGM/305"), nullptr);
    EXPECT_EQ(ClipCache::Load(""), nullptr);
}

TEST_F(ClipFiles, AWavFileBesideTheRecipeWins) {
    // A quarter second of mono at 22050 Hz: converted, it is a quarter second of clip stereo.
    write("Resources/Audio/Effect/305.json", shippedRecipe("Audio/Effect/305"));
    // The integer division gives 5512 frames, or 0.24998 s, well within the tolerance below.
    write("Resources/Audio/Effect/305.wav", testsupport::wavBytes(22050, 1, 22050 / 4));
    auto clip = ClipCache::Load("Audio/Effect/305");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.25, 0.002);
    EXPECT_TRUE(clip->hasSamples());
    EXPECT_EQ(clip->name(), "305");
}

TEST_F(ClipFiles, FilesServeNamesThatHaveNoRecipe) {
    // Already stereo at 44100 Hz, so the frame count can be compared exactly.
    write("Resources/Audio/BGM/boss.wav", testsupport::wavBytes(44100, 2, 4410));
    auto clip = ClipCache::Load("Audio/BGM/boss");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 4410);
}

TEST_F(ClipFiles, AnOggFileWithoutASoundDeviceKeepsItsLength) {
    write("Resources/Audio/BGM/bgm.ogg", fixture("tone_22050hz_half_second.ogg"));
    auto clip = ClipCache::Load("Audio/BGM/bgm");
    ASSERT_NE(clip, nullptr);
    // The tolerance of a millisecond is about 22 frames at the file's 22050 Hz.
    EXPECT_NEAR(clip->length(), 0.5, 0.001);
}

TEST_F(ClipFiles, ABrokenFileIsReportedOnceAndTheRecipeStandsIn) {
    testsupport::LogCapture log;
    const std::string recipe = shippedRecipe("Audio/Effect/300");
    write("Resources/Audio/Effect/300.json", recipe);
    write("Resources/Audio/Effect/300.wav", "RIFF....WAVEjunk");
    write("Resources/Audio/Effect/nothing.ogg", "OggS but not really");
    auto clip = ClipCache::Load("Audio/Effect/300");
    ASSERT_NE(clip, nullptr);
    // Matching the recipe's own length shows that the clip came from the recipe. Part of a frame
    // counts as a whole one: a length of 100.2 frames makes a clip of 101.
    EXPECT_EQ(clip->frames(),
              static_cast<int64_t>(
                  std::ceil(RecipeReader::effect(recipe, "300.json").length() * kSampleRate)));
    EXPECT_EQ(ClipCache::Load("Audio/Effect/nothing"), nullptr);
    // A repeat that must not add a line: the log holds one for the wav and one for the ogg, in the
    // order they were loaded.
    ClipCache::Load("Audio/Effect/300");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].text.find("Resources/Audio/Effect/300.wav: expected a WAV file"),
              std::string::npos)
        << log.lines[0].text;
    EXPECT_NE(log.lines[1].text.find("Resources/Audio/Effect/nothing.ogg: expected"),
              std::string::npos)
        << log.lines[1].text;
}

TEST_F(ClipFiles, ABrokenRecipeIsReportedOnceWithItsPlaceAndThatClipIsSilent) {
    testsupport::LogCapture log;
    write("Resources/Audio/Effect/300.json", shippedRecipe("Audio/Effect/300"));
    write("Resources/Audio/Effect/boom.json", R"({"tones": [{"wave": "sine", "gain": -1}]})");
    write("Resources/Audio/BGM/tune.json", R"({"bars": 1, "tracks": [{"name": "lead",
        "instrument": {"layers": [{"wave": "sine"}]}, "bars": ["A4 H4 . ."]}]})");
    EXPECT_EQ(ClipCache::Load("Audio/Effect/boom"), nullptr);
    EXPECT_EQ(ClipCache::Load("Audio/BGM/tune"), nullptr);
    // The failure is remembered, so three failed loads leave two lines in the log.
    EXPECT_EQ(ClipCache::Load("Audio/Effect/boom"), nullptr);
    EXPECT_NE(ClipCache::Load("Audio/Effect/300"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("Resources/Audio/Effect/boom.json: tones[0].gain: expected a "
                                     "number from 0 to 10, found -1"),
              std::string::npos)
        << log.lines[0].text;
    // A malformed step is found while the song plays its bars; it still names the file.
    EXPECT_NE(log.lines[1].text.find("Resources/Audio/BGM/tune.json: music recipe tune, track "
                                     "lead, bar 1, step \"H4\""),
              std::string::npos)
        << log.lines[1].text;
}

// Made ahead on another thread, a clip is the one made on the spot, sample for sample; a
// broken recipe is said once either way, and a recorded file is still the one played.
TEST_F(ClipFiles, PrefetchedClipsAreTheClipsLoadMakes) {
    testsupport::LogCapture log;
    write("Resources/Audio/BGM/bgm.json", R"({"bpm": 160, "bars": 2, "echoSteps": 2,
        "tracks": [{"name": "lead", "echo": 0.3, "instrument": {"layers": [{"wave": "square"},
        {"wave": "noise", "from": 0, "gain": 0.1}]}, "bars": ["A4 C5 E5 A5", "A3+C4+E4 - . ."]}]})");
    write("Resources/Audio/Effect/300.json", shippedRecipe("Audio/Effect/300"));
    write("Resources/Audio/Effect/305.json", shippedRecipe("Audio/Effect/305"));
    write("Resources/Audio/Effect/305.wav", testsupport::wavBytes(22050, 1, 22050 / 4));
    write("Resources/Audio/Effect/boom.json", R"({"tones": [{"wave": "sine", "gain": -1}]})");
    write("Resources/Audio/BGM/tune.json", R"({"bars": 1, "tracks": [{"name": "lead",
        "instrument": {"layers": [{"wave": "sine"}]}, "bars": ["A4 H4 . ."]}]})");
    // The prefetched paths cover a song, a plain effect, an effect with a recording beside it, two
    // broken recipes and a path with nothing behind it. Prefetching returns nothing, so the
    // outcomes show in the loads that follow.
    ClipCache& cache = ClipCache::current();
    for (const char* path : {"Audio/BGM/bgm", "Audio/Effect/300", "Audio/Effect/305",
                             "Audio/Effect/boom", "Audio/BGM/tune", "Audio/Effect/none"})
        cache.prefetch(path);
    cache.prefetch("Audio/BGM/bgm");  // once under way, asking again changes nothing

    auto song = cache.load("Audio/BGM/bgm");
    // Rendered separately, to have something to hold the prefetched clip against.
    auto made = RecipeBook::render("Audio/BGM/bgm");
    ASSERT_NE(song, nullptr);
    ASSERT_NE(made, nullptr);
    // The samples must be equal, not merely close, so rendering has to be repeatable, the noise
    // layer and the echo included.
    EXPECT_EQ(song->samples(), made->samples());
    EXPECT_EQ(cache.load("Audio/BGM/bgm"), song);
    EXPECT_EQ(cache.load("Audio/Effect/300")->samples(),
              RecipeBook::render("Audio/Effect/300")->samples());
    EXPECT_NEAR(cache.load("Audio/Effect/305")->length(), 0.25, 0.002);  // the recording
    EXPECT_EQ(cache.load("Audio/Effect/boom"), nullptr);
    EXPECT_EQ(cache.load("Audio/BGM/tune"), nullptr);
    EXPECT_EQ(cache.load("Audio/Effect/none"), nullptr);
    // Asked for once more after its failure, to show that the count below stays at one.
    cache.load("Audio/BGM/tune");
    EXPECT_EQ(log.count("boom.json"), 1);
    EXPECT_EQ(log.count("tune.json"), 1);
    // Two lines in all, so the path with neither file nor recipe was passed over without a word.
    EXPECT_EQ(log.lines.size(), 2u);
}

// Without threads a song is made a slice at a time, its samples converted in stretches too:
// the clip is the one made whole, sample for sample.
TEST_F(ClipFiles, ASongMadeInSlicesIsTheClipMadeWhole) {
    write("Resources/Audio/BGM/bgm.json", R"({"bpm": 160, "bars": 4, "echoSteps": 2,
        "tracks": [{"name": "lead", "echo": 0.3, "instrument": {"layers": [{"wave": "square"},
        {"wave": "noise", "from": 0, "gain": 0.1}]}, "bars": ["A4 C5 E5 A5", "A3+C4+E4 - - -"]}]})");
    // Each call to next does a piece of the work and returns null until the clip is finished,
    // which the last call returns.
    RecipeBook::Slices next = RecipeBook::prepareSlices("Audio/BGM/bgm");
    std::shared_ptr<AudioClip> sliced;
    int slices = 0;
    while (!(sliced = next())) ++slices;
    auto whole = RecipeBook::render("Audio/BGM/bgm");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(sliced->samples(), whole->samples());
    EXPECT_EQ(sliced->name(), "bgm");
    // Counts the calls that came back empty. A render done in one or two big steps would give the
    // same samples and fail here.
    EXPECT_GT(slices, 100);
}

TEST_F(ClipFiles, RecipePathsListTheRecipeFilesOfBothFolders) {
    // Written out of order, b before a, so the sorted result is not just the order of creation.
    write("Resources/Audio/Effect/b.json", "{}");
    write("Resources/Audio/Effect/a.json", "{}");
    write("Resources/Audio/Effect/a.wav", "");
    write("Resources/Audio/BGM/theme.json", "{}");
    // Effects come before music, sorted by name in the effects folder. The wav adds no entry, and
    // an empty recipe is listed like any other.
    EXPECT_EQ(RecipeBook::paths(),
              (std::vector<std::string>{"Audio/Effect/a", "Audio/Effect/b", "Audio/BGM/theme"}));
}

// Needs no engine: the decoder is given the bytes and a name to use in its messages.
TEST(OggFrames, MalformedStreamsAreRejectedWithThePlace) {
    std::string good = fixture("tone_22050hz_half_second.ogg");
    // A missing fixture reads as empty, and substr(28) on an empty string would throw before any
    // case ran.
    ASSERT_FALSE(good.empty());
    // The third case overwrites the seven bytes from 28 to 34 and keeps the rest, so the page is
    // still found but its content is not. The fourth keeps the first 58 bytes and puts garbage
    // where the next page should begin. Those two messages leave out the file name, as the check
    // looks for a part of the text.
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", "f.ogg: expected an Ogg Vorbis file"},
        {"RIFF0000WAVEfmt nonsense nonsense", "f.ogg: expected an Ogg page at byte 0"},
        {good.substr(0, 28) + "XXXXXXX" + good.substr(35),
         "expected a Vorbis identification header"},
        {good.substr(0, 58) + "garbage garbage garbage garbage", "expected an Ogg page at byte 58"},
    };
    for (const Case& c : cases) {
        try {
            ClipDecoder::oggFrames(c.bytes, "f.ogg");
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace audio
