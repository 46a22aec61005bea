#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace engine {

class RenderWorld;

// A number drawn uniformly from [min, max].
struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

enum class EmitterShape {
    Circle,  // anywhere inside the radius, flying outwards
    Ring,    // on the circle of the radius, flying outwards
};

// How a particle system looks and emits; every field can come from a template.
struct ParticleSettings {
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the component is enabled
    float rate = 10;          // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    FloatRange startSpeed{5, 5};     // world units per second
    FloatRange startLifetime{5, 5};  // seconds
    FloatRange startSize{1, 1};      // world units (diameter)
    Color startColor;                // colour over life: start -> end
    Color endColor;
    float startSizeFactor = 1;  // size over life: factor at birth -> at death
    float endSizeFactor = 1;
    EmitterShape shape = EmitterShape::Circle;
    float radius = 1;
    Vec2 gravity;  // world units per second squared
    int maxParticles = 1000;
    bool worldSpace = false;  // false: particles move with the object
    std::string texture;      // art path; empty draws round dots
    int sortingOrder = 0;
};

struct Particle {
    Vec2 position;  // local to the object, or world (worldSpace)
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

// An emitter of short-lived particles. Non-looping systems stop by themselves: emission ends
// after `duration`, and the system is stopped once its last particle died. Time is scaled
// frame time (nothing moves at time scale 0). Each system draws from its own generator.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts a cycle unless already emitting (particles alive stay).
    void Play();
    // Ends emission; particles alive fly on unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return !isStopped(); }
    bool isStopped() const { return !emitting_ && particles_.empty(); }
    float time() const { return time_; }  // seconds into the current cycle

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    uint64_t serial() const { return serial_; }

    void advance(float dt);
    void emit(int count);

    // Template fields (all optional): "duration", "looping", "playOnAwake", "rate", "bursts"
    // [{"time", "count"}], "startSpeed" / "startLifetime" / "startSize" (a number or [min, max]),
    // "startColor" / "endColor" [r, g, b, a], "sizeOverLife" [start, end], "shape" "circle" or
    // "ring", "radius", "gravity" [x, y], "maxParticles", "space" "local" or "world", "texture",
    // "sortingOrder".
    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;

    float draw(FloatRange r);
    // Bursts due in [from, to), or [from, to] for the end of a last cycle.
    void emitBursts(float from, float to, bool includeEnd);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0;
    float pending_ = 0;  // fraction of a particle owed by continuous emission
    Rng rng_{1};         // reseeded from the render world on first use, never from the game's seeds
    bool seeded_ = false;
    uint64_t serial_;
    RenderWorld* world_ = nullptr;
    int renderSlot_ = -1;
};

}  // namespace engine
