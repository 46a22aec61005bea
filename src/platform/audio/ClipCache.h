#pragma once

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/RecipeBook.h"
#include "platform/engine/Engine.h"

namespace audio {

class AudioClip;

// Clips by resource path ("Audio/BGM/bgm", "Audio/Effect/305"), made once per engine:
// from Resources/<path>.ogg or .wav when such a file exists, else synthesised from the recipe
// Resources/<path>.json. A path with neither, or whose recipe is broken (logged once), has no
// clip (null): a missing clip plays nothing.
class ClipCache : public engine::Service {
public:
    static ClipCache& current();
    // current().load(resourcePath)
    static std::shared_ptr<const AudioClip> Load(const std::string& resourcePath);

    std::shared_ptr<const AudioClip> load(const std::string& resourcePath);
    // Starts rendering a recipe clip on another thread, so that a later load finds it made (the
    // loading screen asks for the music this way: a song takes a good part of a second). The
    // recipe is read now, and a broken one is logged now, as load would; clips made or under
    // way, and paths with a recorded file, are left to load. Nothing waits for a rendering but
    // the load that wants its clip. Without threads (the browser) the clips asked for are made
    // in slices at the end of the frames that follow, a few milliseconds a frame, so that no
    // frame stalls; a load that wants one sooner finishes it at once.
    void prefetch(const std::string& resourcePath);
    // Forgets every clip; renderings under way are left to finish unheeded.
    void clear();

private:
    std::shared_ptr<const AudioClip> make(const std::string& resourcePath);
    static bool recorded(const std::string& resourcePath);
    // Without threads: the oldest clip asked for, a slice at a time (a frame hook), for a share
    // of the real time since the slices last ran, held between a least and a most: slower frames
    // let them do more, so the music the loading screen asks for is made in its two seconds at
    // any frame rate, and no frame gives them more than a few milliseconds.
    void renderSlices();
    static constexpr double kSliceShare = 1.0 / 2;
    static constexpr double kSliceMinMs = 2, kSliceMaxMs = 12;

    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_map<std::string, std::future<std::shared_ptr<AudioClip>>> pending_;
    struct Sliced {
        std::string path;
        RecipeBook::Slices next;
    };
    std::deque<Sliced> sliced_;                          // renderings without threads, oldest first
    bool hooked_ = false;                                // renderSlices runs at each frame's end
    std::chrono::steady_clock::time_point slicesRan_{};  // when renderSlices last ended
};

}  // namespace audio
