/*
 * Enters AudioSource in the engine's component registry under its own class name.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"

namespace audio {

void registerAudioComponents() {
    engine::ComponentRegistry::instance().add<AudioSource>("AudioSource");
}

}  // namespace audio
