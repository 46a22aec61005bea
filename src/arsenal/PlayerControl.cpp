/*
 * Runs the character through a battle: sets its statistics, moves and turns the body, takes
 * damage, recovers health and settles the battle at death. Health changes here go through
 * Hp(value), which clamps and announces them; Update then looks at the result for a death. Weapon
 * calls go to the inventory first, and only what it accepts reaches the attack schedule or the
 * statistics. initplayer has to give health before the first Update, because hp starts at 0 and
 * would be taken for a death.
 */
#include "arsenal/PlayerControl.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "battle/BattleEnding.h"
#include "battle/GameController.h"
#include "foundation/config/PartData.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPartStrengthenType.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "screens/FightView.h"
#include "screens/UIManager.h"

bool PlayerControl::invincible = false;

namespace {

constexpr float kStartWeaponDelay = 0.2f;  // seconds of game time before "305" arrives

}  // namespace

engine::Ref<PlayerControl> PlayerControl::find() {
    engine::GameObject* player = engine::GameObject::Find("Player");
    return player ? player->getComponent<PlayerControl>() : nullptr;
}

PlayerControl::~PlayerControl() {
    engine::LiveInstance<PlayerControl>::release(this);
}

// The authored scale is the left-facing one; the right-facing one is the same with x negated, so a
// scale of (2, 2, 1) turns right as (-2, 2, 1).
void PlayerControl::Awake() {
    engine::LiveInstance<PlayerControl>::claim(this);
    engine::Vec3 s = transform().localScale();
    playerLeft = s;
    playerRight = engine::Vec3(-s.x, s.y, s.z);
    animator_ = gameObject().getComponent<engine::Animator>();
    body_ = gameObject().getComponent<engine::Rigidbody2D>();
    // Reset in place: the NowWeaponDic and alreadyexistweaponidlist references of this class are
    // bound to these inventory members and see the emptied lists.
    inventory.NowWeaponDic = WeaponSlots{};
    inventory.alreadyexistweaponidlist.clear();
    attacks.AllWeaponEffectObjDic.clear();
    nowplayerdirection = playerRight;  // the scale stays as authored until the first move
    isdead = false;
    startRoutine(startingWeapon());
    // The timer below finds its method by this name, so the two strings must match and the
    // registration comes first.
    registerOperation("PlayerRecoveryHpTimer", &PlayerControl::PlayerRecoveryHpTimer);
    InvokeRepeating("PlayerRecoveryHpTimer", 0, 1);
}

void PlayerControl::Update() {
    PlayerDie();
}

void PlayerControl::OnDestroy() {
    // A character destroyed while the timer manager lives takes its cooldowns with it.
    attacks.stopAll();
    engine::LiveInstance<PlayerControl>::release(this);
}

engine::Routine PlayerControl::startingWeapon() {
    co_await engine::WaitForSeconds(kStartWeaponDelay);
    AddWeapon("305", false, nullptr);
}

// The upper bound is tested first and the invincible floor is applied last, so it also lifts a
// blow that was clamped to 0. The message goes out on each call, even when the value did not
// change.
void PlayerControl::Hp(int value) {
    if (value > playermaxhp)
        hp = playermaxhp;
    else if (value < 0)
        hp = 0;
    else
        hp = value;
    if (invincible && hp < 1 && playermaxhp >= 1) hp = 1;
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, hp);
}

void PlayerControl::initplayer(int playerhp, float Player_Speed, int Player_Defend,
                               int Player_RecoveryHp) {
    // The maximum must be set before Hp() is called: Hp clamps to it, and with the initial maximum
    // of 0 the character would start with no health. The base values are kept apart because
    // strengthen() computes its percentages from them.
    playermaxhp = playerhp;
    playerbasehpmax = playerhp;
    Hp(playerhp);
    player_speed = Player_Speed;
    playerbase_speed = Player_Speed;
    player_defend = Player_Defend;
    player_recoveryhp = Player_RecoveryHp;
}

void PlayerControl::PlayerTakeEnmeyDamage(int damage) {
    // Each point of defence takes a tenth off the damage, down to half at 5 and beyond. With
    // defence 5 a blow of 9 becomes 4.5 and costs 4 health, as the fraction is dropped.
    float factor = player_defend > 5 ? 0.5f : static_cast<float>(player_defend) * -0.1f + 1.0f;
    float x = factor * static_cast<float>(damage);
    Hp(engine::subtractHeld(hp, engine::truncHeld(x)));
}

void PlayerControl::run(engine::Vec2 Joystickvec) {
    if (animator_) animator_->SetBool("run", true);
    // Only a positive x faces right; a straight vertical move, with x at 0, takes the left-facing
    // scale.
    nowplayerdirection = Joystickvec.x > 0 ? playerRight : playerLeft;
    transform().setLocalScale(nowplayerdirection);
    engine::Vec3 p = transform().position();
    // The distance is that of one fixed step, so player_speed is in units per second only when
    // run() is called once per fixed step.
    float step = engine::Time::fixedDeltaTime();
    engine::Vec2 to(p.x + Joystickvec.x * player_speed * step,
                    p.y + Joystickvec.y * player_speed * step);
    if (body_)
        body_->MovePosition(to);
    else
        transform().setPosition(engine::Vec3(to.x, to.y, p.z));
}

