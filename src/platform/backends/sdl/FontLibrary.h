#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/backends/sdl/SdlLibraries.h"
#include "platform/render/DrawList.h"
#include "platform/target/Target.h"

typedef struct _TTF_Font TTF_Font;

namespace backends {

// Where the game font lives: a file and the face inside it (collections hold several).
using FontFile = target::FontFile;

// The game's one font, opened at every pixel size and outline width asked for, and the text
// metrics of layout. Game texts include Chinese, so the default is the target's (the sans-serif
// face fontconfig picks for zh-cn on a desktop); SURVIVOR_FONT=/path/to/font.ttf overrides it.
class FontLibrary : public render::TextMetrics {
public:
    static constexpr const char* kEnvironmentVariable = "SURVIVOR_FONT";

    // The font to use: `preferred` when given, else SURVIVOR_FONT, else the target's.
    static std::optional<FontFile> locate(const std::string& preferred = {});
    // Null (with one warning) when no font can be found or opened; text is then not drawn.
    static std::unique_ptr<FontLibrary> open(const std::string& preferred = {});

    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const FontFile& file() const { return file_; }
    // The face at a pixel size (1..512) with an outline of that many pixels; owned here.
    TTF_Font* font(int pixelSize, int outline = 0) const;
    static int pixelSize(float fontSize);

    // Width of the widest line and the height of all lines, in pixels.
    engine::Vec2 measure(std::string_view utf8, float fontSize) const override;

private:
    FontLibrary(FontFile file, std::string bytes);
    // Width in pixels of one line of text at a pixel size, remembered.
    int lineWidth(TTF_Font* f, int size, std::string_view line) const;
    // The widths of the characters counters are written with, at one pixel size, and which of
    // them make texts as wide as their characters added up.
    struct CounterWidths {
        bool checked = false;
        std::array<bool, 128> summable{};
        std::array<int, 128> width{};
    };
    const CounterWidths& counterWidths(TTF_Font* f, int size) const;
    static constexpr std::size_t kMaxRememberedWidths = 4096;

    SdlLibraries libraries_;  // TTF stays up while fonts are open
    FontFile file_;
    std::string bytes_;  // fonts read from memory: one read, any number of sizes
    mutable std::map<std::pair<int, int>, TTF_Font*> fonts_;
    mutable std::map<int, CounterWidths> counters_;        // by pixel size
    mutable std::unordered_map<std::string, int> widths_;  // "size\x1fline" -> width
    mutable std::string key_;                              // reused for the lookups
};

}  // namespace backends
