#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/ObjectTable.h"
#include "foundation/config/PartData.h"

// "WeaponPart.json": the weapon parts by part id.
class WeaponPartConfig : public BaseConfig<WeaponPartConfig> {
public:
    void InitConfig() override;

    // A copy of the record under key; throws engine::Error when there is none.
    PartData GetData(const std::string& key);

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

private:
    ObjectTable<PartData> table_{"WeaponPart.json"};
};
