#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/ui/Styles.h"

namespace ui {

class GComponent;
class GObject;
class GRoot;

// What scripts and tests use to drive the UI as a player would.
class UIDriver {
public:
    // Child names separated by '/', each looked up in the component before it; "#K" is the K-th
    // child (from 0). Null when something on the way is missing; *error then says what.
    static GObject* find(GComponent& from, std::string_view path, std::string* error = nullptr);

    // A touch down and up at the centre of the object, in pixels, through the real hit testing.
    // Returns an error when the object is hidden or not on the UI, or when the touch lands on
    // something else (an object on top, or a parent that does not take touches). On success
    // *touched (when given) is the point touched, in pixels.
    static std::optional<std::string> click(GRoot& root, GObject& object, Vec2* touched = nullptr);
    // A touch down and up at design coordinates; true when the UI took it.
    static bool tap(GRoot& root, Vec2 designPoint);

    // {"path", "type", "visible", "touchable", "x", "y", "width", "height", "text", "url",
    //  "value", "max", "controllers", "children"}; x, y = top-left in design coordinates;
    //  "url" is a loader's address or a button's icon, else null.
    static json::Value dump(const GObject& object, const std::string& path);
};

}  // namespace ui
