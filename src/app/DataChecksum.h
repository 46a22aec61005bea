#pragma once

#include <string>

// A fingerprint of what decides how a battle plays: every file of the data tables' folder and
// the assets' object templates ("Resources/Prefab") and scenes ("Scenes"), by relative path and
// contents. 16 hex digits (64-bit FNV-1a). A replay refuses to run on other data. Art, sound
// and UI packages are left out: they change how a run looks, not what happens in it.
std::string dataChecksum(const std::string& dataDir, const std::string& assetsDir);
