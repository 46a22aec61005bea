/*
 * Runs the vortex from launch to end: Init places it and starts its timer, trigger entries damage
 * enemies and begin the pull, trigger exits release them, and the timer ends it. The pull itself
 * is carried out by each enemy, which receives the centre and its own stopping distance from here.
 * The entry count links the two, growing with each entry and setting how wide the pile becomes.
 */
#include "enemies/Attack308.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kDuration = 2;
}

void Attack308::Awake() {
    ZiDanBase::Awake();
    // Init's Invoke finds the method by this name, so the two strings must stay the same.
    registerOperation("DurationTimer", &Attack308::DurationTimer);
}

void Attack308::Init(engine::GameObject* player, const std::string& weaponname) {
    playeffectsound = false;  // a volley: the schedule plays the sound once
    ZiDanBase::Init(player, weaponname);
    taken_ = 0;
    // The placement reads the Player member, not the parameter, and this class does not set it, so
    // the base Init has to run first.
    BlackHoleCreatepos();
    Invoke("DurationTimer", kDuration);
}

void Attack308::BlackHoleCreatepos() {
    GameController* game = GameController::Instance();
    engine::GameObject* player = Player.get();
    // Without a controller or player the vortex stays where it was spawned, and its timer still
    // runs.
    if (!game || !player) return;
    engine::Vec3 p = player->transform().position();
    float w = game->Scenewidth();
    float h = game->Sceneheight();
    // At least 2 across and 1 up or down from the player, inside the view.
    float x0 = p.x + 2, x1 = p.x + w - 2;  // right
    float y0 = p.y + 1, y1 = p.y + h - 1;  // up
    // Width and height are taken as distances from the player to the edges. With the player at (0,
    // 0), w = 10 and h = 6, right is x 2 to 8, left -8 to -2, up y 1 to 5, down -5 to -1.
    switch (game->GetAreaByNowEnemyDistribution(-1)) {
        case EnemyCreatArea::rightup:
            break;
        case EnemyCreatArea::rightdown:
            y0 = p.y - h + 1, y1 = p.y - 1;
            break;
        case EnemyCreatArea::leftdown:
            x0 = p.x - w + 2, x1 = p.x - 2;
            y0 = p.y - h + 1, y1 = p.y - 1;
            break;
        case EnemyCreatArea::leftup:
            x0 = p.x - w + 2, x1 = p.x - 2;
            break;
    }
    float x = engine::Random::Range(x0, x1);
    float y = engine::Random::Range(y0, y1);
    transform().setPosition(engine::Vec3(x, y, 0));
}

void Attack308::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    if (auto* e = other.gameObject().getComponent<EnemyBase>()) {
        engine::Vec3 s = other.transform().lossyScale();
        // The reach is stored before BlackHoleDamage, which starts the pull. Enemies mirror their
        // sprite with a negative x scale, hence the absolute values: radius 0.5 at scale (-2, 2)
        // gives 1.
        e->effects.holereach =
            pileReach(++taken_, other.radius() * std::max(std::fabs(s.x), std::fabs(s.y)));
        e->BlackHoleDamage(transform().position(), nowattaack);
    }
}

float Attack308::pileReach(int k, float r) {
    // A packed crowd gives each circle 2 * sqrt(3) * r^2 of ground.
    constexpr float kGround = 3.4641016f / 3.14159265f;
    // Equating pi * R^2 with k * 2 * sqrt(3) * r^2 gives R. It grows with the root of k: about
    // 1.05 r for the first enemy, 2.1 r for the fourth, 10.5 r for the hundredth.
    return std::sqrt(kGround * static_cast<float>(k)) * r;
}

void Attack308::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    if (auto* e = other.gameObject().getComponent<EnemyBase>()) e->BlackHoleEscape();
}

void Attack308::DurationTimer() {
    DestroyRecycle();
}
