/*
 * Picks the assets folder and joins folder and file names, adding a slash only where the folder
 * does not end in one.
 */
#include "app/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

std::string defaultAssetsDir() {
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "assets";
        // SDL allocates the base path, so it is copied into dir first and then freed with
        // SDL_free.
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::exists(dir, ec)) return dir;
    }
    return "assets";
}

std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}
