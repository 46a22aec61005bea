#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/BitsAs.h"
#include "platform/base/PortableMath.h"
#include "platform/base/PortableMathDigest.h"

namespace engine::portable {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

uint32_t bitsOf(float f) {
    return engine::bitsAs<uint32_t>(f);
}

// Distance in units in the last place between two finite floats.
int64_t ulps(float a, float b) {
    auto key = [](float f) {
        auto bits = static_cast<int64_t>(static_cast<int32_t>(bitsOf(f)));
        return bits < 0 ? std::numeric_limits<int32_t>::min() - bits : bits;
    };
    int64_t d = key(a) - key(b);
    return d < 0 ? -d : d;
}

bool sameBits(float a, float b) {
    return bitsOf(a) == bitsOf(b);
}

// Arguments spread over a range, with both ends.
std::vector<float> sweep(float from, float to, int count) {
    std::vector<float> out;
    for (int i = 0; i <= count; ++i)
        out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count));
    return out;
}

struct Accuracy {
    const char* name;
    std::function<float(float)> ours;
    std::function<long double(long double)> reference;
    float from, to;
    bool quarterTurnsExact = false;  // multiples of 90 degrees are checked as exact values below
};

// Each function against the long double library one, rounded to float: within one unit in
// the last place over the arguments the game and the synthesiser use and beyond.
TEST(PortableMath, StaysWithinOneUlpOfTheExactResult) {
    const Accuracy cases[] = {
        {"sin", [](float x) { return sin(x); }, [](long double x) { return std::sin(x); }, -100,
         100},
        {"cos", [](float x) { return cos(x); }, [](long double x) { return std::cos(x); }, -100,
         100},
        {"sin of degrees", [](float x) { return sinCosDegrees(x).sin; },
         [](long double x) { return std::sin(x * 3.141592653589793238462643383279503L / 180); },
         -7200, 7200, true},
        {"cos of degrees", [](float x) { return sinCosDegrees(x).cos; },
         [](long double x) { return std::cos(x * 3.141592653589793238462643383279503L / 180); },
         -7200, 7200, true},
        {"acos", [](float x) { return acos(x); }, [](long double x) { return std::acos(x); }, -1,
         1},
        {"atan2 (y, 1)", [](float y) { return atan2(y, 1); },
         [](long double y) { return std::atan2(y, 1.0L); }, -50, 50},
        {"atan2 (1, x)", [](float x) { return atan2(1, x); },
         [](long double x) { return std::atan2(1.0L, x); }, -50, 50},
        {"exp", [](float x) { return exp(x); }, [](long double x) { return std::exp(x); }, -87, 88},
        {"exp2", [](float x) { return exp2(x); }, [](long double x) { return std::exp2(x); }, -126,
         127},
        {"log", [](float x) { return log(x); }, [](long double x) { return std::log(x); }, 1e-30f,
         1e30f},
        {"log near 1", [](float x) { return log(x); }, [](long double x) { return std::log(x); },
         0.5f, 2},
        {"tanh", [](float x) { return tanh(x); }, [](long double x) { return std::tanh(x); }, -12,
         12},
        {"hypot (x, 3)", [](float x) { return hypot(x, 3); },
         [](long double x) { return std::hypot(x, 3.0L); }, -1e4f, 1e4f},
    };
    for (const Accuracy& c : cases) {
        int64_t worst = 0;
        float worstAt = 0;
        for (float x : sweep(c.from, c.to, 200000)) {
            if (c.quarterTurnsExact && std::fmod(x, 90.0f) == 0) continue;
            float want = static_cast<float>(c.reference(x));
            int64_t d = ulps(c.ours(x), want);
            if (d > worst) worst = d, worstAt = x;
        }
        EXPECT_LE(worst, 1) << c.name << " is " << worst << " ulps off at " << worstAt;
    }
}

