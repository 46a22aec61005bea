#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/ObjectTable.h"
#include "foundation/config/WeaponData.h"

// "Weapon.json": the weapons by weapon id.
class WeaponConfig : public BaseConfig<WeaponConfig> {
public:
    void InitConfig() override;

    // A copy of the record under key; throws engine::Error when there is none.
    WeaponData GetData(const std::string& key);

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

    // The whole file, members in file order (the gallery lists the weapon ids from it).
    const json::Value& JsonObject() { return table_.object(); }

private:
    ObjectTable<WeaponData> table_{"Weapon.json"};
};
