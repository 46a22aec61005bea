#include "platform/audio/ClipCache.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/RecipeBook.h"
#include "platform/base/AssetName.h"
#include "platform/base/Log.h"
#include "platform/engine/Resources.h"
#include "platform/target/Target.h"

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
    auto sliced = std::find_if(sliced_.begin(), sliced_.end(),
                               [&](const Sliced& s) { return s.path == resourcePath; });
    if (auto p = pending_.find(resourcePath); p != pending_.end()) {
        auto rendering = std::move(p->second);
        pending_.erase(p);
        try {
            clip = rendering.get();  // waits when it is not done yet
        } catch (const std::exception& e) {
            engine::LogError(std::string("Audio clip ") + resourcePath + ": " + e.what());
        }
    } else if (sliced != sliced_.end()) {
        // Wanted now: the rest of it at once.
        RecipeBook::Slices next = std::move(sliced->next);
        sliced_.erase(sliced);
        while (!(clip = next())) {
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
    bool slicing = std::any_of(sliced_.begin(), sliced_.end(),
                               [&](const Sliced& s) { return s.path == resourcePath; });
    if (clips_.count(resourcePath) || pending_.count(resourcePath) || slicing ||
        recorded(resourcePath))
        return;
    const bool threads = target::hasThreads();
    RecipeBook::Rendering rendering;
    try {
        rendering =
            threads ? RecipeBook::prepare(resourcePath) : RecipeBook::prepareSlices(resourcePath);
    } catch (const std::exception& e) {
        // Said once, here: the cache keeps the null.
        engine::LogError(std::string("Audio clip ") + resourcePath + ": " + e.what());
        clips_.emplace(resourcePath, nullptr);
        return;
    }
    if (!rendering) return;  // no recipe: load says what there is
    if (!threads) {
        sliced_.push_back({resourcePath, std::move(rendering)});
        if (!hooked_) {
            engine::Engine::current().addFrameHook(engine::FramePhase::FrameEnd,
                                                   [this] { renderSlices(); });
            hooked_ = true;
        }
        return;
    }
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

void ClipCache::renderSlices() {
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    if (sliced_.empty()) return;
    const auto now = Clock::now();
    const double since = slicesRan_ == Clock::time_point{} ? 0 : Ms(now - slicesRan_).count();
    const double budget = std::clamp(since * kSliceShare, kSliceMinMs, kSliceMaxMs);
    const auto end = now + std::chrono::duration_cast<Clock::duration>(Ms(budget));
    while (!sliced_.empty() && Clock::now() < end) {
        if (std::shared_ptr<AudioClip> clip = sliced_.front().next()) {
            clips_.emplace(sliced_.front().path, std::move(clip));
            sliced_.pop_front();
        }
    }
    slicesRan_ = Clock::now();
}

void ClipCache::clear() {
    clips_.clear();
    // Renderings under way go on alone, their clips not wanted; sliced ones (no threads) are
    // dropped unmade.
    pending_.clear();
    sliced_.clear();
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
