#include "platform/audio/ClipCache.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/RecipeBook.h"
#include "platform/base/AssetName.h"
#include "platform/base/Log.h"
#include "platform/engine/Resources.h"

namespace audio {

ClipCache& ClipCache::current() {
    return engine::Engine::current().service<ClipCache>();
}

std::shared_ptr<const AudioClip> ClipCache::Load(const std::string& resourcePath) {
    return current().load(resourcePath);
}

std::shared_ptr<const AudioClip> ClipCache::load(const std::string& resourcePath) {
    auto it = clips_.find(resourcePath);
    if (it != clips_.end()) return it->second;
    auto clip = make(resourcePath);
    clips_.emplace(resourcePath, clip);
    return clip;
}

std::shared_ptr<const AudioClip> ClipCache::make(const std::string& resourcePath) {
    if (std::string problem = engine::AssetName::pathProblem(resourcePath); !problem.empty()) {
        // Said once: the cache keeps the null.
        engine::LogError("Audio clip: " + problem);
        return nullptr;
    }
    const std::string name = AudioClip::nameOf(resourcePath);
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string file = engine::Resources::fullPath("Resources/" + resourcePath + ext);
        auto bytes = engine::Resources::readFile(file);
        if (!bytes) continue;
        try {
            if (std::string(ext) == ".wav")
                return ClipDecoder::decodeWav(*bytes, name, resourcePath, file);
            return audioDevice().decodeCompressed(*bytes, name, resourcePath, file);
        } catch (const std::exception& e) {
            // A broken file is reported once; the recipe (if any) still gives the game a sound.
            engine::LogError(std::string("Audio clip ") + resourcePath + ": " + e.what());
        }
    }
    try {
        return RecipeBook::render(resourcePath);
    } catch (const std::exception& e) {
        // A broken recipe leaves that clip silent; the cache keeps the null, so it is said once.
        engine::LogError(std::string("Audio clip ") + resourcePath + ": " + e.what());
        return nullptr;
    }
}

}  // namespace audio
