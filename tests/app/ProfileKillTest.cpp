// The game itself killed with SIGKILL at random moments while it plays battles and settles them
// (gold added, super weapons recorded, volumes moved), as a phone kills a game in the
// background. Each time, the profile must be the one of the last completed save or of the one
// after it, complete and byte for byte what the store writes, never a mix; and the next run
// must start with it. Each run starts from the profile the kill before left.
//
// How "the last completed save" is known: the script dumps the state after every command that
// saves, and every change to the profile is saved at once, so the last dump the killed run
// printed shows the profile of the last completed save. If the file holds something else, the
// kill came between a save and its dump: a run of the same script from the same profile (the
// game is deterministic under --seed) shows what the next dump would have held.
//
// SURVIVOR_KILLS sets the number of kills (default 8, for the suite); `make kill-test` runs 200.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/OutputFile.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::OutputFile;
using store::SettingsStore;
using Clock = std::chrono::steady_clock;

// The loop the game plays: sixteen battles, each with the pause screen's two volume sliders
// moved, a base weapon completed and composed into a super weapon through an elite's treasure
// box, gold given, the character killed and the settlement taken back to the start scene.
std::string loopScript() {
    struct Base {
        const char* id;
        const char* accessories[6];
    };
    const Base bases[] = {{"305", {"1000", "1000", "1001", "1003", "1004", "1005"}},
                          {"300", {"1000", "1000", "1001", "1002", "1003", "1004"}},
                          {"310", {"1000", "1000", "1001", "1003", "1004", "1005"}},
                          {"315", {"1000", "1000", "1001", "1002", "1003", "1004"}}};
    std::string s = "dump\n";
    auto line = [&](const std::string& l) { s += l + "\n"; };
    for (int i = 0; i < 16; ++i) {
        const Base& b = bases[i % 4];
        const int attribute = (i / 4) % 4;  // gold, wood, water: three alike; then mixed
        const int parts[3] = {5001 + (attribute < 3 ? attribute : 0),
                              5006 + (attribute < 3 ? attribute : 1),
                              5011 + (attribute < 3 ? attribute : 2)};
        // The sliders run from x 597 to 897, at y 217 (music) and 323 (sound).
        const int music = 597 + 3 * ((i * 37) % 100), sound = 597 + 3 * ((i * 53 + 20) % 100);
        line("waitgame 0.5");
        line("click FightView/n44");
        line("frames 2");
        line("dump");
        line("tap " + std::to_string(music) + " 217");
        line("frames 1");
        line("dump");
        line("tap " + std::to_string(sound) + " 323");
        line("frames 1");
        line("dump");
        line("click SettingView/n5");
        line("frames 2");
        if (std::string(b.id) != "305") line(std::string("give weapon ") + b.id);
        for (const char* a : b.accessories) line(std::string("give peijian ") + b.id + " " + a);
        for (int p : parts) line(std::string("give part ") + b.id + " " + std::to_string(p));
        line("spawn 2001 0.6 0");
        for (int r = 0; r < 8; ++r) {
            line("wait 2");
            line("click TreasureView/n2/n9");
            line("dump");
            line("click LevelUpView/n19");
            line("click LevelUpView/n19");
            line("click LevelUpView");
        }
        line("give gold 25");
        line("dump");
        line("damage 100000");
        line("wait 3");
        line("dump");
        line("click SettlementView/n7");
        line("frames 3");
        line("dump");
        line("battle");
        line("frames 3");
        line("dump");
    }
    return s;
}

// The loop written as a script file in the folder; its path, or "" when it could not be written.
std::string writeLoopScript(const testsupport::TempFolder& folder) {
    const std::string script = folder.file("loop.script");
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return "";
    const std::string text = loopScript();
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    written = std::fclose(f) == 0 && written;
    return written ? script : "";
}

// A run of the game on the script, its standard output (and, when asked, its standard error)
// read as it comes. The script "-" is what send() writes, until closeInput().
class GameRun {
public:
    GameRun(const std::string& script, const std::string& saveDir, bool withErrors = false) {
        int out[2], in[2] = {-1, -1};
        if (::pipe(out) != 0 || (script == "-" && ::pipe(in) != 0))
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(withErrors ? out[1] : null, STDERR_FILENO);
            if (in[0] >= 0) {
                ::dup2(in[0], STDIN_FILENO);
                ::close(in[0]);
                ::close(in[1]);
            }
            ::close(out[0]);
            ::close(out[1]);
            ::execl(SURVIVOR_BINARY, SURVIVOR_BINARY, "--battle", "--seed", "1", "--script",
                    script.c_str(), "--save-dir", saveDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        fd_ = out[0];
        if (in[0] >= 0) {
            ::close(in[0]);
            input_ = in[1];
        }
    }
    ~GameRun() {
        closeInput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Reads output until `until` has passed or the run ended; true when it ended by itself.
    bool readUntil(Clock::time_point until) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) > 0 && !readSome()) return true;
        }
    }
    // Reads until the run printed `dumps` dumps or ended.
    void readDumps(std::size_t dumps) {
        while (this->dumps().size() < dumps && readSome()) {
        }
    }
    // Reads to the end of the run; its exit status (-1 when a signal ended it).
    int wait() {
        while (readSome()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid() const { return pid_; }
    void send(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = ::write(input_, text.data() + done, text.size() - done);
            if (n <= 0) throw std::runtime_error("the game stopped reading its script");
            done += static_cast<std::size_t>(n);
        }
    }
    void closeInput() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }
    const std::string& text() const { return text_; }
    // SIGKILL, then whatever the run wrote before it died.
    void kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (readSome()) {
        }
    }

    // The profile shown by each complete dump line so far.
    std::vector<json::Value> dumps() const {
        std::vector<json::Value> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text_.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::string line = text_.substr(start, end - start);
            if (line.rfind("{\"frame\":", 0) == 0)
                out.push_back(json::parse(line, "dump")["prefs"]);
        }
        return out;
    }

