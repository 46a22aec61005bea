/*
 * Reads the JSON text of one package into a new UIPackage: PackageReader::read fills the context
 * with colours and then styles, stores the values, texts and pictures, and lets Reader turn the
 * components into trees of ObjectDef. Reader calls itself for nested children, passing down the
 * parent's controllers, which gears refer to, and the depth. Later steps use what earlier ones
 * stored, so the order of the sections matters. Errors are thrown with the file and place, and the
 * caller gets a package only once PackageChecker has passed the finished whole.
 */
#include "platform/ui/PackageReader.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/json/ObjectReader.h"
#include "platform/ui/GearReader.h"
#include "platform/ui/PackageChecker.h"
#include "platform/ui/PackageNode.h"
#include "platform/ui/TextKeys.h"
#include "platform/ui/TransitionReader.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

using json::ObjectReader;
using json::Value;

// "ref" is not listed because readObject handles it before it asks for a type from this table.
const std::vector<std::pair<const char*, ObjectType>> kTypes = {
    {"component", ObjectType::Component}, {"button", ObjectType::Button},
    {"text", ObjectType::Text},           {"loader", ObjectType::Loader},
    {"image", ObjectType::Image},         {"graph", ObjectType::Graph},
    {"progress", ObjectType::Progress},   {"slider", ObjectType::Slider},
    {"group", ObjectType::Group},         {"list", ObjectType::List}};

const std::vector<std::pair<const char*, AlignH>> kAligns = {
    {"left", AlignH::Left}, {"center", AlignH::Center}, {"right", AlignH::Right}};
const std::vector<std::pair<const char*, AlignV>> kVAligns = {
    {"top", AlignV::Top}, {"middle", AlignV::Middle}, {"bottom", AlignV::Bottom}};

// Bounds that keep a mistyped number from building millions of objects.
constexpr int kMaxPages = 1000;
constexpr int kMaxItems = 100000;

// Adds the object's name to its position, as in "components/Main/children/3 'title'", so a message
// can be matched to the file without counting. It runs before the object is read, so it must cope
// with a value that is no object or a name that is no string, and then leaves the base as it is.
std::string placeOf(const std::string& base, const Value& k) {
    std::string place = base;
    if (k.is_object())
        if (auto it = k.find("name"); it != k.end() && it->is_string())
            place += " '" + ObjectReader::cut(it->get<std::string>()) + "'";
    return place;
}

// Reads components against one shared context. The context is held by reference and must have its
// palette and styles complete before the first component is read.
class Reader {
public:
    explicit Reader(PackageContext& ctx) : ctx_(ctx) {}

    // The null controllers mark the object as top level, and depth counts from 1. A component
    // without a "name" member takes its key in "components".
    ObjectDef readComponent(PackageNode& n, const std::string& name) {
        ObjectDef def = readObject(n, nullptr, 1);
        if (def.name.empty()) def.name = name;
        return def;
    }

private:
    // A controller is written as a page count, a list of page names, or an object with "pages" and
    // an optional "selected". A count of 3 gives the pages "0", "1" and "2". Both forms must give
    // 1 to kMaxPages pages, so a controller read here has at least one page for its selection.
    std::vector<ControllerDef> readControllers(PackageNode& n) {
        std::vector<ControllerDef> out;
        const Value* v = n.get("controllers");
        if (!v) return out;
        if (!v->is_object()) n.wrong("controllers", "an object (controller name: pages)", *v);
        for (auto it = v->begin(); it != v->end(); ++it) {
            ControllerDef c;
            c.name = it.key();
            std::string where = "controller '" + ObjectReader::cut(c.name) + "'";
            if (!ObjectReader::isPlainName(c.name)) n.fail(where + ": not a plain name");
            const Value& p = it.value();
            auto readPages = [&](const Value& pages) {
                if (pages.is_number_integer()) {
                    // Bounds are tested before the conversion to int below, so a huge number ends
                    // in a message and not in a wrapped count.
                    if (!ObjectReader::isInt(pages) || pages.get<long long>() > kMaxPages)
                        n.fail(where + ": at most " + std::to_string(kMaxPages) + " pages, found " +
                               ObjectReader::cut(pages.dump()));
                    int count = pages.get<int>();
                    if (count < 1) n.fail(where + ": needs at least one page");
                    for (int i = 0; i < count; ++i) c.pages.push_back(std::to_string(i));
                } else if (pages.is_array()) {
                    if (pages.size() > kMaxPages)
                        n.fail(where + ": at most " + std::to_string(kMaxPages) + " pages, found " +
                               std::to_string(pages.size()));
                    for (auto& page : pages) {
                        if (!page.is_string())
                            n.fail(where + ": page names should be strings, found " +
                                   json::typeName(page));
                        c.pages.push_back(page.get<std::string>());
                    }
                    if (c.pages.empty()) n.fail(where + ": needs at least one page");
                } else {
                    n.fail(where +
                           ": pages should be a list of page names or a page count, found " +
                           json::typeName(pages));
                }
            };
            if (p.is_object()) {
                PackageNode cn(p, ctx_, n.place() + "/controllers/" + c.name);
                // The pages must be read before "selected", because pageRef resolves the selection
                // against the controller as filled so far.
                readPages(cn.require("pages"));
                if (const Value* sel = cn.get("selected"))
                    c.selected = GearReader::pageRef(cn, c, *sel, "member 'selected'");
                cn.finish("a controller");
            } else {
                readPages(p);
            }
            out.push_back(std::move(c));
        }
        return out;
    }

