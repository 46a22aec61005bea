#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/target/Target.h"

namespace target {
namespace {

// The page's loop outlives every stack frame of main(): the frame function is kept here.
std::unique_ptr<std::function<bool()>> pageFrame;

void runPageFrame() {
    if (!(*pageFrame)()) emscripten_cancel_main_loop();
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
    pageFrame = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0: at the browser's own frame rate (requestAnimationFrame); 1: do not come back here.
    emscripten_set_main_loop(runPageFrame, 0, 1);
}

bool hasThreads() {
    return false;
}

bool canFork() {
    return false;
}

bool keepsLastPicture() {
    return true;
}

std::string programFolder() {
    // Under node the folder of the program's script; in a page the root of the packed files.
    auto* folder = reinterpret_cast<char*>(EM_ASM_INT({
        var folder = ENVIRONMENT_IS_NODE ? require('path').dirname(process.argv[1]) + '/' : '/';
        var size = lengthBytesUTF8(folder) + 1;
        var text = _malloc(size);
        stringToUTF8(folder, text, size);
        return text;
    }));  // a pointer of the wasm's 32-bit memory
    std::string out(folder);
    std::free(folder);
    return out;
}

void savesChanged() {
    // The page's script copies the saves folder to IndexedDB (web/saves.js); under node the
    // files are the machine's own and there is nothing to copy.
    EM_ASM({
        if (Module.savesChanged) Module.savesChanged();
    });
}

std::string systemLanguage() {
    // Under node the locale variables, as the game's own environment holds them.
    if (EM_ASM_INT({ return ENVIRONMENT_IS_NODE ? 1 : 0; }) != 0) return localeLanguage();
    auto* tag = reinterpret_cast<char*>(EM_ASM_INT({
        var tag = navigator.language || "";
        var size = lengthBytesUTF8(tag) + 1;
        var text = _malloc(size);
        stringToUTF8(tag, text, size);
        return text;
    }));  // a pointer of the wasm's 32-bit memory
    std::string out(tag);
    std::free(tag);
    return out;
}

std::optional<FontFile> defaultFont() {
    // Packed with the page by the build: the game font cut down to the characters its texts use.
    return FontFile{"/fonts/game.ttf", 0};
}

}  // namespace target
