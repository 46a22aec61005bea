#include "app/BotSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PortableMath.h"

namespace {

// Seconds ahead the path is judged at, and how much each look counts.
constexpr float kLooks[] = {0.25f, 0.6f, 1.2f};
constexpr float kLookWeights[] = {1.0f, 0.7f, 0.4f};
// Enemies further than this from the character do not shape the path.
constexpr float kHorizon = 9.0f;
// How near an enemy may come before it hurts (centre to centre).
constexpr float kContact = 0.55f;
// Enemies press on a point only inside this gap; beyond it they are what the weapons, which
// fire round the character, need in reach.
constexpr float kPressGap = 0.4f;
// The character keeps the nearest enemy about this far, drawing the crowd into its weapons.
constexpr float kReach = 1.6f;
constexpr float kSeekCrowd = 0.12f;
// Keeping the last direction and bending around the crowd: what makes it circle.
constexpr float kKeepDirection = 0.35f;
constexpr float kCircle = 0.25f;
// A box is only gone for while the press on it stays below this.
constexpr float kSafeBox = 1.2f;
constexpr float kGoTowardsBox = 1.5f;

}  // namespace

float BotSteering::danger(engine::Vec2 point, float seconds, const std::vector<Threat>& threats) {
    constexpr float kFloor = 1.0f / (kPressGap * kPressGap + 0.15f);
    float sum = 0;
    for (const Threat& t : threats) {
        float gap = engine::Vec2::distance(point, t.position) - t.speed * seconds - kContact;
        if (gap >= kPressGap) continue;
        if (gap < 0) gap = 0;
        sum += t.weight * (1.0f / (gap * gap + 0.15f) - kFloor);
    }
    return sum;
}

engine::Vec2 BotSteering::choose(engine::Vec2 player, float speed,
                                 const std::vector<Threat>& threats,
                                 std::optional<engine::Vec2> goal) {
    std::vector<Threat> near;
    engine::Vec2 crowd;
    float crowdWeight = 0;
    for (const Threat& t : threats) {
        if (engine::Vec2::distance(player, t.position) > kHorizon) continue;
        near.push_back(t);
        crowd += t.position * t.weight;
        crowdWeight += t.weight;
    }
    // Circling: the tangent of the crowd's centre, in the way the character already turns.
    engine::Vec2 tangent;
    if (crowdWeight > 0) {
        engine::Vec2 out = (player - crowd / crowdWeight).normalized();
        tangent = engine::Vec2{-out.y, out.x} * static_cast<float>(turn_);
        if (engine::Vec2::dot(tangent, previous_) < -0.5f) {
            turn_ = -turn_;
            tangent = -tangent;
        }
    }
    std::optional<engine::Vec2> towardsBox;
    if (goal) {
        float pressOnBox = danger(*goal, 0.5f, near);
        if (pressOnBox < kSafeBox) towardsBox = (*goal - player).normalized();
    }

    engine::Vec2 best = previous_;
    float bestScore = -1e30f;
    for (int i = 0; i < kDirections; ++i) {
        engine::portable::SinCos a =
            engine::portable::sinCosDegrees(360.0f * static_cast<float>(i) / kDirections);
        engine::Vec2 u{a.cos, a.sin};
        float score = 0;
        for (int k = 0; k < 3; ++k) {
            engine::Vec2 at = player + u * (speed * kLooks[k]);
            score -= kLookWeights[k] * danger(at, kLooks[k], near);
        }
        // Drawing the crowd in: a point far from every enemy is worth less.
        float nearestEnemy = kHorizon;
        engine::Vec2 mid = player + u * (speed * kLooks[1]);
        for (const Threat& t : threats)
            nearestEnemy = std::min(nearestEnemy, engine::Vec2::distance(mid, t.position));
        if (nearestEnemy > kReach) score -= kSeekCrowd * (nearestEnemy - kReach);
        score += kKeepDirection * engine::Vec2::dot(u, previous_);
        score += kCircle * engine::Vec2::dot(u, tangent);
        if (towardsBox) score += kGoTowardsBox * engine::Vec2::dot(u, *towardsBox);
        if (score > bestScore) {
            bestScore = score;
            best = u;
        }
    }
    previous_ = best;
    return best;
}
