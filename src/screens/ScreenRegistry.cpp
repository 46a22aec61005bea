/*
 * Holds the fixed table that links a screen's class name to its package, component, layer and
 * factory, and a second list of components made outside those windows. Both are filled once, when
 * instance() is first called, and neither grows or shrinks afterwards. Lookups go through find;
 * setFactory changes one entry in place.
 */
#include "screens/ScreenRegistry.h"

#include "arsenal/BoxAniView.h"
#include "arsenal/LevelUpView.h"
#include "arsenal/TreasureView.h"
#include "platform/base/Error.h"
#include "screens/BaseUI.h"
#include "screens/ChangeCharacterView.h"
#include "screens/ChapterView.h"
#include "screens/FightView.h"
#include "screens/LevelTCView.h"
#include "screens/LevelsView.h"
#include "screens/LoadingView.h"
#include "screens/SettingView.h"
#include "screens/SettlementView.h"
#include "screens/StartView.h"
#include "screens/WeaponView.h"

ScreenRegistry& ScreenRegistry::instance() {
    static ScreenRegistry registry;
    return registry;
}

// Package, component and layer repeat what the screen classes return themselves, as LevelsView
// does with "XZJM", "XZJM_Component_Level" and 100, so change both places together. A part's class
// need not be a listed screen: TipsView appears only among the parts.
ScreenRegistry::ScreenRegistry()
    : entries_{
          {"LoadingView", "JZJM", "JZJM_Component_window", 100, make<LoadingView>()},
          {"StartView", "RWJM", "RWJM_Component_window", 100, make<StartView>()},
          {"ChangeCharacterView", "GHJSJM", "GHJSJM_Component_window", 100,
           make<ChangeCharacterView>()},
          {"WeaponView", "WQJM", "WQJM_Component_window", 9999, make<WeaponView>()},
          {"ChapterView", "XZJM", "XZJM_Component_window", 100, make<ChapterView>()},
          {"LevelsView", "XZJM", "XZJM_Component_Level", 100, make<LevelsView>()},
          {"LevelTCView", "XZJM", "XZJM_Component_XGJM_tc", 100, make<LevelTCView>()},
          {"FightView", "YXJM", "YXJM_Component_window", 100, make<FightView>()},
          {"LevelUpView", "YXJM", "YXJM_Component_KZTC", 100, make<LevelUpView>()},
          {"TreasureView", "YXJM", "YXJM_Component_BXTC", 100, make<TreasureView>()},
          {"SettlementView", "YXJM", "YXJM_Component_JSJM", 100, make<SettlementView>()},
          {"SettingView", "SZJM", "SZJM_Component_window", 100, make<SettingView>()},
          // Sets canremovepackage false: the shared package stays loaded.
          {"BoxAniView", "Assembly", "box", 100, make<BoxAniView>()},
      },
      parts_{
          {"WeaponView", "WQJM", "WQJM_Component_pjjs"},
          {"FightView", "YXJM", "YXJM_Component_DamageText"},
          {"FightView", "YXJM", "Component_bxdi02"},
          {"SettingView", "SZJM", "SZJM_Component_qrfh"},
          {"TipsView", "Assembly", "TipsCom"},
      } {}

// The match is exact, including case. The returned pointer stays good for the registry's life
// because entries_ is never resized, and it sees a factory replaced later.
const ScreenRegistry::Entry* ScreenRegistry::find(const std::string& className) const {
    for (const Entry& e : entries_)
        if (e.className == className) return &e;
    return nullptr;
}

ScreenRegistry::Factory ScreenRegistry::setFactory(const std::string& className, Factory factory) {
    for (Entry& e : entries_) {
        if (e.className != className) continue;
        // After the swap the parameter holds the old factory, which is what gets returned; passing
        // it to setFactory again restores it.
        std::swap(e.factory, factory);
        return factory;
    }
    throw engine::Error("ScreenRegistry: no screen class '" + className + "' in the table");
}
