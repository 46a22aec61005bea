#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/Decimal.h"

namespace engine {
namespace {

// readDecimal is std::from_chars where the library has the floating-point one and strtod
// behind checks where it does not (libc++ before 20, the browser's): both must read the same.
TEST(Decimal, ReadsWhatFromCharsReadsAndRefusesWhatItRefuses) {
    struct Case {
        std::string text;
        std::errc error;
        std::size_t used;  // characters read
        double value;      // when read
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"0.1", std::errc(), 3, 0.1},
        {"-2.5e3", std::errc(), 6, -2500},
        {".25", std::errc(), 3, 0.25},
        {"12abc", std::errc(), 2, 12},
        {"1e", std::errc(), 1, 1},
        {"0x10", std::errc(), 1, 0},  // no hexadecimal: a 0 and then text
        {"inf", std::errc(), 3, inf},
        {"-infinity", std::errc(), 9, -inf},
        {"0.333333343", std::errc(), 11, 0.333333343},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        double value = 0;
        auto [end, error] = readDecimal(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), c.used);
        if (c.error == std::errc()) {
            EXPECT_EQ(value, c.value);
        }
    }
    double nan = 0;
    const std::string text = "nan";
    readDecimal(text.data(), text.data() + text.size(), nan);
    EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace engine
