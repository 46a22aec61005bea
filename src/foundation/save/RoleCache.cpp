/*
 * Caches the battle role id in memory, while role items are read from the store on each getItem
 * call. Each item has its own key, built from the role id, so saving one leaves the others
 * untouched.
 */
#include "foundation/save/RoleCache.h"

#include <string>

#include "foundation/config/RoleConfig.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/base/Error.h"

namespace {
std::string itemKey(int roleId) {
    return LocalDataName::RoleItemCache + std::to_string(roleId);
}
}  // namespace

int RoleCache::battleId() {
    if (_battleId != 0) return _battleId;
    int stored = LocalSave::LoadData<int32_t>(LocalDataName::BattleRoleId);
    // LoadData gives 0 for an absent or unreadable slot alike, so both lead to the first role
    // being chosen and saved.
    if (stored != 0) {
        _battleId = stored;
        return _battleId;
    }
    const auto& roles = RoleConfig::getInstance().GetList();
    if (roles.empty() || !roles.front()) {
        throw engine::Error("RoleCache: \"Role.json\" lists no role to choose for battle");
    }
    // Sets _battleId, which the next line uses as the id of the saved item.
    battleId(roles.front()->Id);
    saveItem(RoleItem{_battleId, 2});
    return _battleId;
}

void RoleCache::battleId(int value) {
    _battleId = value;
    LocalSave::SaveData<int32_t>(LocalDataName::BattleRoleId, value, true);
}

bool RoleCache::updateRoleState(int roleId, int state) {
    return saveItem(RoleItem{roleId, state});
}

bool RoleCache::saveItem(const RoleItem& roleItem) {
    return LocalSave::SaveData(itemKey(roleItem.Id), roleItem, true);
}

std::optional<RoleItem> RoleCache::getItem(int roleId) const {
    // An empty optional is the default LoadData falls back to, so a missing item differs from a
    // stored one with state 0.
    return LocalSave::LoadData<std::optional<RoleItem>>(itemKey(roleId));
}
