#pragma once

#include <string>

// The language of every text the player reads: Chinese ("zh", the one the game is written in)
// or English ("en", the assets' Languages/en.json). The player's choice is stored (string slot
// "SettingLanguage"); until there is one, the system's language decides (Chinese when it cannot
// be told). `--lang` chooses one for a run without storing it. A change shows at once on
// every screen open (ui::Translation); log lines stay as they are.
class GameLanguage {
public:
    static constexpr const char* kChinese = "zh";
    static constexpr const char* kEnglish = "en";

    // At start-up: the run's language, else the stored one, else the system's; then shown.
    static void Load();
    // The language shown ("zh" or "en").
    static std::string Current();
    // The player's choice (a settings screen): shown at once and stored.
    static void Choose(const std::string& code);
    // For this run only, before start-up (`--lang`); "" lets the profile decide again.
    static void SetForRun(const std::string& code);
    static bool Known(const std::string& code);
    // The language for a system's language tag ("zh_CN.UTF-8", "en-US", "de", "C", ""):
    // Chinese for Chinese and when the tag says none (C, POSIX, empty), English for any other.
    static std::string FromSystem(const std::string& tag);

private:
    // Shows a language: its file's texts (none for Chinese). A file that cannot be read is
    // logged and the texts stay as written.
    static void show(const std::string& code);

    static std::string runLanguage_;
};
