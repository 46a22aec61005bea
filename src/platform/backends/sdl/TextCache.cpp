/*
 * Renders strings to white glyph textures and keeps them for reuse. get() looks a text up by a key
 * of its settings; on a miss make() renders the fill and, if wanted, the outline, and place() puts
 * each picture in the atlas or, when that refuses, in a texture the run owns. An atlas reset isn't
 * announced here: get() notices it by comparing generations and renders the run again. Only the
 * runs' own textures are freed here, since pages belong to the atlas.
 */
#include "platform/backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backends/sdl/FontLibrary.h"

namespace backends {
namespace {

// Both pointers are nulled, so releasing a run twice, or one that make() left half built, does no
// harm.
void release(TextRun& run) {
    if (run.ownFill) SDL_DestroyTexture(run.ownFill);
    if (run.ownOutline) SDL_DestroyTexture(run.ownOutline);
    run.ownFill = run.ownOutline = nullptr;
}

// The alignment is state kept in the font, which other texts use too, so it is set before every
// rendering.
SDL_Surface* render(TTF_Font* font, const std::string& text, render::Align align) {
    TTF_SetFontWrappedAlign(font, align == render::Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == render::Align::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    // Wrap length 0: lines break at '\n' only.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
}

// The picture in the atlas when it takes it, else in a texture of its own (set in `own`).
bool place(SDL_Renderer* renderer, TextureAtlas* atlas, SDL_Surface* s,
           TextureAtlas::Region& region, SDL_Texture*& own) {
    if (atlas) {
        if (auto r = atlas->add(s)) {
            region = *r;
            return true;
        }
    }
    own = SDL_CreateTextureFromSurface(renderer, s);
    if (!own) return false;
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    region = TextureAtlas::Region{own, SDL_FRect{0, 0, 1, 1}};
    return true;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const FontLibrary& fonts, TextureAtlas* atlas,
                     std::size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), atlas_(atlas), runs_(budgetBytes) {}

TextCache::~TextCache() {
    runs_.clear(release);
}

bool TextCache::make(TextRun& run, const std::string& utf8, int pixelSize, int outline,
                     render::Align align) {
    // The old textures go first: overwriting the run would lose the only pointers to them.
    release(run);
    run = TextRun{};
    TTF_Font* font = fonts_.font(pixelSize);
    if (!font) return false;
    SDL_Surface* fill = render(font, utf8, align);
    if (!fill) return false;
    run.width = fill->w;
    run.height = fill->h;
    bool ok = place(renderer_, atlas_, fill, run.fill, run.ownFill);
    SDL_FreeSurface(fill);
    if (!ok) return false;
    // A failure in here still counts as success: the text is then kept without its outline.
    if (outline > 0) {
        if (TTF_Font* outlined = fonts_.font(pixelSize, outline)) {
            if (SDL_Surface* s = render(outlined, utf8, align)) {
                run.outlineWidth = s->w;
                run.outlineHeight = s->h;
                run.outlinePixels = outline;
                if (!place(renderer_, atlas_, s, run.outline, run.ownOutline))
                    run.outline = TextureAtlas::Region{};
                SDL_FreeSurface(s);
            }
        }
    }
    run.generation = atlas_ ? atlas_->generation() : 0;
    return true;
}

const TextRun* TextCache::get(const std::string& utf8, int pixelSize, int outline,
                              render::Align align) {
    if (utf8.empty()) return nullptr;
    // The text comes last, so a '|' inside it cannot be mistaken for a separator: "Hi" at size 24
    // with outline 2 starts "24|2|" and ends "|Hi".
    key_.clear();
    key_.append(std::to_string(pixelSize)).push_back('|');
    key_.append(std::to_string(outline)).push_back('|');
    key_.append(std::to_string(static_cast<int>(align))).push_back('|');
    key_.append(utf8);
    if (TextRun* run = runs_.find(key_)) {
        // Regions of an atlas emptied since are rendered again, in place.
        bool inAtlas = !run->ownFill || (run->outline.texture && !run->ownOutline);
        // A failed make() leaves an empty run with generation 0 in the cache; the atlas counts
        // from 1, so the next get() tries again.
        if (inAtlas && atlas_ && run->generation != atlas_->generation() &&
            !make(*run, utf8, pixelSize, outline, align))
            return nullptr;
        return run;
    }
    TextRun run;
    if (!make(run, utf8, pixelSize, outline, align)) {
        release(run);
        return nullptr;
    }
    // Four bytes a pixel, wherever the pictures lie: a 100x20 fill with a 104x24 outline counts
    // 8000 + 9984 = 17984.
    std::size_t bytes =
        static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height) * 4 +
        static_cast<std::size_t>(run.outlineWidth) * static_cast<std::size_t>(run.outlineHeight) *
            4;
    return &runs_.insert(key_, run, bytes);
}

void TextCache::trim() {
    runs_.trim(release);
}

void TextCache::clear() {
    runs_.clear(release);
}

}  // namespace backends
