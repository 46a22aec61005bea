// A game started on a profile another game has: a person at a window plays on without saving
// and is told so on every screen; a run that something else drives stops with a status of its
// own before it plays. The other game is a child process holding the profile's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/store/ProfileLock.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/GRoot.h"
#include "support/TempFolder.h"

namespace {

const char* const kProfile = R"({"version":1,"slots":{"PlayerGold":{"int":250}}})";

// Another game: a process holding the folder's lock until this object goes.
class OtherGame {
public:
    explicit OtherGame(const std::string& profile) {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            store::ProfileLock lock(profile);
            char byte = lock.takenByAnother() ? 0 : 1;
            (void)!::write(ready_[1], &byte, 1);
            (void)!::read(release_[0], &byte, 1);
            ::_exit(0);
        }
        char byte = 0;
        holding_ = pid_ > 0 && ::read(ready_[0], &byte, 1) == 1 && byte == 1;
    }
    ~OtherGame() {
        char byte = 0;
        (void)!::write(release_[1], &byte, 1);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        for (int fd : {ready_[0], ready_[1], release_[0], release_[1]})
            if (fd >= 0) ::close(fd);
    }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

    bool holding() const { return holding_; }

private:
    int ready_[2] = {-1, -1}, release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holding_ = false;
};

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Options optionsOn(const testsupport::TempFolder& saves) {
    Options o;
    o.seed = 1;
    o.saveDir = saves.path().string();
    o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    return o;
}

// The window is SDL's dummy video driver (the suite's environment).
TEST(ProfileInUse, ASecondWindowPlaysOnWithoutSavingAndSaysSoAboveEveryScreen) {
    testsupport::TempFolder saves;
    std::ofstream(saves.file("prefs.json")) << kProfile;
    OtherGame other(saves.file("prefs.json"));
    ASSERT_TRUE(other.holding());

    Game game(optionsOn(saves));
    ASSERT_TRUE(game.ready());
    EXPECT_TRUE(game.store().inUseByAnotherGame());
    EXPECT_EQ(game.store().GetInt("PlayerGold"), 250) << "the progress shows";
    game.runFrames(240);  // the loading screen, then the main menu over it

    ui::GRoot& root = game.uiRoot();
    ui::GObject* notice = root.FindChild("NotSavingNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->text().find(saves.path().string()), std::string::npos) << notice->text();
    EXPECT_TRUE(notice->visible());
    EXPECT_EQ(root.GetChildIndex(notice), root.numChildren() - 1) << "a screen covers it";

    game.store().SetInt("PlayerGold", 999);
    EXPECT_FALSE(game.store().Save());
    EXPECT_EQ(read(saves.file("prefs.json")), kProfile);
}

// A script, the bot, a screenshot run or a bare headless run would not do what it was started
// for: each stops at once with status 3, leaving the profile alone.
TEST(ProfileInUse, ARunSomethingElseDrivesStopsWithItsOwnStatus) {
    struct Case {
        const char* name;
        void (*set)(Options&);
    };
    const Case cases[] = {
        {"script", [](Options& o) { o.script = "-"; }},
        {"script at a window",
         [](Options& o) {
             o.script = "-";
             o.window = true;
         }},
        {"autoplay", [](Options& o) { o.autoplay = true; }},
        {"screenshot", [](Options& o) { o.screenshot = "shot.png"; }},
        {"headless", [](Options& o) { o.headless = true; }},
    };
    testsupport::TempFolder saves;
    std::ofstream(saves.file("prefs.json")) << kProfile;
    OtherGame other(saves.file("prefs.json"));
    ASSERT_TRUE(other.holding());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o = optionsOn(saves);
        c.set(o);
        Game game(o);
        EXPECT_FALSE(game.ready());
        EXPECT_EQ(game.run(), Game::kProfileInUse);
    }
    EXPECT_EQ(read(saves.file("prefs.json")), kProfile);
}

}  // namespace
