#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/ArrayTable.h"
#include "foundation/config/BaseConfig.h"
#include "foundation/config/Role.h"

// "Role.json". The list and the map are built on first request and share their records, so a
// State changed through one is seen through the other for the rest of the run.
class RoleConfig : public BaseConfig<RoleConfig> {
public:
    void InitConfig() override;

    std::vector<std::shared_ptr<Role>>& GetList();
    // Throws engine::Error when a role id occurs twice.
    std::map<int32_t, std::shared_ptr<Role>>& GetDic();

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

private:
    ArrayTable<Role> table_{"Role.json"};
    std::vector<std::shared_ptr<Role>> list_;
    std::map<int32_t, std::shared_ptr<Role>> dic_;
    bool listBuilt_ = false;
    bool dicBuilt_ = false;
};
