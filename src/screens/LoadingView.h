#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GProgressBar;
}

// The loading screen of the first start: its bar fills 1 to 100, one step every 0.02 s of game
// time (about 2 s), then it gives way to the main menu. Meanwhile the music of the menu and of
// the battle is made.
class LoadingView : public BaseUI {
public:
    std::string pkgName() const override { return "JZJM"; }
    std::string winName() const override { return "JZJM_Component_window"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "LoadingView"; }

    void LoadPkg() override;
    void ConfigUI() override;
    void loadingdelay();

    ui::Ref<ui::GProgressBar> loadingbar;
    int32_t progress = 0;
};