private:
    bool readSome() {
        char buffer[65536];
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int input_ = -1;
    std::string text_;
};

// The profile a store holds, as `dump` shows it.
json::Value prefsOf(const SettingsStore& s) {
    json::Value v = json::Value::object();
    for (const std::string& key : s.keys()) {
        switch (s.kindOf(key)) {
            case SettingsStore::Kind::Int:
                v[key] = s.GetInt(key);
                break;
            case SettingsStore::Kind::Float:
                v[key] = s.GetFloat(key);
                break;
            case SettingsStore::Kind::String:
                v[key] = s.GetString(key);
                break;
            case SettingsStore::Kind::None:
                break;
        }
    }
    return v;
}

std::string readFile(const fs::path& file) {
    std::string bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// Files a save was writing when its game died.
int temporariesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(OutputFile::temporaryPrefix("prefs.json"), 0) == 0)
            ++n;
    return n;
}

// Complete: a new store reads the profile without a word, moving nothing aside. What it holds.
json::Value completeProfile(const fs::path& profile) {
    testsupport::LogCapture log;
    SettingsStore fresh(profile.string());
    EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
    for (const auto& e : fs::directory_iterator(profile.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
            << e.path() << ": a profile was moved aside";
    return prefsOf(fresh);
}

int killsWanted() {
    const char* n = std::getenv("SURVIVOR_KILLS");
    return n ? std::max(1, std::atoi(n)) : 8;
}

TEST(ProfileKill, EveryKillLeavesTheLastSaveOrTheNextOneAndTheGameStartsWithIt) {
    testsupport::TempFolder work;
    const std::string script = writeLoopScript(work);
    ASSERT_FALSE(script.empty());
    const fs::path saves = work.path() / "saves", before = work.path() / "before",
                   reference = work.path() / "reference", rewrite = work.path() / "rewrite";
    const fs::path profile = saves / "prefs.json";
    fs::create_directories(saves);

    // Kills land among the saves: from a little before the first (the start-up takes a good
    // part of a run, and kills there meet no save) to most of the way through the script. One
    // whole run first says when that is on this machine and build (a debug run takes about
    // 1.5 s, a release run a third of a second). A run that still ends before its kill (a busy
    // machine runs slower, then faster) is tried again.
    const auto begun = Clock::now();
    long firstDumpMs = 0;
    {
        GameRun whole(script, (work.path() / "timing").string());
        whole.readDumps(1);
        firstDumpMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begun).count();
        ASSERT_TRUE(whole.readUntil(Clock::now() + std::chrono::minutes(10)));
    }
    const auto runMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begun);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    long latest = runMs.count() * 8 / 10;
    std::uniform_int_distribution<long> delayMs(std::min(firstDumpMs * 8 / 10, latest / 2), latest);

    const int kills = killsWanted();
    int beforeSave = 0, afterSave = 0, duringWrite = 0, noProfileYet = 0, dumpsSeen = 0;
    int endedFirst = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // The profile this run starts from, kept for the reference run.
        fs::remove_all(before);
        fs::create_directories(before);
        if (fs::exists(profile)) fs::copy_file(profile, before / "prefs.json");
        json::Value start = json::Value::object();
        if (fs::exists(profile)) start = prefsOf(SettingsStore(profile.string()));

        GameRun run(script, saves.string());
        const auto started = Clock::now();
        if (run.readUntil(started + std::chrono::milliseconds(delayMs(random)))) {
            // The machine got faster than when the whole run was timed (the suite's other
            // tests finished): later kills aim within this run's length.
            ASSERT_LT(++endedFirst, kills) << "runs keep ending before their kill";
            const long ended =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started)
                    .count();
            latest = std::max(1L, std::min(latest, ended * 8 / 10));
            delayMs =
                std::uniform_int_distribution<long>(std::min(delayMs.a(), latest / 2), latest);
            --round;
            continue;
        }
        run.kill();
        const std::vector<json::Value> shown = run.dumps();
        dumpsSeen += static_cast<int>(shown.size());
        if (temporariesIn(saves) > 0) ++duringWrite;

        // The game started with the profile the last kill left: nothing of it is lost.
        if (!shown.empty()) {
            for (auto it = start.begin(); it != start.end(); ++it)
                EXPECT_EQ(shown[0].value(it.key(), json::Value()), it.value())
                    << it.key() << " did not come back at the start";
        }

        const json::Value last = shown.empty() ? start : shown.back();
        if (!fs::exists(profile)) {
            EXPECT_EQ(last, json::Value::object()) << "a saved profile is gone";
            ++noProfileYet;
            continue;
        }
        // Complete, and a store holding what it read writes the very same bytes.
        const std::string bytes = readFile(profile);
        const json::Value found = completeProfile(profile);
        {
            fs::remove_all(rewrite);
            SettingsStore copy((rewrite / "prefs.json").string());
            for (auto it = found.begin(); it != found.end(); ++it) {
                if (it->is_number_integer())
                    copy.SetInt(it.key(), it->get<int>());
                else if (it->is_number_float())
                    copy.SetFloat(it.key(), it->get<float>());
                else
                    copy.SetString(it.key(), it->get<std::string>());
            }
            ASSERT_TRUE(copy.Save());
        }
        ASSERT_EQ(bytes, readFile(rewrite / "prefs.json")) << "the profile is not complete";

        if (found == last) {
            ++beforeSave;
            continue;
        }
        // Killed after a save and before its dump: the reference run shows that save.
        fs::remove_all(reference);
        fs::copy(before, reference);
        GameRun again(script, reference.string());
        again.readDumps(shown.size() + 1);
        const std::vector<json::Value> expected = again.dumps();
        ASSERT_GT(expected.size(), shown.size()) << "the reference run ended early";
        for (std::size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(expected[i], shown[i]) << "dump " << i << ": the runs went apart";
        ASSERT_EQ(found, expected[shown.size()])
            << "the profile is neither the last save's nor the next one's:\n"
            << json::write(found) << "\nlast dump:\n"
            << json::write(last);
        ++afterSave;
    }
    // The last profile starts a game too.
    {
        GameRun run(script, saves.string());
        run.readDumps(1);
        ASSERT_FALSE(run.dumps().empty());
        if (fs::exists(profile)) {
            json::Value kept = prefsOf(SettingsStore(profile.string()));
            for (auto it = kept.begin(); it != kept.end(); ++it)
                EXPECT_EQ(run.dumps()[0].value(it.key(), json::Value()), it.value()) << it.key();
        }
    }
    const json::Value final =
        fs::exists(profile) ? prefsOf(SettingsStore(profile.string())) : json::Value::object();
    std::printf(
        "%d kills: %d on the last save's profile, %d on the next save's, %d before any save, "
        "%d in the middle of a write; %d dumps seen, %d runs ended before their kill; the profile "
        "ends with %s\n",
        kills, beforeSave, afterSave, noProfileYet, duringWrite, dumpsSeen, endedFirst,
        json::write(final).substr(0, 300).c_str());
    EXPECT_EQ(beforeSave + afterSave + noProfileYet, kills);
}

