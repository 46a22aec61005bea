#pragma once

#include <functional>
#include <string>

#include "foundation/events/Boxed.h"

// How the layers below the screens open and close screens by class name. The game layer's
// registration installs the screen manager here before any scene loads; without it requests
// are logged and dropped.
class ScreenRouter {
public:
    struct Handler {
        std::function<void(const std::string& uiClass)> open;
        std::function<void(const std::string& uiClass, const Boxed& data)> openWithData;
        std::function<void(const std::string& uiClass)> close;
    };

    static void install(Handler handler);
    static void uninstall();
    static bool installed();

    static void openUI(const std::string& uiClass);
    static void openUI(const std::string& uiClass, const Boxed& data);
    static void closeUI(const std::string& uiClass);
};
