/*
 * Puts the camera at the player's x and y on every update and shakes the picture by an amount kept
 * in trauma_. Health and enemy-hit events raise trauma_ to a preset level; Update lowers it with
 * game time and turns it into an offset. The listeners added in Awake are the ones OnDestroy
 * removes, and the two lists must stay matched.
 */
#include "arsenal/CameraFollow.h"

#include <algorithm>
#include <string>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/save/DisplaySwitches.h"
#include "platform/base/Error.h"
#include "platform/base/PortableMath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"

namespace {

// The shake's wobble: two incommensurate rates, so it never settles into a visible pattern.
constexpr float kWobbleX = 47.3f, kWobbleY = 39.1f;  // radians per second of game time

float unitPreset(json::RecordReader& fields, const char* name, float value) {
    fields(name, value);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0 && value <= 1))
        throw engine::Error(fields.context() + ": " + name + ": expected a number from 0 to 1");
    return value;
}

}  // namespace

void CameraFollow::OnDestroy() {
    EventUtil::RemoveListener(EventNamePath::PlayerHpChange,
                              EventHandler::of(this, &CameraFollow::onHpChange));
    EventUtil::RemoveListener(EventNamePath::EnemyHurtDamageTextShow,
                              EventHandler::of(this, &CameraFollow::onEnemyHurt));
}

void CameraFollow::Awake() {
    camera_ = gameObject().getComponent<engine::Camera>();
    EventUtil::AddListener(EventNamePath::PlayerHpChange,
                           EventHandler::of(this, &CameraFollow::onHpChange));
    EventUtil::AddListener(EventNamePath::EnemyHurtDamageTextShow,
                           EventHandler::of(this, &CameraFollow::onEnemyHurt));
}

void CameraFollow::configure(json::RecordReader& fields) {
    shakeHurt = unitPreset(fields, "shakeHurt", shakeHurt);
    shakeHeavyHit = unitPreset(fields, "shakeHeavyHit", shakeHeavyHit);
    shakeMax = unitPreset(fields, "shakeMax", shakeMax);
    fields("shakeDecay", shakeDecay);
    // Zero is excluded because trauma_ falls only by this rate, so a shake would never end.
    if (!(shakeDecay > 0 && shakeDecay <= 100))
        throw engine::Error(fields.context() +
                            ": shakeDecay: expected a number above 0, at most 100");
}

void CameraFollow::Start() {
    if (GameController::Instance()) Player = GameController::Instance()->Player;
    // Starting from the current health lets the first blow count; with lastHp_ still at -1, the
    // first report would only be recorded.
    if (engine::GameObject* player = Player.get())
        if (auto* control = player->getComponent<PlayerControl>()) lastHp_ = control->Hp();
}

void CameraFollow::Update() {
    engine::GameObject* player = Player.get();
    if (!player) return;
    engine::Vec3 p = player->transform().position();
    transform().setPosition(engine::Vec3(p.x, p.y, -10));
    if (!camera_) return;
    // Switching the shake off ends one already under way: the code below still runs and sets an
    // offset of zero.
    if (!DisplaySwitches::ScreenShake()) trauma_ = 0;
    // At the default rate of 1.8 a full shake is over in about 0.56 seconds. With the default
    // shakeMax of 0.22, a level of 0.6 reaches 0.22 * 0.36, about 0.08 units.
    trauma_ = std::max(0.0f, trauma_ - shakeDecay * engine::Time::deltaTime());
    // A small shake barely moves, a full one moves far: the offset grows with its square.
    float reach = shakeMax * trauma_ * trauma_;
    float t = static_cast<float>(engine::Time::time());
    camera_->setShake(
        {reach * engine::portable::sin(t * kWobbleX), reach * engine::portable::cos(t * kWobbleY)});
}

void CameraFollow::addShake(float amount) {
    // Takes the larger value, not the sum: a 0.35 hit during a 0.6 shake changes nothing.
    if (DisplaySwitches::ScreenShake()) trauma_ = std::max(trauma_, amount);
}

void CameraFollow::onHpChange(int32_t hp) {
    // Healing causes no shake, but lastHp_ follows it, so the next loss is measured from the new
    // health.
    if (lastHp_ >= 0 && hp < lastHp_) addShake(shakeHurt);
    lastHp_ = hp;
}

void CameraFollow::onEnemyHurt(const EnemyHit& hit) {
    if (!DisplaySwitches::ScreenShake()) return;
    engine::GameObject* o = hit.enemy.get();
    const auto* enemy = o ? o->getComponent<EnemyBase>() : nullptr;
    if (enemy && enemy->Weighty()) addShake(shakeHeavyHit);
}
