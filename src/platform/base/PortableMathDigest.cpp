/*
 * Turns the results of the portable math functions into one 64-bit number per function, so that
 * builds can be compared without storing the results. Each table entry runs a lambda over an
 * argument list in a fixed order and feeds the bits of each result into a running hash, so the
 * digest depends on the arguments and their order too.
 */
#include "platform/base/PortableMathDigest.h"

#include <functional>
#include <limits>

#include "platform/base/BitsAs.h"
#include "platform/base/PortableMath.h"

namespace engine::portable {
namespace {

class Fnv1a {
public:
    void add(float f) {
        uint32_t bits = bitsAs<uint32_t>(f);
        // Bytes are taken by shifting, lowest first, so the machine's byte order does not matter.
        // Bits are hashed, not values: 0 and -0 compare equal but hash differently.
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::vector<float> arguments(float from, float to) {
    constexpr int kSteps = 50000;
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> out = {0.0f,
                              -0.0f,
                              inf,
                              -inf,
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::denorm_min(),
                              1e30f,
                              -1e30f};
    // Both ends are included: -1000 to 1000 gives steps of 0.04, with i = 25000 at 0 and i = 50000
    // at 1000.
    for (int i = 0; i <= kSteps; ++i)
        out.push_back(from + (to - from) * (static_cast<float>(i) / kSteps));
    return out;
}

uint64_t digestOf(float from, float to, const std::function<float(float)>& f) {
    Fnv1a h;
    for (float x : arguments(from, to)) h.add(f(x));
    return h.value();
}

}  // namespace

std::vector<FunctionDigest> sweepDigests() {
    return {
        {"sin", digestOf(-1000, 1000, [](float x) { return sin(x); })},
        {"cos", digestOf(-1000, 1000, [](float x) { return cos(x); })},
        {"sinCosDegrees", digestOf(-36000, 36000,
                                   [](float x) {
                                       SinCos sc = sinCosDegrees(x);
                                       // The factor 4 keeps a swap of sine and cosine visible in
                                       // the one float: 0 degrees gives 4, 90 degrees gives 1.
                                       return sc.sin + 4 * sc.cos;
                                   })},
        {"acos", digestOf(-1.5f, 1.5f, [](float x) { return acos(x); })},
        {"atan2", digestOf(-100, 100, [](float x) { return atan2(x, 1) + atan2(3, x); })},
        {"exp", digestOf(-110, 110, [](float x) { return exp(x); })},
        {"exp2", digestOf(-160, 160, [](float x) { return exp2(x); })},
        {"log", digestOf(-1, 1e6f, [](float x) { return log(x); })},
        {"tanh", digestOf(-12, 12, [](float x) { return tanh(x); })},
        {"hypot", digestOf(-1e4f, 1e4f, [](float x) { return hypot(x, 0.75f * x + 2); })},
    };
}

}  // namespace engine::portable
