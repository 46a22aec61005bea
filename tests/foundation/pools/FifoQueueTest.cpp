#include <algorithm>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/pools/FifoQueue.h"

namespace {

// Against std::deque: a pool's queue is taken from at the front, given back at the back and
// weeded of dead entries in place, in any mix.
TEST(FifoQueueTest, KeepsFirstInFirstOutThroughAnyMixOfTakesGivesAndWeeding) {
    FifoQueue<int> queue;
    std::deque<int> expected;
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 5000; ++i) {
        unsigned op = next() % 10;
        if (op < 5) {
            queue.push_back(i);
            expected.push_back(i);
        } else if (op < 9 && !expected.empty()) {
            ASSERT_EQ(queue.front(), expected.front());
            queue.pop_front();
            expected.pop_front();
        } else {
            auto odd = [](int v) { return v % 3 == 0; };
            queue.erase(std::remove_if(queue.begin(), queue.end(), odd), queue.end());
            expected.erase(std::remove_if(expected.begin(), expected.end(), odd), expected.end());
        }
        ASSERT_EQ(queue.size(), expected.size());
        ASSERT_EQ(queue.empty(), expected.empty());
    }
    EXPECT_TRUE(std::equal(queue.begin(), queue.end(), expected.begin(), expected.end()));
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.begin(), queue.end());
}

}  // namespace
