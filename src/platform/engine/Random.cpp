/*
 * Produces pseudo-random numbers from two kinds of generator that share one step function: a
 * single state behind Random, and a separate state inside each Rng. Both expand one 64-bit seed
 * into two words through splitmix. An Rng built without a seed takes one from SeedSource::next(),
 * so fixing that source makes such objects repeatable, provided they are created in the same
 * order. Random does not consult SeedSource: its state is seeded from the clock on first use and
 * becomes repeatable only through InitState.
 */
#include "platform/engine/Random.h"

#include <chrono>
#include <string>

#include "platform/base/Error.h"

namespace engine {
namespace {

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct SeedState {
    bool fixed = false;
    uint64_t counter = 0;
};
SeedState& seedState() {
    static SeedState s;
    return s;
}

// xoroshiro128+ state for the global generator.
struct GlobalState {
    uint64_t s[2];
    GlobalState() {
        uint64_t x = static_cast<uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        s[0] = splitmix(x);
        s[1] = splitmix(x);
    }
};
GlobalState& global() {
    static GlobalState g;
    return g;
}

// The state must not be two zero words, or it would yield zero for ever. Seeding through splitmix
// rules that out: its mixing is one-to-one and x differs between the two calls.
uint64_t xoroshiro(uint64_t s[2]) {
    uint64_t s0 = s[0];
    uint64_t s1 = s[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    s[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

}  // namespace

void SeedSource::fix(uint64_t seed) {
    seedState().fixed = true;
    // Restarts the sequence, so fixing the same seed again replays the same seeds.
    seedState().counter = seed * 0x2545F4914F6CDD1Dull + 1;
}
void SeedSource::unfix() {
    seedState().fixed = false;
}
bool SeedSource::isFixed() {
    return seedState().fixed;
}

int32_t SeedSource::next() {
    SeedState& s = seedState();
    if (s.fixed) return static_cast<int32_t>(splitmix(s.counter) & 0x7FFFFFFF);
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter makes the mixed input differ even when two calls read the same tick.
    uint64_t x = static_cast<uint64_t>(ticks) ^ (++s.counter * 0x9E3779B97F4A7C15ull);
    return static_cast<int32_t>(splitmix(x) & 0x7FFFFFFF);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    uint64_t bits = xoroshiro(global().s) >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting: from -2000000000 to 2000000000 the span is 4000000000, which
    // does not fit an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(xoroshiro(global().s) % span));
}

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    global().s[0] = splitmix(x);
    global().s[1] = splitmix(x);
}

Rng::Rng() : Rng(SeedSource::next()) {}

Rng::Rng(int32_t seed) {
    // Going through uint32_t prevents sign extension, so seed -1 enters as 0xFFFFFFFF.
    uint64_t x = static_cast<uint64_t>(static_cast<uint32_t>(seed)) ^ 0x5DEECE66Dull;
    state_[0] = splitmix(x);
    state_[1] = splitmix(x);
}

uint64_t Rng::next64() {
    return xoroshiro(state_);
}

int Rng::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw Error("random range: lower bound " + std::to_string(minValue) +
                    " is greater than upper bound " + std::to_string(maxValue));
    }
    if (minValue == maxValue) return minValue;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    return static_cast<int>(minValue + static_cast<int64_t>(next64() % span));
}

int Rng::Next(int maxValue) {
    return Next(0, maxValue);
}
int Rng::Next() {
    return static_cast<int>(next64() & 0x7FFFFFFE);
}
double Rng::NextDouble() {
    // The top 53 bits over 2^53 fit a double exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(next64() >> 11) / 9007199254740992.0;
}

}  // namespace engine
