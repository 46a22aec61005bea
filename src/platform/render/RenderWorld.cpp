/*
 * Keeps the render state of one engine and moves it on once a frame. The constructor registers a
 * frame hook that captures this object and the destructor removes it, so the hook cannot run on a
 * dead world. Each step walks the animators first and the particle systems after them. Art sizes
 * are looked up by path and remembered.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ImageSize.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

uint64_t nextRenderSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

RenderWorld::RenderWorld() : engine_(Engine::current()) {
    hook_ = engine_.addFrameHook(FramePhase::AfterUpdate, [this] { advance(Time::deltaTime()); });
}

RenderWorld::~RenderWorld() {
    engine_.removeFrameHook(hook_);
}

RenderWorld& RenderWorld::current() {
    return Engine::current().service<RenderWorld>();
}

void RenderWorld::setOutputSize(Vec2 pixels) {
    // A size under one pixel on either axis is ignored and the previous one stays.
    if (pixels.x >= 1 && pixels.y >= 1) outputSize_ = pixels;
}

Vec2 RenderWorld::artSize(const std::string& path) {
    auto it = artSizes_.find(path);
    if (it != artSizes_.end()) return it->second;
    Vec2 size{1, 1};
    if (auto bytes = Resources::readText(path)) {
        if (auto s = readImageSize(*bytes))
            size = *s;
        else
            LogWarning(
                "art '" + path +
                "': no size found (expected an SVG with width/height or a viewBox, or a PNG)");
    } else {
        LogWarning("art '" + path + "' not found");
    }
    // Failures are stored too, as (1, 1), so a missing or unreadable file is read and warned about
    // once.
    artSizes_.emplace(path, size);
    return size;
}

void RenderWorld::advance(float dt) {
    if (dt <= 0) return;
    // Animation events run game code, which may switch animators off (or on): walk a copy and
    // skip those that left the list meanwhile.
    walk_.assign(animators_.begin(), animators_.end());
    for (Animator* a : walk_) {
        if (a->renderSlot_ < 0) continue;
        a->advance(dt);
    }
    for (ParticleSystem* p : particles_) p->advance(dt);
}

}  // namespace engine