// Values the game leans on: an object turned by a quarter points exactly along an axis, a note
// an octave up is exactly twice the frequency, and the edges of each function's domain.
TEST(PortableMath, GivesExactValuesAndTheLibrarysSpecialCases) {
    struct Exact {
        std::string what;
        float got, want;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.14159265f;
    const Exact cases[] = {
        {"sin 0", sin(0), 0},
        {"sin -0", sin(-0.0f), -0.0f},
        {"cos 0", cos(0), 1},
        {"sin 90 degrees", sinCosDegrees(90).sin, 1},
        {"cos 90 degrees", sinCosDegrees(90).cos, 0},
        {"cos 180 degrees", sinCosDegrees(180).cos, -1},
        {"sin 180 degrees", sinCosDegrees(180).sin, 0},
        {"sin -90 degrees", sinCosDegrees(-90).sin, -1},
        {"cos 270 degrees", sinCosDegrees(270).cos, 0},
        {"sin 3600 degrees", sinCosDegrees(3600).sin, 0},
        {"sin 30 degrees", sinCosDegrees(30).sin, 0.5f},
        {"cos 60 degrees", sinCosDegrees(60).cos, 0.5f},
        {"sin 2^30 + 90 degrees (exact reduction)", sinCosDegrees(1073741824.0f).sin,
         sinCosDegrees(1073741824.0f - 360.0f * 2982616.0f).sin},
        {"acos 1", acos(1), 0},
        {"acos -1", acos(-1), pi},
        {"acos 0", acos(0), pi / 2},
        {"atan2 (0, 1)", atan2(0, 1), 0},
        {"atan2 (0, -1)", atan2(0, -1), pi},
        {"atan2 (-0, -1)", atan2(-0.0f, -1), -pi},
        {"atan2 (1, 0)", atan2(1, 0), pi / 2},
        {"atan2 (-1, 0)", atan2(-1, 0), -pi / 2},
        {"atan2 (0, -0)", atan2(0, -0.0f), pi},
        {"atan2 (1, 1)", atan2(1, 1), pi / 4},
        {"atan2 (inf, -inf)", atan2(kInf, -kInf), 3 * pi / 4},
        {"atan2 (1, inf)", atan2(1, kInf), 0},
        {"exp 0", exp(0), 1},
        {"exp 1", exp(1), 2.71828183f},
        {"exp -inf", exp(-kInf), 0},
        {"exp 100", exp(100), kInf},
        {"exp -200", exp(-200), 0},
        {"exp2 10", exp2(10), 1024},
        {"exp2 -3", exp2(-3), 0.125f},
        {"exp2 -149", exp2(-149), std::numeric_limits<float>::denorm_min()},
        {"exp2 128", exp2(128), kInf},
        {"log 1", log(1), 0},
        {"log 0", log(0), -kInf},
        {"log inf", log(kInf), kInf},
        {"log of the smallest float", log(std::numeric_limits<float>::denorm_min()), -103.278931f},
        {"tanh 0", tanh(0), 0},
        {"tanh 20", tanh(20), 1},
        {"tanh -inf", tanh(-kInf), -1},
        {"hypot (3, 4)", hypot(3, 4), 5},
        {"hypot (-inf, nan)", hypot(-kInf, nan), kInf},
    };
    for (const Exact& c : cases)
        EXPECT_TRUE(sameBits(c.got, c.want)) << c.what << ": " << c.got << ", not " << c.want;

    const float notNumbers[] = {sin(kInf),     cos(nan),  sinCosDegrees(-kInf).cos,
                                acos(1.0001f), acos(nan), atan2(nan, 1),
                                exp(nan),      exp2(nan), log(-1),
                                log(nan),      tanh(nan)};
    for (float v : notNumbers) EXPECT_TRUE(std::isnan(v));
}

// A digest of each function over a fixed sweep, recorded from this build: a change to a
// function, or a build flag that changes its arithmetic (a * b + c fused, x87 registers), shows
// here before it changes a replay. scripts/same-bits compares the same digests between the
// gcc and clang builds.
TEST(PortableMath, ComputesTheRecordedBits) {
    const std::vector<FunctionDigest> recorded = {
        {"sin", 0xe9ed4f6856c4d4cdull},           {"cos", 0x6b615a145cbc1683ull},
        {"sinCosDegrees", 0x7abfe5dd39346d64ull}, {"acos", 0x103dd8dceecf6872ull},
        {"atan2", 0xe911c2c1c21d8638ull},         {"exp", 0xd5835cb304fd3674ull},
        {"exp2", 0x3d96cb15dec26f69ull},          {"log", 0x0a4b247fd783f595ull},
        {"tanh", 0xc8c2347ec3a1c852ull},          {"hypot", 0x9d5d5e7f070fcfcbull},
    };
    const std::vector<FunctionDigest> now = sweepDigests();
    ASSERT_EQ(now.size(), recorded.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].name, recorded[i].name);
        EXPECT_EQ(now[i].digest, recorded[i].digest)
            << now[i].name << ": 0x" << std::hex << now[i].digest;
    }
}

}  // namespace
}  // namespace engine::portable
