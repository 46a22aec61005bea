#include "platform/backends/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/engine/Resources.h"

namespace backends {

std::optional<FontFile> FontLibrary::locate(const std::string& preferred) {
    if (!preferred.empty()) return FontFile{preferred, 0};
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return FontFile{env, 0};
    return target::defaultFont();
}

std::unique_ptr<FontLibrary> FontLibrary::open(const std::string& preferred) {
    std::optional<FontFile> file = locate(preferred);
    if (!file) {
        engine::LogWarning(
            "no font found (set SURVIVOR_FONT=/path/to/font.ttf); texts are not drawn");
        return nullptr;
    }
    std::optional<std::string> bytes = engine::Resources::readFile(file->path);
    if (!bytes || bytes->empty()) {
        engine::LogWarning("font '" + file->path + "' could not be read; texts are not drawn");
        return nullptr;
    }
    std::unique_ptr<FontLibrary> library(new FontLibrary(*file, std::move(*bytes)));
    // Opening one size now exposes bad font data here instead of at the first text drawn. The face
    // stays in the cache.
    if (!library->font(16)) {
        engine::LogWarning("font '" + file->path + "' could not be opened: " + TTF_GetError() +
                           "; texts are not drawn");
        return nullptr;
    }
    return library;
}

FontLibrary::FontLibrary(FontFile file, std::string bytes)
    : file_(std::move(file)), bytes_(std::move(bytes)) {}

FontLibrary::~FontLibrary() {
    // This runs before the members are destroyed, so the font bytes and the TTF library are still
    // there while the faces close.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

int FontLibrary::pixelSize(float fontSize) {
    // Sizes round to the nearest pixel: 15.5 gives 16, while 0.2 rounds to 0 and is raised to 1.
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
}

TTF_Font* FontLibrary::font(int pixelSize, int outline) const {
    // The outline is a setting of the face itself, so each width needs its own face; sharing one
    // would change text drawn without an outline.
    auto key = std::make_pair(pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 hands the stream to SDL_ttf, which closes it, on failure too. The bytes behind it are
    // not copied.
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, pixelSize, file_.index);
    if (!f) return nullptr;
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_.emplace(key, f);
    return f;
}

engine::Vec2 FontLibrary::measure(std::string_view utf8, float fontSize) const {
    int size = pixelSize(fontSize);
    TTF_Font* f = font(size);
    if (!f) return {0, 0};
    int widest = 0, lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) widest = std::max(widest, lineWidth(f, size, line));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(f) * lines)};
}

namespace {

// What counters and clocks are written with: a kill count, "03:25", "12m", "Lv.7".
constexpr std::string_view kCounterCharacters = "0123456789:.%mLv";

int shapedWidth(TTF_Font* f, const char* utf8) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, utf8, &w, &h) == 0 ? w : 0;
}

}  // namespace

const FontLibrary::CounterWidths& FontLibrary::counterWidths(TTF_Font* f, int size) const {
    CounterWidths& c = counters_[size];
    if (c.checked) return c;
    c.checked = true;
    // A text of these characters may be summed instead of shaped when the font neither kerns
    // any two of them nor lets one stick out past its advance: then every pair is as wide as
    // its two characters. The characters that spoil pairs (a "v" that overhangs at some sizes)
    // are left out, the worst first, until the pairs of the others all add up.
    std::array<bool, 128> pairsAddUp[128] = {};
    for (char ch : kCounterCharacters) {
        const char one[2] = {ch, 0};
        c.width[static_cast<unsigned char>(ch)] = shapedWidth(f, one);
        c.summable[static_cast<unsigned char>(ch)] = true;
    }
    for (char a : kCounterCharacters)
        for (char b : kCounterCharacters) {
            const char two[3] = {a, b, 0};
            auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
            pairsAddUp[ua][ub] = shapedWidth(f, two) == c.width[ua] + c.width[ub];
        }
    for (;;) {
        int worst = -1, worstFailures = 0;
        for (char a : kCounterCharacters) {
            auto ua = static_cast<unsigned char>(a);
            if (!c.summable[ua]) continue;
            int failures = 0;
            for (char b : kCounterCharacters) {
                auto ub = static_cast<unsigned char>(b);
                if (c.summable[ub] && (!pairsAddUp[ua][ub] || !pairsAddUp[ub][ua])) ++failures;
            }
            if (failures > worstFailures) {
                worst = ua;
                worstFailures = failures;
            }
        }
        if (worst < 0) break;
        c.summable[static_cast<std::size_t>(worst)] = false;
    }
    return c;
}

int FontLibrary::lineWidth(TTF_Font* f, int size, std::string_view line) const {
    // Counters change with every kill: summed from their characters' widths, never shaped
    // (shaping allocates), when the font allows it.
    if (line.find_first_not_of(kCounterCharacters) == std::string_view::npos) {
        const CounterWidths& c = counterWidths(f, size);
        int w = 0;
        bool summable = true;
        for (char ch : line) {
            summable = summable && c.summable[static_cast<unsigned char>(ch)];
            w += c.width[static_cast<unsigned char>(ch)];
        }
        if (summable) return w;
    }
    // The same few texts come again and again (damage numbers, labels): shaping them is the
    // dear part, so widths are kept, forgotten all at once when too many pile up.
    key_.clear();
    key_.append(std::to_string(size)).push_back('\x1f');
    key_.append(line);
    if (auto it = widths_.find(key_); it != widths_.end()) return it->second;
    if (widths_.size() >= kMaxRememberedWidths) widths_.clear();
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, key_.c_str() + key_.size() - line.size(), &w, &h) != 0) w = 0;
    widths_.emplace(key_, w);
    return w;
}

}  // namespace backends
