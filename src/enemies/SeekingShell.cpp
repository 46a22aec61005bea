/*
 * Flies a shell from launch to its break and leaves an area there. Init picks a target and fixes
 * the flight mode in aimed_; FixedUpdate then moves the shell towards the stored point or blindly
 * outward. Both paths end in breakOpen, which starts the area and recycles the shell. canbroke
 * lets that happen once per launch, and canfollow stops movement after recycling.
 */
#include "enemies/SeekingShell.h"

#include <cassert>
#include <string>

#include "battle/GameController.h"
#include "enemies/WeaponAim.h"
#include "foundation/config/WeaponTraits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
constexpr float kBreakDistance = 2;  // the shell breaks this near its aimed point
}

// Keeps the owner pointer itself, so the text must outlive the shell, as a string literal does;
// the sub-object's name is copied.
SeekingShell::SeekingShell(const char* owner) : owner_(owner) {
    const WeaponTraits* traits = WeaponTraits::find(owner);
    assert(traits && !traits->subObject.empty() && "a shell's weapon has a sub-object in its row");
    area_ = std::string(traits->subObject);
}

void SeekingShell::Awake() {
    ZiDanBase::Awake();
    randomintobject = engine::Rng();
}

void SeekingShell::Init(engine::GameObject* player, const std::string& weaponname) {
    playeffectsound = false;  // a volley: the schedule plays the sound once
    ZiDanBase::Init(player, weaponname);
    engine::GameObject* aim = FindAim();
    LockEnemyObj = engine::ObjectRef(aim);
    aimed_ = aim != nullptr;
    if (!aim) {
        transform().setRotation(static_cast<float>(engine::Random::Range(0, 360)));
        shootpos = player ? player->transform().position() : engine::Vec3();
        // A reused shell would otherwise start with the speed built up in its last blind flight.
        a = 0;
    } else {
        targetpos = aim->transform().position();
        transform().setRotation(WeaponAim::rotationTowards(targetpos - transform().position()));
    }
    canbroke = true;
    canfollow = true;
}

// Packs the visible enemies at the front of the shared list, then draws among them. If only the
// second and fourth of five are visible, they move to slots 0 and 1 and visible is 2; the slots
// after that hold leftovers, so the draw is bounded by visible, not by the list's size.
engine::GameObject* SeekingShell::FindAim() {
    enemies_.clear();
    WeaponAim::liveEnemies(enemies_);
    std::size_t visible = 0;
    for (engine::GameObject* e : enemies_)
        if (JudgeEnemyCanattack(*e)) enemies_[visible++] = e;
    if (visible == 0) return nullptr;
    return enemies_[static_cast<std::size_t>(randomintobject.Next(0, static_cast<int>(visible)))];
}

bool SeekingShell::JudgeEnemyCanattack(const engine::GameObject& enemy) const {
    GameController* game = GameController::Instance();
    engine::GameObject* player = Player.get();
    // Without a controller or player no enemy counts as visible, so the shell flies blind.
    if (!game || !player) return false;
    engine::Vec3 p = player->transform().position();
    engine::Vec3 e = enemy.transform().position();
    float w = game->Scenewidth();
    float h = game->Sceneheight();
    return e.x <= p.x + w && e.x >= p.x - w && e.y <= p.y + h && e.y >= p.y - h;
}

void SeekingShell::FixedUpdate() {
    if (!canfollow) return;
    if (aimed_)
        AttackToAim();
    else
        NotFindAinAttack();
}

void SeekingShell::AttackToAim() {
    float step = engine::Time::fixedDeltaTime();
    engine::Vec3 u = (targetpos - transform().position()).normalized();
    transform().translateWorld(u * (step * nowspeed));
    // At speed 6 a tick of 0.02 s moves the shell 0.12 units, far less than the break distance, so
    // it cannot jump across the zone.
    if (engine::Vec3::distance(transform().position(), targetpos) < kBreakDistance && canbroke)
        breakOpen();
}

void SeekingShell::NotFindAinAttack() {
    float step = engine::Time::fixedDeltaTime();
    // a is the time flown in seconds and the speed is 5 times a: after 1 s the shell does 5 units
    // per second and has covered about 2.5.
    a += step;
    transform().translateSelf(engine::Vec3(step * a * 5, 0, 0));
    Recieveattackrange();
}

void SeekingShell::Recieveattackrange() {
    if (engine::Vec3::distance(transform().position(), shootpos) > attackrange && canbroke)
        breakOpen();
}

void SeekingShell::breakOpen() {
    canbroke = false;
    // With no area to be had the shell still recycles and just leaves nothing behind.
    if (ZiDanBase* area = takeSubObject(area_, transform().position()))
        area->Init(Player.get(), area_, owner_);
    DestroyRecycle();
}

void SeekingShell::DestroyRecycle() {
    ZiDanBase::DestroyRecycle();
    canfollow = false;
}
