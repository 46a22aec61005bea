#include "platform/ui/Disposal.h"

#include <vector>

#include "platform/ui/GObject.h"

namespace ui {
namespace {

int g_depth = 0;
std::vector<std::unique_ptr<GObject>> g_pending;

}  // namespace

DispatchScope::DispatchScope() {
    ++g_depth;
}

DispatchScope::~DispatchScope() {
    if (--g_depth > 0) return;
    // Freeing may dispose more objects (children's own clean-up); keep going until none is left.
    ++g_depth;
    while (!g_pending.empty()) {
        auto batch = std::move(g_pending);
        g_pending.clear();
        batch.clear();
    }
    --g_depth;
}

bool DispatchScope::active() {
    return g_depth > 0;
}

void DispatchScope::release(std::unique_ptr<GObject> object) {
    if (g_depth > 0)
        g_pending.push_back(std::move(object));
    else
        object.reset();
}

}  // namespace ui