    // Gives nothing both when "scroll" is absent and when it is false; a caller for whom the two
    // differ has to ask has("scroll") itself. True means the default pane in the fallback
    // direction.
    std::optional<ScrollDef> readScroll(PackageNode& n, ScrollDirection fallback) {
        const Value* v = n.get("scroll");
        if (!v) return std::nullopt;
        ScrollDef s;
        s.direction = fallback;
        if (v->is_boolean()) {
            if (!v->get<bool>()) return std::nullopt;
            return s;
        }
        const std::vector<std::pair<const char*, ScrollDirection>> dirs = {
            {"vertical", ScrollDirection::Vertical},
            {"horizontal", ScrollDirection::Horizontal},
            {"both", ScrollDirection::Both}};
        if (v->is_string()) {
            // A bare direction is wrapped in a one-member object so that it goes through the same
            // choice, with the same list of names, as the "direction" of the long form.
            Value wrapped = Value::object();
            wrapped["direction"] = *v;
            PackageNode tmp(wrapped, ctx_, n.place() + "/scroll");
            s.direction = tmp.choice("direction", fallback, dirs);
            return s;
        }
        if (!v->is_object()) n.wrong("scroll", "true, a direction or an object", *v);
        PackageNode sn(*v, ctx_, n.place() + "/scroll");
        s.direction = sn.choice("direction", fallback, dirs);
        s.step = sn.number("step", 0, 0);
        s.inertia = sn.flag("inertia", true);
        s.snapToItem = sn.flag("snapToItem", false);
        // Left unset when absent, since a content size of zero is a valid value and must stay
        // distinct from none given.
        if (sn.has("contentSize")) s.contentSize = sn.pair("contentSize", {}, 0);
        sn.finish("a scroll pane");
        return s;
    }

    void readRelations(PackageNode& n, ObjectDef& def) {
        const Value* r = n.get("relations");
        if (!r) return;
        if (!r->is_array())
            n.wrong("relations",
                    "a list (left, right, center, width, top, bottom, middle, height, fill)", *r);
        // "left" and "top" carry no bits: they are accepted as words but add nothing to the mask.
        const std::map<std::string, unsigned> kinds = {{"left", 0},
                                                       {"top", 0},
                                                       {"right", relation::kRight},
                                                       {"center", relation::kCenter},
                                                       {"width", relation::kWidth},
                                                       {"bottom", relation::kBottom},
                                                       {"middle", relation::kMiddle},
                                                       {"height", relation::kHeight},
                                                       {"fill", relation::kFill}};
        for (auto& x : *r) {
            auto it = x.is_string() ? kinds.find(x.get<std::string>()) : kinds.end();
            if (it == kinds.end())
                n.fail("member 'relations': '" +
                       (x.is_string() ? ObjectReader::cut(x.get<std::string>())
                                      : std::string(json::typeName(x))) +
                       "' is not one of left, right, center, width, top, bottom, middle, "
                       "height, fill");
            // The words combine, so ["right", "bottom"] sets both bits and a repeated word changes
            // nothing.
            def.relations |= it->second;
        }
    }

    // The members every object has. `fullScreen` replaces the members that place it.
    void readCommon(PackageNode& n, ObjectDef& def, bool topLevel) {
        def.name = n.name("name", "");
        bool full = n.flag("fullScreen", false);
        if (full) {
            // Refused, not ignored: the shorthand sets the placement itself, and a member that
            // silently had no effect would be hard to find.
            for (const char* key : {"xy", "size", "pivot", "pivotAnchor", "relations"})
                if (n.has(key))
                    n.fail(std::string("member '") + key +
                           "': a full-screen object is placed by the screen");
            // The same flag means two things. A top-level component is marked fullScreen and
            // anchored at its middle, while a child is marked fillParent and tied to its parent by
            // relation::kFill.
            if (topLevel) {
                def.fullScreen = true;
                def.pivot = {0.5f, 0.5f};
                def.pivotAnchor = true;
            } else {
                def.fillParent = true;
                def.relations = relation::kFill;
            }
        }
        def.xy = n.pair("xy", {});
        if (n.has("size")) def.size = n.pair("size", {}, 0);
        // The fallback is the value already in def, not a constant, so the centre pivot set above
        // for a full-screen component survives. The same holds for pivotAnchor.
        def.pivot = n.pair("pivot", def.pivot);
        def.pivotAnchor = n.flag("pivotAnchor", def.pivotAnchor);
        def.scale = n.pair("scale", {1, 1}, 0);
        def.rotation = n.number("rotation", 0);
        def.alpha = n.number("alpha", 1, 0);
        def.visible = n.flag("visible", true);
        def.touchable = n.flag("touchable", true);
        def.grayed = n.flag("grayed", false);
        def.group = n.name("group", "");
        readRelations(n, def);
    }

