#pragma once

#include <cstdint>

// The saved state of one role, stored as {"Id":1,"state":2}.
struct RoleItem {
    int32_t Id = 0;
    int32_t state = 0;  // 0 locked, 1 owned, 2 chosen for battle

    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("state", state);
    }

    bool operator==(const RoleItem&) const = default;
};
