#include "battle/BattleSounds.h"

#include <array>

#include "foundation/audio/AudioManager.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"

std::span<const BattleSounds::Cue> BattleSounds::cues() {
    static const std::array<Cue, 6> table = {{
        {EventNamePath::EnemyHurtDamageTextShow, &BattleSounds::EnemyHurt},
        {EventNamePath::DefeteNumUpate, &BattleSounds::EnemyDefeated},
        {EventNamePath::PlayerHpChange, &BattleSounds::PlayerHpChanged},
        {EventNamePath::LevelUpUIUpdate, &BattleSounds::LevelRaised},
        {EventNamePath::PickUpTreasureBoxUpdate, &BattleSounds::TreasureBoxPickedUp},
        {EventNamePath::InitBossHpBar, &BattleSounds::BossArrived},
    }};
    return table;
}

void BattleSounds::play(const char* effect) {
    if (AudioManager* audio = AudioManager::Instance()) audio->playeffect(effect);
}

void BattleSounds::Awake() {
    for (const Cue& c : cues()) EventUtil::AddListener(c.event, EventHandler::of(this, c.handler));
}

void BattleSounds::Start() {
    // Made while the battle runs, so that the boss's arrival does not wait for its song.
    AudioManager::prefetchbgm(kBossMusic);
}

void BattleSounds::OnDestroy() {
    for (const Cue& c : cues())
        EventUtil::RemoveListener(c.event, EventHandler::of(this, c.handler));
}

void BattleSounds::EnemyHurt(const Boxed&) {
    play(kHit);
}

void BattleSounds::EnemyDefeated(const Boxed&) {
    play(kKill);
}

void BattleSounds::PlayerHpChanged(const Boxed& data) {
    const int hp = data.asInt();
    if (lastHp_ >= 0 && hp < lastHp_) play(kHurt);
    lastHp_ = hp;
}

void BattleSounds::LevelRaised(const Boxed&) {
    play(kLevelUp);
}

void BattleSounds::TreasureBoxPickedUp(const Boxed&) {
    play(kBoxOpen);
}

void BattleSounds::BossArrived(const Boxed&) {
    play(kBossArrival);
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->stopbgm();
    audio->playbgm(kBossMusic);
}
