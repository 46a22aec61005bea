#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/config/ArrayTable.h"
#include "foundation/config/BaseConfig.h"
#include "foundation/config/Chapter.h"
#include "foundation/config/Level.h"

// "Level.json" (the waves of every level) and "Chapter.json".
class LevelDataConfig : public BaseConfig<LevelDataConfig> {
public:
    void InitConfig() override;

    // Every wave of every level in file order; filtering by level is the caller's.
    std::vector<Level> GetLevelData();
    std::vector<Chapter> GetChapterData();

    const std::optional<std::string>& LevelJsonString() const { return levels_.file().text(); }
    const std::optional<std::string>& ChapterJsonString() const { return chapters_.file().text(); }

private:
    ArrayTable<Level> levels_{"Level.json"};
    ArrayTable<Chapter> chapters_{"Chapter.json"};
};
