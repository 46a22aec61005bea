#include "enemies/Attack310.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {
constexpr int kControlPoints = 5;
constexpr float kSpread = 4;   // control points lie this far round the player, at most
constexpr float kReached = 1;  // a path point counts as reached this near
constexpr float kSampleStep = 0.1f;
}  // namespace

void Attack310::Awake() {
    ZiDanBase::Awake();
    foceObjList.clear();
    drawList.clear();
    registerOperation("DurationTimer", &Attack310::DurationTimer);
}

void Attack310::Init(engine::GameObject* player, const std::string& weaponname) {
    ZiDanBase::Init(player, weaponname);
    pathidnex = 0;
    canfollow = true;
    foceObjList.clear();
    drawList.clear();
    engine::Vec3 p = player ? player->transform().position() : engine::Vec3();
    for (int i = 0; i < kControlPoints; ++i) {
        float x = engine::Random::Range(p.x - kSpread, p.x + kSpread);
        float y = engine::Random::Range(p.y - kSpread, p.y + kSpread);
        foceObjList.emplace_back(x, y, 0);
    }
    // Accumulated in single precision, t passes 1 after 0.9: ten samples, the last control
    // point itself is never on the path.
    for (float t = 0; t <= 1; t += kSampleStep) drawList.push_back(BezierMethod(foceObjList, t));
}

engine::Vec3 Attack310::BezierMethod(const std::vector<engine::Vec3>& points, float t) {
    if (points.empty()) return engine::Vec3();
    // Each round replaces point i by the blend of points i and i + 1, one point fewer each
    // time, until one is left. A path's five points fit on the stack.
    constexpr std::size_t kOnStack = 8;
    engine::Vec3 stack[kOnStack];
    std::vector<engine::Vec3> heap;
    engine::Vec3* work = stack;
    if (points.size() > kOnStack) {
        heap = points;
        work = heap.data();
    } else {
        std::copy(points.begin(), points.end(), stack);
    }
    for (std::size_t count = points.size(); count > 1; --count)
        for (std::size_t i = 0; i + 1 < count; ++i) work[i] = work[i] * (1 - t) + work[i + 1] * t;
    return work[0];
}

void Attack310::FixedUpdate() {
    if (!canfollow || drawList.empty()) return;
    engine::Vec3 q = drawList[static_cast<std::size_t>(pathidnex)];
    engine::Vec3 u = (q - transform().position()).normalized();
    transform().translateWorld(u * (engine::Time::fixedDeltaTime() * nowspeed));
    if (engine::Vec3::distance(transform().position(), q) > kReached) return;
    if (pathidnex < static_cast<int32_t>(drawList.size()) - 1) {
        ++pathidnex;
    } else {
        canfollow = false;
        DestroyRecycle();
    }
}

void Attack310::DurationTimer() {
    DestroyRecycle();
}
