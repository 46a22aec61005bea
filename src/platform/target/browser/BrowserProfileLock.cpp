// The browser's profile lock. Every tab of the page sees the same saves (IndexedDB), so one tab
// at a time has them: the page asks for the lock of its profile (the Web Locks API) before the
// game starts and keeps it until the tab goes (web/saves.js). A tab that finds it taken plays
// without saving, and its saves folder is never copied to the lasting storage. Under node the
// files are the machine's and nothing else holds them.
#include <emscripten.h>

#include "platform/target/Target.h"

namespace target {

ProfileClaim claimProfile(const std::string&) {
    const bool held = EM_ASM_INT({ return Module.profileHeld == false ? 0 : 1; }) != 0;
    return {held, !held, 0};
}

void releaseProfile(uint64_t) {
    // The page's lock is the tab's, for as long as it lives.
}

std::string profileHolderHint(const std::string&) {
    return "";  // another tab of the page: the game says so in the language shown
}

}  // namespace target
