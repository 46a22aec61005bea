#pragma once

#include <string>

// A folder of its own under the system's temporary folder ("PREFIX-XXXXXX"), removed with
// everything in it when this goes (unless kept). path() is "" when none could be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    // Leaves the folder where it is (logs worth reading after a failure).
    void keep() { keep_ = true; }

private:
    std::string path_;
    bool keep_ = false;
};
