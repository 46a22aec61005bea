/*
 * Turns the raw JSON values of a package file into colours, number pairs, looks, text styles and
 * addresses, with defaults where a member is absent. The readers that take a key fetch the member
 * and hand it to a const converter (colorValue, pairValue), which can also be called on a value
 * already at hand. Names are looked up in the PackageContext, which the node holds by reference,
 * so the context must outlive its nodes and needs its palette and styles filled before anything
 * that names them is read. A value of the wrong form ends the reading through wrong or fail, with
 * the node's place in the message.
 */
#include "platform/ui/PackageNode.h"

#include <algorithm>
#include <cctype>

#include "platform/base/AssetName.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

using json::Value;

// Built on first use and kept for the whole run, so the references and iterators handed out stay
// valid.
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

// Accepts "#rrggbb" and "#rrggbbaa" in either letter case. "#ff8000" gives 1, 128/255 (about 0.5),
// 0 and alpha 1. On false, out may already be partly written, so callers should use it only after
// true.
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
    // Set first because the seven-character form has no alpha digits; the last hex call replaces
    // it in the nine-character form.
    out.a = 1;
    return hex(1, out.r) && hex(3, out.g) && hex(5, out.b) && (s.size() == 7 || hex(7, out.a));
}

const std::vector<std::pair<const char*, Shape>> kShapes = {{"rect", Shape::Rect},
                                                            {"roundRect", Shape::RoundRect},
                                                            {"circle", Shape::Circle},
                                                            {"none", Shape::None}};

// The package's own style wins over Assembly's of the same name. The pointer leads into one of
// those maps, so it is for immediate use, not for keeping.
const TextStyleDef* findStyle(const PackageContext& ctx, const std::string& name) {
    if (auto it = ctx.styles.find(name); it != ctx.styles.end()) return &it->second;
    if (ctx.assembly)
        if (auto it = ctx.assembly->styles().find(name); it != ctx.assembly->styles().end())
            return &it->second;
    return nullptr;
}

}  // namespace

PackageNode::PackageNode(const Value& value, const PackageContext& context, std::string place)
    : json::ObjectReader(value, context.file, std::move(place)), context_(context) {}

Vec2 PackageNode::pairValue(std::string_view key, const Value& v, float min) const {
    Vec2 out;
    if (isFloat(v)) {
        out = {v.get<float>(), v.get<float>()};
    } else {
        if (!v.is_array() || v.size() != 2 || !isFloat(v[0]) || !isFloat(v[1]))
            wrong(key, "[a, b] (two numbers)", v);
        out = {v[0].get<float>(), v[1].get<float>()};
    }
    // With the default min of -kUnbounded this refuses no ordinary number. The message speaks of
    // negative values, so it fits a min of 0.
    if (out.x < min || out.y < min)
        fail("member '" + cut(key) + "' should not be negative, found " + cut(v.dump()));
    return out;
}

Vec2 PackageNode::pair(const char* key, Vec2 fallback, float min) {
    const Value* v = get(key);
    return v ? pairValue(key, *v, min) : fallback;
}

Color PackageNode::colorValue(std::string_view key, const Value& v) const {
    if (!v.is_string()) wrong(key, "a colour (\"#rrggbb\", \"#rrggbbaa\" or a colour name)", v);
    std::string s = v.get<std::string>();
    Color c;
    // Hex comes first, then the package's palette, then the built-in names. A package that defines
    // its own "red" therefore gets that one wherever it writes "red".
    if (parseHex(s, c)) return c;
    if (auto it = context_.palette.find(s); it != context_.palette.end()) return it->second;
    if (auto it = namedColors().find(s); it != namedColors().end()) return it->second;
    fail("member '" + cut(key) + "': unknown colour '" + cut(s) +
         "' (use \"#rrggbb\", \"#rrggbbaa\", a colour of the package's \"colors\" or a colour "
         "name)");
}

Color PackageNode::color(const char* key, Color fallback) {
    const Value* v = get(key);
    return v ? colorValue(key, *v) : fallback;
}

