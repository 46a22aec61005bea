#pragma once

#include <cstddef>
#include <string>

namespace fuzz {

// While alive: log lines go nowhere but here, and the longest one is kept for checkMessage.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // Throws std::logic_error when a line was longer than kMessageLimit.
    void check(const char* reader) const;

private:
    int sink_ = 0;
    std::string longest_;
};

}  // namespace fuzz
