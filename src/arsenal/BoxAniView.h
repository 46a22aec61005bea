#pragma once

#include <string>

#include "screens/BaseUI.h"

// The box-opening screen: pauses the battle, plays its opening once, then routes to the reward
// screen and lets the next box open. Its package stays loaded: the icons of "Assembly" are
// shared by every screen.
class BoxAniView : public BaseUI {
public:
    std::string pkgName() const override { return "Assembly"; }
    std::string winName() const override { return "box"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "BoxAniView"; }
    bool modal() const override { return true; }

    void ClassAwake() override;
    void ConfigUI() override;

private:
    void opened();
};
