#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "platform/audio/MixLevels.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Tone.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

Options headlessOptions(const testsupport::TempFolder& saves) {
    Options o;
    o.headless = true;
    o.seed = 7;
    o.saveDir = saves.path().string();
    o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    return o;
}

Options battleOptions(const testsupport::TempFolder& saves) {
    Options o = headlessOptions(saves);
    o.battle = true;
    o.invincible = true;
    return o;
}

std::string runScript(Game& game, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    ScriptDriver(ScriptCommands::builtIn(), game, in, out).run();
    return out.str();
}

// A player turned the music off and the effects down, and quit.
void quitWithVolumes(const testsupport::TempFolder& saves, const char* stored) {
    Game first(headlessOptions(saves));
    first.store().SetString("SettingVolume", stored);
    first.store().Save();
}

TEST(StartUp, TheVolumesOfTheLastRunAreInForceFromTheFirstNote) {
    testsupport::TempFolder saves;
    quitWithVolumes(saves, "[0,0.5]");
    Game game(headlessOptions(saves));
    // The loading screen, then the main menu and its music: no settings screen opened.
    json::Value state = json::parse(runScript(game, "wait 3\ndump\n"), "dump");
    ASSERT_EQ(state["screens"], json::parse(R"(["StartView"])", "expected"));
    const json::Value expected = json::parse(R"([
        {"source": "BGM", "volume": 0, "clip": "bgm", "playing": true},
        {"source": "Soundeffect", "volume": 0.5, "clip": null, "playing": false},
        {"source": "Soundloop", "volume": 0.5, "clip": null, "playing": false}])",
                                             "expected");
    EXPECT_EQ(state["audio"], expected) << json::write(state["audio"]);
}

audio::MixLevels measure(const std::vector<int16_t>& samples) {
    audio::MixLevels levels;
    levels.add(samples.data(), samples.size());
    return levels;
}

double dbfs(double level) {
    return audio::MixLevels::dbfs(level);
}

// The battle as it sounds late on: four weapons, 300 enemies round the hero and the boss among
// them, played headless while the game's own mixer renders what a player would hear.
class BattleMix : public ::testing::Test {
protected:
    static std::string run(Game& game, const std::string& script) {
        return runScript(game, script);
    }

    // Plays on for the seconds, taking every offer and reward as a player would, quickly.
    static void playOn(Game& game, double seconds) {
        const char* take =
            "click LevelUpView/n19\nclick LevelUpView/n19\nclick LevelUpView\n"
            "click TreasureView/n10/n13\nclick TreasureView/n10/n25\nclick TreasureView/n2/n9\n";
        for (double t = 0; t < seconds; t += 0.25) run(game, std::string("wait 0.25\n") + take);
    }

    // An elite at the hero's feet (its box drops there), rings of enemies of every ordinary
    // kind, then the boss just off the hero.
    static std::string lateBattle() {
        std::string s = "waitgame 1\ngive weapon 306\ngive weapon 319\ngive weapon 312\n";
        s += "spawn 2001 0.3 0\n";
        const char* kinds[] = {"1001", "1003", "1005", "1007", "1008"};
        for (int i = 0; i < 300; ++i) {
            const double angle = i * 2.39996;  // the golden angle spreads them evenly
            const double r = 2.5 + (i % 6);
            s += "spawn " + std::string(kinds[i % 5]) + " " + std::to_string(r * std::cos(angle)) +
                 " " + std::to_string(r * std::sin(angle)) + "\n";
        }
        return s + "spawn 3001 4 0\n";
    }

    // Twenty seconds of it, played once for the tests that listen to it.
    struct Heard {
        std::vector<int16_t> mix;
        audio::Limiter::Meter limiter;
        float ceiling = 0;
        std::vector<audio::PlayRecord> starts;
        std::vector<std::string> stopped;
        std::string setup;
    };
    static const Heard& lateBattleHeard() {
        static const Heard heard = [] {
            testsupport::TempFolder saves;
            Game game(battleOptions(saves));
            Heard h;
            audio::NullAudioDevice& device = *audio::NullAudioDevice::current();
            device.clearHistory();
            h.setup = run(game, lateBattle());
            device.startCapture();
            playOn(game, 20);
            h.mix = device.captured();
            h.limiter = device.mixer().limiter().meter();
            h.ceiling = device.mixer().limiter().settings().ceiling;
            h.starts = device.history();
            h.stopped = device.stopped();
            return h;
        }();
        return heard;
    }
    static std::vector<double> startsOf(const std::string& clip) {
        std::vector<double> times;
        for (const audio::PlayRecord& r : lateBattleHeard().starts)
            if (r.clip == clip) times.push_back(r.time);
        return times;
    }

    testsupport::TempFolder saves_;
};

TEST_F(BattleMix, ALateBattleNeverReachesFullScale) {
    const Heard& heard = lateBattleHeard();
    ASSERT_EQ(heard.setup, "");
    audio::MixLevels mix = measure(heard.mix);
    EXPECT_EQ(mix.fullScale(), 0);
    EXPECT_LE(mix.peak(), heard.ceiling + 1e-4);
    // A mix that is all limiter would be flat and pumping: nearly all of it passes untouched.
    EXPECT_LT(heard.limiter.framesLimited, heard.limiter.frames / 10)
        << "peak before the limiter " << dbfs(heard.limiter.peakIn) << " dBFS, deepest cut "
        << dbfs(heard.limiter.minGain) << " dB";
    EXPECT_GT(dbfs(mix.rms()), -30) << "the battle is loud enough to be heard over";
}

TEST_F(BattleMix, EveryMomentOfTheBattleIsHeardAndTheHitsAreSpaced) {
    for (const char* cue : {"hit", "kill", "hurt", "levelup", "reward", "boxopen", "boss"})
        EXPECT_FALSE(startsOf(cue).empty()) << cue;
    // The boss's arrival turns the battle's music into its own.
    EXPECT_EQ(startsOf("bgm_boss").size(), 1u);
    EXPECT_NE(std::find(lateBattleHeard().stopped.begin(), lateBattleHeard().stopped.end(), "bgm1"),
              lateBattleHeard().stopped.end());
    // The crowd takes many hits a frame; one is heard at most every 75 ms (the recipe's spacing).
    std::vector<double> hits = startsOf("hit");
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.075 - 1e-6);
}

TEST_F(BattleMix, WithEffectsMutedOnlyTheMusicSoundsAtItsLevel) {
    quitWithVolumes(saves_, "[1,0]");  // the next run starts with the effects muted
    Game game(battleOptions(saves_));
    ASSERT_EQ(run(game, lateBattle()), "");
    audio::NullAudioDevice& device = *audio::NullAudioDevice::current();
    device.startCapture();
    playOn(game, 10);

    audio::MixLevels music = measure(device.captured());
    // The songs are made to peak at 0.45 (-7 dBFS), well under the limiter's ceiling.
    EXPECT_NEAR(dbfs(music.peak()), dbfs(0.45), 0.5);
    EXPECT_GT(dbfs(music.rms()), -30);
    EXPECT_EQ(device.mixer().limiter().meter().framesLimited, 0);
}

}  // namespace
