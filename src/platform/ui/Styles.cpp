/*
 * Supplies stateless helpers for the UI: type names, easing curves, default looks, colour
 * arithmetic and the layering of text styles. A TextStyleDef is partial: over() merges two of them
 * into another partial one, while applyTo() writes the members that are set onto a complete
 * TextStyle. ease() settles both ends of its range itself and uses one formula per curve in
 * between.
 */
#include "platform/ui/Styles.h"

#include <cmath>

#include "platform/base/PortableMath.h"

namespace ui {

const char* typeName(ObjectType type) {
    switch (type) {
        case ObjectType::Component:
            return "component";
        case ObjectType::Button:
            return "button";
        case ObjectType::Text:
            return "text";
        case ObjectType::Loader:
            return "loader";
        case ObjectType::Image:
            return "image";
        case ObjectType::Graph:
            return "graph";
        case ObjectType::Progress:
            return "progress";
        case ObjectType::Slider:
            return "slider";
        case ObjectType::Group:
            return "group";
        case ObjectType::List:
            return "list";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "component";
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness that meet at 1, each narrower and with a higher low point than
// the one before. The second gives 0.75 at its middle and 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1 at
// its edges, so changing one constant alone makes the curve jump.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float ease(EaseType type, float t) {
    // The ends are exact because a formula may miss them: ElasticOut at t = 1 would give about
    // 1.0005. In between, the Back and Elastic curves can leave 0 to 1; BackIn at 0.5 is about
    // -0.088.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float kBack = 1.70158f;
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::SineIn:
            return 1 - engine::portable::cos(t * kPi / 2);
        case EaseType::SineOut:
            return engine::portable::sin(t * kPi / 2);
        case EaseType::SineInOut:
            return -0.5f * (engine::portable::cos(kPi * t) - 1);
        case EaseType::QuadIn:
            return t * t;
        case EaseType::QuadOut:
            return -t * (t - 2);
        case EaseType::QuadInOut:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case EaseType::CubicIn:
            return t * t * t;
        case EaseType::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case EaseType::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case EaseType::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case EaseType::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case EaseType::BackInOut: {
            float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case EaseType::ElasticOut:
            return engine::portable::exp2(-10 * t) *
                       engine::portable::sin((t - 0.075f) * (2 * kPi) / 0.3f) +
                   1;
        case EaseType::BounceOut:
            return bounceOut(t);
    }
    return t;
}

void TextStyleDef::applyTo(TextStyle& style) const {
    if (fontSize) style.fontSize = *fontSize;
    if (color) style.color = *color;
    if (align) style.align = *align;
    if (valign) style.valign = *valign;
    // Tests for presence, not for a nonzero value, so an outline set to 0 removes the one already
    // in the style.
    if (outline) style.outline = *outline;
    if (outlineColor) style.outlineColor = *outlineColor;
}

TextStyleDef TextStyleDef::over(const TextStyleDef& base) const {
    // Members set in neither definition stay unset, so the result can be laid over a further base.
    // Size 30 over a base of size 20 and red gives size 30 and red.
    TextStyleDef out = base;
    if (fontSize) out.fontSize = fontSize;
    if (color) out.color = color;
    if (align) out.align = align;
    if (valign) out.valign = valign;
    if (outline) out.outline = outline;
    if (outlineColor) out.outlineColor = outlineColor;
    return out;
}

namespace theme {

TextStyle buttonTitle() {
    TextStyle s;
    s.fontSize = 26;
    s.align = AlignH::Center;
    s.valign = AlignV::Middle;
    s.outline = 2;
    s.outlineColor = {0.05f, 0.08f, 0.15f, 0.9f};
    return s;
}

TextStyle barTitle() {
    TextStyle s;
    s.fontSize = 18;
    s.align = AlignH::Center;
    s.valign = AlignV::Middle;
    s.outline = 2;
    return s;
}

Look buttonFace() {
    // Values follow Look's member order: shape, fill, line, lineWidth, radius. The last two are
    // both floats, so swapping them still compiles.
    return {Shape::RoundRect, {0.23f, 0.51f, 0.96f, 1}, {0, 0, 0, 1}, 0, 14};
}

Look selectedButtonFace() {
    return {Shape::RoundRect, {0.96f, 0.62f, 0.04f, 1}, {0, 0, 0, 1}, 0, 14};
}

Look barTrack() {
    return {Shape::RoundRect, {0, 0, 0, 0.55f}, {0, 0, 0, 1}, 0, 999};
}

Look barFill() {
    return {Shape::RoundRect, {0.29f, 0.87f, 0.5f, 1}, {0, 0, 0, 1}, 0, 999};
}

Look sliderGrip() {
    return {Shape::Circle, {1, 1, 1, 1}, {0, 0, 0, 0.35f}, 2, 0};
}

Look graph() {
    return {Shape::Rect, {1, 1, 1, 1}, {0, 0, 0, 1}, 0, 0};
}

}  // namespace theme

Color multiply(Color c, float alpha) {
    // Scales alpha alone; the colour channels are not premultiplied.
    return {c.r, c.g, c.b, c.a * alpha};
}

Color grayscale(Color c) {
    // The weights add up to 1, so white stays white and greys keep their brightness.
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

}  // namespace ui
