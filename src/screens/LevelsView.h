#pragma once

#include <string>
#include <vector>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GComponent;
class ScrollPane;
}  // namespace ui

// A chapter's level map: ten level points along a path on a map wider than the screen. Only
// the first level is open; choosing it closes the chapter screens and starts the battle.
class LevelsView : public BaseUI {
public:
    static constexpr int kLevels = 10;

    std::string pkgName() const override { return "XZJM"; }
    std::string winName() const override { return "XZJM_Component_Level"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "LevelsView"; }

    // The set-up runs on the screen's first frame.
    void Start() override;

    void OnClickLevel();
    void OnClickLeftBtn();
    void OnClickRightBtn();
    void OnClickBack();

    ui::ScrollPane* _scrollPane = nullptr;  // the map's, owned by "n4"
    ui::Ref<ui::GComponent> _map;
    std::vector<ui::Ref<ui::GComponent>> _levelItems;
};
