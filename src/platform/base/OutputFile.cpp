#include "platform/base/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/base/Error.h"

namespace engine {
namespace {

// Names a writer tries before it gives up.
constexpr int kNameAttempts = 64;

Error failure(const std::string& path, const std::string& why) {
    return Error("cannot write " + path + ": " + why);
}

bool writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// So that the rename itself survives a power cut; a failure here is not worth reporting.
void syncFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class Target { Nothing, File, InPlace };

// What is at path: nothing (or a link, which is replaced), a regular file (replaced), or a
// device, FIFO or socket (written in place, also through a link: no file is touched so).
// Throws for a folder or a disk.
Target targetOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return Target::Nothing;
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return Target::Nothing;
    bool link = S_ISLNK(info.st_mode);
    if (S_ISDIR(info.st_mode)) {
        if (link) return Target::Nothing;  // a link to a folder is replaced like any link
        throw failure(path, "it is a folder");
    }
    if (S_ISBLK(info.st_mode)) throw failure(path, "it is a disk device");
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return Target::InPlace;
    return Target::File;
}

int openInPlace(const std::string& path) {
    // Non-blocking, so that a FIFO nobody reads fails at once instead of hanging the game.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw failure(path, errno == ENXIO ? "nothing reads it" : std::strerror(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A temporary of this process's own, made where nothing is (O_EXCL never opens a link). The
// first name is free unless this process left it (killed between making and renaming it in an
// earlier life under the same number) or something was planted there: the next is tried.
int createTemporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = OutputFile::temporaryPrefix(path) + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string OutputFile::temporaryPrefix(const std::string& path) {
    return path + ".tmp-";
}

void OutputFile::write(const std::string& path, std::string_view bytes, bool synced) {
    if (targetOf(path) == Target::InPlace) {
        int fd = openInPlace(path);
        bool ok = writeAll(fd, bytes);
        int error = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) throw failure(path, std::strerror(error));
        return;
    }
    std::string tmp;
    int fd = createTemporary(path, tmp);
    if (fd < 0) throw failure(path, "cannot create " + tmp + ": " + std::strerror(errno));
    bool ok = writeAll(fd, bytes) && (!synced || ::fsync(fd) == 0);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw failure(path, std::strerror(error));
    }
    if (synced) syncFolder(path);
}

void OutputFile::checkWritable(const std::string& path) {
    if (targetOf(path) == Target::InPlace) {
        ::close(openInPlace(path));
        return;
    }
    std::string tmp;
    int fd = createTemporary(path, tmp);
    if (fd < 0) throw failure(path, std::strerror(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
}

}  // namespace engine