    // Null parentControllers means a top-level component, which needs no "type" and may have no
    // gears. For a child the pointer leads to the controllers in the parent's def, which must stay
    // in place while the child is read.
    ObjectDef readObject(PackageNode& n, const std::vector<ControllerDef>* parentControllers,
                         int depth) {
        bool topLevel = parentControllers == nullptr;
        ObjectDef def;
        def.place = ctx_.file + ": " + n.place();
        bool isRef = false;
        // Looked at raw, before choice, because "ref" is not an ObjectType. has comes first since
        // at needs the member to exist.
        if (n.has("type") && n.value().at("type") == "ref") {
            // The result is dropped: the call is made for its effect on the reader, so that "type"
            // counts as read here as it does after choice in the other branch.
            n.get("type");
            isRef = true;
        } else {
            if (!topLevel && !n.has("type"))
                n.missing("type",
                          "component, button, text, loader, image, graph, progress, slider, "
                          "group, list or ref");
            def.type = n.choice("type", ObjectType::Component, kTypes);
        }
        readCommon(n, def, topLevel);
        if (n.has("gears") && topLevel)
            n.fail("member 'gears' is only for children (gears follow the parent's controllers)");
        // Comes after readCommon, so the gear reader is given a def whose position, size, alpha
        // and other common members are already set.
        if (!topLevel) def.gears = GearReader::read(n, *parentControllers, def);
        if (isRef) {
            // readRef finishes the node itself, so the switch is skipped. def.type keeps its
            // default, Component, and says nothing about what is embedded; code that looks at a
            // child's type should look at isRef as well.
            readRef(n, def);
            return def;
        }

        switch (def.type) {
            case ObjectType::Component:
            case ObjectType::Button:
            case ObjectType::Progress:
            case ObjectType::Slider:
            case ObjectType::List:
                readComponentMembers(n, def, depth);
                break;
            case ObjectType::Text:
                def.text = n.text("text", "");
                n.textStyle(def.textStyle, "text");
                // A text with a declared size keeps it, and one without grows to fit its content
                // both ways, unless "autoSize" says otherwise.
                def.autoSize = n.choice("autoSize", def.size ? AutoSize::None : AutoSize::Both,
                                        {{"none", AutoSize::None},
                                         {"both", AutoSize::Both},
                                         {"height", AutoSize::Height},
                                         {"shrink", AutoSize::Shrink}});
                def.singleLine = n.flag("singleLine", false);
                break;
            case ObjectType::Loader:
                // An empty url is allowed for a loader and passes through unchanged. An image must
                // name its picture, which is why only that case tests for empty.
                def.url = n.url("url", n.text("url", ""));
                def.fill = n.choice("fill", FillMode::Scale,
                                    {{"none", FillMode::None},
                                     {"scale", FillMode::Scale},
                                     {"scaleMatchHeight", FillMode::ScaleMatchHeight},
                                     {"scaleMatchWidth", FillMode::ScaleMatchWidth},
                                     {"scaleFree", FillMode::ScaleFree},
                                     {"scaleNoBorder", FillMode::ScaleNoBorder}});
                def.textStyle.align = n.choice("align", AlignH::Center, kAligns);
                def.textStyle.valign = n.choice("valign", AlignV::Middle, kVAligns);
                def.color = n.color("color", def.color);
                break;
            case ObjectType::Image: {
                def.url = n.url("src", n.text("src", ""));
                if (def.url.empty()) n.missing("src", "the picture's item name");
                def.color = n.color("color", def.color);
                def.flipX = n.flag("flipX", false);
                def.flipY = n.flag("flipY", false);
                break;
            }
            case ObjectType::Graph:
                // A graph has its look members directly in the object, not under a "look" key, and
                // they are laid over the theme's graph look.
                def.look = n.lookMembers(theme::graph());
                break;
            case ObjectType::Group:
                break;
        }
        n.finish(std::string("a ") + typeName(def.type));
        return def;
    }

