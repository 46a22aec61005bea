#pragma once

#include <cstring>

namespace engine {

// The same bits read as another type of the same size: std::bit_cast, which the browser's
// libc++ 13 lacks.
template <typename To, typename From>
To bitsAs(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
