/*
 * Finds the assets folder and joins path pieces with a single slash between them.
 */
#include "app/Paths.h"

#include <filesystem>
#include <system_error>

#include "platform/target/Target.h"

std::string defaultAssetsDir() {
    if (std::string base = target::programFolder(); !base.empty()) {
        // Joined without a separator, so base has to end in one.
        std::string dir = base + "assets";
        // With an error code, a failed lookup counts as "not there" instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(dir, ec)) return dir;
    }
    return "assets";
}

std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}
