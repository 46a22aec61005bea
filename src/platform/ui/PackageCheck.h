#pragma once

#include <string>
#include <vector>

namespace ui {

// One thing wrong with a UI package, as `survivor --check-ui` prints it.
struct PackageProblem {
    std::string file;       // "Resources/uipk/NAME.json"
    std::string component;  // "-" when the file could not be read at all
    std::string what;

    std::string text() const { return file + ": " + component + ": " + what; }
};

// Adds every package file of the assets' Resources/uipk folder (all of them first, so that they
// may refer to each other), builds every component of each once, and checks every picture
// address a component names (images, loaders, icons, icon gears) against the items and their
// files, so that a misspelt name shows here and not when a screen opens. Needs a running engine
// and a UI root; in file order, then component order.
std::vector<PackageProblem> checkPackageFolder();

}  // namespace ui
