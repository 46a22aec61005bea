/*
 * Gives a test real files to work on through a path made when the object is constructed and valid
 * until it is destroyed. Writes, reads and listings all resolve names against that one path, so
 * separate instances don't see each other's files.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace testsupport {

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // The process id separates test processes running at once, and the counter separates
        // folders within one process: the first name ends in "-0", the next in "-1".
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("survivor-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing a filesystem error, which would
        // terminate the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would share the path, and whichever died first would delete the other's folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    // Binary mode keeps bytes unchanged; a file that can't be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            names.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so sorting lets tests compare against an exact
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
