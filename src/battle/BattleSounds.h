#pragma once

#include <span>
#include <string_view>

#include "foundation/events/EventNamePath.h"
#include "foundation/events/MemberListener.h"
#include "platform/engine/Behaviour.h"

// What the battle sounds like beyond the weapons: a hit, a kill, the hero hurt, a level
// gained, a treasure box picked up, the boss's arrival (which also turns the music to the boss's
// own). An object of the fight scene carries it; it hears all of that on the event bus while
// the battle lasts and plays it through the audio manager, at the effect volume. How often a
// sound may start is its recipe's (the hit's spacing keeps a crowd from drumming).
class BattleSounds : public engine::Behaviour {
public:
    static constexpr const char* kHit = "hit";
    static constexpr const char* kKill = "kill";
    static constexpr const char* kHurt = "hurt";
    static constexpr const char* kLevelUp = "levelup";
    static constexpr const char* kBoxOpen = "boxopen";
    static constexpr const char* kBossArrival = "boss";
    static constexpr const char* kBossMusic = "bgm_boss";
    // Played by the screens where they happen: an offer or a reward taken, the settlement.
    static constexpr const char* kRewardTaken = "reward";
    static constexpr const char* kVictory = "victory";
    static constexpr const char* kDefeat = "defeat";

    // Plays the effect through the audio manager, when there is one.
    static void play(const char* effect);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::span<const MemberListener<BattleSounds>> cues();

    void EnemyHurt();
    void EnemyDefeated();
    void PlayerHpChanged(int32_t hp);
    void LevelRaised();
    void TreasureBoxPickedUp();
    void BossArrived();

    int lastHp_ = -1;  // none heard yet
};
