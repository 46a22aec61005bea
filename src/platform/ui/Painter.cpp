/*
 * Turns rectangles, pictures and lines of text given in local coordinates into draw commands in
 * output pixels. A painter is a small value: child and clippedTo return changed copies, so the
 * painter they were called on keeps its state and nothing has to be restored afterwards. The
 * copies write to the same draw list, and commands are added in the order of the drawing calls.
 * Each drawing call returns early when there is nothing to see, lets begin place the rectangle and
 * clip, then fills in the rest of the command.
 */
#include "platform/ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

render::Align toRender(AlignH a) {
    switch (a) {
        case AlignH::Left:
            return render::Align::Start;
        case AlignH::Center:
            return render::Align::Center;
        case AlignH::Right:
            return render::Align::End;
    }
    return render::Align::Start;
}

// The upright box around the four mapped corners. For a rotated map it is larger than the shape
// itself: a 10 x 10 square turned by 45 degrees gives a box about 14.1 wide and high.
render::Rect bounds(const Affine& m, const render::Rect& r) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

render::Rect intersect(const render::Rect& a, const render::Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give a size of zero, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Painter::Painter(render::DrawList& out, const Affine& toPixels) : out_(&out), toPixels_(toPixels) {}

Painter Painter::child(const Affine& local, float alpha, bool grayed) const {
    Painter p = *this;
    p.toPixels_ = toPixels_ * local;
    p.alpha_ = alpha_ * alpha;
    p.grayed_ = grayed_ || grayed;
    return p;
}

Painter Painter::clippedTo(const render::Rect& local) const {
    Painter p = *this;
    // The clip is kept in pixels, so it stays valid in child painters that have another transform.
    render::Rect r = bounds(toPixels_, local);
    p.clip_ = clip_ ? intersect(*clip_, r) : r;
    return p;
}

Color Painter::tone(Color c) const {
    Color t = grayed_ ? grayscale(c) : c;
    // Alphas multiply: a colour of alpha 0.5 in a painter of alpha 0.5 comes out at 0.25.
    t.a *= alpha_;
    return t;
}

render::DrawCommand& Painter::begin(render::DrawKind kind, const render::Rect& local) const {
    const Affine& m = toPixels_;
    Vec2 origin = m.apply({local.x, local.y});
    // (a, b) is the mapped x axis and (c, d) the mapped y axis, so their lengths are the scales
    // along each side.
    float sx = std::hypot(m.a, m.b);
    float sy = std::hypot(m.c, m.d);
    float angle = std::atan2(m.b, m.a) * engine::kRadToDeg;
    // Drops rounding noise, so a map without rotation gives exactly 0.
    if (std::fabs(angle) < 1e-3f) angle = 0;
    auto& cmd = out_->add(kind);
    cmd.rect = {origin.x, origin.y, local.w * sx, local.h * sy};
    cmd.rotation = angle;
    cmd.pivot = {0, 0};
    // A mirrored map keeps the x axis and turns the y axis over.
    if (m.determinant() < 0) cmd.flipY = true;
    if (clip_) {
        cmd.clipped = true;
        cmd.clip = *clip_;
    }
    return cmd;
}

void Painter::shape(const render::Rect& local, const Look& look) const {
    if (!look.drawn() || alpha_ <= 0) return;
    render::DrawKind kind = look.shape == Shape::Circle      ? render::DrawKind::Circle
                            : look.shape == Shape::RoundRect ? render::DrawKind::RoundRect
                                                             : render::DrawKind::Rect;
    auto& cmd = begin(kind, local);
    // One scale for radius and line width when the axes differ: scales of 2 and 8 without shear
    // give 4.
    float scale = std::sqrt(std::fabs(toPixels_.determinant()));
    cmd.flipY = false;
    cmd.color = tone(look.fill);
    // At most half the shorter side: a 100 x 20 pixel box gets a radius of 10 or less.
    cmd.radius = std::min(look.radius * scale, std::min(cmd.rect.w, cmd.rect.h) * 0.5f);
    cmd.lineWidth = look.lineWidth * scale;
    cmd.lineColor = tone(look.line);
}

void Painter::image(const render::Rect& local, const std::string& assetPath, Color tint, bool flipX,
                    bool flipY) const {
    if (assetPath.empty() || alpha_ <= 0) return;
    auto& cmd = begin(render::DrawKind::Image, local);
    cmd.image = assetPath;
    // A grey picture is a darkened one: the renderer tints but does not desaturate.
    Color c = grayed_ ? Color{tint.r * 0.45f, tint.g * 0.45f, tint.b * 0.45f, tint.a} : tint;
    c.a *= alpha_;
    cmd.color = c;
    cmd.flipX = flipX;
    // A requested flip and a mirrored map cancel each other out.
    cmd.flipY = cmd.flipY != flipY;
}

void Painter::text(const render::Rect& local, std::string_view line, const TextStyle& style,
                   float fontSize) const {
    if (line.empty() || alpha_ <= 0) return;
    auto& cmd = begin(render::DrawKind::Text, local);
    float sy = std::hypot(toPixels_.c, toPixels_.d);
    cmd.flipY = false;
    cmd.text = std::string(line);
    cmd.fontSize = fontSize * sy;
    cmd.color = tone(style.color);
    cmd.outlineWidth = style.outline * sy;
    cmd.outlineColor = tone(style.outlineColor);
    cmd.alignX = toRender(style.align);
    cmd.alignY = render::Align::Center;
}

}  // namespace ui
