#include "platform/ui/PackageReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/base/Error.h"
#include "platform/json/Json.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

using json::Value;

const std::map<std::string, Color>& namedColors() {
    static const std::map<std::string, Color> colors = {
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {0.9f, 0.22f, 0.2f, 1}},
        {"green", {0.2f, 0.75f, 0.35f, 1}},
        {"blue", {0.22f, 0.46f, 0.9f, 1}},
        {"yellow", {0.98f, 0.82f, 0.2f, 1}},
        {"orange", {0.97f, 0.55f, 0.15f, 1}},
        {"gold", {1, 0.76f, 0.2f, 1}},
        {"gray", {0.55f, 0.57f, 0.6f, 1}},
        {"grey", {0.55f, 0.57f, 0.6f, 1}},
        {"cyan", {0.2f, 0.8f, 0.9f, 1}},
        {"purple", {0.6f, 0.35f, 0.85f, 1}},
        {"pink", {0.95f, 0.45f, 0.65f, 1}},
        {"brown", {0.55f, 0.35f, 0.2f, 1}},
        {"transparent", {0, 0, 0, 0}},
    };
    return colors;
}

bool parseHex(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    auto hex = [&](std::size_t i, float& v) {
        int x = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[k])));
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) return false;
            x = x * 16 + d;
        }
        v = static_cast<float>(x) / 255.0f;
        return true;
    };
    out.a = 1;
    return hex(1, out.r) && hex(3, out.g) && hex(5, out.b) && (s.size() == 7 || hex(7, out.a));
}

bool fitsInt(const Value& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
    long long i = v.get<long long>();
    return i >= INT_MIN && i <= INT_MAX;
}

struct Context {
    std::string file;
    std::string package;
    std::map<std::string, Color> palette;
    float scrollStep = 25;
};

// One JSON object of the file: typed member access with messages that name the place, and a
// check that every member was understood.
class Node {
public:
    Node(const Value& value, const Context& context, std::string place)
        : value_(value), context_(context), place_(std::move(place)) {
        if (!value_.is_object())
            fail(std::string("should be an object, found ") + json::typeName(value_));
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw engine::Error(context_.file + ": " + place_ + ": " + what);
    }
    [[noreturn]] void wrong(const char* key, const char* expected, const Value& found) const {
        fail(std::string("member '") + key + "' should be " + expected + ", found " +
             json::typeName(found));
    }

    const std::string& place() const { return place_; }
    const Context& context() const { return context_; }
    bool has(const char* key) const { return value_.contains(key) && !value_.at(key).is_null(); }

    const Value* get(const char* key) {
        used_.insert(key);
        if (!has(key)) return nullptr;
        return &value_.at(key);
    }

    float number(const char* key, float fallback) {
        const Value* v = get(key);
        if (!v) return fallback;
        if (!v->is_number()) wrong(key, "a number", *v);
        return v->get<float>();
    }
    int integer(const char* key, int fallback) {
        const Value* v = get(key);
        if (!v) return fallback;
        if (!v->is_number_integer() || !fitsInt(*v)) wrong(key, "a whole number", *v);
        return v->get<int>();
    }
    bool flag(const char* key, bool fallback) {
        const Value* v = get(key);
        if (!v) return fallback;
        if (!v->is_boolean()) wrong(key, "true or false", *v);
        return v->get<bool>();
    }
    std::string text(const char* key, const std::string& fallback) {
        const Value* v = get(key);
        if (!v) return fallback;
        if (!v->is_string()) wrong(key, "a string", *v);
        return v->get<std::string>();
    }
    Vec2 pairValue(const char* key, const Value& v) const {
        if (v.is_number()) return {v.get<float>(), v.get<float>()};
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            wrong(key, "[a, b] (two numbers)", v);
        return {v[0].get<float>(), v[1].get<float>()};
    }
    Vec2 pair(const char* key, Vec2 fallback) {
        const Value* v = get(key);
        return v ? pairValue(key, *v) : fallback;
    }
    Color colorValue(const char* key, const Value& v) const {
        if (!v.is_string()) wrong(key, "a colour (\"#rrggbb\", \"#rrggbbaa\" or a colour name)", v);
        std::string s = v.get<std::string>();
        Color c;
        if (parseHex(s, c)) return c;
        if (auto it = context_.palette.find(s); it != context_.palette.end()) return it->second;
        if (auto it = namedColors().find(s); it != namedColors().end()) return it->second;
        fail(std::string("member '") + key + "': unknown colour '" + s +
             "' (use \"#rrggbb\", \"#rrggbbaa\", a colour of the package's \"colors\" or a colour "
             "name)");
    }
    Color color(const char* key, Color fallback) {
        const Value* v = get(key);
        return v ? colorValue(key, *v) : fallback;
    }
    template <class E>
    E choice(const char* key, E fallback, const std::vector<std::pair<const char*, E>>& options) {
        const Value* v = get(key);
        if (!v) return fallback;
        std::string list;
        for (auto& [n, e] : options) {
            if (v->is_string() && v->get<std::string>() == n) return e;
            list += list.empty() ? "" : ", ";
            list += n;
        }
        if (!v->is_string()) wrong(key, ("one of " + list).c_str(), *v);
        fail(std::string("member '") + key + "': '" + v->get<std::string>() + "' is not one of " +
             list);
    }
    Look look(const char* key, Look fallback);

