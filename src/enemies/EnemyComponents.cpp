#include "enemies/EnemyComponents.h"

#include <memory>
#include <typeinfo>

#include "enemies/Attack305.h"
#include "enemies/Boss.h"
#include "enemies/EliteEnemy.h"
#include "enemies/NormalEnemy.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"

void registerEnemyComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<NormalEnemy>("NormalEnemy");
    registry.add<EliteEnemy>("EliteEnemy");
    registry.add<Boss>("Boss");
    registry.add<Attack305>("Attack305");
    // The box's own class comes with the box opening; until then its template builds with a
    // behaviour that does nothing, so an elite's box lies on the field and walking over it does
    // nothing. The real class, once registered, takes the name.
    if (!registry.has("TreasureBox"))
        registry.add("TreasureBox", typeid(engine::Behaviour),
                     [] { return std::make_unique<engine::Behaviour>(); });
}
