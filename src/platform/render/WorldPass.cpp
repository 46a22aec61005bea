/*
 * Turns the live sprites and particle systems into a flat list of draw commands in output pixels,
 * seen through a camera. The background goes in first, then the renderers are gathered with their
 * sort keys, sorted, and drawn from back to front. Commands are appended to the caller's list,
 * which is not cleared here.
 */
#include "platform/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

// The sort keys are copied beside the renderer they came from. Exactly one of the two pointers is
// set, and the drawing loop picks its function by testing sprite.
struct Item {
    int order;
    float z;
    uint64_t serial;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
    bool flash;  // the sprite's material asks for the hit flash
};

// Maps world units, y up from the camera's centre, to pixels, y down from the top left corner.
// With an output of 1920 by 1080 and ppu 108, the centre lands on (960, 540) and a point one unit
// above it on (960, 432).
struct View {
    Vec2 center;
    Vec2 half;  // world units
    Vec2 output;
    float ppu;

    Vec2 toScreen(Vec2 w) const {
        return {(w.x - center.x) * ppu + output.x * 0.5f, output.y * 0.5f - (w.y - center.y) * ppu};
    }
    // Compares against the view widened by the radius on each side, so a shape just off a corner
    // may pass, but one within its radius of the view is not dropped.
    bool mayShow(Vec2 w, float radius) const {
        return std::fabs(w.x - center.x) <= half.x + radius &&
               std::fabs(w.y - center.y) <= half.y + radius;
    }
};

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// How a flashing sprite is drawn this frame.
enum class Flash { None, White, Tint };

// The eight directions an outline is drawn out to (unit length).
constexpr float kDiagonal = 0.70710678f;
constexpr Vec2 kRim[] = {{1, 0},
                         {-1, 0},
                         {0, 1},
                         {0, -1},
                         {kDiagonal, kDiagonal},
                         {-kDiagonal, kDiagonal},
                         {kDiagonal, -kDiagonal},
                         {-kDiagonal, -kDiagonal}};

// A sprite without area, art or opacity adds nothing, its outline included.
void drawSprite(const SpriteRenderer& s, const View& view, Flash flash, float tint,
                render::DrawList& out) {
    const Transform& t = s.transform();
    Vec3 scale = t.lossyScale();
    Vec2 size = s.size();
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    if (w <= 0 || h <= 0 || s.sprite().empty() || s.color().a <= 0) return;
    Vec2 p = t.position().xy();
    float rim = s.outlineWidth();
    // Half the diagonal covers the sprite at any rotation: 3 by 4 units gives 2.5. The rim reaches
    // further out and is added on top.
    if (!view.mayShow(p, 0.5f * std::sqrt(w * w + h * h) + rim)) return;
    Vec2 c = view.toScreen(p);
    float pw = w * view.ppu, ph = h * view.ppu;
    auto add = [&](Vec2 offset, bool white, Color color) {
        render::DrawCommand& cmd = out.add(render::DrawKind::Image);
        cmd.rect = {c.x - pw * 0.5f + offset.x, c.y - ph * 0.5f + offset.y, pw, ph};
        cmd.pivot = {pw * 0.5f, ph * 0.5f};
        // World rotation is counter-clockwise with y up; on screen (y down) that reads clockwise.
        cmd.rotation = -t.rotation();
        // A negative scale and a flip cancel each other. The rectangle itself was built from
        // absolute scales, so mirroring is carried by these flags alone.
        cmd.flipX = (scale.x < 0) != s.flipX();
        cmd.flipY = (scale.y < 0) != s.flipY();
        cmd.color = color;
        cmd.white = white;
        cmd.image = s.sprite();
        cmd.source = s.serial();
    };
    // The rim is eight silhouettes pushed outwards, added before the sprite so that it covers
    // their middle. Their alpha is multiplied by the sprite's, so both fade together.
    if (rim > 0 && s.outlineColor().a > 0) {
        Color rimColor = s.outlineColor();
        rimColor.a *= s.color().a;
        for (Vec2 d : kRim) add(d * (rim * view.ppu), true, rimColor);
    }
    const Color white{1, 1, 1, s.color().a};
    if (flash == Flash::White) {
        add({0, 0}, true, white);
        return;
    }
    add({0, 0}, false, s.color());
    // The silhouette lies over the normal picture, so the art shows through: alpha 0.8 with a tint
    // of 0.5 gives a cover of 0.4.
    if (flash == Flash::Tint) add({0, 0}, true, {1, 1, 1, s.color().a * tint});
}

