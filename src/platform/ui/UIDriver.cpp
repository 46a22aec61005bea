/*
 * Drives the UI from outside the way a player would: finds objects by path, touches them and
 * reports their state as JSON. click() first checks that the object can receive the touch and
 * explains a refusal in words, whereas tap() sends its touch regardless. Both go through
 * sendTouch(), so the root handles them as ordinary pointer events.
 */
#include "platform/ui/UIDriver.h"

#include <vector>

#include <cmath>
#include <cstdlib>

#include "platform/input/InputEvent.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"

namespace ui {
namespace {

constexpr int kDriverPointer = 90;  // a touch id of its own, apart from the mouse and fingers

// Values within 0.001 of a whole number become integers, others keep two decimals: 3.0004 gives 3,
// 12.3456 gives 12.35.
json::Value number(float v) {
    double r = std::round(v);
    if (std::fabs(v - r) < 1e-3) return static_cast<long long>(r);
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Collects names upwards and prints them in reverse. The topmost ancestor is left out, so an
// object without a parent gives ''.
std::string describe(const GObject* o) {
    std::vector<const std::string*> names;
    for (; o && o->parent(); o = o->parent()) names.push_back(&o->name);
    std::string path = "'";
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += '/';
        path += **it;
    }
    return path + "'";
}

void sendTouch(GRoot& root, Vec2 pixel) {
    input::InputEvent down;
    down.type = input::InputEvent::Type::PointerDown;
    down.pointerId = kDriverPointer;
    down.position = pixel;
    root.handle(down);
    input::InputEvent up = down;
    up.type = input::InputEvent::Type::PointerUp;
    root.handle(up);
}

}  // namespace

GObject* UIDriver::find(GComponent& from, std::string_view path, std::string* error) {
    GObject* at = &from;
    std::string walked;
    std::size_t start = 0;
    // The last part sets start past size(), which ends the loop. Empty parts are skipped, so
    // "/a//b/" means "a/b" and an empty path returns `from` itself.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string part(path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = end == std::string_view::npos ? path.size() + 1 : end + 1;
        if (part.empty()) continue;
        auto* com = dynamic_cast<GComponent*>(at);
        if (!com) {
            if (error) *error = "'" + walked + "' is not a component (no child '" + part + "')";
            return nullptr;
        }
        GObject* next = nullptr;
        if (part[0] == '#') {
            char* endp = nullptr;
            long k = std::strtol(part.c_str() + 1, &endp, 10);
            // The whole rest must be a number in range, so "#2x" finds nothing. The size check
            // rejects a lone "#", which strtol would read as 0.
            if (endp && *endp == '\0' && part.size() > 1 && k >= 0 && k < com->numChildren())
                next = com->GetChildAt(static_cast<int>(k));
        } else {
            next = com->FindChild(part);
        }
        walked += walked.empty() ? part : "/" + part;
        if (!next) {
            if (error) *error = "no UI element '" + walked + "'";
            return nullptr;
        }
        at = next;
    }
    return at;
}

std::optional<std::string> UIDriver::click(GRoot& root, GObject& object, Vec2* touched) {
    if (!object.onStage()) return describe(&object) + " is not on the UI";
    for (const GObject* o = &object; o; o = o->parent())
        if (!o->internalVisible()) return describe(&object) + " is hidden";
    // Stops before the topmost object, so the root's own touchable flag is not checked, unlike its
    // visibility above.
    for (const GObject* o = &object; o && o->parent(); o = o->parent())
        if (!o->internalTouchable())
            return describe(&object) + " does not receive the click (" +
                   (o == &object ? std::string("it is") : "its parent " + describe(o) + " is") +
                   " not touchable)";
    Vec2 centre = object.LocalToGlobal({object.width() * 0.5f, object.height() * 0.5f});
    GRoot::Landing landing = root.landingAt(centre);
    GObject* hit = landing.target;
    bool reaches = false;
    // A hit on a descendant counts too, such as a label inside the button being clicked.
    for (GObject* o = hit; o; o = o->parent())
        if (o == &object) reaches = true;
    if (!reaches) {
        if (hit)
            return describe(&object) + " does not receive the click: " + describe(hit) +
                   " is on top";
        // Nothing was hit, but a modal object can still be what swallowed the touch, so it is
        // named before the general message.
        if (landing.modal)
            return describe(&object) + " does not receive the click: " + describe(landing.modal) +
                   " is on top and takes every touch below it";
        return describe(&object) +
               " does not receive the click (nothing at its centre takes touches)";
    }
    // From here on only the centre computed earlier is used, not the object, because handlers run
    // by the touch may change the UI. `touched` is written on success only.
    sendTouch(root, centre);
    if (touched) *touched = centre;
    return std::nullopt;
}

bool UIDriver::tap(GRoot& root, Vec2 designPoint) {
    Vec2 pixel = root.pixelTransform().apply(designPoint);
    // Asked before the touch is sent, since its handlers may change what lies at that point.
    bool taken = root.landingAt(pixel).taken();
    sendTouch(root, pixel);
    return taken;
}

// Describes one object without descending: children appear by name only. Fields that do not apply
// are null rather than absent, so a reader finds the same keys for every type.
json::Value UIDriver::dump(const GObject& object, const std::string& path) {
    json::Value out = json::Value::object();
    out["path"] = path;
    out["type"] = typeName(object.type());
    out["visible"] = object.internalVisible();
    out["touchable"] = object.internalTouchable();
    // Position is relative to the root, while width and height are the object's own, without any
    // scale applied here.
    Vec2 topLeft = object.LocalToRoot({0, 0});
    out["x"] = number(topLeft.x);
    out["y"] = number(topLeft.y);
    out["width"] = number(object.width());
    out["height"] = number(object.height());
    bool hasText = object.type() == ObjectType::Text || object.type() == ObjectType::Button;
    out["text"] = hasText ? json::Value(object.text()) : json::Value(nullptr);
    // A button's icon is what scripts check on icon buttons (the chapter carousel's items).
    bool hasUrl = object.type() == ObjectType::Loader ||
                  (object.type() == ObjectType::Button && !object.icon().empty());
    out["url"] = hasUrl ? json::Value(object.icon()) : json::Value(nullptr);
    if (auto* bar = dynamic_cast<const GProgressBar*>(&object)) {
        out["value"] = number(static_cast<float>(bar->value()));
        out["max"] = number(static_cast<float>(bar->max()));
    } else {
        out["value"] = nullptr;
        out["max"] = nullptr;
    }
    json::Value controllers = json::Value::object();
    json::Value children = json::Value::array();
    if (auto* com = dynamic_cast<const GComponent*>(&object)) {
        // Maps each controller's name to the index of its selected page.
        for (auto& c : com->controllers()) controllers[c->name()] = c->selectedIndex();
        for (auto& c : com->children()) children.push_back(c->name);
    }
    out["controllers"] = std::move(controllers);
    out["children"] = std::move(children);
    return out;
}

}  // namespace ui