Look PackageNode::lookMembers(Look base) {
    Look look = base;
    // Read ahead of the shape because it decides the default: with a base of Shape::None, a radius
    // of 8 alone gives a rounded rectangle and no radius gives a plain one. A base that has a
    // shape keeps it.
    float radius = number("radius", base.radius, 0);
    Shape defaultShape =
        base.shape != Shape::None ? base.shape : (radius > 0 ? Shape::RoundRect : Shape::Rect);
    look.shape = choice("shape", defaultShape, kShapes);
    look.fill = color("fill", base.fill);
    look.line = color("line", base.line);
    // A line colour given over a base without a line would have width 0 and not show, so it gets
    // width 2 unless "lineWidth" says otherwise.
    look.lineWidth =
        number("lineWidth", has("line") && base.lineWidth == 0 ? 2.0f : base.lineWidth, 0);
    look.radius = radius;
    return look;
}

Look PackageNode::look(const char* key, Look fallback) {
    const Value* v = get(key);
    if (!v) return fallback;
    if (v->is_string()) {
        // Tested before the colours, so a palette colour called "none" cannot be reached here.
        if (v->get<std::string>() == "none") return Look{};
        // A bare colour repaints the fallback and keeps its shape and line: "look": "red" on a
        // button is the theme's face in red. When the fallback draws nothing, a plain rectangle
        // takes its place, or the colour would have nothing to fill.
        Look l = fallback.drawn() ? fallback : Look{Shape::Rect, {}, {0, 0, 0, 1}, 0, 0};
        l.fill = colorValue(key, *v);
        return l;
    }
    if (!v->is_object()) wrong(key, "a look (an object, a colour or \"none\")", *v);
    PackageNode n(*v, context_, place() + "/" + key);
    Look l = n.lookMembers(fallback);
    n.finish("a look");
    return l;
}

// Each layer writes over the one before, so the order of the calls is the precedence: what the
// caller put in style, the style named after the kind, the one named in "style", then the object's
// own members. A missing kind style is fine; a missing named one is an error.
void PackageNode::textStyle(TextStyle& style, const char* kind) {
    if (const TextStyleDef* def = findStyle(context_, kind)) def->applyTo(style);
    if (const Value* s = get("style")) {
        if (!s->is_string()) wrong("style", "the name of a text style", *s);
        const TextStyleDef* def = findStyle(context_, s->get<std::string>());
        if (!def)
            fail("member 'style': no text style '" + cut(s->get<std::string>()) +
                 "' in the package's or Assembly's \"styles\"");
        def->applyTo(style);
    }
    style.fontSize = number("fontSize", style.fontSize, 0);
    style.color = color("color", style.color);
    style.align =
        choice("align", style.align,
               {{"left", AlignH::Left}, {"center", AlignH::Center}, {"right", AlignH::Right}});
    style.valign =
        choice("valign", style.valign,
               {{"top", AlignV::Top}, {"middle", AlignV::Middle}, {"bottom", AlignV::Bottom}});
    if (const Value* o = get("outline")) {
        if (isFloat(*o)) {
            style.outline = o->get<float>();
            if (style.outline < 0) fail("member 'outline' should not be negative");
        } else if (o->is_object()) {
            PackageNode on(*o, context_, place() + "/outline");
            style.outline = on.number("width", 2, 0);
            style.outlineColor = on.color("color", style.outlineColor);
            on.finish("an outline (width, color)");
        } else {
            wrong("outline", "a width or {\"width\", \"color\"}", *o);
        }
    }
    // Read after "outline", so an "outlineColor" member wins over the "color" inside the outline
    // object, and the colour found so far stays when it is absent.
    style.outlineColor = color("outlineColor", style.outlineColor);
}

std::string PackageNode::url(std::string_view key, const std::string& nameOrUrl) const {
    if (nameOrUrl.empty()) return nameOrUrl;
    bool address = nameOrUrl.rfind("ui://", 0) == 0;
    std::string_view rest = std::string_view(nameOrUrl).substr(address ? 5 : 0);
    // Every part a plain name: nothing reaches outside the assets folder.
    bool plain = engine::AssetName::isPath(rest) &&
                 (!address || std::count(rest.begin(), rest.end(), '/') == 1);
    if (!plain)
        fail("member '" + cut(key) + "': '" + cut(nameOrUrl) +
             "' is not an item name, ui://Package/name or an asset path of plain names");
    if (address || nameOrUrl.find('.') != std::string::npos) return nameOrUrl;
    return "ui://" + context_.package + "/" + nameOrUrl;
}

}  // namespace ui
