#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Styles.h"

namespace ui {

// What a controller page can change on a child of its component.
enum class GearKind { Display, XY, Size, Look, Text, Color, Icon };

struct GearLook {
    float alpha = 1;
    float rotation = 0;
    bool grayed = false;
    bool touchable = true;
};

using GearValue = std::variant<std::monostate, Vec2, GearLook, std::string, Color>;

// One gear of one child: the value it takes on each page of the named controller of its parent.
// Pages without a value use `fallback`, the child's value as authored. Code that changes the
// property while a page is shown changes what that page (or the fallback) holds.
struct Gear {
    std::string controller;
    GearKind kind = GearKind::Display;
    std::vector<int> pages;  // Display: the pages on which the child is shown
    std::map<int, GearValue> values;
    GearValue fallback;
    // Text gears: where each page's text comes from in its package ("PKG/COMP/child@c1=page"),
    // so that a change of language can replace it.
    std::map<int, std::string> textKeys;
};

}  // namespace ui
