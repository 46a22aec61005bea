#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The one exception type of the project: bad data, a failed lookup, a rule that fails.
// The message names what failed (table and key, file and position, screen class).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
