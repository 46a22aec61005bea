// A process saving in a loop is killed with SIGKILL at random moments, as a phone kills a game
// in the background. Every time, the file must be one complete version, old or new, and a new
// store must start with it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/base/OutputFile.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using store::SettingsStore;

constexpr int kKills = 200;
constexpr int kSlots = 40;

// Version n of the progress: every slot changes with n, and the text grows and shrinks.
void fill(SettingsStore& s, int n) {
    s.SetInt("counter", n);
    s.SetFloat("gold", static_cast<float>(n) * 0.5f);
    s.SetString("blob", std::string(500 + (n % 7) * 300, static_cast<char>('a' + n % 26)));
    for (int k = 0; k < kSlots; ++k) s.SetInt("slot" + std::to_string(k), n * 1000 + k);
}

[[noreturn]] void saveForever(const std::string& path) {
    SettingsStore s(path);
    for (int n = s.GetInt("counter", 0) + 1;; ++n) {
        fill(s, n);
        s.Save();
    }
}

std::string textOf(const testsupport::TempFolder& dir, const std::string& name) {
    return std::filesystem::exists(dir.path() / name) ? dir.read(name) : "";
}

TEST(SettingsStoreKill, EveryKillLeavesTheOldOrTheNewCompleteFile) {
    testsupport::TempFolder dir;
    testsupport::TempFolder reference;
    const std::string path = dir.file("prefs.json");
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // From at once (before the first save is done) to several saves in.
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    int last = 0;
    int advanced = 0;
    int duringWrite = 0;  // the kill left a temporary behind: it came in the middle of a save
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const std::string& name : dir.entries())
            if (name.rfind(engine::OutputFile::temporaryPrefix("prefs.json"), 0) == 0) {
                ++duringWrite;
                break;
            }

        const std::string text = textOf(dir, "prefs.json");
        if (text.empty() && last == 0) continue;  // killed before the very first save

        testsupport::LogCapture log;
        SettingsStore fresh(path);
        EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
        const int now = fresh.GetInt("counter", -1);
        ASSERT_GE(now, last) << "an older version came back";
        if (now > last) ++advanced;
        last = now;

        // Byte for byte the file a store holding version `now` writes.
        SettingsStore expected(reference.file("prefs.json"));
        fill(expected, now);
        ASSERT_TRUE(expected.Save());
        ASSERT_EQ(text, reference.read("prefs.json")) << "version " << now << " is incomplete";
    }
    for (const auto& name : dir.entries())
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name << ": nothing was moved aside";
    // Otherwise the test tried nothing: no kill came after a save, or none during one.
    EXPECT_GT(advanced, 0);
    EXPECT_GT(duringWrite, 0);
    RecordProperty("killsDuringWrite", duringWrite);
    RecordProperty("roundsThatSaved", advanced);
    std::printf("%d kills: %d during a write, %d after new saves, last version %d\n", kKills,
                duringWrite, advanced, last);
}

}  // namespace
