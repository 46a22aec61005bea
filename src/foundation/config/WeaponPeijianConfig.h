#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/ObjectTable.h"
#include "foundation/config/PeijianData.h"

// "WeaponPeijian.json": the accessory kinds by kind number ("1000" to "1007").
class WeaponPeijianConfig : public BaseConfig<WeaponPeijianConfig> {
public:
    void InitConfig() override;

    // A copy of the record under key; throws engine::Error when there is none.
    PeijianData GetData(const std::string& key);

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

private:
    ObjectTable<PeijianData> table_{"WeaponPeijian.json"};
};
