#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ui {

class UIPackage;

// Reads a package file into a checked package. Every problem throws engine::Error
// "FILE: PLACE: what was expected" (PLACE like components/Main/children/2 'n3').
class PackageReader {
public:
    static std::unique_ptr<UIPackage> read(std::string_view text, const std::string& file,
                                           const std::string& name);
};

}  // namespace ui
