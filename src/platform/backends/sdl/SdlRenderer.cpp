/*
 * Turns draw lists into batches of textured triangles for SDL_RenderGeometry. draw() takes the
 * commands in order: clipTo() sets the clip, then the method for the kind picks a texture with
 * use() or useForShapes() and appends vertices and indices. flush() sends the batch when the
 * texture or the clip changes and at the end of the list, so neighbours on the same atlas page
 * share one call. Texture and clip must therefore be settled before a command adds its first
 * vertex. Trimming the caches and restarting the atlas happen at the start of a list, when no
 * batch is waiting.
 */
#include "platform/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/FontLibrary.h"
#include "platform/base/Log.h"

namespace backends {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kAtlasPages = 8;  // 4 MB each

Uint8 channel(float v) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values outside 0..1 end at 0 or
    // 255.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color toSdl(engine::Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A whole number of pixels or segments within [lo, hi], held there before the cast: a shape of
// a hostile size (inf, 1e30) must not turn into an undefined float-to-int conversion.
int clampedInt(float v, int lo, int hi) {
    // The negated comparison also catches NaN, which fails every comparison and so ends at lo.
    if (!(v > static_cast<float>(lo))) return lo;
    if (!(v < static_cast<float>(hi))) return hi;
    return static_cast<int>(v);
}

// Enough segments for a smooth edge at this radius in pixels.
int segmentsFor(float radius) {
    // About one segment for every 6 pixels of circumference: radius 20 gives 21, radius 5 is
    // raised to 12, and radius 200 is held at 96.
    return clampedInt(std::ceil(2 * kPi * radius / 6), 12, 96);
}

// The outline of a rectangle (radius 0), a rounded rectangle or an ellipse, in the command's
// own pixels (origin at the rect's top left), clockwise on screen.
void outlineOf(render::DrawKind kind, float x, float y, float w, float h, float radius,
               int segments, std::vector<SDL_FPoint>& out) {
    out.clear();
    if (kind == render::DrawKind::Circle) {
        float rx = w / 2, ry = h / 2;
        for (int i = 0; i < segments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back({x + rx + rx * std::cos(a), y + ry + ry * std::sin(a)});
        }
        return;
    }
    // Corners may not overlap, so the radius stops at half the shorter side: 30 on a 100 x 40
    // rectangle becomes 20.
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    // A rounded rectangle with no segments is given plain corners as well.
    if (kind == render::DrawKind::Rect || segments <= 0) {
        out.push_back({x, y});
        out.push_back({x + w, y});
        out.push_back({x + w, y + h});
        out.push_back({x, y + h});
        return;
    }
    // Top right, bottom right, bottom left, top left: the order in which the quarter turns below
    // start at -90, 0, 90 and 180 degrees.
    const SDL_FPoint centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;  // top-right corner first
        // Both ends of the arc are included, so a corner has segments + 1 points (16 in all for 3
        // segments). The straight sides arise between the last point of one corner and the first
        // of the next.
        for (int i = 0; i <= segments; ++i) {
            float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(
                {centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
}

float alignIn(render::Align a, float room, float size) {
    switch (a) {
        case render::Align::Center:
            // Content larger than its room gets a negative offset and hangs over equally on both
            // sides: room 100 and size 140 give -20.
            return (room - size) / 2;
        case render::Align::End:
            return room - size;
        case render::Align::Start:
            break;
    }
    return 0;
}

}  // namespace

// Maps a command's own pixels (origin at its rect's top left) to output pixels: rotation about
// the pivot, clockwise on screen.
struct SdlRenderer::Placement {
    float x, y, px, py, c = 1, s = 0;
    explicit Placement(const render::DrawCommand& cmd)
        : x(cmd.rect.x), y(cmd.rect.y), px(cmd.pivot.x), py(cmd.pivot.y) {
        // Unrotated commands keep c = 1 and s = 0, which makes at() a plain shift and spares the
        // trigonometry.
        if (cmd.rotation != 0) {
            float a = cmd.rotation * kPi / 180;
            c = std::cos(a);
            s = std::sin(a);
        }
    }
    // With the rect at (0, 0), pivot (10, 10) and a rotation of 90, the point (20, 10) lands on
    // (10, 20): right turns to down, since y grows downwards.
    SDL_FPoint at(float lx, float ly) const {
        float dx = lx - px, dy = ly - py;
        return {x + px + dx * c - dy * s, y + py + dx * s + dy * c};
    }
};

// Images and texts are given the same atlas, so both can end up in one batch. Without fonts texts_
// stays null, and its users check for that.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontLibrary* fonts)
    : renderer_(renderer),
      fonts_(fonts),
      atlas_(std::make_unique<TextureAtlas>(renderer, kAtlasPages)),
      images_(renderer, atlas_.get()) {
    if (fonts_) texts_ = std::make_unique<TextCache>(renderer, *fonts_, atlas_.get());
    // Geometry drawn without a texture takes the renderer's blend mode, which shapes rely on when
    // the atlas has no page.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

engine::Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::clear(engine::Color color) {
    SDL_Color c = toSdl(color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // Tells the next draw() that nothing lies over the clear yet.
    cleared_ = true;
}

// True only if a clear would give the same pixels: an opaque, unrotated, unclipped rectangle
// without a border that reaches every edge. On a 1280 x 720 output, (-5, -5) with size 1300 x 740
// qualifies, as it ends at (1295, 735).
bool SdlRenderer::fillsPicture(const render::DrawCommand& c) const {
    engine::Vec2 size = outputSize();
    return c.kind == render::DrawKind::Rect && c.color.a >= 1 && c.rotation == 0 &&
           c.lineWidth <= 0 && !c.clipped && c.rect.x <= 0 && c.rect.y <= 0 &&
           c.rect.x + c.rect.w >= size.x && c.rect.y + c.rect.h >= size.y;
}

void SdlRenderer::dropTextures() {
    // Waiting triangles refer to textures that are about to be destroyed, so they are sent first.
    flush();
    images_.clear();
    if (texts_) texts_->clear();
    atlas_->reset();
}

void SdlRenderer::draw(const render::DrawList& list) {
    // Between frames: nothing drawn so far can still be waiting in a batch. An atlas that ran
    // out of room starts over with what this frame draws.
    if (atlas_->full()) atlas_->reset();
    images_.trim();
    if (texts_) texts_->trim();
    geometryCalls_ = 0;
    // Matches the clip reset on the next line; clipTo() compares against this state and would
    // otherwise skip a needed change.
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    auto first = list.commands.begin();
    // The world's background over a fresh picture is a clear in its colour: the same pixels
    // without a blended fill of the whole picture (dear where WebGL is drawn in software).
    if (cleared_ && first != list.commands.end() && fillsPicture(*first)) clear((first++)->color);
    // Lowered after the test and not before, because clear() raises the flag again. A second list,
    // such as the ui over the world, thus starts with it down.
    cleared_ = false;
    for (auto it = first; it != list.commands.end(); ++it) {
        const render::DrawCommand& c = *it;
        // Comes before the command adds vertices, since it may flush what earlier commands left.
        clipTo(c);
        switch (c.kind) {
            case render::DrawKind::Image:
                image(c);
                break;
            case render::DrawKind::Rect:
            case render::DrawKind::RoundRect:
            case render::DrawKind::Circle:
                shape(c);
                break;
            case render::DrawKind::Line:
                line(c);
                break;
            case render::DrawKind::Text:
                text(c);
                break;
        }
    }
    // No later change of texture or clip would send the last batch.
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::use(SDL_Texture* texture) {
    // The flush must precede the assignment, because it draws the waiting triangles with the old
    // texture_.
    if (texture != texture_) flush();
    texture_ = texture;
}

SDL_FPoint SdlRenderer::useForShapes() {
    // Solid shapes sample a white texel of an atlas page, so the vertex colour comes out
    // unchanged. Staying on the current page, if it is one, avoids breaking the batch. With no
    // page the texture is null and the coordinate does not matter.
    if (!atlas_->isPage(texture_)) use(atlas_->anyPage());
    return texture_ ? TextureAtlas::white() : SDL_FPoint{0, 0};
}

void SdlRenderer::clipTo(const render::DrawCommand& c) {
    SDL_Rect r{};
    if (c.clipped) {
        constexpr int kFar = 1 << 24;  // pixels; any real clip lies well inside
        // Edges are rounded outwards so that partly covered pixels stay visible: x 10.4 with width
        // 5.2 runs from 10 to 16, a width of 6.
        int x0 = clampedInt(std::floor(c.clip.x), -kFar, kFar),
            y0 = clampedInt(std::floor(c.clip.y), -kFar, kFar);
        int x1 = clampedInt(std::ceil(c.clip.x + c.clip.w), -kFar, kFar),
            y1 = clampedInt(std::ceil(c.clip.y + c.clip.h), -kFar, kFar);
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // An unchanged clip keeps the batch going; for two unclipped commands the rectangles are not
    // compared.
    if (c.clipped == clipped_ && (!c.clipped || SDL_RectEquals(&r, &clip_))) return;
    // The waiting triangles belong to the old clip and must be drawn under it.
    flush();
    clipped_ = c.clipped;
    clip_ = r;
    if (!clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (r.w == 0 || r.h == 0) {
        // SDL reads an empty clip rect as "no clipping"; a clip that shows nothing must not.
        SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    } else {
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

// Sends the batch with the current texture_ and empties it. With nothing waiting no call is made
// or counted.
void SdlRenderer::flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++geometryCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::quad(const Placement& p, float x, float y, float w, float h, SDL_Color color,
                       bool flipX, bool flipY, const SDL_FRect& uv) {
    float u0 = uv.x, u1 = uv.x + uv.w;
    float v0 = uv.y, v1 = uv.y + uv.h;
    // Flipping swaps texture coordinates and leaves the corners in place, so position and rotation
    // are unaffected.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Indices count from the start of the whole batch, so each shape offsets its own by the
    // vertices already there.
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({p.at(x, y), color, {u0, v0}});
    vertices_.push_back({p.at(x + w, y), color, {u1, v0}});
    vertices_.push_back({p.at(x + w, y + h), color, {u1, v1}});
    vertices_.push_back({p.at(x, y + h), color, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::fan(const Placement& p, const std::vector<SDL_FPoint>& outline, SDL_Color color,
                      SDL_FPoint texel) {
    if (outline.size() < 3) return;
    // Convex outlines only: a fan from the first point covers them.
    int base = static_cast<int>(vertices_.size());
    for (const SDL_FPoint& q : outline) vertices_.push_back({p.at(q.x, q.y), color, texel});
    // Four points give the triangles 0-1-2 and 0-2-3; n points give n - 2.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

// Fills the band between two outlines whose points correspond by index. shape() ensures that by
// building both with the same kind and segment count.
void SdlRenderer::ring(const Placement& p, const std::vector<SDL_FPoint>& outer,
                       const std::vector<SDL_FPoint>& inner, SDL_Color color, SDL_FPoint texel) {
    int n = static_cast<int>(std::min(outer.size(), inner.size()));
    if (n < 3) return;
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        vertices_.push_back({p.at(outer[i].x, outer[i].y), color, texel});
        vertices_.push_back({p.at(inner[i].x, inner[i].y), color, texel});
    }
    // Outer and inner points alternate, so pair i sits at base + 2i and base + 2i + 1. The modulo
    // closes the band: with four pairs, the last one (6, 7) joins back to (0, 1).
    for (int i = 0; i < n; ++i) {
        int o0 = base + 2 * i, i0 = o0 + 1;
        int o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        for (int k : {o0, o1, i1, o0, i1, i0}) indices_.push_back(k);
    }
}

void SdlRenderer::image(const render::DrawCommand& c) {
    // Leaving early for invisible images also saves loading and decoding them.
    if (c.rect.w <= 0 || c.rect.h <= 0 || c.color.a <= 0) return;
    ImageCache::Image art = images_.get(c.image, c.rect.w, c.rect.h, c.white);
    if (!art.texture) return;
    use(art.texture);
    // A silhouette is the white copy of the art: the colour gives it its own.
    quad(Placement(c), 0, 0, c.rect.w, c.rect.h, toSdl(c.color), c.flipX, c.flipY, art.uv);
}

void SdlRenderer::shape(const render::DrawCommand& c) {
    float w = c.rect.w, h = c.rect.h;
    if (w <= 0 || h <= 0) return;
    // A border needs both a width and a visible colour; without it or a fill, no texture is chosen
    // and the batch stays whole.
    bool fill = c.color.a > 0, edge = c.lineWidth > 0 && c.lineColor.a > 0;
    if (!fill && !edge) return;
    SDL_FPoint texel = useForShapes();
    Placement p(c);
    float radius = c.kind == render::DrawKind::Circle ? std::max(w, h) / 2 : c.radius;
    // A rounded corner gets half its radius in segments, held to 3..16: radius 20 gives 10, radius
    // 4 gives 3.
    int segments = c.kind == render::DrawKind::Circle ? segmentsFor(radius)
                   : c.kind == render::DrawKind::RoundRect && radius > 0
                       ? clampedInt(radius / 2, 3, 16)
                       : 0;
    outlineOf(c.kind, 0, 0, w, h, radius, segments, outer_);
    if (fill) fan(p, outer_, toSdl(c.color), texel);
    if (edge) {
        // The border grows inwards and stops at half the shorter side, so the inner outline cannot
        // turn inside out. On 40 x 10 a width of 8 becomes 5, which leaves an inner outline of 30
        // x 0.
        float lw = std::min(c.lineWidth, std::min(w, h) / 2);
        // The segments are those of the outer outline even if the inner radius falls to 0. The
        // corner points then coincide, but the count still matches for ring().
        outlineOf(c.kind, lw, lw, w - 2 * lw, h - 2 * lw, std::max(0.0f, radius - lw), segments,
                  inner_);
        ring(p, outer_, inner_, toSdl(c.lineColor), texel);
    }
}

void SdlRenderer::line(const render::DrawCommand& c) {
    if (c.color.a <= 0) return;
    float ax = c.rect.x, ay = c.rect.y, bx = c.lineEnd.x, by = c.lineEnd.y;
    float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction, and the normal below would divide by zero.
    if (len <= 0) return;
    float half = std::max(1.0f, c.lineWidth) / 2;
    // The normal scaled to half the width: (0, 0) to (10, 0) at width 4 gives (0, 2), so the quad
    // spans y from -2 to 2. Lines are at least one pixel wide.
    float nx = -dy / len * half, ny = dx / len * half;
    SDL_FPoint texel = useForShapes();
    SDL_Color color = toSdl(c.color);
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{ax + nx, ay + ny}, color, texel});
    vertices_.push_back({{bx + nx, by + ny}, color, texel});
    vertices_.push_back({{bx - nx, by - ny}, color, texel});
    vertices_.push_back({{ax - nx, ay - ny}, color, texel});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::text(const render::DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0) return;
    if (!texts_) {
        if (!warnedNoFont_) engine::LogWarning("no font: texts are not drawn");
        warnedNoFont_ = true;
        return;
    }
    // A thin but positive outline still shows: 0.3 rounds to 0 and is raised to 1, while 2.6
    // becomes 3.
    int outline = c.outlineWidth > 0 ? clampedInt(std::round(c.outlineWidth), 1, 64) : 0;
    const TextRun* run = texts_->get(c.text, FontLibrary::pixelSize(c.fontSize), outline, c.alignX);
    if (!run) return;
    Placement p(c);
    float x = alignIn(c.alignX, c.rect.w, static_cast<float>(run->width));
    float y = alignIn(c.alignY, c.rect.h, static_cast<float>(run->height));
    // The sum is rounded and rect's origin taken off again, because Placement adds it back: origin
    // 10.3 and offset 5.4 give 16 on screen. Rotated text is left unrounded.
    if (c.rotation == 0) {
        // Whole pixels keep glyphs crisp.
        x = std::round(c.rect.x + x) - c.rect.x;
        y = std::round(c.rect.y + y) - c.rect.y;
    }
    // The outline goes in first so that the fill covers its middle. Its picture starts o pixels
    // further left and up than the fill's.
    if (run->outline.texture && c.outlineColor.a > 0) {
        use(run->outline.texture);
        float o = static_cast<float>(run->outlinePixels);
        quad(p, x - o, y - o, static_cast<float>(run->outlineWidth),
             static_cast<float>(run->outlineHeight), toSdl(c.outlineColor), false, false,
             run->outline.uv);
    }
    use(run->fill.texture);
    quad(p, x, y, static_cast<float>(run->width), static_cast<float>(run->height), toSdl(c.color),
         false, false, run->fill.uv);
}

}  // namespace backends
