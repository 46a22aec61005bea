/*
 * Implements the state the UI objects share: geometry, visibility, grouping, coordinate
 * conversion, disposal, tweens, relations and gears. Position and size setters store the value,
 * record it for the gear page shown, run a virtual hook, then tell the group and parent that the
 * box changed. Gears run the other way: applyController pushes the values stored for a
 * controller's page back through the same setters, with gearLocked_ set so that they are not
 * recorded again. Disposal expires lifetime_ first, so handles read null before the object leaves
 * its parent.
 */
#include "platform/ui/GObject.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Error.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GGroup.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GList.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/GTween.h"
#include "platform/ui/Translation.h"

namespace ui {

GObject::GObject(ObjectType type) : type_(type), lifetime_(std::make_shared<char>(0)) {}

// Derived parts are already destroyed here; a derived destructor that needs handles to read null
// sooner calls expire() itself.
GObject::~GObject() {
    lifetime_.reset();
}

// ---- properties -------------------------------------------------------------------------

void GObject::SetXY(float x, float y) {
    if (x == x_ && y == y_) return;
    // The hook wants the movement, so the delta is taken before the old position is overwritten.
    Vec2 delta{x - x_, y - y_};
    x_ = x;
    y_ = y;
    // Recording reads the live members through currentValue(), so it has to follow the assignment.
    recordGear(GearKind::XY);
    handlePositionChanged(delta);
    notifyBoundsChanged();
}

void GObject::SetSize(float w, float h) {
    // Clamping comes before the comparison: asking for width -5 on an object already 0 wide, at
    // the same height, counts as no change and notifies nobody.
    w = std::max(0.0f, w);
    h = std::max(0.0f, h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    recordGear(GearKind::Size);
    handleSizeChanged();
    notifyBoundsChanged();
}

// x_ and y_ keep their numbers, so making the pivot the anchor shifts the box: 100 wide with pivot
// 0.5 moves 50 to the left. That is why group and parent are told.
void GObject::SetPivot(float px, float py, bool asAnchor) {
    pivotX_ = px;
    pivotY_ = py;
    pivotAsAnchor_ = asAnchor;
    notifyBoundsChanged();
}

void GObject::SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void GObject::setRotation(float degrees) {
    rotation_ = degrees;
    recordGear(GearKind::Look);
}

void GObject::setAlpha(float a) {
    // The clamped value is also what the gear records: setting 1.5 stores 1.
    alpha_ = std::clamp(a, 0.0f, 1.0f);
    recordGear(GearKind::Look);
}

void GObject::setGrayed(bool g) {
    grayed_ = g;
    recordGear(GearKind::Look);
}

// No gear records this flag. Display gears keep their own result in gearDisplayOk_, and
// internalVisible() requires both.
void GObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    handleVisibleChanged();
    notifyBoundsChanged();
}

// Climbs through nested groups by recursion, which ends because setGroup() refuses cycles. The
// parent component is not consulted.
bool GObject::internalVisible() const {
    if (!visible_ || !gearDisplayOk_) return false;
    GGroup* g = group_.get();
    return !g || g->internalVisible();
}

void GObject::setTouchable(bool t) {
    touchable_ = t;
    recordGear(GearKind::Look);
}

// Looks at touch flags only, so a caller looking for what can be hit must test internalVisible()
// as well.
bool GObject::internalTouchable() const {
    if (!touchable_) return false;
    GGroup* g = group_.get();
    return !g || g->internalTouchable();
}

void GObject::setText(const std::string&) {}
void GObject::setIcon(const std::string&) {}

void GObject::setGroup(GGroup* group) {
    // Walks up from the new group before anything changes, so a refused call leaves the old
    // membership intact. A null group skips the loop and simply takes the object out.
    for (const GObject* g = group; g; g = g->group())
        if (g == this)
            throw engine::Error("UI object '" + name + "': group '" + group->name +
                                "' would belong to itself");
    // Both groups need new bounds, the old one without this object and the new one with it, so the
    // old one is kept until the link has changed.
    GGroup* old = group_.get();
    group_ = group;
    if (old) old->updateBounds();
    if (group) group->updateBounds();
}

// Only the current root counts: an object whose topmost ancestor is any other object, even another
// GRoot, gets null.
GRoot* GObject::root() const {
    const GObject* top = this;
    while (top->parent_) top = top->parent_;
    GRoot* r = GRoot::instOrNull();
    return r && top == r ? r : nullptr;
}

// ---- coordinates ------------------------------------------------------------------------

Affine GObject::transformToParent() const {
    // Finds the unrotated top-left corner first. With x 200, width 100 and pivot 0.5 as anchor, ox
    // is 150 and the pivot lands back on 200.
    float pw = pivotX_ * width_, ph = pivotY_ * height_;
    float ox = pivotAsAnchor_ ? x_ - pw : x_;
    float oy = pivotAsAnchor_ ? y_ - ph : y_;
    Vec2 offset = parent_ ? parent_->contentOffset() : Vec2{};
    ox += offset.x;
    oy += offset.y;
    if (rotation_ == 0 && scaleX_ == 1 && scaleY_ == 1) return Affine::translation(ox, oy);
    // Read right to left: move the pivot to the origin, scale, rotate, then put the pivot in its
    // place in the parent. Scaling first keeps the scale along the object's own axes.
    return Affine::translation(ox + pw, oy + ph) * Affine::rotationDegrees(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-pw, -ph);
}

Affine GObject::transformToRoot() const {
    Affine m;
    // The topmost object's own transform is left out, so an object without a parent gets the
    // identity.
    for (const GObject* o = this; o->parent_; o = o->parent_) m = o->transformToParent() * m;
    return m;
}

Vec2 GObject::LocalToRoot(Vec2 local) const {
    return transformToRoot().apply(local);
}

Vec2 GObject::RootToLocal(Vec2 rootPoint) const {
    Affine m = transformToRoot();
    // A scale of 0 anywhere on the way up leaves no inverse; the result is then (0, 0).
    return m.invertible() ? m.inverse().apply(rootPoint) : Vec2{};
}

// Without a current root there is no pixel transform, and the point stays in the topmost object's
// coordinates. GlobalToLocal() does the same in reverse.
Vec2 GObject::LocalToGlobal(Vec2 local) const {
    GRoot* r = GRoot::instOrNull();
    Vec2 p = LocalToRoot(local);
    return r ? r->pixelTransform().apply(p) : p;
}

Vec2 GObject::GlobalToLocal(Vec2 global) const {
    GRoot* r = GRoot::instOrNull();
    Vec2 p = r ? r->pixelTransform().inverse().apply(global) : global;
    return RootToLocal(p);
}

// Throws when there is no root. The flag makes GRoot::handleSizeChanged() resize the object later,
// which it does for the root's direct children only; the position is left alone.
void GObject::MakeFullScreen() {
    GRoot& r = GRoot::inst();
    fullScreen_ = true;
    SetSize(r.width(), r.height());
}

// ---- events, disposal -------------------------------------------------------------------

void GObject::RemoveEventListeners() {
    onClick.Clear();
    onTouchBegin.Clear();
    onTouchEnd.Clear();
}

void GObject::markDisposed() {
    disposed_ = true;
    // Handles expire before the object is detached, so code that runs during the detaching can no
    // longer reach it through them.
    lifetime_.reset();
    RemoveEventListeners();
}

void GObject::Dispose() {
    if (disposed_) return;
    markDisposed();
    // The release may free this object at once, so nothing may touch a member after this line.
    if (parent_) DispatchScope::release(parent_->detachChild(this));
}

void GObject::notifyBoundsChanged() {
    if (GGroup* g = group_.get()) g->updateBounds();
    if (parent_) parent_->childChanged(this);
}

// ---- typed access -----------------------------------------------------------------------

namespace {

template <class T>
T* cast(GObject* o, const char* wanted) {
    // Tests the real class, so classes derived from T pass too. The result is never null; code
    // that only wants to probe should use dynamic_cast itself.
    if (auto* t = dynamic_cast<T*>(o)) return t;
    throw engine::Error("UI object '" + o->name + "' is a " + typeName(o->type()) + ", not a " +
                        wanted);
}

}  // namespace

GComponent* GObject::asCom() {
    return cast<GComponent>(this, "component");
}
GButton* GObject::asButton() {
    return cast<GButton>(this, "button");
}
GTextField* GObject::asTextField() {
    return cast<GTextField>(this, "text field");
}
GLoader* GObject::asLoader() {
    return cast<GLoader>(this, "loader");
}
GImage* GObject::asImage() {
    return cast<GImage>(this, "image");
}
GGraph* GObject::asGraph() {
    return cast<GGraph>(this, "graph");
}
GProgressBar* GObject::asProgress() {
    return cast<GProgressBar>(this, "progress bar");
}
GSlider* GObject::asSlider() {
    return cast<GSlider>(this, "slider");
}
GGroup* GObject::asGroup() {
    return cast<GGroup>(this, "group");
}
GList* GObject::asList() {
    return cast<GList>(this, "list");
}

// ---- tweens -----------------------------------------------------------------------------

GTweener& GObject::TweenMove(Vec2 end, float duration) {
    // The start value is read at the time of the call, here and in the other tween methods, so
    // later changes to the property do not alter it.
    return GTween::To(xy(), end, duration).SetTarget(this, TweenProp::XY);
}
GTweener& GObject::TweenMoveX(float end, float duration) {
    return GTween::To(x_, end, duration).SetTarget(this, TweenProp::X);
}
GTweener& GObject::TweenMoveY(float end, float duration) {
    return GTween::To(y_, end, duration).SetTarget(this, TweenProp::Y);
}
GTweener& GObject::TweenScale(Vec2 end, float duration) {
    return GTween::To(Vec2{scaleX_, scaleY_}, end, duration).SetTarget(this, TweenProp::Scale);
}
GTweener& GObject::TweenFade(float end, float duration) {
    return GTween::To(alpha_, end, duration).SetTarget(this, TweenProp::Alpha);
}
GTweener& GObject::TweenRotate(float end, float duration) {
    return GTween::To(rotation_, end, duration).SetTarget(this, TweenProp::Rotation);
}
GTweener& GObject::TweenResize(Vec2 end, float duration) {
    return GTween::To(size(), end, duration).SetTarget(this, TweenProp::Size);
}

// ---- drawing and hit testing ------------------------------------------------------------

void GObject::draw(const Painter&) const {}

GObject* GObject::hitTest(Vec2 local) {
    // The right and bottom edges are outside and an object of zero size is never hit. Touchability
    // is not checked here; GRoot::land() does that for the root's children.
    return inside(local) ? this : nullptr;
}

// ---- relations --------------------------------------------------------------------------

void GObject::applyRelations(float dw, float dh) {
    if (relations_ == 0) return;
    float x = x_, y = y_, w = width_, h = height_;
    // kRight wins over kCenter when both bits are set, as kBottom does over kMiddle below.
    if (relations_ & relation::kRight)
        x += dw;
    else if (relations_ & relation::kCenter)
        x += dw * 0.5f;
    if (relations_ & relation::kWidth) {
        w += dw;
        // With the pivot as anchor, growth would also push the left edge out. For dw 100 and pivot
        // 0.5, x moves by 50, which keeps that edge where it was.
        if (pivotAsAnchor_) x += dw * pivotX_;
    }
    if (relations_ & relation::kBottom)
        y += dh;
    else if (relations_ & relation::kMiddle)
        y += dh * 0.5f;
    if (relations_ & relation::kHeight) {
        h += dh;
        if (pivotAsAnchor_) y += dh * pivotY_;
    }
    SetXY(x, y);
    SetSize(w, h);
}

// ---- gears ------------------------------------------------------------------------------

void GObject::addGear(Gear gear) {
    // The value held now becomes the one for pages without an entry, so properties should be set
    // before the gear is added. Display gears hold pages instead of values.
    if (gear.kind != GearKind::Display) gear.fallback = currentValue(gear.kind);
    gears_.push_back(std::move(gear));
}

GearValue GObject::currentValue(GearKind kind) const {
    switch (kind) {
        case GearKind::Display:
            return std::monostate{};
        case GearKind::XY:
            return Vec2{x_, y_};
        case GearKind::Size:
            return Vec2{width_, height_};
        case GearKind::Look:
            return GearLook{alpha_, rotation_, grayed_, touchable_};
        case GearKind::Text:
            return text();
        case GearKind::Color:
            // An object without a colour yields monostate, which applyGearValue() matches to no
            // type and so ignores.
            return hasColor() ? GearValue(colorValue()) : GearValue(std::monostate{});
        case GearKind::Icon:
            return icon();
    }
    return std::monostate{};
}

void GObject::applyGearValue(GearKind kind, const GearValue& value) {
    // value refers to the gear's own stored entry. Unlocked, setAlpha() would record the live look
    // over it, and the rotation read next would be the old page's instead of the stored one.
    gearLocked_ = true;
    switch (kind) {
        case GearKind::Display:
            break;
        case GearKind::XY:
            if (auto* v = std::get_if<Vec2>(&value)) SetXY(v->x, v->y);
            break;
        case GearKind::Size:
            if (auto* v = std::get_if<Vec2>(&value)) SetSize(v->x, v->y);
            break;
        case GearKind::Look:
            if (auto* v = std::get_if<GearLook>(&value)) {
                setAlpha(v->alpha);
                setRotation(v->rotation);
                setGrayed(v->grayed);
                setTouchable(v->touchable);
            }
            break;
        case GearKind::Text:
            if (auto* v = std::get_if<std::string>(&value)) setText(*v);
            break;
        case GearKind::Color:
            if (auto* v = std::get_if<Color>(&value)) applyColor(*v);
            break;
        case GearKind::Icon:
            if (auto* v = std::get_if<std::string>(&value)) setIcon(*v);
            break;
    }
    gearLocked_ = false;
}

void GObject::refreshDisplayGears() {
    bool ok = true;
    for (auto& g : gears_) {
        if (g.kind != GearKind::Display || !parent_) continue;
        Controller* c = parent_->FindController(g.controller);
        // Display gears combine as "and": one whose page list lacks the current page hides the
        // object. A gear whose controller is not found has no say.
        if (c && std::find(g.pages.begin(), g.pages.end(), c->selectedIndex()) == g.pages.end())
            ok = false;
    }
    if (ok != gearDisplayOk_) {
        gearDisplayOk_ = ok;
        handleVisibleChanged();
        notifyBoundsChanged();
    }
}

void GObject::applyController(const Controller& controller) {
    bool display = false;
    for (auto& g : gears_) {
        if (g.controller != controller.name()) continue;
        if (g.kind == GearKind::Display) {
            display = true;
            // Display gears are left to the end because the outcome depends on those of other
            // controllers as well.
            continue;
        }
        auto it = g.values.find(controller.selectedIndex());
        applyGearValue(g.kind, it != g.values.end() ? it->second : g.fallback);
    }
    if (display) refreshDisplayGears();
}

void GObject::applyAllGears() {
    if (!parent_ || gears_.empty()) return;
    for (auto& c : parent_->controllers()) applyController(*c);
    // Also covers a parent without controllers, where the loop above runs no gear at all.
    refreshDisplayGears();
}

void GObject::recordGear(GearKind kind) {
    if (gearLocked_ || gears_.empty() || !parent_) return;
    for (auto& g : gears_) {
        if (g.kind != kind) continue;
        Controller* c = parent_->FindController(g.controller);
        if (!c) continue;
        // A page without its own entry writes to the fallback, which other such pages share: if
        // only page 0 has an entry, a move made on page 1 shows on page 2 too.
        auto it = g.values.find(c->selectedIndex());
        (it != g.values.end() ? it->second : g.fallback) = currentValue(kind);
    }
}

void GObject::setKeyedText(const std::string& key, const std::string& written,
                           const std::string& tail) {
    // Key and tail are stored last, so if the lookup or setText() throws, the previous pair stays.
    setText(Translation::text(key, written) + tail);
    textKey = key;
    textTail = tail;
}

void GObject::relabelTexts(const TextOf& was, const TextOf& now) {
    auto renew = [&](GearValue& value, const std::string& key) {
        // Only text still equal to the old translation is replaced. If a key gave "Play" and now
        // gives "Jouer", "Play" becomes "Jouer", while "Go" set by code stays.
        if (auto* s = std::get_if<std::string>(&value); s && !key.empty() && *s == was(key))
            *s = now(key);
    };
    bool textGears = false;
    for (Gear& g : gears_) {
        if (g.kind != GearKind::Text) continue;
        textGears = true;
        for (auto& [page, key] : g.textKeys)
            if (auto it = g.values.find(page); it != g.values.end()) renew(it->second, key);
        renew(g.fallback, textKey);
    }
    if (!textGears) {
        // Without text gears the shown text is the only copy, so it is compared and replaced
        // directly, tail included.
        if (!textKey.empty() && text() == was(textKey) + textTail) setText(now(textKey) + textTail);
        return;
    }
    // The page shown takes its (new) value again.
    for (Gear& g : gears_) {
        if (g.kind != GearKind::Text || !parent_) continue;
        if (Controller* c = parent_->FindController(g.controller)) {
            auto it = g.values.find(c->selectedIndex());
            applyGearValue(GearKind::Text, it != g.values.end() ? it->second : g.fallback);
        }
    }
}

}  // namespace ui