void drawParticles(const ParticleSystem& ps, const View& view, render::DrawList& out) {
    const ParticleSettings& s = ps.settings();
    const Transform& t = ps.transform();
    float scale = s.worldSpace ? 1.0f : std::fabs(t.lossyScale().x);
    for (const Particle& p : ps.particles()) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color color = lerp(s.startColor, s.endColor, life);
        // The size factor runs linearly over life: size 2 with factors 1 to 0 is 1.5 at a quarter
        // of its life, before the object's scale.
        float size =
            p.size * scale * (s.startSizeFactor + (s.endSizeFactor - s.startSizeFactor) * life);
        if (size <= 0 || color.a <= 0) continue;
        Vec2 w = s.worldSpace ? p.position : t.transformPoint(p.position);
        // The full size is passed as the radius, which covers the square's corners at about 0.71
        // of it.
        if (!view.mayShow(w, size)) continue;
        Vec2 c = view.toScreen(w);
        float px = size * view.ppu;
        if (s.texture.empty()) {
            render::DrawCommand& cmd = out.add(render::DrawKind::Circle);
            cmd.rect = {c.x - px * 0.5f, c.y - px * 0.5f, px, px};
            cmd.color = color;
            cmd.source = ps.serial();
        } else {
            render::DrawCommand& cmd = out.add(render::DrawKind::Image);
            cmd.rect = {c.x - px * 0.5f, c.y - px * 0.5f, px, px};
            cmd.pivot = {px * 0.5f, px * 0.5f};
            cmd.color = color;
            cmd.image = s.texture;
            cmd.source = ps.serial();
        }
    }
}

}  // namespace

void renderWorld(const Camera& camera, Vec2 outputSize, render::DrawList& out) {
    View view;
    view.center = camera.viewCentre();
    view.output = outputSize;
    // The orthographic size is half the view's height in world units: 1080 pixels at size 5 give
    // 108 pixels per unit. The floor keeps a size of 0 from dividing by zero.
    view.ppu = outputSize.y / (2 * std::max(1e-4f, camera.orthographicSize()));
    view.half = {outputSize.x * 0.5f / view.ppu, outputSize.y * 0.5f / view.ppu};

    render::DrawCommand& bg = out.add(render::DrawKind::Rect);
    bg.rect = {0, 0, outputSize.x, outputSize.y};
    bg.color = camera.backgroundColor();

    RenderWorld& world = RenderWorld::current();
    std::vector<Item> items;
    items.reserve(world.sprites().size() + world.particleSystems().size());
    int flashing = 0;
    for (const SpriteRenderer* s : world.sprites()) {
        bool flash = world.hitFlash() && s->material().GetInt("_BeAttack") != 0;
        // Counts flashing sprites outside the view too, since culling happens later in drawSprite.
        flashing += flash;
        items.push_back(
            {s->sortingOrder(), s->transform().position().z, s->serial(), s, nullptr, flash});
    }
    for (const ParticleSystem* p : world.particleSystems()) {
        if (p->particles().empty()) continue;
        items.push_back({p->settings().sortingOrder, p->transform().position().z, p->serial(),
                         nullptr, p, false});
    }
    // The sorting order decides; within one order the farther (greater z) is drawn first, then
    // the older renderer.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort does not keep equal items in place, so the serial settles ties and stops
        // overlapping renderers from swapping between frames.
        return a.serial < b.serial;
    });
    // A flashCrowd of 0 turns the limit off. At 3, a fourth flashing sprite switches all of them
    // from solid white to the tint.
    bool crowd = camera.flashCrowd() > 0 && flashing > camera.flashCrowd();
    Flash flash = crowd ? Flash::Tint : Flash::White;
    out.commands.reserve(out.commands.size() + items.size());
    for (const Item& i : items) {
        if (i.sprite)
            drawSprite(*i.sprite, view, i.flash ? flash : Flash::None, camera.flashTint(), out);
        else
            drawParticles(*i.particles, view, out);
    }
}

void renderWorld(render::DrawList& out) {
    Camera* camera = Camera::main();
    // Without a main camera nothing is added, not even the background.
    if (!camera) return;
    renderWorld(*camera, RenderWorld::current().outputSize(), out);
}

}  // namespace engine
