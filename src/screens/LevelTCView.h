#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GComponent;
}

// A level entry popup: a choice among three weapons and two ways in (plain, or after an
// advertisement, which the game does not show). Entering does what choosing the first level
// does; the weapon chosen is not passed on. No screen opens it; it answers to its class name.
class LevelTCView : public BaseUI {
public:
    std::string pkgName() const override { return "XZJM"; }
    std::string winName() const override { return "XZJM_Component_XGJM_tc"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "LevelTCView"; }

    // The set-up runs on the screen's first frame.
    void Start() override;

    void SetWeapenSelectCtr(int index);
    void OnClickWeapon(int index);
    void EnterGame();
    void Close();

    std::vector<ui::Ref<ui::GComponent>> _weaponComs;
    int32_t _selectWpIndx = -1;
};