    // Members nobody asked for are mistakes (a misspelt name would otherwise be ignored).
    void finish(const std::string& what) const {
        for (auto it = value_.begin(); it != value_.end(); ++it)
            if (!used_.count(it.key())) fail("unknown member '" + it.key() + "' for " + what);
    }

    const Value& value() const { return value_; }

private:
    const Value& value_;
    const Context& context_;
    std::string place_;
    std::set<std::string> used_;
};

const std::vector<std::pair<const char*, Shape>> kShapes = {{"rect", Shape::Rect},
                                                            {"roundRect", Shape::RoundRect},
                                                            {"circle", Shape::Circle},
                                                            {"none", Shape::None}};

Look readLookMembers(Node& n, Look base) {
    Look look = base;
    float radius = n.number("radius", base.radius);
    Shape defaultShape =
        base.shape != Shape::None ? base.shape : (radius > 0 ? Shape::RoundRect : Shape::Rect);
    look.shape = n.choice("shape", defaultShape, kShapes);
    look.fill = n.color("fill", base.fill);
    look.line = n.color("line", base.line);
    look.lineWidth =
        n.number("lineWidth", n.has("line") && base.lineWidth == 0 ? 2.0f : base.lineWidth);
    look.radius = radius;
    return look;
}

Look Node::look(const char* key, Look fallback) {
    const Value* v = get(key);
    if (!v) return fallback;
    if (v->is_string()) {
        if (v->get<std::string>() == "none") return Look{};
        Look l = fallback.drawn() ? fallback : Look{Shape::Rect, {}, {0, 0, 0, 1}, 0, 0};
        l.fill = colorValue(key, *v);
        return l;
    }
    if (!v->is_object()) wrong(key, "a look (an object, a colour or \"none\")", *v);
    Node n(*v, context_, place_ + "/" + key);
    Look l = readLookMembers(n, fallback);
    n.finish("a look");
    return l;
}

const std::vector<std::pair<const char*, ObjectType>> kTypes = {
    {"component", ObjectType::Component}, {"button", ObjectType::Button},
    {"text", ObjectType::Text},           {"loader", ObjectType::Loader},
    {"image", ObjectType::Image},         {"graph", ObjectType::Graph},
    {"progress", ObjectType::Progress},   {"slider", ObjectType::Slider},
    {"group", ObjectType::Group},         {"list", ObjectType::List}};

const std::vector<std::pair<const char*, EaseType>> kEases = {
    {"linear", EaseType::Linear},       {"sineIn", EaseType::SineIn},
    {"sineOut", EaseType::SineOut},     {"sineInOut", EaseType::SineInOut},
    {"quadIn", EaseType::QuadIn},       {"quadOut", EaseType::QuadOut},
    {"quadInOut", EaseType::QuadInOut}, {"cubicIn", EaseType::CubicIn},
    {"cubicOut", EaseType::CubicOut},   {"cubicInOut", EaseType::CubicInOut},
    {"backIn", EaseType::BackIn},       {"backOut", EaseType::BackOut},
    {"backInOut", EaseType::BackInOut}, {"elasticOut", EaseType::ElasticOut},
    {"bounceOut", EaseType::BounceOut}};

bool componentLike(ObjectType t) {
    return t == ObjectType::Component || t == ObjectType::Button || t == ObjectType::Progress ||
           t == ObjectType::Slider || t == ObjectType::List;
}

std::string toUrl(const Context& ctx, const std::string& nameOrUrl) {
    if (nameOrUrl.empty() || nameOrUrl.rfind("ui://", 0) == 0 ||
        nameOrUrl.find('.') != std::string::npos)
        return nameOrUrl;
    return "ui://" + ctx.package + "/" + nameOrUrl;
}

// Bounds that keep a mistyped number from building millions of objects.
constexpr int kMaxPages = 1000;
constexpr int kMaxItems = 100000;

class Reader {
public:
    explicit Reader(Context& ctx) : ctx_(ctx) {}

    ObjectDef readComponent(Node& n, const std::string& name) {
        ObjectDef def = readObject(n, nullptr, true);
        if (def.name.empty()) def.name = name;
        return def;
    }

    // Checks that need every component: embedded components, list items, embedding loops.
    void crossCheck(const std::map<std::string, std::shared_ptr<const ObjectDef>>& components) {
        for (auto& [name, def] : components) {
            std::vector<std::string> stack{name};
            checkRefs(*def, components, stack);
        }
    }

private:
    struct Scope {
        const std::vector<ControllerDef>* controllers;
    };

