#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/EnemyData.h"
#include "foundation/config/ObjectTable.h"

// "Enemy.json": the enemies by enemy id.
class EnemyConfig : public BaseConfig<EnemyConfig> {
public:
    void InitConfig() override;

    // A copy of the record under key; throws engine::Error when there is none.
    EnemyData GetData(const std::string& key);

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

private:
    ObjectTable<EnemyData> table_{"Enemy.json"};
};
