#pragma once

#include <string>

#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIDriver.h"
#include "screens/BaseUI.h"
#include "screens/UIManager.h"

namespace screentest {

// A click on the open screen's child by path, as a finger gives it; "" when it went through,
// else what stopped it.
inline std::string clickOnScreen(ui::GRoot& root, const std::string& screenName,
                                 const std::string& path) {
    BaseUI* s = UIManager::getInstance().getUI(screenName);
    if (!s) return screenName + " is not open";
    std::string error;
    ui::GObject* o = ui::UIDriver::find(*s->view, path, &error);
    if (!o) return error;
    return ui::UIDriver::click(root, *o).value_or("");
}

}  // namespace screentest