    // A map of child path (or controller) to string, for a ref's settings of its insides.
    std::vector<std::pair<std::string, std::string>> readStrings(PackageNode& n, const char* key,
                                                                 const char* what) {
        // Pairs keep the JSON object's order of iteration. An absent member gives an empty list,
        // the same as an empty object.
        std::vector<std::pair<std::string, std::string>> out;
        const Value* v = n.get(key);
        if (!v) return out;
        if (!v->is_object()) n.wrong(key, what, *v);
        for (auto it = v->begin(); it != v->end(); ++it) {
            // Whole numbers from 0 up are taken as their digits, so a page can be written {"tab":
            // 1} and gives ("tab", "1"). Negative numbers, fractions and other kinds are refused.
            const Value& x = it.value();
            if (x.is_string())
                out.emplace_back(it.key(), x.get<std::string>());
            else if (ObjectReader::isInt(x) && x.get<int>() >= 0)
                out.emplace_back(it.key(), std::to_string(x.get<int>()));
            else
                n.wrong(std::string(key) + "/" + ObjectReader::cut(it.key()), "a string", x);
        }
        return out;
    }

    // Records which component to embed and what to change on it; the component itself is not
    // looked up here, since it may stand later in the file or in another package. The url call
    // turns a bare name into a full address first, so SplitURL has one form to take apart.
    void readRef(PackageNode& n, ObjectDef& def) {
        def.isRef = true;
        std::string target = n.text("component", "");
        if (target.empty()) n.missing("component", "the component to embed");
        std::string url = n.url("component", target);
        if (!UIPackage::SplitURL(url, def.refPackage, def.refComponent))
            n.fail("member 'component': '" + ObjectReader::cut(target) +
                   "' is not a component name or ui://Package/Component");
        using namespace override_bits;
        const std::pair<const char*, unsigned> bits[] = {
            {"xy", kXY},           {"size", kSize},           {"pivot", kPivot},
            {"scale", kScale},     {"rotation", kRotation},   {"alpha", kAlpha},
            {"visible", kVisible}, {"touchable", kTouchable}, {"grayed", kGrayed}};
        // Presence decides, not the value: "alpha": 1 equals the default but still sets its bit,
        // so it can undo another alpha in the embedded component.
        for (auto& [key, bit] : bits)
            if (n.has(key)) def.overrides |= bit;
        // The shorthand forbids the members "xy", "size" and "pivot", so the loop above cannot
        // have set these bits, and they are set here for the placement that the shorthand implies.
        if (def.fullScreen || def.fillParent) def.overrides |= kXY | kSize | kPivot;
        if (n.has("title") && n.has("text")) n.fail("members 'title' and 'text' mean the same");
        if (n.has("title") || n.has("text")) {
            def.overrides |= kText;
            def.text = n.has("title") ? n.text("title", "") : n.text("text", "");
        }
        // An empty icon still sets the bit, which keeps "show no icon" apart from "leave the icon
        // alone".
        if (n.has("icon")) {
            def.overrides |= kIcon;
            def.icon = n.url("icon", n.text("icon", ""));
        }
        if (n.has("value")) {
            def.overrides |= kValue;
            def.value = n.number("value", 0);
        }
        if (n.has("max")) {
            def.overrides |= kMax;
            def.max = n.number("max", 100);
        }
        if (n.has("selected")) {
            def.overrides |= kSelected;
            def.selected = n.flag("selected", false);
        }
        def.refPages = readStrings(n, "pages", "an object (controller: page)");
        def.refTexts = readStrings(n, "texts", "an object (child path: text)");
        def.refIcons = readStrings(n, "icons", "an object (child path: picture)");
        // readStrings returns the values as written, so the pictures are resolved in place here; a
        // bare name means an item of this package, not of the embedded component's package.
        for (auto& [path, icon] : def.refIcons) icon = n.url("icons", icon);
        n.finish("a ref");
    }

