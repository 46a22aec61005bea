/*
 * Builds a TransitionDef from JSON given either as a bare list of items or as an object that adds
 * autoplay and clock settings. Each item is read through its own PackageNode, whose place string
 * tells error messages where it stands. An item's property is read before its values, because it
 * decides what form they may take. Finally the items are sorted by time, the order in which
 * Transition applies them, and the total duration is worked out.
 */
#include "platform/ui/TransitionReader.h"

#include <algorithm>
#include <optional>

#include "platform/ui/PackageNode.h"

namespace ui {
namespace {

using json::Value;

// The spellings packages may use for "ease"; a new EaseType needs an entry here as well as a
// formula in ease().
const std::vector<std::pair<const char*, EaseType>> kEases = {
    {"linear", EaseType::Linear},       {"sineIn", EaseType::SineIn},
    {"sineOut", EaseType::SineOut},     {"sineInOut", EaseType::SineInOut},
    {"quadIn", EaseType::QuadIn},       {"quadOut", EaseType::QuadOut},
    {"quadInOut", EaseType::QuadInOut}, {"cubicIn", EaseType::CubicIn},
    {"cubicOut", EaseType::CubicOut},   {"cubicInOut", EaseType::CubicInOut},
    {"backIn", EaseType::BackIn},       {"backOut", EaseType::BackOut},
    {"backInOut", EaseType::BackInOut}, {"elasticOut", EaseType::ElasticOut},
    {"bounceOut", EaseType::BounceOut}};

// A new property needs a case in readValue below and in Transition's currentValue() and
// applyValue() too.
const std::vector<std::pair<const char*, TransitionProp>> kProps = {
    {"xy", TransitionProp::XY},
    {"size", TransitionProp::Size},
    {"scale", TransitionProp::Scale},
    {"alpha", TransitionProp::Alpha},
    {"rotation", TransitionProp::Rotation},
    {"visible", TransitionProp::Visible},
    {"controller", TransitionProp::Controller},
    {"color", TransitionProp::Color}};

// A path of child names, each a plain name.
bool validPath(const std::string& path) {
    // Checks the parts between slashes one at a time: "n3/n24" tests "n3", then "n24". A slash at
    // the end adds an empty last part, which is tested as well.
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!json::ObjectReader::isPlainName(part)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

TransitionItemDef readItem(PackageNode& n) {
    TransitionItemDef item;
    item.place = n.file() + ": " + n.place();
    item.time = n.number("time", 0, 0);
    item.target = n.text("target", "");
    if (!item.target.empty() && !validPath(item.target))
        n.fail("member 'target': '" + json::ObjectReader::cut(item.target) +
               "' is not a child's name or path (\"n3/n24\")");
    if (!n.has("prop"))
        n.missing("prop", "xy, size, scale, alpha, rotation, visible, controller, color");
    item.prop = n.choice("prop", TransitionProp::Alpha, kProps);
    item.duration = n.number("duration", 0, 0);
    item.ease = n.choice("ease", EaseType::QuadOut, kEases);
    // Returns whether the member is present, and fills all four slots with 0 in those the property
    // does not use. A controller page goes into the item instead of out, so its from and to arrays
    // are left alone.
    auto readValue = [&](const char* key, std::array<float, 4>& out) {
        const Value* x = n.get(key);
        if (!x) return false;
        switch (item.prop) {
            case TransitionProp::XY: {
                Vec2 p = n.pairValue(key, *x);
                out = {p.x, p.y, 0, 0};
                break;
            }
            case TransitionProp::Scale:
            case TransitionProp::Size: {
                // An amount may shrink; a size or scale itself is never negative.
                Vec2 p = n.pairValue(key, *x, item.relative ? -PackageNode::kUnbounded : 0);
                out = {p.x, p.y, 0, 0};
                break;
            }
            case TransitionProp::Alpha:
            case TransitionProp::Rotation:
                if (!json::ObjectReader::isFloat(*x)) n.wrong(key, "a number", *x);
                out = {x->get<float>(), 0, 0, 0};
                break;
            case TransitionProp::Visible:
                if (!x->is_boolean()) n.wrong(key, "true or false", *x);
                // Stored as 1 or 0 so that visibility fits the same float array; applyValue()
                // treats anything but 0 as visible.
                out = {x->get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
                break;
            case TransitionProp::Color: {
                Color c = n.colorValue(key, *x);
                out = {c.r, c.g, c.b, c.a};
                break;
            }
            case TransitionProp::Controller:
                // An integer of 0 or more is a page index and a string a page name. A negative
                // number is neither and is reported.
                if (json::ObjectReader::isInt(*x) && x->get<int>() >= 0)
                    item.page = x->get<int>();
                else if (x->is_string())
                    item.pageName = x->get<std::string>();
                else
                    n.wrong(key, "a page index or name", *x);
                break;
        }
        return true;
    };
    if (item.prop == TransitionProp::Controller) {
        item.controller = n.text("controller", "");
        if (item.controller.empty()) n.missing("controller");
    }
    // Read while item.relative is still false, so a start size or scale gets the lower bound 0
    // even when the item goes on to move by an amount.
    item.hasFrom = readValue("from", item.from);
    bool hasTo = readValue("to", item.to);
    // 'value' is another name for 'to' and fills the same array; being read later, it decides when
    // both are given.
    bool hasValue = readValue("value", item.to);
    if (n.has("by")) {
        if (hasTo || hasValue) n.fail("members 'to' and 'by' exclude each other");
        if (item.prop != TransitionProp::XY && item.prop != TransitionProp::Size &&
            item.prop != TransitionProp::Scale && item.prop != TransitionProp::Alpha &&
            item.prop != TransitionProp::Rotation)
            n.fail("member 'by': only xy, size, scale, alpha and rotation move by an amount");
        // Must be set before "by" is read, since it lifts the lower bound for size and scale: a
        // width can then change by -20.
        item.relative = true;
        readValue("by", item.to);
        hasTo = true;
    }
    if (!hasTo && !hasValue) n.missing("to", "or 'value', or 'by' for a relative move");
    // An amount is exempt because it may be negative: fading by -0.5 from 1 ends at 0.5.
    if (item.prop == TransitionProp::Alpha && !item.relative &&
        (item.to[0] < 0 || (item.hasFrom && item.from[0] < 0)))
        n.fail("an alpha should not be negative");
    n.finish(
        "a transition item (time, target, prop, duration, from, to, by, value, ease, "
        "controller)");
    return item;
}

}  // namespace

std::shared_ptr<TransitionDef> TransitionReader::read(PackageNode& owner, const std::string& name,
                                                      const Value& v) {
    auto t = std::make_shared<TransitionDef>();
    t->name = name;
    std::string place = owner.place() + "/transitions/" + json::ObjectReader::cut(name);
    // For a bare list the items are v itself, and the autoplay settings keep the defaults of
    // TransitionDef.
    const Value* items = &v;
    std::optional<PackageNode> header;
    if (v.is_object()) {
        header.emplace(v, owner.context(), place);
        items = &header->require("items");
        t->autoPlay = header->flag("autoPlay", false);
        t->autoPlayTimes = header->integer("times", 1);
        t->autoPlayDelay = header->number("delay", 0, 0);
        t->scaledTime = header->flag("scaledTime", false);
        header->finish("a transition (items, autoPlay, times, delay, scaledTime)");
    }
    // Covers both forms: a wrong "items" member, and a v that is neither object nor list, such as
    // a string.
    if (!items->is_array())
        owner.fail("transition '" + json::ObjectReader::cut(name) +
                   "' should be a list of items, found " + json::typeName(*items));
    int index = 0;
    for (auto& iv : *items) {
        // Numbered in file order before sorting, so the index in a message matches the entry's
        // position in the package.
        PackageNode n(iv, owner.context(), place + "/" + std::to_string(index++));
        t->items.push_back(readItem(n));
    }
    // Stable, so items with equal times keep their file order; when two of them set the same
    // property, the one listed later wins.
    std::stable_sort(
        t->items.begin(), t->items.end(),
        [](const TransitionItemDef& a, const TransitionItemDef& b) { return a.time < b.time; });
    // The latest end counts, not the last item: 0.2 + 1 outlasts 0.5 + 0.3, giving 1.2. The
    // duration of a visibility or page item counts too, although it switches at its start.
    for (auto& i : t->items) t->totalDuration = std::max(t->totalDuration, i.time + i.duration);
    return t;
}

}  // namespace ui
