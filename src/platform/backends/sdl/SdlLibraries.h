#pragma once

#include <cstdint>

namespace backends {

// Keeps SDL (the given subsystems), SDL_ttf and SDL_image's PNG support initialised while
// alive. Instances nest: each subsystem is counted by SDL itself.
class SdlLibraries {
public:
    explicit SdlLibraries(uint32_t sdlSubsystems = 0);  // throws engine::Error with SDL's reason
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    uint32_t subsystems_;
};

}  // namespace backends