    void readList(PackageNode& n, ObjectDef& def) {
        def.item = n.url("item", n.text("item", ""));
        if (def.item.empty()) n.missing("item", "the component each item is made of");
        if (!def.size) n.missing("size", "a list needs its view size");
        def.layout = n.choice("layout", ListLayout::Column,
                              {{"column", ListLayout::Column},
                               {"row", ListLayout::Row},
                               {"flowHorizontal", ListLayout::FlowHorizontal},
                               {"flowVertical", ListLayout::FlowVertical}});
        def.lineGap = n.number("lineGap", 0);
        def.columnGap = n.number("columnGap", 0);
        def.lineItemCount = n.integer("lineItemCount", 0);
        if (def.lineItemCount < 0) n.fail("member 'lineItemCount' should not be negative");
        def.isVirtual = n.flag("virtual", false);
        def.loop = n.flag("loop", false);
        // Must precede the layout check below: a looping list is virtual even without "virtual",
        // and so has to be a single column or row too.
        if (def.loop) def.isVirtual = true;
        if (def.isVirtual && def.layout != ListLayout::Column && def.layout != ListLayout::Row)
            n.fail("member 'layout': virtual lists are a single column or row");
        def.numItems = n.integer("numItems", 0);
        if (def.numItems < 0 || def.numItems > kMaxItems)
            n.fail("member 'numItems' should be 0 to " + std::to_string(kMaxItems) + ", found " +
                   std::to_string(def.numItems));
        def.selection = n.choice("selection", SelectionMode::None,
                                 {{"none", SelectionMode::None},
                                  {"single", SelectionMode::Single},
                                  {"multiple", SelectionMode::Multiple}});
        // The default scroll follows the direction in which the list grows. FlowVertical fills
        // downwards and adds its lines sideways, so it scrolls horizontally like a row.
        bool horizontal = def.layout == ListLayout::Row || def.layout == ListLayout::FlowVertical;
        ScrollDirection scrollDefault =
            horizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
        // Lists scroll unless told not to, unlike other components. readScroll gives nothing for
        // an absent member and for false alike, so this flag tells them apart: absent gets a
        // default pane, while "scroll": false stays without one.
        bool scrollGiven = n.has("scroll");
        def.scroll = readScroll(n, scrollDefault);
        if (!def.scroll && !scrollGiven) {
            ScrollDef s;
            s.direction = scrollDefault;
            def.scroll = s;
        }
    }

    void readButton(PackageNode& n, ObjectDef& def) {
        def.text = n.text("title", "");
        def.icon = n.url("icon", n.text("icon", ""));
        def.mode = n.choice("mode", ButtonMode::Common,
                            {{"common", ButtonMode::Common},
                             {"check", ButtonMode::Check},
                             {"radio", ButtonMode::Radio}});
        def.selected = n.flag("selected", false);
        def.downEffect = n.choice(
            "downEffect", DownEffect::Dark,
            {{"none", DownEffect::None}, {"dark", DownEffect::Dark}, {"scale", DownEffect::Scale}});
        def.textStyle = theme::buttonTitle();
        n.textStyle(def.textStyle, "button");
        // A button with a "children" member is taken to bring its own art. The theme's face and
        // default size are then left out, so nothing is drawn behind the children and no size is
        // made up.
        bool art = n.has("children");
        def.look = n.look("look", art ? Look{} : theme::buttonFace());
        // The theme's selected face goes to check and radio buttons without children. A common
        // button, or one with its own art, gets an empty selected look unless the file gives one.
        bool plain = def.mode == ButtonMode::Common || art;
        def.selectedLook = n.look("selectedLook", plain ? Look{} : theme::selectedButtonFace());
        if (!def.size && !art) def.size = theme::kButtonSize;
    }

    // Shared by progress bars and sliders. Both take the text style named "progress", so a package
    // that restyles it changes the titles of sliders too.
    void readBar(PackageNode& n, ObjectDef& def) {
        def.min = n.number("min", 0);
        def.max = n.number("max", 100);
        def.value = n.number("value", 0);
        def.look = n.look("look", theme::barTrack());
        def.bar = n.look("bar", theme::barFill());
        def.titleType = n.choice("titleType", ProgressTitle::None,
                                 {{"none", ProgressTitle::None},
                                  {"percent", ProgressTitle::Percent},
                                  {"valueAndMax", ProgressTitle::ValueAndMax},
                                  {"value", ProgressTitle::Value},
                                  {"max", ProgressTitle::Max}});
        def.textStyle = theme::barTitle();
        n.textStyle(def.textStyle, "progress");
        if (!def.size && !n.has("children")) def.size = theme::kBarSize;
        // Grip, whole numbers and click behaviour are read for sliders alone, so a progress bar's
        // def keeps the defaults of these fields.
        if (def.type == ObjectType::Slider) {
            def.grip = n.look("grip", theme::sliderGrip());
            def.wholeNumbers = n.flag("wholeNumbers", false);
            def.changeOnClick = n.flag("changeOnClick", true);
        }
    }

