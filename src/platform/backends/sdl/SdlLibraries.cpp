#include "platform/backends/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/base/Error.h"

namespace backends {

SdlLibraries::SdlLibraries(uint32_t sdlSubsystems) : subsystems_(sdlSubsystems) {
    // While a button is held the window keeps the mouse, so a drag of the stick that ends
    // outside the window still ends with its release.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    if (SDL_InitSubSystem(sdlSubsystems) != 0)
        throw engine::Error(std::string("SDL could not start: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(sdlSubsystems);
        throw engine::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    // SVG needs no set-up; PNG may come from a plug-in library. Never shut down (IMG_Quit is
    // not counted and would pull it from under another user).
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace backends