    int pageRef(Node& n, const ControllerDef& c, const Value& v, const std::string& where) {
        if (v.is_number_integer()) {
            long long i = fitsInt(v) ? v.get<long long>() : -1;
            if (i < 0 || i >= static_cast<int>(c.pages.size()))
                n.fail(where + ": controller '" + c.name + "' has no page " + v.dump());
            return static_cast<int>(i);
        }
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            for (std::size_t i = 0; i < c.pages.size(); ++i)
                if (c.pages[i] == s) return static_cast<int>(i);
            // A page index written as a string ("1"); longer runs of digits are no index.
            bool digits =
                !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char ch) {
                    return std::isdigit(static_cast<unsigned char>(ch));
                });
            if (digits) {
                int i = std::stoi(s);
                if (i >= 0 && i < static_cast<int>(c.pages.size())) return i;
            }
            n.fail(where + ": controller '" + c.name + "' has no page '" + s + "'");
        }
        n.fail(where + ": a page should be a page index or name, found " + json::typeName(v));
    }

    int pageKey(Node& n, const ControllerDef& c, const std::string& key, const std::string& where) {
        return pageRef(n, c, Value(key), where);
    }

    std::vector<ControllerDef> readControllers(Node& n) {
        std::vector<ControllerDef> out;
        const Value* v = n.get("controllers");
        if (!v) return out;
        if (!v->is_object()) n.wrong("controllers", "an object (controller name: pages)", *v);
        for (auto it = v->begin(); it != v->end(); ++it) {
            ControllerDef c;
            c.name = it.key();
            std::string where = "controller '" + c.name + "'";
            const Value& p = it.value();
            auto readPages = [&](const Value& pages) {
                if (pages.is_number_integer()) {
                    if (!fitsInt(pages) || pages.get<long long>() > kMaxPages)
                        n.fail(where + ": at most " + std::to_string(kMaxPages) + " pages, found " +
                               pages.dump());
                    int count = pages.get<int>();
                    if (count < 1) n.fail(where + ": needs at least one page");
                    for (int i = 0; i < count; ++i) c.pages.push_back(std::to_string(i));
                } else if (pages.is_array()) {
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
                Node cn(p, ctx_, n.place() + "/controllers/" + c.name);
                const Value* pages = cn.get("pages");
                if (!pages) cn.fail("member 'pages' is missing");
                readPages(*pages);
                if (const Value* sel = cn.get("selected"))
                    c.selected = pageRef(cn, c, *sel, "member 'selected'");
                cn.finish("a controller");
            } else {
                readPages(p);
            }
            out.push_back(std::move(c));
        }
        return out;
    }

    std::vector<Gear> readGears(Node& n, const Scope* scope, const ObjectDef& self) {
        std::vector<Gear> gears;
        const Value* v = n.get("gears");
        if (!v) return gears;
        if (!scope)
            n.fail("member 'gears' is only for children (gears follow the parent's controllers)");
        if (!v->is_object()) n.wrong("gears", "an object (controller name: gears)", *v);
        for (auto it = v->begin(); it != v->end(); ++it) {
            const ControllerDef* c = nullptr;
            for (auto& cd : *scope->controllers)
                if (cd.name == it.key()) c = &cd;
            if (!c) n.fail("gears: the parent has no controller '" + it.key() + "'");
            Node g(it.value(), ctx_, n.place() + "/gears/" + it.key());
            if (const Value* vis = g.get("visible")) {
                Gear gear{c->name, GearKind::Display, {}, {}, {}};
                if (!vis->is_array()) g.wrong("visible", "a list of pages", *vis);
                for (auto& p : *vis) gear.pages.push_back(pageRef(g, *c, p, "gear 'visible'"));
                gears.push_back(std::move(gear));
            }
            auto perPage = [&](const char* key, GearKind kind, auto readValue) {
                const Value* m = g.get(key);
                if (!m) return;
                if (!m->is_object()) g.wrong(key, "an object (page: value)", *m);
                Gear gear{c->name, kind, {}, {}, {}};
                for (auto p = m->begin(); p != m->end(); ++p) {
                    int page = pageKey(g, *c, p.key(), std::string("gear '") + key + "'");
                    gear.values[page] = readValue(p.value(), std::string(key) + "/" + p.key());
                }
                gears.push_back(std::move(gear));
            };
            perPage("xy", GearKind::XY, [&](const Value& x, const std::string& k) {
                return GearValue(g.pairValue(k.c_str(), x));
            });
            perPage("size", GearKind::Size, [&](const Value& x, const std::string& k) {
                return GearValue(g.pairValue(k.c_str(), x));
            });
            perPage("color", GearKind::Color, [&](const Value& x, const std::string& k) {
                return GearValue(g.colorValue(k.c_str(), x));
            });
            perPage("text", GearKind::Text, [&](const Value& x, const std::string& k) {
                if (!x.is_string()) g.wrong(k.c_str(), "a string", x);
                return GearValue(x.get<std::string>());
            });
            perPage("icon", GearKind::Icon, [&](const Value& x, const std::string& k) {
                if (!x.is_string()) g.wrong(k.c_str(), "an address", x);
                return GearValue(toUrl(ctx_, x.get<std::string>()));
            });
            perPage("look", GearKind::Look, [&](const Value& x, const std::string& k) {
                Node l(x, ctx_, g.place() + "/look/" + k);
                GearLook look{self.alpha, self.rotation, self.grayed, self.touchable};
                look.alpha = l.number("alpha", look.alpha);
                look.rotation = l.number("rotation", look.rotation);
                look.grayed = l.flag("grayed", look.grayed);
                look.touchable = l.flag("touchable", look.touchable);
                l.finish("a look gear (alpha, rotation, grayed, touchable)");
                return GearValue(look);
            });
            g.finish("gears (visible, xy, size, look, text, color, icon)");
        }
        return gears;
    }

    std::optional<ScrollDef> readScroll(Node& n, ScrollDirection fallback) {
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
            Value wrapped = Value::object();
            wrapped["direction"] = *v;
            Node tmp(wrapped, ctx_, n.place() + "/scroll");
            s.direction = tmp.choice("direction", fallback, dirs);
            return s;
        }
        if (!v->is_object()) n.wrong("scroll", "true, a direction or an object", *v);
        Node sn(*v, ctx_, n.place() + "/scroll");
        s.direction = sn.choice("direction", fallback, dirs);
        s.step = sn.number("step", 0);
        s.inertia = sn.flag("inertia", true);
        s.snapToItem = sn.flag("snapToItem", false);
        if (sn.has("contentSize")) s.contentSize = sn.pair("contentSize", {});
        sn.finish("a scroll pane");
        return s;
    }

    void readTextStyle(Node& n, TextStyle& style) {
        style.fontSize = n.number("fontSize", style.fontSize);
        style.color = n.color("color", style.color);
        style.align = n.choice(
            "align", style.align,
            {{"left", AlignH::Left}, {"center", AlignH::Center}, {"right", AlignH::Right}});
        style.valign = n.choice(
            "valign", style.valign,
            {{"top", AlignV::Top}, {"middle", AlignV::Middle}, {"bottom", AlignV::Bottom}});
        if (const Value* o = n.get("outline")) {
            if (o->is_number()) {
                style.outline = o->get<float>();
            } else if (o->is_object()) {
                Node on(*o, ctx_, n.place() + "/outline");
                style.outline = on.number("width", 2);
                style.outlineColor = on.color("color", style.outlineColor);
                on.finish("an outline (width, color)");
            } else {
                n.wrong("outline", "a width or {\"width\", \"color\"}", *o);
            }
        }
        style.outlineColor = n.color("outlineColor", style.outlineColor);
    }

    std::shared_ptr<TransitionDef> readTransition(Node& owner, const std::string& name,
                                                  const Value& v, const ObjectDef& com) {
        auto t = std::make_shared<TransitionDef>();
        t->name = name;
        std::string place = owner.place() + "/transitions/" + name;
        const Value* items = &v;
        std::optional<Node> header;
        if (v.is_object()) {
            header.emplace(v, ctx_, place);
            items = header->get("items");
            if (!items) header->fail("member 'items' is missing");
            t->autoPlay = header->flag("autoPlay", false);
            t->autoPlayTimes = header->integer("times", 1);
            t->autoPlayDelay = header->number("delay", 0);
            t->scaledTime = header->flag("scaledTime", false);
            header->finish("a transition (items, autoPlay, times, delay, scaledTime)");
        }
        if (!items->is_array())
            owner.fail("transition '" + name + "' should be a list of items, found " +
                       json::typeName(*items));
        int index = 0;
        for (auto& iv : *items) {
            Node n(iv, ctx_, place + "/" + std::to_string(index++));
            TransitionItemDef item;
            item.time = n.number("time", 0);
            item.target = n.text("target", "");
            const ObjectDef* target = &com;
            if (!item.target.empty()) {
                target = nullptr;
                for (auto& c : com.children)
                    if (c.name == item.target) target = &c;
                if (!target)
                    n.fail("member 'target': the component has no child '" + item.target + "'");
            }
            item.prop = n.choice("prop", TransitionProp::Alpha,
                                 {{"xy", TransitionProp::XY},
                                  {"size", TransitionProp::Size},
                                  {"scale", TransitionProp::Scale},
                                  {"alpha", TransitionProp::Alpha},
                                  {"rotation", TransitionProp::Rotation},
                                  {"visible", TransitionProp::Visible},
                                  {"controller", TransitionProp::Controller},
                                  {"color", TransitionProp::Color}});
            if (!n.has("prop"))
                n.fail(
                    "member 'prop' is missing (xy, size, scale, alpha, rotation, visible, "
                    "controller, color)");
            item.duration = n.number("duration", 0);
            item.ease = n.choice("ease", EaseType::QuadOut, kEases);
            auto readValue = [&](const char* key, std::array<float, 4>& out) {
                const Value* x = n.get(key);
                if (!x) return false;
                switch (item.prop) {
                    case TransitionProp::XY:
                    case TransitionProp::Size:
                    case TransitionProp::Scale: {
                        Vec2 p = n.pairValue(key, *x);
                        out = {p.x, p.y, 0, 0};
                        break;
                    }
                    case TransitionProp::Alpha:
                    case TransitionProp::Rotation:
                        if (!x->is_number()) n.wrong(key, "a number", *x);
                        out = {x->get<float>(), 0, 0, 0};
                        break;
                    case TransitionProp::Visible:
                        if (!x->is_boolean()) n.wrong(key, "true or false", *x);
                        out = {x->get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
                        break;
                    case TransitionProp::Color: {
                        Color c = n.colorValue(key, *x);
                        out = {c.r, c.g, c.b, c.a};
                        break;
                    }
                    case TransitionProp::Controller:
                        if (x->is_number_integer())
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
                if (item.controller.empty()) n.fail("member 'controller' is missing");
                std::string who =
                    item.target.empty() ? std::string("the component") : "'" + item.target + "'";
                if (!target->isRef && !componentLike(target->type))
                    n.fail("member 'target': " + who + " is a " + typeName(target->type) +
                           " and has no controllers");
                if (!target->isRef) {
                    const ControllerDef* c = nullptr;
                    for (auto& cd : target->controllers)
                        if (cd.name == item.controller) c = &cd;
                    if (!c)
                        n.fail("member 'controller': " + who + " has no controller '" +
                               item.controller + "'");
                }
            }
            item.hasFrom = readValue("from", item.from);
            bool hasTo = readValue("to", item.to);
            bool hasValue = readValue("value", item.to);
            if (!hasTo && !hasValue) n.fail("member 'to' (or 'value') is missing");
            n.finish(
                "a transition item (time, target, prop, duration, from, to, value, ease, "
                "controller)");
            t->items.push_back(std::move(item));
        }
        std::stable_sort(
            t->items.begin(), t->items.end(),
            [](const TransitionItemDef& a, const TransitionItemDef& b) { return a.time < b.time; });
        for (auto& i : t->items) t->totalDuration = std::max(t->totalDuration, i.time + i.duration);
        return t;
    }

    ObjectDef readObject(Node& n, const Scope* scope, bool topLevel) {
        ObjectDef def;
        def.place = ctx_.file + ": " + n.place();
        bool isRef = false;
        if (n.has("type") && n.value().at("type") == "ref") {
            n.get("type");
            isRef = true;
        } else {
            if (!topLevel && !n.has("type"))
                n.fail(
                    "member 'type' is missing (component, button, text, loader, image, graph, "
                    "progress, slider, group, list or ref)");
            def.type = n.choice("type", ObjectType::Component, kTypes);
        }
        def.name = n.text("name", "");
        def.xy = n.pair("xy", {});
        if (n.has("size")) def.size = n.pair("size", {});
        def.pivot = n.pair("pivot", {});
        def.pivotAnchor = n.flag("pivotAnchor", false);
        def.scale = n.pair("scale", {1, 1});
        def.rotation = n.number("rotation", 0);
        def.alpha = n.number("alpha", 1);
        def.visible = n.flag("visible", true);
        def.touchable = n.flag("touchable", true);
        def.grayed = n.flag("grayed", false);
        def.group = n.text("group", "");
        if (const Value* r = n.get("relations")) {
            if (!r->is_array())
                n.wrong("relations",
                        "a list (left, right, center, width, top, bottom, middle, height, fill)",
                        *r);
            for (auto& x : *r) {
                std::string s = x.is_string() ? x.get<std::string>() : "";
                if (s == "left" || s == "top") continue;
                if (s == "right")
                    def.relations |= relation::kRight;
                else if (s == "center")
                    def.relations |= relation::kCenter;
                else if (s == "width")
                    def.relations |= relation::kWidth;
                else if (s == "bottom")
                    def.relations |= relation::kBottom;
                else if (s == "middle")
                    def.relations |= relation::kMiddle;
                else if (s == "height")
                    def.relations |= relation::kHeight;
                else if (s == "fill")
                    def.relations |= relation::kFill;
                else
                    n.fail("member 'relations': '" +
                           (x.is_string() ? s : std::string(json::typeName(x))) +
                           "' is not one of left, right, center, width, top, bottom, middle, "
                           "height, fill");
            }
        }
        if (isRef) return readRef(n, scope, std::move(def));
        def.gears = readGears(n, scope, def);

        switch (def.type) {
            case ObjectType::Component:
            case ObjectType::Button:
            case ObjectType::Progress:
            case ObjectType::Slider:
            case ObjectType::List:
                readComponentMembers(n, def);
                break;
            case ObjectType::Text:
                def.text = n.text("text", "");
                readTextStyle(n, def.textStyle);
                def.autoSize = n.choice("autoSize", def.size ? AutoSize::None : AutoSize::Both,
                                        {{"none", AutoSize::None},
                                         {"both", AutoSize::Both},
                                         {"height", AutoSize::Height},
                                         {"shrink", AutoSize::Shrink}});
                def.singleLine = n.flag("singleLine", false);
                break;
            case ObjectType::Loader:
                def.url = toUrl(ctx_, n.text("url", ""));
                def.fill = n.choice("fill", FillMode::Scale,
                                    {{"none", FillMode::None},
                                     {"scale", FillMode::Scale},
                                     {"scaleMatchHeight", FillMode::ScaleMatchHeight},
                                     {"scaleMatchWidth", FillMode::ScaleMatchWidth},
                                     {"scaleFree", FillMode::ScaleFree},
                                     {"scaleNoBorder", FillMode::ScaleNoBorder}});
                def.textStyle.align = n.choice(
                    "align", AlignH::Center,
                    {{"left", AlignH::Left}, {"center", AlignH::Center}, {"right", AlignH::Right}});
                def.textStyle.valign = n.choice(
                    "valign", AlignV::Middle,
                    {{"top", AlignV::Top}, {"middle", AlignV::Middle}, {"bottom", AlignV::Bottom}});
                def.color = n.color("color", def.color);
                break;
            case ObjectType::Image: {
                def.url = toUrl(ctx_, n.text("src", ""));
                if (def.url.empty()) n.fail("member 'src' is missing (the picture's item name)");
                def.color = n.color("color", def.color);
                def.flipX = n.flag("flipX", false);
                def.flipY = n.flag("flipY", false);
                break;
            }
            case ObjectType::Graph:
                def.look = readLookMembers(n, Look{Shape::Rect, {1, 1, 1, 1}, {0, 0, 0, 1}, 0, 0});
                break;
            case ObjectType::Group:
                break;
        }
        n.finish(std::string("a ") + typeName(def.type));
        return def;
    }

    ObjectDef readRef(Node& n, const Scope* scope, ObjectDef def) {
        def.isRef = true;
        std::string target = n.text("component", "");
        if (target.empty()) n.fail("member 'component' is missing (the component to embed)");
        std::string url = toUrl(ctx_, target);
        if (!UIPackage::SplitURL(url, def.refPackage, def.refComponent))
            n.fail("member 'component': '" + target +
                   "' is not a component name or ui://Package/Component");
        using namespace override_bits;
        const std::pair<const char*, unsigned> bits[] = {
            {"xy", kXY},           {"size", kSize},           {"pivot", kPivot},
            {"scale", kScale},     {"rotation", kRotation},   {"alpha", kAlpha},
            {"visible", kVisible}, {"touchable", kTouchable}, {"grayed", kGrayed}};
        for (auto& [key, bit] : bits)
            if (n.has(key)) def.overrides |= bit;
        if (n.has("title") || n.has("text")) {
            def.overrides |= kText;
            def.text = n.has("title") ? n.text("title", "") : n.text("text", "");
        }
        if (n.has("icon")) {
            def.overrides |= kIcon;
            def.icon = toUrl(ctx_, n.text("icon", ""));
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
        def.gears = readGears(n, scope, def);
        n.finish("a ref");
        return def;
    }

    void readComponentMembers(Node& n, ObjectDef& def) {
        def.controllers = readControllers(n);
        def.background = n.look("background", Look{});
        def.opaque = n.flag("opaque", false);
        def.clip = n.flag("clip", false);

        ScrollDirection scrollDefault = ScrollDirection::Vertical;
        if (def.type == ObjectType::List) {
            def.item = toUrl(ctx_, n.text("item", ""));
            if (def.item.empty())
                n.fail("member 'item' is missing (the component each item is made of)");
            if (!def.size) n.fail("member 'size' is missing (a list needs its view size)");
            def.layout = n.choice("layout", ListLayout::Column,
                                  {{"column", ListLayout::Column},
                                   {"row", ListLayout::Row},
                                   {"flowHorizontal", ListLayout::FlowHorizontal},
                                   {"flowVertical", ListLayout::FlowVertical}});
            def.lineGap = n.number("lineGap", 0);
            def.columnGap = n.number("columnGap", 0);
            def.lineItemCount = n.integer("lineItemCount", 0);
            def.isVirtual = n.flag("virtual", false);
            def.loop = n.flag("loop", false);
            if (def.loop) def.isVirtual = true;
            if (def.isVirtual && def.layout != ListLayout::Column && def.layout != ListLayout::Row)
                n.fail("member 'layout': virtual lists are a single column or row");
            def.numItems = n.integer("numItems", 0);
            if (def.numItems < 0 || def.numItems > kMaxItems)
                n.fail("member 'numItems' should be 0 to " + std::to_string(kMaxItems) +
                       ", found " + std::to_string(def.numItems));
            def.selection = n.choice("selection", SelectionMode::None,
                                     {{"none", SelectionMode::None},
                                      {"single", SelectionMode::Single},
                                      {"multiple", SelectionMode::Multiple}});
            bool horizontal =
                def.layout == ListLayout::Row || def.layout == ListLayout::FlowVertical;
            scrollDefault = horizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
            def.scroll = readScroll(n, scrollDefault);
            if (!def.scroll && !(n.has("scroll") && !n.value().at("scroll").is_null())) {
                ScrollDef s;
                s.direction = scrollDefault;
                def.scroll = s;
            }
        } else {
            def.scroll = readScroll(n, scrollDefault);
        }

        if (def.type == ObjectType::Button) {
            def.text = n.text("title", "");
            def.icon = toUrl(ctx_, n.text("icon", ""));
            def.mode = n.choice("mode", ButtonMode::Common,
                                {{"common", ButtonMode::Common},
                                 {"check", ButtonMode::Check},
                                 {"radio", ButtonMode::Radio}});
            def.selected = n.flag("selected", false);
            def.downEffect = n.choice("downEffect", DownEffect::Dark,
                                      {{"none", DownEffect::None},
                                       {"dark", DownEffect::Dark},
                                       {"scale", DownEffect::Scale}});
            def.textStyle.fontSize = 26;
            def.textStyle.align = AlignH::Center;
            def.textStyle.valign = AlignV::Middle;
            def.textStyle.outline = 2;
            def.textStyle.outlineColor = {0.05f, 0.08f, 0.15f, 0.9f};
            readTextStyle(n, def.textStyle);
            bool art = n.has("children");
            Look face = art ? Look{}
                            : Look{Shape::RoundRect, {0.23f, 0.51f, 0.96f, 1}, {0, 0, 0, 1}, 0, 14};
            def.look = n.look("look", face);
            Look selectedFace =
                def.mode == ButtonMode::Common || art
                    ? Look{}
                    : Look{Shape::RoundRect, {0.96f, 0.62f, 0.04f, 1}, {0, 0, 0, 1}, 0, 14};
            def.selectedLook = n.look("selectedLook", selectedFace);
        }
        if (def.type == ObjectType::Progress || def.type == ObjectType::Slider) {
            def.min = n.number("min", 0);
            def.max = n.number("max", 100);
            def.value = n.number("value", 0);
            def.look =
                n.look("look", Look{Shape::RoundRect, {0, 0, 0, 0.55f}, {0, 0, 0, 1}, 0, 999});
            def.bar = n.look("bar",
                             Look{Shape::RoundRect, {0.29f, 0.87f, 0.5f, 1}, {0, 0, 0, 1}, 0, 999});
            def.titleType = n.choice("titleType", ProgressTitle::None,
                                     {{"none", ProgressTitle::None},
                                      {"percent", ProgressTitle::Percent},
                                      {"valueAndMax", ProgressTitle::ValueAndMax},
                                      {"value", ProgressTitle::Value},
                                      {"max", ProgressTitle::Max}});
            def.textStyle.fontSize = 18;
            def.textStyle.align = AlignH::Center;
            def.textStyle.valign = AlignV::Middle;
            def.textStyle.outline = 2;
            readTextStyle(n, def.textStyle);
            if (!def.size && !n.has("children")) def.size = Vec2{300, 24};
        }
        if (def.type == ObjectType::Slider) {
            def.grip = n.look("grip", Look{Shape::Circle, {1, 1, 1, 1}, {0, 0, 0, 0.35f}, 2, 0});
            def.wholeNumbers = n.flag("wholeNumbers", false);
            def.changeOnClick = n.flag("changeOnClick", true);
        }
        if (def.type == ObjectType::Button && !def.size && !n.has("children"))
            def.size = Vec2{160, 60};

        // Children see this component's controllers through their gears.
        Scope scope{&def.controllers};
        if (const Value* kids = n.get("children")) {
            if (!kids->is_array()) n.wrong("children", "a list of objects", *kids);
            std::set<std::string> groups;
            int i = 0;
            for (auto& k : *kids) {
                std::string place = n.place() + "/children/" + std::to_string(i++);
                if (k.is_object() && k.contains("name") && k["name"].is_string())
                    place += " '" + k["name"].get<std::string>() + "'";
                Node cn(k, ctx_, place);
                def.children.push_back(readObject(cn, &scope, false));
                if (def.children.back().type == ObjectType::Group && !def.children.back().isRef)
                    groups.insert(def.children.back().name);
            }
            for (auto& c : def.children)
                if (!c.group.empty() && !groups.count(c.group))
                    throw engine::Error(c.place + ": member 'group': the component has no group '" +
                                        c.group + "'");
            checkGroupLoops(def.children);
        }
        if (const Value* ts = n.get("transitions")) {
            if (!ts->is_object()) n.wrong("transitions", "an object (transition name: items)", *ts);
            for (auto it = ts->begin(); it != ts->end(); ++it)
                def.transitions.push_back(readTransition(n, it.key(), it.value(), def));
        }
    }

    // A group inside a group inside the first would hide and move itself without end.
    static void checkGroupLoops(const std::vector<ObjectDef>& children) {
        std::map<std::string, const ObjectDef*> groups;
        for (auto& c : children)
            if (c.type == ObjectType::Group && !c.isRef) groups.emplace(c.name, &c);
        for (auto& [name, g] : groups) {
            const ObjectDef* at = g;
            for (std::size_t hops = 0; at && !at->group.empty() && hops <= groups.size(); ++hops) {
                if (at->group == name)
                    throw engine::Error(g->place + ": member 'group': group '" + name +
                                        "' would belong to itself");
                auto next = groups.find(at->group);
                at = next == groups.end() ? nullptr : next->second;
            }
        }
    }

    void checkRefs(const ObjectDef& def,
                   const std::map<std::string, std::shared_ptr<const ObjectDef>>& components,
                   std::vector<std::string>& stack) {
        auto local = [&](const std::string& pkg) { return pkg == ctx_.package; };
        if (def.isRef && local(def.refPackage)) {
            auto it = components.find(def.refComponent);
            if (it == components.end())
                throw engine::Error(def.place +
                                    ": member 'component': the package has no component '" +
                                    def.refComponent + "'");
            if (std::find(stack.begin(), stack.end(), def.refComponent) != stack.end())
                throw engine::Error(def.place + ": component '" + def.refComponent +
                                    "' embeds itself");
            stack.push_back(def.refComponent);
            checkRefs(*it->second, components, stack);
            stack.pop_back();
        }
        if (def.type == ObjectType::List && !def.isRef) {
            std::string pkg, item;
            if (UIPackage::SplitURL(def.item, pkg, item) && local(pkg)) {
                auto it = components.find(item);
                if (it == components.end())
                    throw engine::Error(
                        def.place + ": member 'item': the package has no component '" + item + "'");
                // Building the list builds an item (to measure it), which would build the list.
                if (std::find(stack.begin(), stack.end(), item) != stack.end())
                    throw engine::Error(def.place + ": member 'item': component '" + item +
                                        "' would be its own list item");
                stack.push_back(item);
                checkRefs(*it->second, components, stack);
                stack.pop_back();
            }
        }
        for (auto& c : def.children) checkRefs(c, components, stack);
    }

    Context& ctx_;
};

}  // namespace

std::unique_ptr<UIPackage> PackageReader::read(std::string_view text, const std::string& file,
                                               const std::string& name) {
    Value root = json::parse(text, file);
    Context ctx;
    ctx.file = file;
    ctx.package = name;
    Node top(root, ctx, "top level");
    if (const Value* n = top.get("name"))
        if (!n->is_string() || n->get<std::string>() != name)
            top.fail("member 'name' should be \"" + name + "\" (the file's name)");
    if (const Value* colors = top.get("colors")) {
        if (!colors->is_object()) top.wrong("colors", "an object (name: colour)", *colors);
        Node cn(*colors, ctx, "colors");
        for (auto it = colors->begin(); it != colors->end(); ++it)
            ctx.palette[it.key()] = cn.colorValue(it.key().c_str(), it.value());
    }
    ctx.scrollStep = top.number("scrollStep", 25);

    auto pkg = std::make_unique<UIPackage>(name, file);
    pkg->scrollStep_ = ctx.scrollStep;
    std::string folder = file.substr(0, file.size() - 5) + "/";  // "Resources/uipk/NAME/"
    if (const Value* items = top.get("items")) {
        if (!items->is_array()) top.wrong("items", "a list of pictures", *items);
        int i = 0;
        for (auto& iv : *items) {
            std::string place = "items/" + std::to_string(i++);
            PackageItem item;
            if (iv.is_string()) {
                item.name = iv.get<std::string>();
                item.assetPath = folder + item.name + ".svg";
            } else {
                Node in(iv, ctx, place);
                item.name = in.text("name", "");
                if (item.name.empty()) in.fail("member 'name' is missing");
                item.assetPath = folder + in.text("file", item.name + ".svg");
                if (in.has("size")) item.size = in.pair("size", {});
                in.finish("a picture (name, file, size)");
            }
            if (pkg->items_.count(item.name))
                throw engine::Error(file + ": " + place + ": a second picture named '" + item.name +
                                    "'");
            pkg->items_[item.name] = std::move(item);
        }
    }
    Reader reader(ctx);
    if (const Value* comps = top.get("components")) {
        if (!comps->is_object())
            top.wrong("components", "an object (component name: component)", *comps);
        for (auto it = comps->begin(); it != comps->end(); ++it) {
            Node cn(it.value(), ctx, "components/" + it.key());
            auto def = std::make_shared<ObjectDef>(reader.readComponent(cn, it.key()));
            pkg->components_[it.key()] = std::move(def);
        }
    }
    top.finish("a package (name, colors, scrollStep, items, components)");
    reader.crossCheck(pkg->components_);
    return pkg;
}

}  // namespace ui