    // Controllers are read first because the children's gears refer to them by way of
    // def.controllers. The node is left unfinished; readObject finishes it once this returns.
    void readComponentMembers(PackageNode& n, ObjectDef& def, int depth) {
        def.controllers = readControllers(n);
        def.background = n.look("background", Look{});
        def.opaque = n.flag("opaque", false);
        def.clip = n.flag("clip", false);
        if (def.type == ObjectType::List)
            readList(n, def);
        else
            def.scroll = readScroll(n, ScrollDirection::Vertical);
        if (def.type == ObjectType::Button) readButton(n, def);
        if (def.type == ObjectType::Progress || def.type == ObjectType::Slider) readBar(n, def);

        if (const Value* kids = n.get("children")) {
            if (!kids->is_array()) n.wrong("children", "a list of objects", *kids);
            std::set<std::string> groups;
            int i = 0;
            for (auto& k : *kids) {
                PackageNode cn(k, ctx_, placeOf(n.place() + "/children/" + std::to_string(i++), k));
                // Checked before going down, so that no file can overflow the stack.
                if (depth >= json::kMaxNesting)
                    cn.fail("children nested more than " + std::to_string(json::kMaxNesting) +
                            " levels deep");
                // The child holds a pointer to def.controllers while it is read, so the
                // controllers must not change in this loop. depth is 1 for the component itself,
                // so its direct children are at 2 and the deepest object allowed is at
                // json::kMaxNesting.
                def.children.push_back(readObject(cn, &def.controllers, depth + 1));
                if (def.children.back().type == ObjectType::Group && !def.children.back().isRef)
                    groups.insert(def.children.back().name);
            }
            // A second pass, after all children are read, so that a child may name a group that
            // stands after it in the list.
            for (auto& c : def.children)
                if (!c.group.empty() && !groups.count(c.group))
                    throw engine::Error(c.place + ": member 'group': the component has no group '" +
                                        c.group + "'");
            // Kept after the check above, so a misspelt group is reported as such before the
            // chains of groups are followed.
            checkGroupLoops(def.children);
        }
        if (const Value* ts = n.get("transitions")) {
            if (!ts->is_object()) n.wrong("transitions", "an object (transition name: items)", *ts);
            for (auto it = ts->begin(); it != ts->end(); ++it)
                def.transitions.push_back(TransitionReader::read(n, it.key(), it.value()));
        }
    }

    // A group inside a group inside the first would hide and move itself without end.
    static void checkGroupLoops(const std::vector<ObjectDef>& children) {
        // Starts from each group in turn and follows its "group" upwards; coming back to the
        // starting name is a loop. Of several groups with the same name, emplace keeps the first.
        std::map<std::string, const ObjectDef*> groups;
        for (auto& c : children)
            if (c.type == ObjectType::Group && !c.isRef) groups.emplace(c.name, &c);
        for (auto& [name, g] : groups) {
            const ObjectDef* at = g;
            // The hop limit ends walks that run into a loop without being part of it. With a in b,
            // b in c and c in b, the walk from a never meets a and stops after four steps, one
            // more than the number of groups; the walk from b then finds the loop and throws.
            for (std::size_t hops = 0; at && !at->group.empty() && hops <= groups.size(); ++hops) {
                if (at->group == name)
                    throw engine::Error(g->place + ": member 'group': group '" + name +
                                        "' would belong to itself");
                auto next = groups.find(at->group);
                at = next == groups.end() ? nullptr : next->second;
            }
        }
    }

    PackageContext& ctx_;
};

// Stores each style merged with its base, so later lookups need not follow a chain. The context's
// palette must be filled before this, because the styles may name its colours.
void readStyles(ObjectReader& top, PackageContext& ctx) {
    const Value* styles = top.get("styles");
    if (!styles) return;
    if (!styles->is_object()) top.wrong("styles", "an object (style name: text style)", *styles);
    for (auto it = styles->begin(); it != styles->end(); ++it) {
        std::string place = "styles/" + ObjectReader::cut(it.key());
        PackageNode sn(it.value(), ctx, place);
        if (!ObjectReader::isPlainName(it.key())) sn.fail("not a plain name");
        // The style of the same name in Assembly, or the one named in "base", is inherited.
        TextStyleDef base;
        // Without "base" the style's own name stands in for it. A style "title" thus inherits from
        // Assembly's "title" when there is one, and starts from nothing when there is not; only a
        // base that was asked for and not found is an error.
        std::string baseName = sn.name("base", it.key());
        // The package's own styles come before Assembly's, but only those already stored can be
        // found, so a base has to be reached earlier in the iteration. The second test keeps a
        // style from being taken as its own base.
        if (auto own = ctx.styles.find(baseName); own != ctx.styles.end() && baseName != it.key())
            base = own->second;
        else if (const UIPackage* a = ctx.assembly; a && a->styles().count(baseName))
            base = a->styles().at(baseName);
        else if (sn.has("base"))
            sn.fail("member 'base': no text style '" + ObjectReader::cut(baseName) +
                    "' before it, nor in Assembly");
        // Filled only with the members that are present, so that over can tell what this style
        // sets from what it takes from the base. Reading a default here would hide the inherited
        // value.
        TextStyleDef s;
        if (sn.has("fontSize")) s.fontSize = sn.number("fontSize", 0, 0);
        if (sn.has("color")) s.color = sn.color("color", {});
        if (sn.has("align")) s.align = sn.choice("align", AlignH::Left, kAligns);
        if (sn.has("valign")) s.valign = sn.choice("valign", AlignV::Top, kVAligns);
        if (const Value* o = sn.get("outline")) {
            if (ObjectReader::isFloat(*o) && o->get<float>() >= 0)
                s.outline = o->get<float>();
            else
                sn.wrong("outline", "a width (not negative)", *o);
        }
        if (sn.has("outlineColor")) s.outlineColor = sn.color("outlineColor", {});
        sn.finish("a text style (base, fontSize, color, align, valign, outline, outlineColor)");
        // Stored at the end of each round, which makes the merged style available as a base to
        // those after it.
        ctx.styles[it.key()] = s.over(base);
    }
}

