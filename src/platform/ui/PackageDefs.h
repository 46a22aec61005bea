#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Gear.h"
#include "platform/ui/Styles.h"

namespace ui {

// What a package file says, checked and resolved when the package is added. Objects are built
// from these; they keep shared pointers to what they use later (transitions), so removing a
// package never leaves a live object pointing into freed data.

struct ControllerDef {
    std::string name;
    std::vector<std::string> pages;
    int selected = 0;
};

struct ScrollDef {
    ScrollDirection direction = ScrollDirection::Vertical;
    float step = 0;  // 0: the package's step, or one item for lists
    bool inertia = true;
    bool snapToItem = false;
    std::optional<Vec2> contentSize;
};

enum class TransitionProp { XY, Size, Scale, Alpha, Rotation, Visible, Controller, Color };

struct TransitionItemDef {
    float time = 0;
    float duration = 0;  // 0: the value is set at `time`
    std::string target;  // a child's path ("n3/n24"); empty: the component itself
    TransitionProp prop = TransitionProp::Alpha;
    EaseType ease = EaseType::QuadOut;
    bool hasFrom = false;   // without it a tween starts from the value the target has then
    bool relative = false;  // `to` is added to the start value
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    std::string controller;  // Controller items: the target's controller and page
    int page = 0;
    std::string pageName;  // a page given by name, looked up when the item runs
    std::string place;     // "FILE: components/A/transitions/t0/2", for the checks of targets
};

struct TransitionDef {
    std::string name;
    std::vector<TransitionItemDef> items;  // in start order
    bool autoPlay = false;
    int autoPlayTimes = 1;
    float autoPlayDelay = 0;
    bool scaledTime = false;  // transitions run on unscaled time unless asked
    float totalDuration = 0;
};

// Fields a "ref" child sets on the component it embeds.
namespace override_bits {
constexpr unsigned kXY = 1, kSize = 2, kPivot = 4, kScale = 8, kRotation = 16, kAlpha = 32,
                   kVisible = 64, kTouchable = 128, kGrayed = 256, kText = 512, kIcon = 1024,
                   kValue = 2048, kMax = 4096, kSelected = 8192;
}

struct ObjectDef {
    ObjectType type = ObjectType::Component;
    std::string place;  // "FILE: components/NAME/children/3" for messages

    std::string name;
    Vec2 xy;
    std::optional<Vec2> size;
    Vec2 pivot;
    bool pivotAnchor = false;
    Vec2 scale{1, 1};
    float rotation = 0;
    float alpha = 1;
    bool visible = true;
    bool touchable = true;
    bool grayed = false;
    std::string group;
    unsigned relations = 0;
    std::vector<Gear> gears;

    // "ref": embed the component refPackage/refComponent, then set the overridden fields.
    bool isRef = false;
    std::string refPackage, refComponent;
    unsigned overrides = 0;
    std::vector<std::pair<std::string, std::string>> refPages;  // controller, page
    std::vector<std::pair<std::string, std::string>> refTexts;  // child path, text
    std::vector<std::string> refTextKeys;                       // the key of each of refTexts
    std::vector<std::pair<std::string, std::string>> refIcons;  // child path, address

    // Shorthands: a component the size of the design screen, centred on its position; a child
    // that covers its parent and follows its size.
    bool fullScreen = false;
    bool fillParent = false;

    // Components (and buttons, progress bars, sliders, lists).
    std::vector<ObjectDef> children;
    std::vector<ControllerDef> controllers;
    std::vector<std::shared_ptr<const TransitionDef>> transitions;
    Look background;
    bool opaque = false;
    bool clip = false;
    std::optional<ScrollDef> scroll;

    // Text fields, and titles of buttons and bars (and what a ref sets on what it embeds).
    std::string text;
    // Where `text` is in the package, "PKG/COMP/child/child": the key of its translations.
    std::string textKey;
    TextStyle textStyle;
    AutoSize autoSize = AutoSize::Both;
    bool singleLine = false;

    // Loaders and images.
    std::string url;
    FillMode fill = FillMode::Scale;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;

    // Graphs (look), buttons (look, selectedLook).
    Look look;
    Look selectedLook;
    ButtonMode mode = ButtonMode::Common;
    bool selected = false;
    std::string icon;
    DownEffect downEffect = DownEffect::Dark;

    // Progress bars and sliders (look = track).
    double value = 0, min = 0, max = 100;
    Look bar, grip;
    ProgressTitle titleType = ProgressTitle::None;
    bool wholeNumbers = false;
    bool changeOnClick = true;

    // Lists.
    std::string item;  // default item address "ui://Package/Component"
    ListLayout layout = ListLayout::Column;
    float lineGap = 0, columnGap = 0;
    int lineItemCount = 0;
    bool isVirtual = false, loop = false;
    int numItems = 0;
    SelectionMode selection = SelectionMode::None;
};

struct PackageItem {
    std::string name;
    std::string assetPath;     // "Resources/uipk/NAME/file.svg", for the renderer
    std::optional<Vec2> size;  // as declared; else read from the file when first needed
    mutable std::optional<Vec2> measured;
};

}  // namespace ui
