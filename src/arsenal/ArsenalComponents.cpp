/*
 * Fills the shared component registry with five behaviours, each under a string equal to its class
 * name, so a lookup by name can succeed only after this function has run.
 */
#include "arsenal/ArsenalComponents.h"

#include "arsenal/CameraFollow.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/TreasureBox.h"
#include "arsenal/TreasureBoxAni.h"
#include "arsenal/YaoGan.h"
#include "platform/engine/ComponentRegistry.h"

void registerArsenalComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<PlayerControl>("PlayerControl");
    registry.add<YaoGan>("YaoGan");
    registry.add<CameraFollow>("CameraFollow");
    registry.add<TreasureBox>("TreasureBox");
    registry.add<TreasureBoxAni>("TreasureBoxAni");
}
