#pragma once

#include <cstdint>
#include <string>

namespace store {

// One game per profile: the lock of the folder that holds a save file, taken when it is made and
// kept for as long as it lives. The first game on a folder takes it and may save; a second one
// finds it taken and must not write there. The system drops the lock of a game that ends in
// any way (a crash, a kill, a closed tab), so nothing is left to clean up.
//
// On the desktop it is an advisory lock of the folder itself (flock): no file of its own is
// made, and other processes are kept out. In the browser it is the page's lock of its profile,
// which keeps other tabs of the page out. Locks of one folder within a program share the one
// lock (a test's store made again while the last is alive, as a restart does).
class ProfileLock {
public:
    // Makes the folder of filePath when it is missing, then tries the lock once.
    explicit ProfileLock(const std::string& filePath);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Another game holds the folder: this one must not write there.
    bool takenByAnother() const { return takenByAnother_; }
    // The folder, as messages name it.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool held_ = false;
    bool takenByAnother_ = false;
    uint64_t token_ = 0;  // of the held claim
};

}  // namespace store
