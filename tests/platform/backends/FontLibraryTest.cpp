/*
 * Checks that creating a headless backend replaces the rough text estimate with real font metrics
 * and that destroying it brings the estimate back, then how a missing font file is handled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/FontLibrary.h"
#include "support/EngineFixture.h"

namespace {

TEST(FontLibraryTest, HeadlessBackendInstallsTheFontsMetricsForLayout) {
    // Taken before any backend exists, so it is the fallback figure that must return at the end.
    const engine::Vec2 estimate = render::measureText("Lv.1 等级", 24);
    {
        // The inner scope destroys the backend before the last check.
        backends::HeadlessBackend backend(testsupport::kDesignSize);
        if (!backend.hasFont()) GTEST_SKIP() << "no font on this machine";
        auto fonts = backends::FontLibrary::open();
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(render::measureText("Lv.1 等级", 24), fonts->measure("Lv.1 等级", 24));
        EXPECT_NE(render::measureText("Lv.1 等级", 24), estimate);

        engine::Vec2 one = render::measureText("88", 24);
        engine::Vec2 two = render::measureText("8888", 24);
        engine::Vec2 lines = render::measureText("88\n8888", 24);
        EXPECT_GT(one.x, 0);
        // Rounding of glyph widths may cost a pixel or two. For several lines the width is that of
        // the widest and the height adds up.
        EXPECT_NEAR(two.x, 2 * one.x, 2);
        EXPECT_FLOAT_EQ(lines.x, two.x);
        EXPECT_FLOAT_EQ(lines.y, 2 * one.y);
        EXPECT_GT(render::measureText("88", 48).x, one.x);
    }
    EXPECT_EQ(render::measureText("Lv.1 等级", 24),
              estimate);  // the backend took its metrics along
}

TEST(FontLibraryTest, AFontThatCannotBeReadLeavesTextUndrawnWithAWarning) {
    testsupport::LogCapture log;
    EXPECT_EQ(backends::FontLibrary::open("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains("font '/nonexistent/font.ttf' could not be read"));

    setenv(backends::FontLibrary::kEnvironmentVariable, "/nonexistent/env.ttf", 1);
    auto located = backends::FontLibrary::locate();
    // Cleared before the assertions so that a failure cannot leave the variable set for later
    // tests. locate returns the path even though no such file exists.
    unsetenv(backends::FontLibrary::kEnvironmentVariable);
    ASSERT_TRUE(located.has_value());
    EXPECT_EQ(located->path, "/nonexistent/env.ttf");
}

}  // namespace
