#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/backends/Renderer.h"
#include "platform/backends/sdl/ImageCache.h"
#include "platform/backends/sdl/TextCache.h"
#include "platform/backends/sdl/TextureAtlas.h"

namespace backends {

class FontLibrary;

// Draws draw lists on an SDL_Renderer (a window's, or a software one on a surface). Everything
// becomes triangles: images as textured quads, shapes as fans and rings, texts as quads of
// cached glyph runs. Consecutive commands with the same texture and clip go out in one
// SDL_RenderGeometry call; rotation and flips are done in the vertices. Small art and texts
// share the pages of one atlas, and shapes are drawn on a page's white patch, so a frame's
// sprites of any art, its shapes and its texts go out together: draw calls come from texture
// switches (large art, a full atlas) and clip changes only.
class SdlRenderer : public Renderer {
public:
    // Neither is owned; fonts may be null (texts are then skipped).
    SdlRenderer(SDL_Renderer* renderer, const FontLibrary* fonts);
    ~SdlRenderer() override;

    engine::Vec2 outputSize() const override;
    void clear(engine::Color color) override;
    void draw(const render::DrawList& list) override;

    ImageCache& images() { return images_; }
    TextureAtlas& atlas() { return *atlas_; }
    // Drops every cached texture (after the GPU device was lost, they are rebuilt as drawn).
    void dropTextures();
    std::size_t textureCount() const { return images_.count() + (texts_ ? texts_->count() : 0); }
    // SDL_RenderGeometry calls of the last draw (how well batching worked).
    int geometryCalls() const { return geometryCalls_; }

private:
    struct Placement;

    void use(SDL_Texture* texture);
    // Shapes: the batch's atlas page if it has one, else any page; the texture coordinates of
    // the white patch to draw with.
    SDL_FPoint useForShapes();
    void clipTo(const render::DrawCommand& c);
    // An opaque rect over the whole picture, which a clear in its colour draws as well.
    bool fillsPicture(const render::DrawCommand& c) const;
    void flush();
    void image(const render::DrawCommand& c);
    void shape(const render::DrawCommand& c);
    void line(const render::DrawCommand& c);
    void text(const render::DrawCommand& c);
    void quad(const Placement& p, float x, float y, float w, float h, SDL_Color color, bool flipX,
              bool flipY, const SDL_FRect& uv);
    void fan(const Placement& p, const std::vector<SDL_FPoint>& outline, SDL_Color color,
             SDL_FPoint texel);
    void ring(const Placement& p, const std::vector<SDL_FPoint>& outer,
              const std::vector<SDL_FPoint>& inner, SDL_Color color, SDL_FPoint texel);

    SDL_Renderer* renderer_;
    const FontLibrary* fonts_;
    std::unique_ptr<TextureAtlas> atlas_;  // before the caches, which hold its regions
    ImageCache images_;
    std::unique_ptr<TextCache> texts_;
    SDL_Texture* texture_ = nullptr;  // of the batch being built
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool clipped_ = false;
    SDL_Rect clip_{};
    int geometryCalls_ = 0;
    bool cleared_ = false;  // nothing drawn since the last clear
    bool warnedNoFont_ = false;
    std::vector<SDL_FPoint> outer_, inner_;  // scratch outlines
};

}  // namespace backends
