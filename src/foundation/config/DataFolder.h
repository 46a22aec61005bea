#pragma once

#include <optional>
#include <string>

// The read-only folder of the data tables. Until set (or after setting ""), it is the assets'
// "StreamingAssets" folder.
void setDataFolder(std::string dir);
std::string dataFolder();

// The whole text of dataFolder() + "/" + path, or none when it cannot be read.
std::optional<std::string> readDataFile(const std::string& path);
