#include "platform/base/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) return;  // nowhere to send it: leave standard error as it is
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) ::dup2(sink, STDERR_FILENO);
    ::close(sink);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace engine
