/*
 * Makes a uniquely named folder on construction and removes it on destruction unless kept.
 */
#include "app/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs pattern's own writable buffer.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty() && !keep_) std::filesystem::remove_all(path_, ec);
}
