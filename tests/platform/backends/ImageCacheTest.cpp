/*
 * Tests the cache that turns art files into textures for the software canvas. Requested sizes are
 * rounded up to a limited set of raster sizes, so close requests share a texture, and trimming
 * drops the least recently used ones to stay within a byte budget. A second fixture runs an engine
 * on a temporary folder of malformed files, which must give no texture and one warning each.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/backends/sdl/ImageCache.h"
#include "platform/backends/sdl/SoftwareCanvas.h"
#include "platform/render/RenderFixture.h"
#include "support/TempFolder.h"

namespace {

TEST(ImageCacheQuantizeTest, RoundsUpToCoarserStepsForLargerSizes) {
    struct Case {
        float pixels;
        int raster;
    };
    // Small sizes go up in steps of 8, so 8.2 gives 16 and 75 gives 80; past 128 the steps widen,
    // so 129 gives 160 and 513 gives 640. Results stay within 8 to 2048, with infinity at the top
    // and negative or NaN sizes at the bottom.
    const Case cases[] = {{0, 8},     {1, 8},        {8, 8},           {8.2f, 16}, {75, 80},
                          {128, 128}, {129, 160},    {500, 512},       {513, 640}, {5000, 2048},
                          {-3, 8},    {1e30f, 2048}, {INFINITY, 2048}, {NAN, 8}};
    for (const Case& k : cases)
        EXPECT_EQ(backends::ImageCache::quantize(k.pixels), k.raster) << k.pixels;
}

class ImageCacheTest : public testsupport::RenderTest {
protected:
    backends::SoftwareCanvas canvas_{64, 64, nullptr};
    backends::ImageCache& cache() { return canvas_.renderer().images(); }
};

TEST_F(ImageCacheTest, NearbySizesShareOneRaster) {
    // 70, 71.5 and 72 all round up to 72, which is also the size of the texture itself.
    SDL_Texture* a = cache().get("art/red_square.svg", 70, 70, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache().get("art/red_square.svg", 71.5f, 72, false), a);
    EXPECT_NE(cache().get("art/red_square.svg", 75, 75, true),
              a);  // the white silhouette is its own
    EXPECT_EQ(cache().count(), 2u);
    int w = 0, h = 0;
    SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 72);
    EXPECT_EQ(h, 72);
}

TEST_F(ImageCacheTest, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    // At four bytes a pixel this is 49152 bytes.
    cache().setBudget(64 * 64 * 4 * 3);  // room for three 64 px rasters
    SDL_Texture* kept = cache().get("art/red_square.svg", 64, 64, false);
    // Seven sizes, 72 to 120, each a multiple of 8 and so a raster of its own. Asking for the
    // square again after each one keeps it the most recently used, so trimming takes the others
    // first.
    for (int size = 72; size <= 120; size += 8) {
        cache().get("art/tall_blue.svg", static_cast<float>(size), static_cast<float>(size), false);
        cache().get("art/red_square.svg", 64, 64, false);  // in use every frame
        cache().trim();
        EXPECT_LE(cache().bytes(), 64u * 64 * 4 * 3);
    }
    EXPECT_EQ(cache().get("art/red_square.svg", 64, 64, false), kept);
}

// Art files a modder could ship: none reaches the decoders unless its size is readable and sane,
// and each is refused with one warning.
class ImageCacheHostileFileTest : public ::testing::Test {
protected:
    // Declared before the engine, which needs the folder's path when it is constructed.
    testsupport::TempFolder folder_;
    engine::Engine engine_{testsupport::engineConfig(folder_.path().string())};
    backends::SoftwareCanvas canvas_{64, 64, nullptr};
    backends::ImageCache& cache() { return canvas_.renderer().images(); }
};

TEST_F(ImageCacheHostileFileTest, RefusesFilesWithoutASaneSize) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* warning;
    };
    const Case cases[] = {
        {"empty.svg", "", "no size found"},
        {"empty.png", "", "no size found"},
        {"sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", "no size found"},
        {"huge.svg", R"(<svg width="1e30" height="1e30"></svg>)", "over 8192 px"},
        {"digits.svg", "<svg width=\"" + std::string(200000, '9') + "\" height=\"9\"></svg>",
         "no size found"},
        {"text.png", "not a picture at all, just long enough", "no size found"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        folder_.write(k.file, k.bytes);
        // A fresh capture for each file, so the count below covers that file alone.
        testsupport::LogCapture log;
        EXPECT_EQ(cache().get(k.file, 1e30f, NAN, false), nullptr);
        // The second request differs in size and colour yet adds no warning: the refusal is
        // remembered for the file, not for one raster.
        EXPECT_EQ(cache().get(k.file, 32, 32, true), nullptr);
        EXPECT_EQ(log.count("could not be read"), 1);
        EXPECT_TRUE(log.contains(k.warning));
    }
    folder_.write("fine.svg", R"(<svg width="4" height="4"><rect width="4" height="4"/></svg>)");
    // Odd requested sizes are no reason to refuse a good file; they are brought into range,
    // infinity to 2048 and -3 to 8.
    EXPECT_NE(cache().get("fine.svg", INFINITY, -3, false), nullptr);
}

}  // namespace
