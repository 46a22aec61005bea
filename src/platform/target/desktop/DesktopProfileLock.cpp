// The desktop's profile lock: an advisory lock (flock) of the profile's folder itself, so that
// no file of its own is made, which keeps other processes out.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/target/Target.h"

namespace target {
namespace {

// A lock this process holds: the folder's device and inode (whatever path names it) and the
// claims that share it.
struct Held {
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    int users = 0;
    pid_t owner = 0;  // a forked child holds none of its parent's
};

// By token.
std::map<uint64_t, Held>& heldLocks() {
    static std::map<uint64_t, Held> held;
    return held;
}

uint64_t lastToken = 0;

}  // namespace

ProfileClaim claimProfile(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {};
    }
    for (auto it = heldLocks().begin(); it != heldLocks().end();) {
        Held& held = it->second;
        if (held.owner != ::getpid()) {
            // The parent's, in a forked child: the descriptor is a copy, the lock is not ours.
            ::close(held.fd);
            it = heldLocks().erase(it);
            continue;
        }
        if (held.device == info.st_dev && held.inode == info.st_ino) {
            ::close(fd);
            ++held.users;
            return {true, false, it->first};
        }
        ++it;
    }
    int taken = 0;
    do {
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        const bool another = errno == EWOULDBLOCK;
        ::close(fd);
        return {false, another, 0};
    }
    heldLocks()[++lastToken] = Held{info.st_dev, info.st_ino, fd, 1, ::getpid()};
    return {true, false, lastToken};
}

void releaseProfile(uint64_t token) {
    auto it = heldLocks().find(token);
    if (it == heldLocks().end() || --it->second.users > 0) return;
    ::close(it->second.fd);  // the lock goes with the last descriptor
    heldLocks().erase(it);
}

std::string profileHolderHint(const std::string& folder) {
    return folder;
}

}  // namespace target
