/*
 * Simulates one emitter of short-lived particles and keeps it listed in the render world while it
 * is enabled. An advance ages and moves the living particles, removes the dead, then turns the
 * bursts crossed and the continuous rate into counts for emit, which places newcomers by the
 * emitter's shape. The configure step fills the settings from a template and bounds the rate and
 * the particle limit. Disabling leaves the world's list and drops every particle.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Error.h"
#include "platform/base/PortableMath.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/render/ConfigFields.h"
#include "platform/render/RenderWorld.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Past this many cycles in one advance the bursts of the skipped ones are dropped.
constexpr int kMaxCyclesPerAdvance = 8;
// Far beyond any effect, and small enough that a hostile template cannot fill the memory.
constexpr float kMaxRate = 100000;  // particles per second
constexpr int kMaxParticles = 100000;
constexpr int kReservedParticles = 256;

[[noreturn]] void bad(const json::RecordReader& fields, const std::string& member,
                      const std::string& expected) {
    throw Error(fields.context() + ": " + member + ": expected " + expected);
}

}  // namespace

ParticleSystem::ParticleSystem() : serial_(nextRenderSerial()) {}

ParticleSystem::~ParticleSystem() {
    // A slot of 0 or more means still listed, so the world must outlive a listed system. After
    // onDisable the slot is -1 and nothing is removed twice.
    if (world_ && renderSlot_ >= 0) RenderWorld::removeFrom(world_->particles_, renderSlot_);
}

// A call while emitting does not rewind the cycle; a restart needs Stop first.
void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    pending_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

// Seeding waits for the first draw, so seeds are handed out in the order systems first emit. An
// empty or reversed range gives min without consuming a number, so turning a fixed setting into a
// range shifts the draws after it.
float ParticleSystem::draw(FloatRange r) {
    if (!seeded_) {
        rng_ = Rng(world_ ? world_->nextParticleSeed() : RenderWorld::current().nextParticleSeed());
        seeded_ = true;
    }
    if (r.max <= r.min) return r.min;
    return r.min + static_cast<float>(rng_.NextDouble()) * (r.max - r.min);
}

void ParticleSystem::emit(int count) {
    const ParticleSettings& s = settings_;
    // With 990 alive of 1000, a count of 50 makes 10. If the limit was lowered below the living
    // count this goes negative and the loop does not run.
    count = std::min(count, s.maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        float angle = draw({0, kTwoPi});
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        float r = s.shape == EmitterShape::Ring ? s.radius : s.radius * std::sqrt(draw({0, 1}));
        portable::SinCos turn = portable::sinCos(angle);
        Vec2 dir{turn.cos, turn.sin};
        Particle p;
        p.position = dir * r;
        p.velocity = dir * draw(s.startSpeed);
        // Drawing divides age by lifetime, so a lifetime never reaches 0.
        p.lifetime = std::max(1e-3f, draw(s.startLifetime));
        p.size = draw(s.startSize);
        // World-space particles take the object's transform once, at birth, and do not follow it
        // later. Velocity is rotated but not scaled; size is scaled here because drawing applies
        // no object scale to them.
        if (s.worldSpace && isActiveAndEnabled()) {
            const Transform& t = transform();
            portable::SinCos a = portable::sinCosDegrees(t.rotation());
            p.position = t.transformPoint(p.position);
            p.velocity = {p.velocity.x * a.cos - p.velocity.y * a.sin,
                          p.velocity.x * a.sin + p.velocity.y * a.cos};
            p.size *= std::fabs(t.lossyScale().x);
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::emitBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& b : settings_.bursts)
        if (b.time >= from && (b.time < to || (includeEnd && b.time <= to))) emit(b.count);
}

// Living particles move before new ones are made, so a newborn stays at its birth position until
// the next call. The dead go first too, which frees their room under the limit.
void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    const Vec2 g = settings_.gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) return;

    const float duration = std::max(0.0f, settings_.duration);
    float from = time_;
    float step = dt;
    // A looping system without a duration runs as a single cycle, since the fmod below needs a
    // divisor above 0. Bursts at time 0 then fire once and the rate adds nothing.
    if (!settings_.looping || duration <= 0) {
        // The last part of the cycle, then emission ends for good.
        if (from + step >= duration) {
            // Only time inside the cycle earns particles: at 0.9 of a duration of 1, a dt of 0.2
            // gives a step of 0.1.
            step = std::max(0.0f, duration - from);
            emitting_ = false;
        }
        emitBursts(from, from + step, !emitting_);
        time_ = from + step;
    } else {
        float remaining = step;
        // With duration 2, time 1.5 and dt 3, the passes cover 1.5 to 2, 0 to 2 and 0 to 0.5.
        for (int cycle = 0; cycle < kMaxCyclesPerAdvance && remaining > 0; ++cycle) {
            float end = from + remaining;
            if (end < duration) {
                emitBursts(from, end, false);
                break;
            }
            emitBursts(from, duration, false);
            remaining = end - duration;
            from = 0;
        }
        // Taken from the whole step, not from the loop, so the clock stays right even when the
        // cycle cap cut the bursts short.
        time_ = std::fmod(time_ + step, duration);
    }
    // Never more at once than the system holds: a cast of a larger count would be undefined.
    const float room = static_cast<float>(settings_.maxParticles);
    pending_ = std::min(pending_ + settings_.rate * step, room + 1);
    // Rate 10 over 0.25 seconds owes 2.5: two are emitted now and 0.5 is carried over. What emit
    // refuses for lack of room is not owed later.
    int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    if (n > 0) emit(n);
}

void ParticleSystem::configure(json::RecordReader& fields) {
    ParticleSettings& s = settings_;
    fields("duration", s.duration);
    fields("looping", s.looping);
    fields("playOnAwake", s.playOnAwake);
    fields("rate", s.rate);
    fields("radius", s.radius);
    fields("maxParticles", s.maxParticles);
    fields.assetPath("texture", s.texture);
    fields("sortingOrder", s.sortingOrder);
    if (auto r = readRange(fields, "startSpeed")) s.startSpeed = {r->x, r->y};
    if (auto r = readRange(fields, "startLifetime")) s.startLifetime = {r->x, r->y};
    if (auto r = readRange(fields, "startSize")) s.startSize = {r->x, r->y};
    // A lone startColor sets both ends, so endColor has to be read after it or it would be
    // overwritten.
    if (auto c = readColor(fields, "startColor")) s.startColor = s.endColor = *c;
    if (auto c = readColor(fields, "endColor")) s.endColor = *c;
    if (auto f = readVec2(fields, "sizeOverLife")) {
        s.startSizeFactor = f->x;
        s.endSizeFactor = f->y;
    }
    if (auto gv = readVec2(fields, "gravity")) s.gravity = *gv;
    std::string shape;
    fields("shape", shape);
    if (shape == "circle")
        s.shape = EmitterShape::Circle;
    else if (shape == "ring")
        s.shape = EmitterShape::Ring;
    else if (!shape.empty())
        bad(fields, "shape", "\"circle\" or \"ring\"");
    std::string space;
    fields("space", space);
    if (space == "world")
        s.worldSpace = true;
    else if (space == "local")
        s.worldSpace = false;
    else if (!space.empty())
        bad(fields, "space", "\"local\" or \"world\"");
    const json::Value& o = fields.object();
    if (o.contains("bursts") && !o["bursts"].is_null()) {
        const auto& b = o["bursts"];
        if (!b.is_array()) bad(fields, "bursts", "an array of {\"time\", \"count\"}");
        for (std::size_t i = 0; i < b.size(); ++i) {
            const auto& e = b[i];
            std::string at = "bursts[" + std::to_string(i) + "]";
            int32_t count = 0;
            if (!e.is_object() || !e.contains("count") || !e["count"].is_number_integer() ||
                !json::toNumber(e["count"], count) || count < 0)
                bad(fields, at, "{\"time\": seconds, \"count\": a whole number >= 0}");
            float time = 0;
            if (e.contains("time") && !json::toNumber(e["time"], time))
                bad(fields, at + ".time", "a number");
            s.bursts.push_back({time, count});
        }
    }
    if (s.duration < 0) bad(fields, "duration", "a number >= 0");
    // The negated range also refuses NaN, which fails both comparisons.
    if (!(s.rate >= 0 && s.rate <= kMaxRate))
        bad(fields, "rate", "a number from 0 to " + std::to_string(static_cast<int>(kMaxRate)));
    if (s.maxParticles < 0 || s.maxParticles > kMaxParticles)
        bad(fields, "maxParticles", "a whole number from 0 to " + std::to_string(kMaxParticles));
    // Room for a small effect's every particle now, when the object is made, so that pooled
    // effects emit without allocating; a large one grows as it needs.
    particles_.reserve(static_cast<std::size_t>(std::min(s.maxParticles, kReservedParticles)));
}

void ParticleSystem::onEnable() {
    world_ = &RenderWorld::current();
    RenderWorld::addTo(world_->particles_, this, renderSlot_);
    if (settings_.playOnAwake) {
        particles_.clear();
        // Play returns early while this is set, so it is cleared to make enabling start from time
        // 0.
        emitting_ = false;
        Play();
    }
}

void ParticleSystem::onDisable() {
    if (world_) RenderWorld::removeFrom(world_->particles_, renderSlot_);
    Stop(true);
}

}  // namespace engine
