#pragma once

#include <optional>

#include "foundation/save/RoleItem.h"

// The chosen battle role and the saved role states. Changes are written to disk at once.
class RoleCache {
public:
    // The battle role id. On the very first read (nothing stored) it becomes the first role of
    // "Role.json", which is saved as chosen for battle (state 2).
    int battleId();
    void battleId(int value);

    bool updateRoleState(int roleId, int state);
    bool saveItem(const RoleItem& roleItem);
    // None when nothing readable is stored for the role.
    std::optional<RoleItem> getItem(int roleId) const;

private:
    int _battleId = 0;  // 0 until known
};
