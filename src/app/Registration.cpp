/*
 * Calls the registration function of each layer in turn, from physics and rendering to the game's
 * own components, so that one call covers them before a scene loads.
 */
#include "app/Registration.h"

#include "foundation/FoundationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "screens/GameComponents.h"

void registerAllComponents() {
    engine::registerPhysicsComponents();
    engine::registerRenderComponents();
    audio::registerAudioComponents();
    input::registerInputComponents();
    registerFoundationComponents();
    registerGameComponents();
}
