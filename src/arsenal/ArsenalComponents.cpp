#include "arsenal/ArsenalComponents.h"

#include "arsenal/CameraFollow.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/YaoGan.h"
#include "platform/engine/ComponentRegistry.h"

void registerArsenalComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<PlayerControl>("PlayerControl");
    registry.add<YaoGan>("YaoGan");
    registry.add<CameraFollow>("CameraFollow");
}
