#include "platform/audio/ClipCache.h"

#include <thread>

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
    std::shared_ptr<const AudioClip> clip;
    if (auto p = pending_.find(resourcePath); p != pending_.end()) {
        auto rendering = std::move(p->second);
        pending_.erase(p);
        try {
            clip = rendering.get();  // waits when it is not done yet
        } catch (const std::exception& e) {
            engine::LogError(std::string("Audio clip ") + resourcePath + ": " + e.what());
        }
    } else {
        clip = make(resourcePath);
    }
    clips_.emplace(resourcePath, clip);
    return clip;
}

bool ClipCache::recorded(const std::string& resourcePath) {
    for (const char* ext : {".ogg", ".wav"})
        if (engine::Resources::exists("Resources/" + resourcePath + ext)) return true;
    return false;
}

void ClipCache::prefetch(const std::string& resourcePath) {
    if (clips_.count(resourcePath) || pending_.count(resourcePath) || recorded(resourcePath))
        return;
    RecipeBook::Rendering rendering;
    try {
        rendering = RecipeBook::prepare(resourcePath);
    } catch (const std::exception& e) {
        // Said once, here: the cache keeps the null.
        engine::LogError(std::string("Audio clip ") + resourcePath + ": " + e.what());
        clips_.emplace(resourcePath, nullptr);
        return;
    }
    if (!rendering) return;  // no recipe: load says what there is
    // A thread of its own that nobody waits for: a game quitting, or a device opened anew,
    // drops what is under way instead of waiting for it (the rendering owns its recipe).
    std::promise<std::shared_ptr<AudioClip>> made;
    pending_.emplace(resourcePath, made.get_future());
    std::thread([made = std::move(made), rendering = std::move(rendering)]() mutable {
        try {
            made.set_value(rendering());
        } catch (...) {
            made.set_exception(std::current_exception());
        }
    }).detach();
}

void ClipCache::clear() {
    clips_.clear();
    pending_.clear();  // renderings under way go on alone; their clips are not wanted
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
