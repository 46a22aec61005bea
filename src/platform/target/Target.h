#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

// What differs between the machines the game runs on: a desktop, or a browser page (and node
// running the page's build). Everything above the platform calls this and never asks which
// target it is on; the build links one of target/desktop and target/browser.
namespace target {

// Runs frame() until it returns false. On the desktop a plain loop that returns then. In the
// browser it never returns: frame() runs once per animation frame, after the stack of main()
// is gone (so what frame() uses must live on the heap).
void runFrameLoop(std::function<bool()> frame);

// Threads can be started (the browser build has none: std::thread and std::async throw).
bool hasThreads();

// Whole processes can be forked (the balance runner's workers).
bool canFork();

// The folder the program was started from, with a trailing '/' ("" when unknown): the
// desktop's binary, node's script of the browser build, the page's root "/" in a browser.
std::string programFolder();

// A picture presented stays shown until the next one is, however long that takes: a frame that
// would draw the same picture may then draw nothing. So does a browser's canvas; a desktop
// window's buffers may not (and its present waits for the display, which paces the loop).
bool keepsLastPicture();

// The saves folder changed (a save written, a broken one moved aside): the browser copies it
// to its lasting storage; on a desktop the file system already keeps it.
void savesChanged();

// One game per profile: the lock of the profile kept in folder, tried once without waiting. On
// a desktop the folder itself is locked, and another process of the game keeps it out; in a
// browser page the profile of the page's site, and another tab of the page keeps it out (the
// page asks for it before the game starts, web/saves.js). Claims within one program share its
// one lock. The system drops a lock with the process or the tab, however it ends.
struct ProfileClaim {
    bool held = false;            // this game may save in the folder
    bool takenByAnother = false;  // another game has it: this one must not write there
    uint64_t token = 0;           // a held claim is given back once, by releaseProfile
};
ProfileClaim claimProfile(const std::string& folder);
void releaseProfile(uint64_t token);
// Where the game that has a player's profile is, as the notice of a game that cannot save
// tells them: on a desktop the profile's folder (another window, a script); "" in a browser,
// where it is another tab of the page (the notice says so in the language shown).
std::string profileHolderHint(const std::string& folder);

// The language the system is set to, as it names it ("zh_CN.UTF-8", "en-GB"; "" when it says
// none): the desktop's locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, in that order),
// the browser's own language (node: the locale variables).
std::string systemLanguage();

// The locale variables' language, LANGUAGE first (it lists several: the first is preferred).
inline std::string localeLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string tag(value);
        return tag.substr(0, tag.find(':'));
    }
    return "";
}

// The font of the game's texts when none was named: the system's Chinese sans-serif face on a
// desktop (fontconfig), the font packed with the page in the browser.
struct FontFile {
    std::string path;
    int index = 0;  // the face inside a collection
};
std::optional<FontFile> defaultFont();

}  // namespace target
