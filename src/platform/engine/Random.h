#pragma once

#include <cstdint>

namespace engine {

// Where every "seeded from the clock" seed comes from. Unfixed, seeds come from the clock;
// fixed (--seed N), they are a repeatable sequence derived from N.
class SeedSource {
public:
    static void fix(uint64_t seed);
    static void unfix();
    static bool isFixed();
    static int32_t next();
};

// The engine's global generator.
class Random {
public:
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A whole number in [min, max), the upper end excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float value();
    static void InitState(uint64_t seed);
};

// The generator type the game's own objects own: whole numbers from a (inclusive) to b
// (exclusive). Next(a, b) with a > b is an error; a == b gives a.
class Rng {
public:
    Rng();  // seeded from the seed source
    explicit Rng(int32_t seed);
    int Next(int minValue, int maxValue);
    int Next(int maxValue);
    int Next();
    double NextDouble();  // [0, 1)

private:
    uint64_t next64();
    uint64_t state_[2];
};

}  // namespace engine
