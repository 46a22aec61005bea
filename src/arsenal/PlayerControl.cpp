#include "arsenal/PlayerControl.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "battle/BattleEnding.h"
#include "battle/GameController.h"
#include "enemies/ZiDanBase.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/PartData.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPartStrengthenType.h"
#include "foundation/config/WeaponTraits.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "foundation/timers/Timer.h"
#include "foundation/timers/TimerManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/store/SettingsStore.h"
#include "screens/FightView.h"
#include "screens/UIManager.h"

bool PlayerControl::invincible = false;

namespace {

constexpr const char* kBurstSuffix = "202";
constexpr float kStartWeaponDelay = 0.2f;  // seconds of game time before "305" arrives

bool inParts(const WeaponData& data, Peijian kind) {
    for (int32_t p : data.Parts)
        if (p == static_cast<int32_t>(kind)) return true;
    return false;
}

int countOf(const Weapon& weapon, Peijian kind) {
    int n = 0;
    for (Peijian p : weapon.peijianlist)
        if (p == kind) ++n;
    return n;
}

// The id as a number; 0 for anything that is not one.
int idNumber(const std::string& id) {
    int n = 0;
    for (char c : id) {
        if (c < '0' || c > '9' || n > 100000) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

engine::Ref<PlayerControl> PlayerControl::find() {
    engine::GameObject* player = engine::GameObject::Find("Player");
    return player ? player->getComponent<PlayerControl>() : nullptr;
}

PlayerControl::~PlayerControl() {
    engine::LiveInstance<PlayerControl>::release(this);
}

void PlayerControl::Awake() {
    engine::LiveInstance<PlayerControl>::claim(this);
    engine::Vec3 s = transform().localScale();
    playerLeft = s;
    playerRight = engine::Vec3(-s.x, s.y, s.z);
    animator_ = gameObject().getComponent<engine::Animator>();
    body_ = gameObject().getComponent<engine::Rigidbody2D>();
    NowWeaponDic = WeaponSlots{};
    alreadyexistweaponidlist.clear();
    AllWeaponEffectObjDic.clear();
    nowplayerdirection = playerRight;  // the scale stays as authored until the first move
    isdead = false;
    startRoutine(startingWeapon());
    registerOperation("PlayerRecoveryHpTimer", &PlayerControl::PlayerRecoveryHpTimer);
    InvokeRepeating("PlayerRecoveryHpTimer", 0, 1);
}

void PlayerControl::Update() {
    PlayerDie();
}

void PlayerControl::OnDestroy() {
    // A player destroyed while the timer manager lives takes its cooldowns with it (running
    // bursts find the player gone and release nothing).
    if (TimerManager* timers = TimerManager::Instance()) {
        for (const auto& entry : NowWeaponDic.inOrder()) timers->RemoveTimer(entry.first);
    }
    engine::LiveInstance<PlayerControl>::release(this);
}

engine::Routine PlayerControl::startingWeapon() {
    co_await engine::WaitForSeconds(kStartWeaponDelay);
    AddWeapon("305", false, nullptr);
}

void PlayerControl::Hp(int value) {
    if (value > playermaxhp)
        hp = playermaxhp;
    else if (value < 0)
        hp = 0;
    else
        hp = value;
    if (invincible && hp < 1 && playermaxhp >= 1) hp = 1;
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, Boxed(hp));
}

void PlayerControl::initplayer(int playerhp, float Player_Speed, int Player_Defend,
                               int Player_RecoveryHp) {
    playermaxhp = playerhp;
    playerbasehpmax = playerhp;
    Hp(playerhp);
    player_speed = Player_Speed;
    playerbase_speed = Player_Speed;
    player_defend = Player_Defend;
    player_recoveryhp = Player_RecoveryHp;
}

void PlayerControl::PlayerTakeEnmeyDamage(int damage) {
    float factor = player_defend > 5 ? 0.5f : static_cast<float>(player_defend) * -0.1f + 1.0f;
    float x = factor * static_cast<float>(damage);
    Hp(engine::subtractHeld(hp, engine::truncHeld(x)));
}

void PlayerControl::run(engine::Vec2 Joystickvec) {
    if (animator_) animator_->SetBool("run", true);
    nowplayerdirection = Joystickvec.x > 0 ? playerRight : playerLeft;
    transform().setLocalScale(nowplayerdirection);
    engine::Vec3 p = transform().position();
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
    if (body_) body_->setVelocity(engine::Vec2(0, 0));
}

void PlayerControl::PlayerDie() {
    if (hp > 0 || isdead) return;
    isdead = true;
    GameController* game = GameController::Instance();
    int32_t seconds = game ? game->timervalue : 0;
    // The HUD's clock when it is open (the controller counts the same seconds otherwise).
    auto& screens = UIManager::getInstance().uiList;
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

// Inventory.

void PlayerControl::AddWeapon(const std::string& WeaponName, bool IsSuperWeapon,
                              const Weapon* superweapon) {
    if (NowWeaponDic.contains(WeaponName)) return;
    // The character carries four weapons; a fifth is ignored as an owned one is (composing
    // frees the base weapon's slot before its super weapon comes in).
    if (NowWeaponDic.size() >= kWeaponSlots) return;
    // An id without a record fails here, before the inventory changes.
    WeaponConfig::getInstance().GetData(WeaponName);
    Weapon record;
    if (IsSuperWeapon && superweapon) record = *superweapon;
    record.issuperweapon = IsSuperWeapon;
    NowWeaponDic.add(WeaponName, std::move(record));
    alreadyexistweaponidlist.push_back(WeaponName);

    Schedule schedule = scheduleOf(WeaponName);
    EventUtil::SendMessage(EventNamePath::WeaponGetToUI, Boxed(NowWeaponDic.size() - 1));
    if (HasStandingEffect(WeaponName)) {
        std::string pool(WeaponTraits::find(WeaponName)->standingEffect);
        ZiDanBase* effect = nullptr;
        if (engine::GameObject* obj = takeObject(pool, effect)) {
            effect->Init(&gameObject(), pool, WeaponName);
            AllWeaponEffectObjDic.emplace_back(WeaponName, engine::ObjectRef(obj));
        }
    }
    startCooldown(WeaponName, schedule);
}

void PlayerControl::AddPeijian(const std::string& WeaponName, Peijian peijianname) {
    Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon || weapon->ispeijianfull) return;
    if (static_cast<int>(weapon->peijianlist.size()) + 1 == weapon->maxpeijiannum)
        weapon->ispeijianfull = true;
    weapon->peijianlist.push_back(peijianname);
    if (peijianname == Peijian::cdreduce || peijianname == Peijian::number)
        AttackUpdate(WeaponName);
}

void PlayerControl::AddWeaponPartAttribute(const std::string& WeaponName,
                                           WeaponPartAttribute weaponPartAttribute,
                                           int weaponPartID) {
    Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon || weapon->weaponParts.size() >= 3) return;
    weapon->weaponParts.push_back(Weapon::WeaponPart{weaponPartAttribute, weaponPartID});
    if (weapon->weaponParts.size() == 3) weapon->isblessingfull = true;

    PartData part = WeaponPartConfig::getInstance().GetData(std::to_string(weaponPartID));
    float v = part.StrengthenValue;
    switch (static_cast<WeaponPartStrengthenType>(part.StrengthenType)) {
        case WeaponPartStrengthenType::hpadd:
            playerhpadd += v;
            playermaxhp =
                engine::ceilHeld((playerhpadd + 1.0f) * static_cast<float>(playerbasehpmax));
            EventUtil::SendMessage(EventNamePath::UpdateUIHpBarMax, Boxed(playermaxhp));
            break;
        case WeaponPartStrengthenType::defendadd:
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

int PlayerControl::GetPeijianLv(const std::string& WeaponName, Peijian peijianname) const {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    return weapon ? countOf(*weapon, peijianname) : 0;
}

int PlayerControl::GetPartLv(const std::string& WeaponName, WeaponPartAttribute attribute) const {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon) return 0;
    int n = 0;
    for (const Weapon::WeaponPart& part : weapon->weaponParts)
        if (part.attribute == attribute) ++n;
    return n;
}

bool PlayerControl::WeaponPeijianUseful(const std::string& weaponname, int peijian) const {
    const WeaponData& data = WeaponConfig::getInstance().DataRef(weaponname);
    return inParts(data, static_cast<Peijian>(peijian));
}

bool PlayerControl::HasSuperWeapon(const std::string& WeaponName) const {
    try {
        GetLevelSuperWeaponid(WeaponName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string PlayerControl::GetLevelSuperWeaponid(const std::string& WeaponName) const {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    std::size_t index = 0;
    if (weapon && weapon->weaponParts.size() == 3) {
        WeaponPartAttribute a = weapon->weaponParts[0].attribute;
        bool same = weapon->weaponParts[1].attribute == a && weapon->weaponParts[2].attribute == a;
        if (same && a == WeaponPartAttribute::gold) index = 1;
        if (same && a == WeaponPartAttribute::wood) index = 2;
        if (same && a == WeaponPartAttribute::water) index = 3;
    }
    WeaponData data = WeaponConfig::getInstance().GetData(WeaponName);
    if (data.Upgrade.size() <= index)
        throw engine::Error("Weapon.json: weapon " + WeaponName + ": 'Upgrade' has " +
                            std::to_string(data.Upgrade.size()) + " entries, needs index " +
                            std::to_string(index));
    return std::to_string(data.Upgrade[index]);
}

void PlayerControl::CanComposeSuperWeapon(const std::string& WeaponName) {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon || !weapon->ispeijianfull || !weapon->isblessingfull) return;
    std::string super = GetLevelSuperWeaponid(WeaponName);

    const char* key = LocalDataName::NowUnlockSuperWeapon;
    SuperWeaponUnlockMap unlocked;
    if (store::SettingsStore::current().HasKey(key))
        unlocked = LocalSave::LoadData<SuperWeaponUnlockMap>(key);
    auto entry = unlocked.find(WeaponName);
    if (entry == unlocked.end()) {
        unlocked.emplace(WeaponName, std::vector<std::string>{super});
        LocalSave::SaveData(key, unlocked, true);
    } else if (std::find(entry->second.begin(), entry->second.end(), super) ==
               entry->second.end()) {
        entry->second.push_back(super);
        LocalSave::SaveData(key, unlocked, true);
    }

    Weapon record = NowWeaponDic.remove(WeaponName);
    if (TimerManager::Instance()) TimerManager::Instance()->RemoveTimer(WeaponName);
    AddWeapon(super, true, &record);

    if (HasStandingEffect(WeaponName)) {
        for (auto it = AllWeaponEffectObjDic.begin(); it != AllWeaponEffectObjDic.end(); ++it) {
            if (it->first != WeaponName) continue;
            if (engine::GameObject* obj = it->second.get()) engine::GameObject::Destroy(obj);
            AllWeaponEffectObjDic.erase(it);
            break;
        }
    }
}

// Attack schedule.

bool PlayerControl::IsBurstWeapon(const std::string& WeaponName) {
    const WeaponTraits* traits = WeaponTraits::find(WeaponName);
    return traits && traits->firing != WeaponFiring::volley;
}

bool PlayerControl::HasStandingEffect(const std::string& WeaponName) {
    const WeaponTraits* traits = WeaponTraits::find(WeaponName);
    return traits && !traits->standingEffect.empty();
}

float PlayerControl::BurstInterval(float cd, int shootnum) {
    float interval = cd / static_cast<float>(shootnum);
    if (shootnum > 2) {
        float c = std::ceil(0.5f * static_cast<float>(shootnum));
        interval = interval + interval * (-1.0f / c);
    } else if (shootnum == 1) {
        interval = 0.1f;
    } else {
        interval = interval + interval * -0.5f;
    }
    return interval;
}

PlayerControl::Schedule PlayerControl::scheduleOf(const std::string& WeaponName) const {
    const WeaponData& data = WeaponConfig::getInstance().DataRef(WeaponName);
    Schedule s;
    s.cd = static_cast<float>(data.Coo);
    s.count = data.Num;
    if (const Weapon* weapon = NowWeaponDic.find(WeaponName)) {
        if (inParts(data, Peijian::cdreduce)) {
            for (int i = countOf(*weapon, Peijian::cdreduce); i > 0; --i) s.cd *= 0.8f;
        }
        if (inParts(data, Peijian::number))
            s.count = engine::addHeld(s.count, countOf(*weapon, Peijian::number));
    }
    return s;
}

std::function<void()> PlayerControl::attackCall(const std::string& WeaponName, Schedule schedule) {
    engine::Ref<PlayerControl> self(this);
    return [self, WeaponName, schedule] {
        if (PlayerControl* player = self.get())
            player->createZidan(WeaponName, schedule.count, schedule.cd);
    };
}

void PlayerControl::startCooldown(const std::string& WeaponName, Schedule schedule) {
    Timer::CreateTimer(WeaponName, 0, attackCall(WeaponName, schedule), schedule.cd, 0, false,
                       false);
}

void PlayerControl::AttackUpdate(const std::string& WeaponName) {
    if (!NowWeaponDic.contains(WeaponName)) return;
    Schedule schedule = scheduleOf(WeaponName);
    Timer* timer =
        TimerManager::Instance() ? TimerManager::Instance()->GetTimer(WeaponName) : nullptr;
    if (timer) {
        timer->UpdateTimer(schedule.cd, attackCall(WeaponName, schedule), 1);
        return;
    }
    // The cooldown ended (a burst outlasted it): the fitting starts the weapon again.
    if (TimerManager::Instance()) startCooldown(WeaponName, schedule);
}

std::function<void()> PlayerControl::burstCall(const std::string& WeaponName) {
    // A burst weapon's id is its number written plainly ("302"): the call then carries the
    // player's object and the number only, which a std::function holds without allocating
    // (a burst starts with every attack). Any other spelling keeps the name itself.
    const int id = idNumber(WeaponName);
    if (id > 0 && std::to_string(id) == WeaponName) {
        engine::ObjectRef owner(&gameObject());
        return [owner, id] {
            engine::GameObject* object = owner.get();
            if (auto* player = object ? object->getComponent<PlayerControl>() : nullptr)
                player->releaseProjectile(std::to_string(id), 0, false);
        };
    }
    engine::Ref<PlayerControl> self(this);
    return [self, WeaponName] {
        if (PlayerControl* player = self.get()) player->releaseProjectile(WeaponName, 0, false);
    };
}

void PlayerControl::createZidan(const std::string& WeaponName, int shootnum, float cd) {
    const WeaponTraits* traits = WeaponTraits::find(WeaponName);
    if (traits && traits->firing != WeaponFiring::volley) {
        if (shootnum < 1) return;
        float interval = BurstInterval(cd, shootnum);
        // An endless burst's timer repeats until the next attack's burst replaces it.
        uint32_t repeats =
            traits->firing == WeaponFiring::endlessBurst ? 0u : static_cast<uint32_t>(shootnum);
        Timer::CreateTimer(WeaponName + kBurstSuffix, 0, burstCall(WeaponName), interval, repeats,
                           false, false);
        return;
    }
    const bool ring = traits && traits->ring;
    for (int i = 0; i < shootnum; ++i) {
        releaseProjectile(
            WeaponName, ring ? static_cast<float>(i) * (360.0f / static_cast<float>(shootnum)) : 0,
            ring);
        if (i == 0) {
            if (AudioManager* audio = AudioManager::Instance()) audio->playeffect(WeaponName);
        }
    }
}

void PlayerControl::releaseProjectile(const std::string& WeaponName, float rotation, bool rotate) {
    ZiDanBase* shot = nullptr;
    engine::GameObject* obj = takeObject(WeaponName, shot);
    if (!obj) return;
    if (rotate) obj->transform().setRotation(rotation);
    try {
        shot->Init(&gameObject(), WeaponName);
    } catch (...) {
        // A launch that cannot start (no record for the weapon) leaves nothing on the field.
        PoolManager::getInstance().RecyclePoolObj(WeaponName, obj);
        throw;
    }
}

engine::GameObject* PlayerControl::takeObject(const std::string& poolName, ZiDanBase*& behaviour) {
    behaviour = nullptr;
    if (brokenPools_.count(poolName)) return nullptr;
    engine::Vec3 at = transform().position();
    engine::GameObject* obj = nullptr;
    try {
        obj = PoolManager::getInstance().GetPoolObj(PoolType::zidan, poolName,
                                                    engine::Vec2(at.x, at.y));
    } catch (const engine::Error& e) {
        engine::LogWarning("PlayerControl: weapon object '" + poolName +
                           "' cannot be made, so it is skipped from now on: " + e.what());
        brokenPools_.insert(poolName);
        return nullptr;
    }
    if (!obj) return nullptr;
    behaviour = obj->getComponent<ZiDanBase>();
    if (!behaviour) {
        engine::LogWarning("PlayerControl: weapon object '" + poolName +
                           "' has no weapon behaviour yet, so it is skipped from now on");
        brokenPools_.insert(poolName);
        PoolManager::getInstance().RecyclePoolObj(poolName, obj);
        return nullptr;
    }
    obj->transform().setPosition(at);
    return obj;
}
