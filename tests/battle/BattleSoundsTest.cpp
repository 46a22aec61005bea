/*
 * Looks up the listed effect and music names, taken from the game's own constants, in the recipe
 * book and reports by name each one that has no entry.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleSounds.h"
#include "battle/GameController.h"
#include "foundation/audio/AudioManager.h"
#include "platform/audio/RecipeBook.h"
#include "screens/StartView.h"
#include "support/EngineFixture.h"

namespace {

class GameSounds : public testsupport::EngineTest {};

// A sound named in code and missing from the assets would be silence nobody notices.
TEST_F(GameSounds, EverySoundTheGameNamesHasARecipe) {
    // The list is kept by hand, so a new effect is checked only once its constant is added here.
    for (const char* effect :
         {BattleSounds::kHit, BattleSounds::kKill, BattleSounds::kHurt, BattleSounds::kLevelUp,
          BattleSounds::kBoxOpen, BattleSounds::kBossArrival, BattleSounds::kRewardTaken,
          BattleSounds::kVictory, BattleSounds::kDefeat, AudioManager::kButtonClick})
        EXPECT_TRUE(audio::RecipeBook::has(std::string(audio::RecipeBook::kEffectFolder) + effect))
            << effect;
    // Music has its own folder prefix, so a song belongs in this list and not among the effects.
    for (const char* song :
         {StartView::kMenuMusic, GameController::kBattleMusic, BattleSounds::kBossMusic})
        EXPECT_TRUE(audio::RecipeBook::has(std::string(audio::RecipeBook::kMusicFolder) + song))
            << song;
}

}  // namespace
