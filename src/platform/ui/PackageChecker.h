#pragma once

#include <functional>
#include <string>

namespace ui {

class UIPackage;

// Checks what a package refers to against the packages it can see: embedded components and
// their settings (titles, icons, values, controller pages, children's texts and pictures), list
// items, pictures, the targets of transitions, and components that would embed each other
// without end or deeper than the builders go. References into a package that is not loaded are
// checked once it is. Problems throw engine::Error naming the file and the place.
class PackageChecker {
public:
    // find: a package by name (the one being checked included), null when not loaded.
    using Find = std::function<const UIPackage*(const std::string&)>;

    static void check(const UIPackage& package, const Find& find);
};

}  // namespace ui
