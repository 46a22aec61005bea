#pragma once

#include <string>

// A fingerprint of what decides how a recorded run plays: every file of the data tables' folder,
// the assets' object templates ("Resources/Prefab") and scenes ("Scenes"), and the UI packages'
// layouts ("Resources/uipk/*.json": touches are recorded where the buttons were), by relative
// path and contents. 16 hex digits (64-bit FNV-1a). A replay refuses to run on other data. Art
// and sound are left out: they change how a run looks and sounds, not what happens in it.
std::string dataChecksum(const std::string& dataDir, const std::string& assetsDir);
