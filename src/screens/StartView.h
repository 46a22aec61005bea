#pragma once

#include <memory>
#include <string>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace engine {
class AsyncOperation;
}
namespace ui {
class GObject;
}

// The main menu: the player's gold, the way to role selection, the weapon gallery, the
// settings and the chapters; the features the game does not offer answer with the toast. It
// stays open under the chapter and level screens and is the one that leaves for the battle when
// a level is chosen ("SelectLevelToFight").
class StartView : public BaseUI {
public:
    static constexpr const char* kMenuMusic = "bgm";

    std::string pkgName() const override { return "RWJM"; }
    std::string winName() const override { return "RWJM_Component_window"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "StartView"; }

    void ConfigUI() override;

    void Changecharacter();
    void WeaponBtnClick();
    void GameStartClick();
    void LoadFightScene();

    ui::Ref<ui::GObject> ChangeCharacterBtn;
    ui::Ref<ui::GObject> SettingBtn;
    ui::Ref<ui::GObject> ChangeBgBtn;
    ui::Ref<ui::GObject> AchievementBtn;
    ui::Ref<ui::GObject> ShopBtn;
    ui::Ref<ui::GObject> TaskBtn;
    ui::Ref<ui::GObject> SignBtn;
    ui::Ref<ui::GObject> PromoteBtn;
    ui::Ref<ui::GObject> WeaponBtn;
    ui::Ref<ui::GObject> StartGameBtn;
    ui::Ref<ui::GObject> Goldnum;

private:
    std::shared_ptr<engine::AsyncOperation> loading_;  // the battle scene on its way
};
