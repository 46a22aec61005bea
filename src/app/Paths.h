#pragma once

#include <string>

// The assets folder beside the binary (the build links it there), or "assets" in the working
// folder when there is none.
std::string defaultAssetsDir();

std::string joinPath(const std::string& folder, const std::string& file);
