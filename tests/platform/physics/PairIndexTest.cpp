#include <cstdint>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "platform/physics/PairIndex.h"

namespace {

// Random inserts and erases against std::map, through several growths and long probe runs:
// a wrong backward shift on erase loses or hides a key that is still in.
TEST(PairIndex, AgreesWithAMapThroughInsertsErasesAndGrowth) {
    engine::PairIndex index;
    std::map<uint64_t, std::size_t> reference;
    std::mt19937_64 rng(3);
    for (int round = 0; round < 20000; ++round) {
        // Keys shaped like pair keys of a few hundred colliders, so many runs collide.
        uint64_t a = rng() % 300, b = rng() % 300;
        uint64_t key = (a << 32) | b;
        bool in = reference.count(key) > 0;
        if (!in && rng() % 3 != 0) {
            index.insert(key, static_cast<std::size_t>(round));
            reference[key] = static_cast<std::size_t>(round);
        } else if (in) {
            index.erase(key);
            reference.erase(key);
        }
        ASSERT_EQ(index.size(), reference.size()) << "round " << round;
        if (round % 500 == 0) {
            for (const auto& [k, v] : reference) {
                std::size_t* found = index.find(k);
                ASSERT_NE(found, nullptr) << "key " << k << " lost at round " << round;
                EXPECT_EQ(*found, v);
            }
        }
    }
    for (const auto& [k, v] : reference) ASSERT_TRUE(index.contains(k));
    EXPECT_FALSE(index.contains((uint64_t{999} << 32) | 1));
}

TEST(PairIndex, EmptyTableFindsNothingAndEraseIsHarmless) {
    engine::PairIndex index;
    EXPECT_EQ(index.find(7), nullptr);
    EXPECT_FALSE(index.contains(0));
    index.erase(7);
    index.insert(0, 5);  // a key of zero is an ordinary key
    ASSERT_NE(index.find(0), nullptr);
    EXPECT_EQ(*index.find(0), 5u);
    *index.find(0) = 6;
    EXPECT_EQ(*index.find(0), 6u);
    index.erase(0);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_FALSE(index.contains(0));
}

}  // namespace