// A picture is either a bare name or an object. In the folder "Resources/uipk/Shop/", "coin" gives
// "Resources/uipk/Shop/coin.svg"; a png needs the object form with "file", or the folder listing.
// folder has to end in a slash, since the name is simply appended.
PackageItem readItem(const Value& iv, const PackageContext& ctx, const std::string& place,
                     const std::string& folder) {
    PackageItem item;
    if (iv.is_string()) {
        item.name = iv.get<std::string>();
        item.assetPath = folder + item.name + ".svg";
        if (!ObjectReader::isPlainName(item.name))
            throw engine::Error(ctx.file + ": " + place + ": " +
                                engine::AssetName::problem(item.name));
        return item;
    }
    PackageNode in(iv, ctx, place);
    item.name = in.name("name", "");
    if (item.name.empty()) in.missing("name");
    // The file is read with name, not text, which keeps the picture directly in the package's
    // folder.
    item.assetPath = folder + in.name("file", item.name + ".svg");
    if (in.has("size")) item.size = in.pair("size", {}, 0);
    in.finish("a picture (name, file, size)");
    return item;
}

// Case matters, and a file called just ".svg" does not count, because the name must be longer than
// its ending. Both endings have four characters, and the caller relies on this when it cuts the
// stem; a longer ending added here would need a change there.
bool isPicture(const std::string& file) {
    auto ends = [&](const char* tail) {
        std::string t(tail);
        return file.size() > t.size() && file.compare(file.size() - t.size(), t.size(), t) == 0;
    };
    return ends(".svg") || ends(".png");
}

}  // namespace

