#pragma once

#include <vector>

#include "platform/ui/GObject.h"

namespace ui {

// Siblings that share visibility and touchability: hiding the group hides its members, moving
// it moves them. Its box is the box its members cover. It draws nothing and is never hit.
class GGroup : public GObject {
public:
    GGroup();

    std::vector<GObject*> members() const;

    GObject* hitTest(Vec2) override { return nullptr; }
    void updateBounds();

protected:
    void handlePositionChanged(Vec2 delta) override;

private:
    bool updating_ = false;
};

}  // namespace ui
