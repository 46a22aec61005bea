/*
 * Reads a whole file into a string under a size limit. The checks use the open descriptor, not the
 * path, so the file that was checked is the one that is read. A missing path gives an empty
 * optional, other failures throw an Error naming the path, and the read loop copes with a file
 * that shrinks or grows meanwhile.
 */
#include "platform/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Error.h"

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor when read returns or throws; copying is deleted because two owners would
// close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string limitText(std::size_t maxBytes) {
    return "the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> RegularFile::read(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once and can be refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means an earlier part of the path is not a folder, so nothing can be there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw Error("cannot read " + path + ": " + std::strerror(errno));
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw Error("cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw Error("cannot read " + path + ": " + kindOf(info.st_mode) + ", not a regular file");
    // A file of exactly maxBytes passes; one byte more is refused before the buffer is allocated.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        throw Error("cannot read " + path + ": " + std::to_string(info.st_size) +
                    " bytes, more than " + limitText(maxBytes));
    }

    std::string data(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    // One byte of room past the limit tells a file that grew while it was read.
    char spare[4096];
    while (true) {
        char* into = got < data.size() ? data.data() + got : spare;
        std::size_t room = got < data.size() ? data.size() - got : sizeof spare;
        ssize_t n = ::read(fd, into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error("cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        // Past the expected size, data.size() equals got, so appending keeps the bytes contiguous.
        if (into == spare) data.append(spare, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        if (got > maxBytes)
            throw Error("cannot read " + path + ": more than " + limitText(maxBytes));
    }
    // A file that shrank ends early: 100 bytes expected and 60 read leaves 60, without the zero
    // padding.
    data.resize(got);
    return data;
}

}  // namespace engine
