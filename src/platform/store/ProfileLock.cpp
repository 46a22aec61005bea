#include "platform/store/ProfileLock.h"

#include <filesystem>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>
#endif

namespace store {

#ifndef __EMSCRIPTEN__
namespace {

// The locks this process holds, by folder (device and inode, whatever path names it).
struct Held {
    int fd = -1;
    int users = 0;
    pid_t owner = 0;  // a forked child holds none of its parent's
};

std::map<std::pair<uint64_t, uint64_t>, Held>& heldLocks() {
    static std::map<std::pair<uint64_t, uint64_t>, Held> held;
    return held;
}

}  // namespace
#endif

ProfileLock::ProfileLock(const std::string& filePath) {
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    folder_ = folder.empty() ? "." : folder.string();
#ifdef __EMSCRIPTEN__
    held_ = true;
#else
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // A folder that cannot be opened cannot be saved in either: the store says so itself.
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) return;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return;
    }
    device_ = static_cast<uint64_t>(info.st_dev);
    inode_ = static_cast<uint64_t>(info.st_ino);
    Held& held = heldLocks()[{device_, inode_}];
    if (held.users > 0 && held.owner == ::getpid()) {
        ::close(fd);
        ++held.users;
        held_ = true;
        return;
    }
    int taken = 0;
    do {
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        takenByAnother_ = errno == EWOULDBLOCK;
        ::close(fd);
        heldLocks().erase({device_, inode_});
        return;
    }
    held = Held{fd, 1, ::getpid()};
    held_ = true;
#endif
}

ProfileLock::~ProfileLock() {
#ifndef __EMSCRIPTEN__
    if (!held_) return;
    auto it = heldLocks().find({device_, inode_});
    if (it == heldLocks().end() || --it->second.users > 0) return;
    ::close(it->second.fd);  // the lock goes with the last descriptor
    heldLocks().erase(it);
#endif
}

}  // namespace store