// Builds the package in full before it is handed over. If a step throws, the half-filled package
// is freed with its unique_ptr and the caller gets nothing.
std::unique_ptr<UIPackage> PackageReader::read(std::string_view text, const std::string& file,
                                               const std::string& name, const Sources& sources) {
    Value root = json::parse(text, file);
    PackageContext ctx;
    ctx.file = file;
    ctx.package = name;
    // Assembly does not get itself as a fallback. For the others the pointer stays null when
    // Assembly is not loaded, and shared styles are then simply not found.
    if (name != "Assembly" && sources.loaded) ctx.assembly = sources.loaded("Assembly");
    ObjectReader top(root, file, "top level");
    if (const Value* n = top.get("name"))
        if (!n->is_string() || n->get<std::string>() != name)
            top.fail("member 'name' should be \"" + name + "\" (the file's name)");
    if (const Value* colors = top.get("colors")) {
        if (!colors->is_object()) top.wrong("colors", "an object (name: colour)", *colors);
        // The node refers to ctx while the loop fills its palette, so a colour may be given by the
        // name of one stored before it.
        PackageNode cn(*colors, ctx, "colors");
        for (auto it = colors->begin(); it != colors->end(); ++it)
            ctx.palette[it.key()] = cn.colorValue(it.key(), it.value());
    }
    // Has to stand between the palette, which the styles use, and the components, which use the
    // styles.
    readStyles(top, ctx);
    float scrollStep = top.number("scrollStep", 25, 0);

    auto pkg = std::make_unique<UIPackage>(name, file);
    pkg->scrollStep_ = scrollStep;
    if (const Value* values = top.get("values")) {
        if (!values->is_object()) top.wrong("values", "an object (name: number)", *values);
        ObjectReader vr(*values, file, "values");
        for (auto it = values->begin(); it != values->end(); ++it) {
            if (!ObjectReader::isPlainName(it.key()))
                vr.fail("'" + ObjectReader::cut(it.key()) + "' is not a plain name");
            pkg->values_[it.key()] = vr.number(it.key().c_str(), 0);
        }
    }
    // Texts the code shows, by name (a caption it sets, a line it composes); translated like
    // every text of the package.
    if (const Value* texts = top.get("texts")) {
        if (!texts->is_object()) top.wrong("texts", "an object (name: text)", *texts);
        ObjectReader tr(*texts, file, "texts");
        for (auto it = texts->begin(); it != texts->end(); ++it) {
            if (!ObjectReader::isPlainName(it.key()))
                tr.fail("'" + ObjectReader::cut(it.key()) + "' is not a plain name");
            if (!it.value().is_string()) tr.wrong(it.key().c_str(), "a string", it.value());
            // Each text is kept twice: by its bare name in texts_, and with the prefix "texts/" in
            // textEntries_, the map that text_keys::assign is given for the components' texts
            // further down.
            pkg->texts_[it.key()] = it.value().get<std::string>();
            pkg->textEntries_["texts/" + it.key()] = it.value().get<std::string>();
        }
    }
    pkg->styles_ = ctx.styles;
    // Cuts the five characters of ".json", so file must end in that: "Resources/uipk/Shop.json"
    // gives "Resources/uipk/Shop/".
    std::string folder = file.substr(0, file.size() - 5) + "/";  // "Resources/uipk/NAME/"
    if (const Value* items = top.get("items")) {
        // "items" may be "*" itself or a list that contains it. In a list such as ["*", {"name":
        // "coin", "size": 32}] the listed picture keeps its own settings and the folder supplies
        // the others.
        bool all = *items == "*";
        if (!items->is_array() && !all)
            top.wrong("items", "a list of pictures, or \"*\" (every picture of the folder)",
                      *items);
        int i = 0;
        // A bare "*" is treated as a list of one, so both forms share the loop. The index also
        // counts a "*" entry, which keeps the places in messages equal to the positions in the
        // file.
        for (auto& iv : all ? Value::array({"*"}) : *items) {
            std::string place = "items/" + std::to_string(i++);
            if (iv == "*") {
                // Only noted here. The folder is listed after the loop, so the named pictures win
                // wherever "*" stands in the list.
                all = true;
                continue;
            }
            PackageItem item = readItem(iv, ctx, place, folder);
            if (pkg->items_.count(item.name))
                throw engine::Error(file + ": " + place + ": a second picture named '" + item.name +
                                    "'");
            // The key is copied into the map before the item's contents are moved, so using
            // item.name on the left is fine.
            pkg->items_[item.name] = std::move(item);
        }
        // "*" adds the folder's pictures not listed by name.
        if (all) {
            // No listing function and a listing that fails are handled alike, as an error. A
            // folder that can be listed but is empty just adds no pictures.
            auto listed = sources.listFolder ? sources.listFolder() : std::nullopt;
            if (!listed)
                throw engine::Error(file + ": member 'items': \"*\" needs the folder " + folder +
                                    " on disk, which cannot be listed here; list the pictures");
            std::vector<std::string> files = std::move(*listed);
            // Sorting makes the result independent of the order in which the folder is listed. It
            // also settles pictures that share a stem: coin.png sorts before coin.svg, so the png
            // is stored and the svg is skipped below.
            std::sort(files.begin(), files.end());
            for (const std::string& f : files) {
                if (!isPicture(f)) continue;
                std::string stem = f.substr(0, f.size() - 4);
                if (!ObjectReader::isPlainName(stem))
                    throw engine::Error(file + ": member 'items': the folder's picture '" +
                                        ObjectReader::cut(f) + "' has no plain name");
                // Compares item names, not files. If the list has "money" with the file coin.svg,
                // the folder still adds coin.svg a second time under the name "coin".
                if (pkg->items_.count(stem)) continue;
                PackageItem item;
                item.name = stem;
                item.assetPath = folder + f;
                pkg->items_[stem] = std::move(item);
            }
        }
    }
    // Created only now that the palette and styles are complete, as the components are read
    // against both.
    Reader reader(ctx);
    if (const Value* comps = top.get("components")) {
        if (!comps->is_object())
            top.wrong("components", "an object (component name: component)", *comps);
        for (auto it = comps->begin(); it != comps->end(); ++it) {
            std::string place = "components/" + ObjectReader::cut(it.key());
            if (!ObjectReader::isPlainName(it.key()))
                throw engine::Error(file + ": " + place + ": not a plain name");
            if (it.key() == "texts")
                throw engine::Error(file + ": " + place +
                                    ": the name 'texts' is kept for the package's named texts");
            PackageNode cn(it.value(), ctx, place);
            auto def = std::make_shared<ObjectDef>(reader.readComponent(cn, it.key()));
            // Done while the def can still be changed and before it is stored under its key. The
            // texts are entered in textEntries_, next to the named ones.
            text_keys::assign(*def, name, it.key(), pkg->textEntries_);
            pkg->components_[it.key()] = std::move(def);
        }
    }
    // Follows the last top.get, so that all the sections have been read by the time the top level
    // is closed.
    top.finish("a package (name, colors, styles, scrollStep, values, texts, items, components)");
    const UIPackage* self = pkg.get();
    // Runs last because components may refer to each other in either direction, so the check needs
    // all of them in place. The lookup answers the package's own name with the new object,
    // whatever sources.loaded would give for it, and null stands for a package that is not loaded.
    PackageChecker::check(*pkg, [&](const std::string& n) -> const UIPackage* {
        if (n == name) return self;
        return sources.loaded ? sources.loaded(n) : nullptr;
    });
    return pkg;
}

}  // namespace ui
