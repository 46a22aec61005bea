/*
 * Packs small pictures onto shelves, rows of fixed height, in square pages that are opened on
 * demand. add() asks place() for a spot that includes the border, builds the bordered picture in
 * scratch memory, uploads it and returns texture coordinates for the inner part. Space is never
 * given back singly: reset() destroys all pages at once and raises the generation, by which
 * holders of regions can tell that theirs are gone.
 */
#include "platform/backends/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace backends {
namespace {

constexpr int kWhiteSide = 4;  // the white patch in each page's top left corner
constexpr int kBorder = 1;     // copied edge around every picture

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int maxPages)
    : renderer_(renderer), maxPages_(std::max(0, maxPages)) {
    pages_.reserve(static_cast<std::size_t>(maxPages_));  // pages never move: place() keeps one
}

TextureAtlas::~TextureAtlas() {
    reset();
}

// Regions handed out point straight at these textures, so nothing still waiting to be drawn may
// use them when this runs.
void TextureAtlas::reset() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    full_ = false;
    ++generation_;
}

std::size_t TextureAtlas::bytes() const {
    return pages_.size() * static_cast<std::size_t>(kPageSide) * kPageSide * 4;
}

bool TextureAtlas::isPage(const SDL_Texture* texture) const {
    if (!texture) return false;
    for (const Page& p : pages_)
        if (p.texture == texture) return true;
    return false;
}

// The patch's centre, 2 / 1024 on both axes. Linear filtering there blends texels 1 and 2, both
// inside the four-texel patch, so the result stays pure white.
SDL_FPoint TextureAtlas::white() {
    constexpr float middle = kWhiteSide / 2.0f / kPageSide;
    return {middle, middle};
}

bool TextureAtlas::openPage() {
    if (static_cast<int>(pages_.size()) >= maxPages_) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::vector<Uint32> white(kWhiteSide * kWhiteSide, 0xFFFFFFFFu);
    SDL_Rect patch{0, 0, kWhiteSide, kWhiteSide};
    SDL_UpdateTexture(t, &patch, white.data(), kWhiteSide * 4);
    // The patch opens the first shelf; small pictures may sit beside it.
    pages_.push_back(Page{t, {Shelf{0, kWhiteSide, kWhiteSide}}, kWhiteSide});
    return true;
}

bool TextureAtlas::place(int w, int h, Page*& page, int& x, int& y) {
    // The lowest shelf the picture fits on, on any page; then a new shelf; then a new page.
    Shelf* best = nullptr;
    for (Page& p : pages_)
        for (Shelf& s : p.shelves)
            if (s.height >= h && s.x + w <= kPageSide && (!best || s.height < best->height)) {
                best = &s;
                page = &p;
            }
    // A shelf much taller than the picture would waste its height: open one of its own.
    if (best && best->height <= h + h / 2 + 2) {
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
    // The first round tries the pages there are, the second runs only after a new page was opened.
    // A fresh page has 1020 rows below its patch and add() asks for at most 258, so the second
    // round finds room.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (Page& p : pages_) {
            if (p.top + h > kPageSide) continue;
            p.shelves.push_back(Shelf{p.top, h, w});
            x = 0;
            y = p.top;
            p.top += h;
            page = &p;
            return true;
        }
        if (attempt == 0 && !openPage()) break;
    }
    // `page` still belongs to `best`, as the loop above changes it only when it returns.
    if (best) {  // no room elsewhere: the tall shelf will do
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
    return false;
}

std::optional<TextureAtlas::Region> TextureAtlas::add(SDL_Surface* picture) {
    if (!picture || picture->w < 1 || picture->h < 1 || picture->w > kMaxPictureSide ||
        picture->h > kMaxPictureSide)
        return std::nullopt;
    const int w = picture->w, h = picture->h;
    const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (!place(bw, bh, page, x, y)) {
        // Set when no page could be opened either, whether by the page limit or because SDL
        // refused. Pictures turned away above for their size don't mark the atlas full.
        full_ = true;
        return std::nullopt;
    }

    SDL_Surface* argb = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? picture
                            : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return std::nullopt;
    scratch_.resize(static_cast<std::size_t>(bw) * bh);
    SDL_LockSurface(argb);
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by pitch, not width, because SDL may pad them.
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          row * argb->pitch);
        Uint32* dst = &scratch_[static_cast<std::size_t>(row + kBorder) * bw];
        std::memcpy(dst + kBorder, src, static_cast<std::size_t>(w) * 4);
        dst[0] = src[0];
        dst[bw - 1] = src[w - 1];
    }
    SDL_UnlockSurface(argb);
    if (argb != picture) SDL_FreeSurface(argb);
    // The top and bottom borders are copied last, from rows that already have their side borders,
    // which fills the four corners too.
    std::memcpy(&scratch_[0], &scratch_[static_cast<std::size_t>(bw)],
                static_cast<std::size_t>(bw) * 4);
    std::memcpy(&scratch_[static_cast<std::size_t>(bh - 1) * bw],
                &scratch_[static_cast<std::size_t>(bh - 2) * bw], static_cast<std::size_t>(bw) * 4);
    SDL_Rect target{x, y, bw, bh};
    SDL_UpdateTexture(page->texture, &target, scratch_.data(), bw * 4);

    constexpr float side = kPageSide;
    // The border is left out of the region: a 16x16 picture placed at (0, 4) starts at (1/1024,
    // 5/1024) and spans 16/1024 each way.
    return Region{page->texture,
                  SDL_FRect{(x + kBorder) / side, (y + kBorder) / side, w / side, h / side}};
}

}  // namespace backends
