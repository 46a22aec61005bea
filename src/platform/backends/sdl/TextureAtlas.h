#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace backends {

// Small pictures (sprite rasters, text runs) packed side by side into a few large textures of
// one SDL_Renderer, so that a frame's sprites, shapes and texts share a texture and go out in a
// few draw calls instead of one per texture switch. Each picture keeps a one-pixel border
// copied from its own edge, so that filtering at its rim never reads a neighbour. Every page
// also holds a white patch, on which plain shapes are drawn with the page's texture.
//
// Pages are filled row by row and never repacked. When the pages allowed are full, add()
// refuses (the caller draws that picture from a texture of its own) and full() says so until
// reset(), which the renderer calls between frames: every region given out so far is then
// gone, which generation() tells, and the pages fill again with what is drawn next.
class TextureAtlas {
public:
    static constexpr int kPageSide = 1024;
    // Pictures larger than this on either side get textures of their own.
    static constexpr int kMaxPictureSide = 256;

    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_FRect uv{0, 0, 1, 1};  // the picture inside the texture, in texture coordinates
    };

    TextureAtlas(SDL_Renderer* renderer, int maxPages);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies the picture into a page. Null when it is too large, when no page has room (full()
    // then holds) or when SDL cannot make a page.
    std::optional<Region> add(SDL_Surface* picture);

    bool isPage(const SDL_Texture* texture) const;
    // The texture coordinates of a white texel, the same on every page.
    static SDL_FPoint white();
    // A page to draw shapes with when the batch under way has none: the first, or null.
    SDL_Texture* anyPage() const { return pages_.empty() ? nullptr : pages_.front().texture; }

    bool full() const { return full_; }
    void reset();
    unsigned generation() const { return generation_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    std::size_t bytes() const;

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        SDL_Texture* texture;
        std::vector<Shelf> shelves;
        int top;  // where the next shelf starts
    };

    bool openPage();
    // A place of w x h pixels on some page, or false.
    bool place(int w, int h, Page*& page, int& x, int& y);

    SDL_Renderer* renderer_;
    int maxPages_;
    std::vector<Page> pages_;
    std::vector<Uint32> scratch_;  // a picture with its border, as uploaded
    bool full_ = false;
    unsigned generation_ = 1;
};

}  // namespace backends
