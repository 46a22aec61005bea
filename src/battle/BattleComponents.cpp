/*
 * Ties the battle behaviour classes to text names in the shared registry; a name changed here must
 * change in the data that uses it too.
 */
#include "battle/BattleComponents.h"

#include "battle/BattleEnding.h"
#include "battle/BattleSounds.h"
#include "battle/GameController.h"
#include "enemies/MapItemRefresh.h"
#include "platform/engine/ComponentRegistry.h"

void registerBattleComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<BattleSounds>("BattleSounds");
    registry.add<GameController>("GameController");
    registry.add<BattleEnding>("BattleEnding");
    registry.add<MapItemRefresh>("MapItemRefresh");
}
