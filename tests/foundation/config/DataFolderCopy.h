#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

// A throw-away data folder: the valid fixture folder, with the files of an overlay folder
// (tests/fixtures/data/<overlay>) copied over it and some files removed.
class DataFolderCopy {
public:
    explicit DataFolderCopy(const std::string& overlay = "",
                            const std::vector<std::string>& removed = {}) {
        namespace fs = std::filesystem;
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("survivor_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(fixture("valid"), dir_,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        if (!overlay.empty())
            fs::copy(fixture(overlay), dir_,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        for (const auto& name : removed) fs::remove(dir_ / name);
    }
    ~DataFolderCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    DataFolderCopy(const DataFolderCopy&) = delete;
    DataFolderCopy& operator=(const DataFolderCopy&) = delete;

    std::string path() const { return dir_.string(); }

    static std::filesystem::path fixture(const std::string& name) {
        return std::filesystem::path(SURVIVOR_SOURCE_DIR) / "tests/fixtures/data" / name;
    }
    static std::string realDataFolder() {
        return std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets";
    }

private:
    std::filesystem::path dir_;
};