// Two games on one profile (a second window, or a script beside a window): the second says
// plainly that the profile is in use, and where, and stops before it plays or writes anything,
// whenever it is started while the first one plays and saves; the first one's profile is its
// last save's, complete, and once it is gone a game starts on the profile again.
TEST(ProfileKill, ASecondGameOnTheSameProfileStopsWithoutWritingThere) {
    testsupport::TempFolder work;
    const std::string script = writeLoopScript(work);
    ASSERT_FALSE(script.empty());
    const fs::path saves = work.path() / "saves";
    const fs::path profile = saves / "prefs.json";

    // The first game plays the loop from its standard input, and waits there once it is done.
    GameRun first("-", saves.string());
    first.send(loopScript());
    first.readDumps(4);  // it has the profile and has saved (the volume sliders)
    ASSERT_EQ(first.dumps().size(), 4u);
    for (int attempt = 0; attempt < 5; ++attempt) {
        GameRun second(script, saves.string(), true);
        const pid_t pid = second.pid();
        EXPECT_EQ(second.wait(), 3) << second.text();
        EXPECT_NE(
            second.text().find("the profile in " + saves.string() + " is in use by another game"),
            std::string::npos)
            << second.text();
        EXPECT_TRUE(second.dumps().empty()) << "the second game played";
        for (const auto& e : fs::directory_iterator(saves))
            EXPECT_EQ(e.path().filename().string().find("-" + std::to_string(pid) + "-"),
                      std::string::npos)
                << e.path() << ": the second game began a save";
    }
    first.closeInput();
    first.wait();
    ASSERT_FALSE(first.dumps().empty());
    const json::Value kept = completeProfile(profile);
    EXPECT_EQ(kept, first.dumps().back()) << "the profile is not the first game's last save";

    GameRun again(script, saves.string());
    again.readDumps(1);
    ASSERT_FALSE(again.dumps().empty()) << "no game starts on the profile once the first is gone";
    for (auto it = kept.begin(); it != kept.end(); ++it)
        EXPECT_EQ(again.dumps()[0].value(it.key(), json::Value()), it.value()) << it.key();
}

}  // namespace
