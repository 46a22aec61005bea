#include "foundation/startup/GameStart.h"

#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/DataValidator.h"
#include "foundation/save/DisplaySwitches.h"
#include "foundation/save/GameData.h"
#include "foundation/save/GameLanguage.h"
#include "foundation/startup/ScreenRouter.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"

std::vector<DataProblem> GameStart::dataFaults_;

void GameStart::Awake() {
    if (engine::LiveInstance<GameStart>::heldByAnother(this)) {
        // Back from a battle: the live start-up object already did everything.
        engine::GameObject::Destroy(&gameObject());
        ScreenRouter::openUI("StartView");
        return;
    }
    engine::LiveInstance<GameStart>::claim(this);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    startUp();
}

void GameStart::startUp() {
    // A missing shared package must not stop the rest of the start-up; the screens that need it
    // report their own failures.
    engine::Engine::current().guarded("register uipk/Assembly", this,
                                      [] { ui::UIPackage::AddPackage("uipk/Assembly"); });
    engine::Vec2 design = engine::Engine::current().config().designSize;
    ui::GRoot::inst().SetContentScaleFactor(static_cast<int>(design.x), static_cast<int>(design.y));
    GameData::GetInstance().InitGameData();
    DisplaySwitches::Load();
    GameLanguage::Load();
    // Data the checks refuse is never played: nothing past this point starts with it.
    if (!checkData()) return;
    ConfigManager::InitGameConfig();
    ScreenRouter::openUI("LoadingView");
}

bool GameStart::checkData() {
    dataFaults_ = validateDataFolder(dataFolder());
    for (const DataProblem& p : dataFaults_) engine::LogError(p.text());
    return dataFaults_.empty();
}
