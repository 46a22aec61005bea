/*
 * Reduces the draw lists of a frame to one 64-bit digest and compares it with that of the previous
 * call. The mix overloads break each member into words and feed them in a fixed order, so a value
 * moved to another member or command also counts as a change. Equal digests are taken as equal
 * pictures.
 */
#include "platform/render/PictureCheck.h"

#include <functional>
#include <string_view>

#include "platform/base/BitsAs.h"

namespace render {
namespace {

// One word into the digest: combined with the running value, then stirred by the finaliser of
// splitmix64, so that a change of any bit changes the whole.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// Hashes the bits, not the value, so 0 and -0 count as different.
uint64_t mix(uint64_t h, float v) {
    return mix(h, static_cast<uint64_t>(engine::bitsAs<uint32_t>(v)));
}

uint64_t mix(uint64_t h, Color c) {
    return mix(mix(mix(mix(h, c.r), c.g), c.b), c.a);
}

uint64_t mix(uint64_t h, const Rect& r) {
    return mix(mix(mix(mix(h, r.x), r.y), r.w), r.h);
}

// std::hash is only sure to repeat within one run of the program, so digests must not be stored or
// compared between runs.
uint64_t mix(uint64_t h, const std::string& s) {
    return mix(mix(h, static_cast<uint64_t>(s.size())),
               static_cast<uint64_t>(std::hash<std::string_view>{}(s)));
}

}  // namespace

uint64_t PictureCheck::digest(const DrawList& list, uint64_t seed) {
    uint64_t h = mix(seed, static_cast<uint64_t>(list.commands.size()));
    for (const DrawCommand& c : list.commands) {
        // Packs the small members into one word at separate bit positions: kind must stay below
        // 256 and alignX below 16, or they would overlap their neighbours.
        h = mix(h, static_cast<uint64_t>(c.kind) | static_cast<uint64_t>(c.flipX) << 8 |
                       static_cast<uint64_t>(c.flipY) << 9 | static_cast<uint64_t>(c.white) << 10 |
                       static_cast<uint64_t>(c.clipped) << 11 |
                       static_cast<uint64_t>(c.alignX) << 12 |
                       static_cast<uint64_t>(c.alignY) << 16);
        h = mix(mix(mix(mix(h, c.rect), c.rotation), c.pivot.x), c.pivot.y);
        h = mix(mix(mix(h, c.color), c.image), c.radius);
        h = mix(mix(mix(mix(mix(h, c.lineWidth), c.lineColor), c.lineEnd.x), c.lineEnd.y), c.text);
        h = mix(mix(mix(mix(h, c.fontSize), c.outlineWidth), c.outlineColor), c.clip);
        h = mix(h, c.source);
    }
    return h;
}

bool PictureCheck::changed(const DrawList& world, const DrawList& ui, Vec2 outputSize) {
    // The world's digest seeds that of the UI, so a command moving between the lists alters the
    // result.
    uint64_t d = digest(ui, digest(world, mix(mix(0, outputSize.x), outputSize.y)));
    bool differs = !known_ || d != digest_;
    known_ = true;
    digest_ = d;
    return differs;
}

}  // namespace render
