/*
 * Binds three foundation behaviours to the exact strings templates and scenes use, so changing a
 * string here breaks the data that names it.
 */
#include "foundation/FoundationComponents.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/startup/GameStart.h"
#include "foundation/timers/TimerManager.h"
#include "platform/engine/ComponentRegistry.h"

void registerFoundationComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<AudioManager>("AudioManager");
    registry.add<GameStart>("GameStart");
    registry.add<TimerManager>("TimerManager");
}
