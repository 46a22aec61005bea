/*
 * Checks that text is measured for layout as wide as the font really shapes it. The first test
 * goes through render::measureText, whose answers change while a HeadlessBackend lives, and the
 * second compares FontLibrary::measure with SDL_ttf itself. Both skip where no font is installed.
 * The last test needs none, since its paths point at nothing.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/FontLibrary.h"
#include "support/EngineFixture.h"

namespace {

TEST(FontLibraryTest, HeadlessBackendInstallsTheFontsMetricsForLayout) {
    // Taken before a backend exists: the figure the text must differ from inside the block and
    // return to after it.
    const engine::Vec2 estimate = render::measureText("Lv.1 等级", 24);
    {
        backends::HeadlessBackend backend(testsupport::kDesignSize);
        if (!backend.hasFont()) GTEST_SKIP() << "no font on this machine";
        auto fonts = backends::FontLibrary::open();
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(render::measureText("Lv.1 等级", 24), fonts->measure("Lv.1 等级", 24));
        EXPECT_NE(render::measureText("Lv.1 等级", 24), estimate);

        engine::Vec2 one = render::measureText("88", 24);
        engine::Vec2 two = render::measureText("8888", 24);
        // The widest line sets the width and both lines add the same height.
        engine::Vec2 lines = render::measureText("88\n8888", 24);
        EXPECT_GT(one.x, 0);
        EXPECT_NEAR(two.x, 2 * one.x, 2);
        EXPECT_FLOAT_EQ(lines.x, two.x);
        EXPECT_FLOAT_EQ(lines.y, 2 * one.y);
        EXPECT_GT(render::measureText("88", 48).x, one.x);
    }
    EXPECT_EQ(render::measureText("Lv.1 等级", 24),
              estimate);  // the backend took its metrics along
}

// Widths are remembered, and counters are summed from their characters' widths where the font
// allows it: either way a text measures as wide as the font shapes it, asked once or again.
TEST(FontLibraryTest, RememberedAndSummedWidthsAreTheShapedOnes) {
    auto fonts = backends::FontLibrary::open();
    if (!fonts) GTEST_SKIP() << "no font on this machine";
    const char* texts[] = {"1234567890", "00:17", "12m", "Lv.7", "99%", "Lv.1 等级", "击败 7"};
    for (int size : {16, 24, 37}) {
        TTF_Font* f = fonts->font(backends::FontLibrary::pixelSize(static_cast<float>(size)));
        ASSERT_NE(f, nullptr);
        for (const char* text : texts) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(f, text, &w, &h), 0);
            // Round 1 asks for the same text again, so a remembered width that differs from the
            // first answer shows up.
            for (int round = 0; round < 2; ++round)
                EXPECT_EQ(fonts->measure(text, static_cast<float>(size)).x, w)
                    << text << " at " << size << ", round " << round;
        }
    }
}

TEST(FontLibraryTest, AFontThatCannotBeReadLeavesTextUndrawnWithAWarning) {
    testsupport::LogCapture log;
    EXPECT_EQ(backends::FontLibrary::open("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains("font '/nonexistent/font.ttf' could not be read"));

    setenv(backends::FontLibrary::kEnvironmentVariable, "/nonexistent/env.ttf", 1);
    auto located = backends::FontLibrary::locate();
    // Removed before the assertion, which returns on failure and would leave the variable set for
    // later tests.
    unsetenv(backends::FontLibrary::kEnvironmentVariable);
    ASSERT_TRUE(located.has_value());
    EXPECT_EQ(located->path, "/nonexistent/env.ttf");
}

}  // namespace
