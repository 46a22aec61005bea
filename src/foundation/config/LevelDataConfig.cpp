/*
 * Loads waves before chapters; if the first load throws, the second never starts.
 */
#include "foundation/config/LevelDataConfig.h"

void LevelDataConfig::InitConfig() {
    levels_.load();
    chapters_.load();
}

std::vector<Level> LevelDataConfig::GetLevelData() {
    return levels_.list();
}

std::vector<Chapter> LevelDataConfig::GetChapterData() {
    return chapters_.list();
}
