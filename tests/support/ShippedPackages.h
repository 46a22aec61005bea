#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/UIPackage.h"

namespace testsupport {

// Every UI package the game ships, added in name order: "Assembly" first, as the others use
// its styles.
inline std::vector<ui::UIPackage*> addShippedPackages() {
    const std::filesystem::path folder =
        std::string(SURVIVOR_SOURCE_DIR) + "/assets/Resources/uipk";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    std::vector<ui::UIPackage*> packages;
    for (const std::string& n : names) packages.push_back(ui::UIPackage::AddPackage("uipk/" + n));
    return packages;
}

}  // namespace testsupport
