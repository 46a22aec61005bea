/*
 * Loads the role table and builds the list, then the map from that list, each on first request.
 * Both hold the same shared records.
 */
#include "foundation/config/RoleConfig.h"

#include "platform/base/Error.h"

void RoleConfig::InitConfig() {
    table_.load();
    // Cleared in place: callers may hold references to the containers themselves.
    list_.clear();
    dic_.clear();
    listBuilt_ = false;
    dicBuilt_ = false;
}

std::vector<std::shared_ptr<Role>>& RoleConfig::GetList() {
    if (!listBuilt_) {
        std::vector<std::shared_ptr<Role>> built;
        // Moves the records out of the table, so from here on the list holds their contents.
        for (Role& role : table_.list()) built.push_back(std::make_shared<Role>(std::move(role)));
        list_ = std::move(built);
        listBuilt_ = true;
    }
    return list_;
}

std::map<int32_t, std::shared_ptr<Role>>& RoleConfig::GetDic() {
    if (!dicBuilt_) {
        std::map<int32_t, std::shared_ptr<Role>> built;
        for (const auto& role : GetList()) {
            if (!built.emplace(role->Id, role).second) {
                // Thrown before dic_ and dicBuilt_ are set, so a later call tries again and throws
                // again.
                throw engine::Error("Role.json: role id " + std::to_string(role->Id) +
                                    " occurs twice");
            }
        }
        dic_ = std::move(built);
        dicBuilt_ = true;
    }
    return dic_;
}
