#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/LevelUp.h"
#include "foundation/config/ObjectTable.h"

// "LevelUp.json": the experience curve by player level.
class PlayerLevelUpConfig : public BaseConfig<PlayerLevelUpConfig> {
public:
    void InitConfig() override;

    // A copy of the record under key; throws engine::Error when there is none.
    LevelUp GetData(const std::string& key);

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

private:
    ObjectTable<LevelUp> table_{"LevelUp.json"};
};
