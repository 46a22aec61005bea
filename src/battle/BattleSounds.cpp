/*
 * Maps battle events to sound effects through one table of event and handler pairs. Awake
 * subscribes the whole table and OnDestroy removes the same entries, so a cue added to the table
 * is also unsubscribed.
 */
#include "battle/BattleSounds.h"

#include <array>

#include "foundation/audio/AudioManager.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"

std::span<const MemberListener<BattleSounds>> BattleSounds::cues() {
    static const std::array<MemberListener<BattleSounds>, 6> table = {{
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
    // Without an audio manager the effect is silently dropped.
    if (AudioManager* audio = AudioManager::Instance()) audio->playeffect(effect);
}

void BattleSounds::Awake() {
    for (const auto& cue : cues()) cue.add(this);
}

void BattleSounds::Start() {
    // Made while the battle runs, so that the boss's arrival does not wait for its song.
    AudioManager::prefetchbgm(kBossMusic);
}

void BattleSounds::OnDestroy() {
    for (const auto& cue : cues()) cue.remove(this);
}

void BattleSounds::EnemyHurt() {
    play(kHit);
}

void BattleSounds::EnemyDefeated() {
    play(kKill);
}

void BattleSounds::PlayerHpChanged(int32_t hp) {
    // Only a drop sounds: 100 then 80 plays the hurt effect, 80 then 90 does not. The first value
    // heard is just stored, as -1 marks that there is nothing to compare with.
    if (lastHp_ >= 0 && hp < lastHp_) play(kHurt);
    lastHp_ = hp;
}

void BattleSounds::LevelRaised() {
    play(kLevelUp);
}

void BattleSounds::TreasureBoxPickedUp() {
    play(kBoxOpen);
}

void BattleSounds::BossArrived() {
    play(kBossArrival);
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->stopbgm();
    audio->playbgm(kBossMusic);
}
