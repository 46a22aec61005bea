/*
 * Registers the Joystick component; call it before building objects that name one.
 */
#include "platform/input/InputComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Joystick.h"

namespace input {

void registerInputComponents() {
    engine::ComponentRegistry::instance().add<Joystick>("Joystick");
}

}  // namespace input
