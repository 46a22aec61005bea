#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace engine {

class Animator;
class Camera;
class ParticleSystem;
class SpriteRenderer;

// The rendering side of one engine (a service): the live sprites, particle systems, animators
// and cameras, and the size of the output in pixels. Animators and particle systems advance
// once a frame after every Update, on scaled frame time, so they stand still at time scale 0.
class RenderWorld : public Service {
public:
    RenderWorld();
    ~RenderWorld() override;

    static RenderWorld& current();

    // Pixels of the picture the world is drawn into; the backend sets it every frame. Until
    // then it is the engine's design size.
    Vec2 outputSize() const { return outputSize_; }
    void setOutputSize(Vec2 pixels);

    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Camera*>& cameras() const {
        return cameras_;
    }  // in the order they were enabled

    // Natural size in pixels of an art file (asset-relative), read once; (1, 1) when unknown.
    Vec2 artSize(const std::string& path);

    // Seeds for the particle systems' own generators: a fixed sequence, so that effects never
    // draw from the game's random sources and replays stay exact.
    int32_t nextParticleSeed() { return static_cast<int32_t>(0x5EED + 7919 * particleSeeds_++); }

    // Off: sprites whose material asks for the white hit flash ("_BeAttack") are drawn as
    // they are; the material keeps its value. On by default.
    bool hitFlash() const { return hitFlash_; }
    void setHitFlash(bool on) { hitFlash_ = on; }

    // Advances every animator and particle system by dt seconds (the frame hook does it).
    void advance(float dt);

private:
    friend class SpriteRenderer;
    friend class ParticleSystem;
    friend class Animator;
    friend class Camera;

    template <class T>
    static void addTo(std::vector<T*>& list, T* item, int& slot) {
        slot = static_cast<int>(list.size());
        list.push_back(item);
    }
    template <class T>
    static void removeFrom(std::vector<T*>& list, int& slot) {
        // Swap removal: order in these lists carries no meaning (drawing sorts its own).
        if (slot < 0) return;
        T* last = list.back();
        list[static_cast<std::size_t>(slot)] = last;
        last->renderSlot_ = slot;
        list.pop_back();
        slot = -1;
    }

    Engine& engine_;
    int hook_ = 0;
    Vec2 outputSize_{engine_.config().designSize};
    std::vector<SpriteRenderer*> sprites_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> walk_;  // the animators of the advance under way
    std::vector<Camera*> cameras_;
    std::unordered_map<std::string, Vec2> artSizes_;
    uint32_t particleSeeds_ = 0;
    bool hitFlash_ = true;
};

// Creation order of renderers, the last key of the draw order.
uint64_t nextRenderSerial();

}  // namespace engine
