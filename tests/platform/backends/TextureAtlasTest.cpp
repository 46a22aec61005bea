/*
 * Packs pictures into a TextureAtlas on an SDL software renderer, which needs no window, and
 * checks where they land. The fixture owns the renderer and the source pictures, and pixels()
 * turns the regions handed back into page pixels that can be compared. One test fills two pages
 * and starts over, the other covers what is refused from the outset.
 */
#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sdl/SdlLibraries.h"
#include "platform/backends/sdl/TextureAtlas.h"

namespace {

using backends::TextureAtlas;

class TextureAtlasTest : public ::testing::Test {
protected:
    TextureAtlasTest() {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
    }
    // The renderer draws into target_, so it goes first. The atlases are locals of the tests and
    // are gone by now, and libraries_ is destroyed after this body.
    ~TextureAtlasTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    // A picture of w x h pixels filled with one colour, freed with the fixture.
    SDL_Surface* picture(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, 0xFF0000FFu);
        pictures_.push_back(s);
        return s;
    }
    void TearDown() override {
        for (SDL_Surface* s : pictures_) SDL_FreeSurface(s);
    }

    backends::SdlLibraries libraries_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Surface*> pictures_;
};

// Region uv values are fractions of the page side. Adding 0.5 rounds to the nearest pixel, where a
// bare cast would turn 39.999 into 39.
SDL_Rect pixels(const TextureAtlas::Region& r) {
    constexpr float side = TextureAtlas::kPageSide;
    return {static_cast<int>(r.uv.x * side + 0.5f), static_cast<int>(r.uv.y * side + 0.5f),
            static_cast<int>(r.uv.w * side + 0.5f), static_cast<int>(r.uv.h * side + 0.5f)};
}

// Pictures of mixed sizes land inside the pages, each clear of the others by its border and
// clear of the white patch, until the pages allowed are full; starting over empties them.
TEST_F(TextureAtlasTest, PacksPicturesApartUntilFullThenStartsOver) {
    TextureAtlas atlas(renderer_, 2);
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> placed;
    const int sizes[][2] = {{40, 40}, {256, 32}, {17, 250}, {3, 3}, {120, 64}, {64, 120}};
    // Ends when add() refuses a picture; the assertion on i stops an atlas that never fills.
    for (int i = 0;; ++i) {
        const int* size = sizes[i % std::size(sizes)];
        auto region = atlas.add(picture(size[0], size[1]));
        if (!region) break;
        ASSERT_LT(i, 10000);
        SDL_Rect r = pixels(*region);
        EXPECT_EQ(r.w, size[0]);
        EXPECT_EQ(r.h, size[1]);
        EXPECT_GE(r.x, 1);
        EXPECT_GE(r.y, 1);
        EXPECT_LE(r.x + r.w, TextureAtlas::kPageSide - 1);
        EXPECT_LE(r.y + r.h, TextureAtlas::kPageSide - 1);
        EXPECT_TRUE(atlas.isPage(region->texture));
        // Both rectangles grow by 1 px a side, so neighbours need 2 px between them: after a
        // picture covering x 10 to 49, the next may start at 52.
        SDL_Rect withBorder{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        SDL_Rect patch{0, 0, 4, 4};
        EXPECT_FALSE(SDL_HasIntersection(&withBorder, &patch));
        for (const auto& [texture, other] : placed) {
            // Places on different pages may coincide.
            if (texture != region->texture) continue;
            SDL_Rect otherWithBorder{other.x - 1, other.y - 1, other.w + 2, other.h + 2};
            ASSERT_FALSE(SDL_HasIntersection(&withBorder, &otherWithBorder)) << "picture " << i;
        }
        placed.emplace_back(region->texture, r);
    }
    EXPECT_TRUE(atlas.full());
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_GT(placed.size(), 60u);  // two pages of mixed pictures, not a handful

    unsigned generation = atlas.generation();
    atlas.reset();
    EXPECT_FALSE(atlas.full());
    EXPECT_EQ(atlas.pageCount(), 0);
    // A changed generation tells holders of old regions that these no longer apply.
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_TRUE(atlas.add(picture(40, 40)).has_value());
}

TEST_F(TextureAtlasTest, LargePicturesAndNoPagesAreRefusedWithoutFillingIt) {
    TextureAtlas atlas(renderer_, 1);
    // One pixel over the 256 placed above. It is refused for its size, so the atlas is not full
    // and no page is made.
    EXPECT_FALSE(atlas.add(picture(257, 10)).has_value());
    EXPECT_FALSE(atlas.full());
    EXPECT_EQ(atlas.anyPage(), nullptr);
    TextureAtlas none(renderer_, 0);
    EXPECT_FALSE(none.add(picture(10, 10)).has_value());
    // With no pages allowed, even a small picture finds the atlas full.
    EXPECT_TRUE(none.full());
}

}  // namespace
