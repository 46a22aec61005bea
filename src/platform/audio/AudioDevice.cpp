#include "platform/audio/AudioDevice.h"

#include "platform/audio/ClipCache.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace audio {
namespace {

// Holds the engine's device; the device kind is only known at start-up.
struct AudioOutput : engine::Service {
    std::unique_ptr<AudioDevice> device;
};

}  // namespace

AudioDevice& openAudioDevice(bool headless) {
    auto& engine = engine::Engine::current();
    auto& output = engine.service<AudioOutput>();
    output.device.reset();  // close the old output before opening a new one
    if (!headless) {
        try {
            output.device = std::make_unique<MixerAudioDevice>();
        } catch (const std::exception& e) {
            engine::LogWarning(std::string("Audio: ") + e.what() + "; the game runs without sound");
        }
    }
    if (!output.device) output.device = std::make_unique<NullAudioDevice>();
    // Clips read without a decoder (length only) must be read again by the new device.
    if (auto* cache = engine.findService<ClipCache>()) cache->clear();
    return *output.device;
}

AudioDevice& audioDevice() {
    auto& output = engine::Engine::current().service<AudioOutput>();
    if (!output.device) output.device = std::make_unique<NullAudioDevice>();
    return *output.device;
}

}  // namespace audio
