/*
 * Passes screen requests to a replaceable set of callbacks, so callers do not depend on the screen
 * manager. Until install supplies them, opening a screen only logs a warning and closing one does
 * nothing.
 */
#include "foundation/startup/ScreenRouter.h"

#include "platform/base/Log.h"

namespace {

ScreenRouter::Handler& handler() {
    static ScreenRouter::Handler h;
    return h;
}

}  // namespace

void ScreenRouter::install(Handler h) {
    handler() = std::move(h);
}
void ScreenRouter::uninstall() {
    handler() = {};
}
bool ScreenRouter::installed() {
    // Judged by the open callback alone; openWithData and close are checked where they are used.
    return static_cast<bool>(handler().open);
}

void ScreenRouter::openUI(const std::string& uiClass) {
    if (!handler().open) {
        engine::LogWarning("no screen manager to open " + uiClass);
        return;
    }
    handler().open(uiClass);
}

void ScreenRouter::openUI(const std::string& uiClass, const Boxed& data) {
    // A handler that has open but lacks this callback also ends here; the data is not dropped to
    // open the screen without it.
    if (!handler().openWithData) {
        engine::LogWarning("no screen manager to open " + uiClass);
        return;
    }
    handler().openWithData(uiClass, data);
}

void ScreenRouter::closeUI(const std::string& uiClass) {
    if (handler().close) handler().close(uiClass);
}
