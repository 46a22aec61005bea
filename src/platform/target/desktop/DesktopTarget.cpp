/*
 * Supplies the desktop's answers to the target interface: a blocking frame loop, fixed capability
 * flags, the program's folder through SDL and a fallback font through fontconfig. The functions
 * share no state here and need no order of calls.
 */
#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

#include "platform/base/Log.h"
#include "platform/target/Target.h"

namespace target {

// Blocks until frame returns false; frame runs at least once.
void runFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool hasThreads() {
    return true;
}

bool canFork() {
    return true;
}

bool keepsLastPicture() {
    return false;
}

std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    // SDL hands over the buffer, so it is copied before SDL_free.
    std::string folder(base);
    SDL_free(base);
    return folder;
}

void savesChanged() {}

std::string systemLanguage() {
    return localeLanguage();
}

std::optional<FontFile> defaultFont() {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) return std::nullopt;
    // Both substitutions must precede FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // Stays 0, the file's first face, when the match carries no index.
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = FontFile{reinterpret_cast<const char*>(file), index};
        FcCharSet* chars = nullptr;
        // A font lacking the character is still returned, with a warning.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            !FcCharSetHasChar(chars, 0x4E2D))
            engine::LogWarning(std::string("font '") + found->path +
                               "' has no Chinese characters; install fonts-wqy-microhei");
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace target
