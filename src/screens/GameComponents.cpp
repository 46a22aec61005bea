#include "screens/GameComponents.h"

#include "arsenal/ArsenalComponents.h"
#include "battle/BattleComponents.h"
#include "enemies/EnemyComponents.h"
#include "screens/UIManager.h"

void registerGameComponents() {
    // Before the first scene: its start-up object asks for the loading screen as it wakes.
    UIManager::install();
    registerBattleComponents();
    registerArsenalComponents();
    registerEnemyComponents();
}
