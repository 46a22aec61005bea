#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "app/DesignSize.h"
#include "platform/backends/sdl/ImageCache.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/render/ImageSize.h"
#include "platform/ui/UIPackage.h"
#include "support/TempFolder.h"

namespace fuzz {
namespace {

constexpr float kDrawLimit = 64;  // px: enough to run the rasteriser, small enough to be quick

// A software renderer needs no display; one serves every input.
SDL_Renderer* softwareRenderer() {
    static SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        throw std::runtime_error(std::string("fuzz: no software renderer: ") + SDL_GetError());
    return renderer;
}

}  // namespace

// A picture file of a package: its size as the package reads it (UIPackage::GetItemSize) and as
// the sprites read it (engine::readImageSize: the same reader), the raster size the cache would
// pick for it, and the picture drawn small through the image cache.
int fuzzSvgSize(const uint8_t* data, size_t size) {
    LogWatch log;
    testsupport::TempFolder assets;
    writeFile(assets.path() / "Resources/uipk/Fuzz.json",
              R"({"name": "Fuzz", "items": ["pic"], "components": {}})");
    writeFile(assets.path() / "Resources/uipk/Fuzz/pic.svg", asText(data, size));
    engine::Engine engine(engine::EngineConfig{assets.path().string(), kDesignSize});

    ui::UIPackage::AddPackage("uipk/Fuzz");
    const ui::PackageItem* item = ui::UIPackage::GetItemByURL("ui://Fuzz/pic");
    if (!item) throw std::logic_error("svg: the package lost its picture");
    const engine::Vec2 packageSize = ui::UIPackage::GetItemSize(*item);
    if (!(packageSize.x > 0 && packageSize.y > 0) || !std::isfinite(packageSize.x) ||
        !std::isfinite(packageSize.y))
        throw std::logic_error("svg: the package gives a picture a size that is not positive");

    const auto spriteSize = engine::readImageSize(asText(data, size));
    const engine::Vec2 natural = spriteSize.value_or(packageSize);
    (void)backends::ImageCache::quantize(natural.x);
    (void)backends::ImageCache::quantize(natural.y);

    backends::ImageCache cache(softwareRenderer());
    cache.get(item->assetPath, std::min(packageSize.x, kDrawLimit),
              std::min(packageSize.y, kDrawLimit), false);
    log.check("ImageCache");
    return 0;
}

}  // namespace fuzz
