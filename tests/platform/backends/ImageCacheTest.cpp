/*
 * Exercises the cache that turns art files into textures, through the renderer of a small
 * SoftwareCanvas. A requested size is first rounded to a raster size; small rasters then go to the
 * shared atlas, while large ones count against a byte budget kept by trim(). The last fixture
 * writes its own art files, to show which are refused before a texture is made.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/backends/sdl/ImageCache.h"
#include "platform/backends/sdl/SoftwareCanvas.h"
#include "platform/backends/sdl/TextureAtlas.h"
#include "platform/render/RenderFixture.h"
#include "support/TempFolder.h"

namespace {

TEST(ImageCacheQuantizeTest, RoundsUpToCoarserStepsForLargerSizes) {
    struct Case {
        float pixels;
        int raster;
    };
    // Sizes round up, in steps that widen: 8.2 gives 16 and 75 gives 80, but 129 gives 160 and 513
    // gives 640. Zero, negative and NaN sizes end at the smallest raster, 8, and huge or infinite
    // ones at the largest, 2048.
    const Case cases[] = {{0, 8},     {1, 8},        {8, 8},           {8.2f, 16}, {75, 80},
                          {128, 128}, {129, 160},    {500, 512},       {513, 640}, {5000, 2048},
                          {-3, 8},    {1e30f, 2048}, {INFINITY, 2048}, {NAN, 8}};
    for (const Case& k : cases)
        EXPECT_EQ(backends::ImageCache::quantize(k.pixels), k.raster) << k.pixels;
}

class ImageCacheTest : public testsupport::RenderTest {
protected:
    // Each test gets a new canvas, and with it an empty cache and atlas, so the counts below start
    // from zero.
    backends::SoftwareCanvas canvas_{64, 64, nullptr};
    backends::ImageCache& cache() { return canvas_.renderer().images(); }
};

// The texture alone does not tell two images apart: pictures on the same atlas page share it and
// differ only in uv.
bool sameRegion(const backends::ImageCache::Image& a, const backends::ImageCache::Image& b) {
    return a.texture == b.texture && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.uv.w == b.uv.w &&
           a.uv.h == b.uv.h;
}

TEST_F(ImageCacheTest, NearbySizesShareOneRaster) {
    // 70, 71.5 and 72 all round up to 72, so one raster serves both calls.
    backends::ImageCache::Image a = cache().get("art/red_square.svg", 70, 70, false);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_TRUE(sameRegion(cache().get("art/red_square.svg", 71.5f, 72, false), a));
    // The white silhouette is its own.
    EXPECT_FALSE(sameRegion(cache().get("art/red_square.svg", 75, 75, true), a));
    EXPECT_EQ(cache().count(), 2u);
    EXPECT_EQ(a.width, 72);
    EXPECT_EQ(a.height, 72);
}

// Small rasters of any art share the atlas's pages; large ones have textures of their own.
// An atlas started over between frames gives every raster a new place when next drawn.
TEST_F(ImageCacheTest, SmallArtSharesTheAtlasUntilItStartsOver) {
    backends::TextureAtlas& atlas = canvas_.renderer().atlas();
    backends::ImageCache::Image red = cache().get("art/red_square.svg", 40, 40, false);
    backends::ImageCache::Image blue = cache().get("art/tall_blue.svg", 40, 80, false);
    backends::ImageCache::Image big = cache().get("art/red_square.svg", 400, 400, false);
    EXPECT_TRUE(atlas.isPage(red.texture));
    EXPECT_EQ(red.texture, blue.texture);
    EXPECT_FALSE(atlas.isPage(big.texture));
    // 400 rounds up to 416, and each pixel takes 4 bytes.
    EXPECT_EQ(cache().bytes(), 416u * 416 * 4);  // only the large one counts against the budget
    atlas.reset();
    backends::ImageCache::Image again = cache().get("art/red_square.svg", 40, 40, false);
    EXPECT_TRUE(atlas.isPage(again.texture));
    EXPECT_EQ(atlas.pageCount(), 1);
    // Still three: the red square's new raster replaced its old entry instead of adding one.
    EXPECT_EQ(cache().count(), 3u);
}

TEST_F(ImageCacheTest, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    const std::size_t budget = 320u * 320 * 4 * 3;  // room for three 320 px rasters
    cache().setBudget(budget);
    // Takes 320 x 320 x 4 = 409,600 of the 1,228,800 bytes allowed.
    SDL_Texture* kept = cache().get("art/red_square.svg", 320, 320, false).texture;
    for (int size = 352; size <= 512; size += 32) {
        cache().get("art/tall_blue.svg", static_cast<float>(size), static_cast<float>(size), false);
        // Asked for after the blue art, so that it is the more recently used of the two when
        // trim() chooses what to drop.
        cache().get("art/red_square.svg", 320, 320, false);  // in use every frame
        cache().trim();
        EXPECT_LE(cache().bytes(), budget);
    }
    EXPECT_EQ(cache().get("art/red_square.svg", 320, 320, false).texture, kept);
}

// Art files a modder could ship: none reaches the decoders unless its size is readable and sane,
// and each is refused with one warning.
class ImageCacheHostileFileTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder_;
    // Must follow folder_: members are built in order, and the configuration needs the folder's
    // path.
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
    // A size that can be read but is too large, such as 1e30, gets its own warning. 200,000 nines
    // are beyond even a double and count as no size.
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
        testsupport::LogCapture log;
        EXPECT_EQ(cache().get(k.file, 1e30f, NAN, false).texture, nullptr);
        // A different size and the white silhouette, yet still one warning: the failure holds for
        // the file, not for the raster asked for.
        EXPECT_EQ(cache().get(k.file, 32, 32, true).texture, nullptr);
        EXPECT_EQ(log.count("could not be read"), 1);
        EXPECT_TRUE(log.contains(k.warning));
    }
    folder_.write("fine.svg", R"(<svg width="4" height="4"><rect width="4" height="4"/></svg>)");
    // An odd requested size is no reason to refuse sound art: quantize gives 2048 for INFINITY and
    // 8 for -3.
    EXPECT_NE(cache().get("fine.svg", INFINITY, -3, false).texture, nullptr);
}

}  // namespace
