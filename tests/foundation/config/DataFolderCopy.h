/*
 * Gives a test its own data folder on disk that it can read, rewrite and hand to the code by path,
 * while the fixtures in the source tree stay as they are.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

// A throw-away data folder: the valid fixture folder, with the files of an overlay folder
// (tests/fixtures/data/<overlay>) copied over it and some files removed.
class DataFolderCopy {
public:
    explicit DataFolderCopy(const std::string& overlay = "",
                            const std::vector<std::string>& removed = {}) {
        namespace fs = std::filesystem;
        const fs::path& dir = folder_.path();
        fs::copy(fixture("valid"), dir,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        // An empty name would make fixture() name the parent of the fixture folders, and the
        // recursive copy would pull in every one of them.
        if (!overlay.empty())
            fs::copy(fixture(overlay), dir,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        // Removal comes last so that it also reaches files the overlay brought. A name that does
        // not exist is no error to fs::remove.
        for (const auto& name : removed) fs::remove(dir / name);
    }
    DataFolderCopy(const DataFolderCopy&) = delete;
    DataFolderCopy& operator=(const DataFolderCopy&) = delete;

    std::string path() const { return folder_.path().string(); }
    std::string read(const std::string& name) const { return folder_.read(name); }
    void write(const std::string& name, const std::string& text) const {
        folder_.write(name, text);
    }

    static std::filesystem::path fixture(const std::string& name) {
        return std::filesystem::path(SURVIVOR_SOURCE_DIR) / "tests/fixtures/data" / name;
    }
    static std::string realDataFolder() {
        return std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets";
    }

private:
    testsupport::TempFolder folder_;
};
