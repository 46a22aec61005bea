#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class UIPackage;

// Reads a package file into a checked package. Every problem throws engine::Error
// "FILE: PLACE: what was expected" (PLACE like components/Main/children/2 'n3').
class PackageReader {
public:
    // What the reader may look at besides the file.
    struct Sources {
        // The packages loaded now, by name (null: none); their styles ("Assembly") and the
        // components and pictures this package refers to in them.
        std::function<const UIPackage*(const std::string&)> loaded;
        // The file names in the package's picture folder, for "items": "*"; nothing when the
        // folder cannot be listed (inside an archive).
        std::function<std::optional<std::vector<std::string>>()> listFolder;
    };

    static std::unique_ptr<UIPackage> read(std::string_view text, const std::string& file,
                                           const std::string& name, const Sources& sources = {});
};

}  // namespace ui
