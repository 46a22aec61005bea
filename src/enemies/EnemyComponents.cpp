#include "enemies/EnemyComponents.h"

#include "enemies/Attack305.h"
#include "enemies/Boss.h"
#include "enemies/EliteEnemy.h"
#include "enemies/NormalEnemy.h"
#include "platform/engine/ComponentRegistry.h"

void registerEnemyComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<NormalEnemy>("NormalEnemy");
    registry.add<EliteEnemy>("EliteEnemy");
    registry.add<Boss>("Boss");
    registry.add<Attack305>("Attack305");
}
