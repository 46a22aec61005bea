/*
 * Fills the engine's shared component registry with enemy kinds, weapon objects and field objects,
 * pairing each class with a text name. One call does all the work and keeps nothing of its own. In
 * every entry the text equals the class name, letter for letter.
 */
#include "enemies/EnemyComponents.h"

#include "enemies/Attack300.h"
#include "enemies/Attack301.h"
#include "enemies/Attack302.h"
#include "enemies/Attack303.h"
#include "enemies/Attack304.h"
#include "enemies/Attack305.h"
#include "enemies/Attack306.h"
#include "enemies/Attack307Part2.h"
#include "enemies/Attack307part1.h"
#include "enemies/Attack308.h"
#include "enemies/Attack309.h"
#include "enemies/Attack310.h"
#include "enemies/Attack310Effect.h"
#include "enemies/Attack311.h"
#include "enemies/Attack312.h"
#include "enemies/Attack312Effect.h"
#include "enemies/Attack313.h"
#include "enemies/Attack313Effect.h"
#include "enemies/Attack314Effect.h"
#include "enemies/Attack314Part1.h"
#include "enemies/Attack314Part2.h"
#include "enemies/Attack315.h"
#include "enemies/Attack316.h"
#include "enemies/Attack317.h"
#include "enemies/Attack318Part1.h"
#include "enemies/Attack318Part2.h"
#include "enemies/Attack319.h"
#include "enemies/Boss.h"
#include "enemies/Buff.h"
#include "enemies/DeathPuff.h"
#include "enemies/EliteEnemy.h"
#include "enemies/Ice.h"
#include "enemies/NormalEnemy.h"
#include "platform/engine/ComponentRegistry.h"

void registerEnemyComponents() {
    // Bound by reference so that the entries land in the shared registry; a plain auto would add
    // them to a local copy.
    auto& registry = engine::ComponentRegistry::instance();
    // The compiler checks the class but not the text beside it: after a class is renamed, the
    // string still holds the old name. EnemyBase has no entry because its DropReward is pure, so
    // no object of it can be made.
    registry.add<NormalEnemy>("NormalEnemy");
    registry.add<EliteEnemy>("EliteEnemy");
    registry.add<Boss>("Boss");
    // Weapon objects, by the name their templates give.
    registry.add<Attack300>("Attack300");
    registry.add<Attack301>("Attack301");
    registry.add<Attack302>("Attack302");
    registry.add<Attack303>("Attack303");
    registry.add<Attack304>("Attack304");
    registry.add<Attack305>("Attack305");
    registry.add<Attack306>("Attack306");
    // The two halves differ in case, "part1" against "Part2"; a lookup spelled "Attack307Part1"
    // would be another string.
    registry.add<Attack307part1>("Attack307part1");
    registry.add<Attack307Part2>("Attack307Part2");
    registry.add<Attack308>("Attack308");
    registry.add<Attack309>("Attack309");
    registry.add<Attack310>("Attack310");
    registry.add<Attack310Effect>("Attack310Effect");
    registry.add<Attack311>("Attack311");
    registry.add<Attack312>("Attack312");
    registry.add<Attack312Effect>("Attack312Effect");
    registry.add<Attack313>("Attack313");
    registry.add<Attack313Effect>("Attack313Effect");
    // Both parts and the effect are separate classes, so each needs its own entry.
    registry.add<Attack314Part1>("Attack314Part1");
    registry.add<Attack314Part2>("Attack314Part2");
    registry.add<Attack314Effect>("Attack314Effect");
    registry.add<Attack315>("Attack315");
    registry.add<Attack316>("Attack316");
    registry.add<Attack317>("Attack317");
    registry.add<Attack318Part1>("Attack318Part1");
    registry.add<Attack318Part2>("Attack318Part2");
    registry.add<Attack319>("Attack319");
    // Field objects.
    registry.add<Buff>("Buff");
    registry.add<DeathPuff>("DeathPuff");
    registry.add<Ice>("Ice");
}