void PlayerControl::idle() {
    if (animator_) animator_->SetBool("run", false);
    // Clears any velocity the body has picked up, so that it does not drift on after the stick is
    // let go.
    if (body_) body_->setVelocity(engine::Vec2(0, 0));
}

void PlayerControl::PlayerDie() {
    // Update calls this each frame; isdead makes the settlement happen once, however long hp stays
    // at 0.
    if (hp > 0 || isdead) return;
    isdead = true;
    GameController* game = GameController::Instance();
    int32_t seconds = game ? game->timervalue : 0;
    // The HUD's clock when it is open (the controller counts the same seconds otherwise).
    auto& screens = UIManager::getInstance().uiList;
    // An entry of uiList can hold something other than a screen reference, and the reference can
    // be empty or of another type; in each of these cases the controller's seconds stand.
    if (auto it = screens.find("FightView"); it != screens.end())
        if (auto* ref = std::get_if<engine::Ref<BaseUI>>(&it->second))
            if (auto* hud = dynamic_cast<FightView*>(ref->get())) seconds = hud->timervalue;
    std::vector<Boxed> values{Boxed(1), Boxed(seconds), Boxed(game ? game->TotalDestroyEnemy() : 0),
                              Boxed(game ? game->TotalGetGold() : 0)};
    BattleEnding::Settle(Boxed::array(std::move(values)));
}

void PlayerControl::PlayerRecoveryHpTimer() {
    int a = engine::addHeld(player_recoveryhp, hp);
    if (a <= playermaxhp) Hp(a);
}

// Weapons.

void PlayerControl::AddWeapon(const std::string& WeaponName, bool IsSuperWeapon,
                              const Weapon* superweapon) {
    // A weapon the inventory refuses must not start firing, so its answer decides.
    if (inventory.add(WeaponName, IsSuperWeapon, superweapon)) attacks.startWeapon(WeaponName);
}

void PlayerControl::AddPeijian(const std::string& WeaponName, Peijian peijianname) {
    if (!inventory.fitPeijian(WeaponName, peijianname)) return;
    if (peijianname == Peijian::cdreduce || peijianname == Peijian::number)
        attacks.AttackUpdate(WeaponName);
}

void PlayerControl::AddWeaponPartAttribute(const std::string& WeaponName,
                                           WeaponPartAttribute weaponPartAttribute,
                                           int weaponPartID) {
    // The character gains the part's bonus only once the part is really fitted; a refused part
    // changes nothing.
    if (inventory.fitPart(WeaponName, weaponPartAttribute, weaponPartID)) strengthen(weaponPartID);
}

// Health and speed bonuses are fractions that add up and are applied to the base value, so they do
// not compound. With a base of 50, a first part of 0.25 gives 62.5, rounded up to 63; a second one
// gives 1.5 times 50, which is 75. Current health stays as it is when the maximum grows.
void PlayerControl::strengthen(int weaponPartID) {
    PartData part = WeaponPartConfig::getInstance().GetData(std::to_string(weaponPartID));
    float v = part.StrengthenValue;
    switch (static_cast<WeaponPartStrengthenType>(part.StrengthenType)) {
        case WeaponPartStrengthenType::hpadd:
            playerhpadd += v;
            playermaxhp =
                engine::ceilHeld((playerhpadd + 1.0f) * static_cast<float>(playerbasehpmax));
            EventUtil::SendMessage(EventNamePath::UpdateUIHpBarMax, playermaxhp);
            break;
        case WeaponPartStrengthenType::defendadd:
            // Defence and recovery are whole numbers: the fraction of the part's value is dropped,
            // so 1.5 adds 1 and 0.5 adds nothing.
            player_defend = engine::addHeld(player_defend, engine::truncHeld(v));
            break;
        case WeaponPartStrengthenType::movespeedadd:
            playerspeedadd += v;
            player_speed = playerbase_speed * (playerspeedadd + 1.0f);
            break;
        case WeaponPartStrengthenType::recoveryhpadd:
            player_recoveryhp = engine::addHeld(player_recoveryhp, engine::truncHeld(v));
            break;
        default:
            break;
    }
}

void PlayerControl::CanComposeSuperWeapon(const std::string& WeaponName) {
    auto composed = inventory.takeForComposing(WeaponName);
    if (!composed) return;
    auto& [super, record] = *composed;
    // The base weapon's cooldown is stopped before the super weapon is added, so the two do not
    // fire side by side. The record taken from the base weapon is handed on to the super weapon.
    attacks.stopCooldown(WeaponName);
    AddWeapon(super, true, &record);
    attacks.dropStandingEffect(WeaponName);
}
