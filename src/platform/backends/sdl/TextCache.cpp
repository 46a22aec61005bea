/*
 * Renders texts to textures with SDL_ttf and keeps them for reuse. get builds a key from what
 * affects the picture, returns the stored run if there is one, and otherwise renders the fill and,
 * if asked, the outline, then stores both with their size in bytes. The runs hold plain texture
 * pointers, so release is passed along wherever entries are dropped.
 */
#include "platform/backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backends/sdl/FontLibrary.h"

namespace backends {
namespace {

void release(TextRun& run) {
    if (run.fill) SDL_DestroyTexture(run.fill);
    if (run.outline) SDL_DestroyTexture(run.outline);
}

SDL_Texture* render(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                    render::Align align, int& w, int& h) {
    // The alignment is a setting of the font, which other texts share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, align == render::Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == render::Align::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    // Wrap length 0: lines break at '\n' only.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const FontLibrary& fonts, std::size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), runs_(budgetBytes) {}

// Textures belong to the SDL renderer, so the cache has to go before that renderer is destroyed.
TextCache::~TextCache() {
    runs_.clear(release);
}

const TextRun* TextCache::get(const std::string& utf8, int pixelSize, int outline,
                              render::Align align) {
    if (utf8.empty()) return nullptr;
    // The text comes last because it may itself contain '|'; the numbers before it cannot, so
    // different requests never share a key.
    std::string key = std::to_string(pixelSize) + '|' + std::to_string(outline) + '|' +
                      std::to_string(static_cast<int>(align)) + '|' + utf8;
    if (TextRun* run = runs_.find(key)) return run;
    TTF_Font* font = fonts_.font(pixelSize);
    if (!font) return nullptr;
    TextRun run;
    run.fill = render(renderer_, font, utf8, align, run.width, run.height);
    if (!run.fill) return nullptr;
    // Four bytes per pixel: a 100 by 20 fill counts 8000, and a 104 by 24 outline adds 9984.
    std::size_t bytes =
        static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height) * 4;
    if (outline > 0) {
        // Without an outlined font the run is still stored, with a null outline that the renderer
        // skips.
        if (TTF_Font* outlined = fonts_.font(pixelSize, outline)) {
            run.outline =
                render(renderer_, outlined, utf8, align, run.outlineWidth, run.outlineHeight);
            run.outlinePixels = outline;
            bytes += static_cast<std::size_t>(run.outlineWidth) *
                     static_cast<std::size_t>(run.outlineHeight) * 4;
        }
    }
    return &runs_.insert(key, run, bytes);
}

void TextCache::trim() {
    runs_.trim(release);
}

void TextCache::clear() {
    runs_.clear(release);
}

}  // namespace backends
