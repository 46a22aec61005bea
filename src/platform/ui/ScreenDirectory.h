#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Ref.h"

namespace ui {

class GComponent;

// The open screens by class name, in the order they were opened, with their views. The screen
// manager keeps it up to date; scripts and tests start UI paths here ("LevelUpView/n19").
class ScreenDirectory : public engine::Service {
public:
    static ScreenDirectory& current();

    void opened(const std::string& className, GComponent* view);
    void closed(const std::string& className);

    // The view of the open screen of that class, or null.
    GComponent* view(const std::string& className) const;
    std::vector<std::string> openScreens() const;

private:
    struct Entry {
        std::string className;
        Ref<GComponent> view;
    };
    std::vector<Entry> entries_;
};

}  // namespace ui
