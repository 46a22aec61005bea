/*
 * Owns a component's children, controllers, transitions and optional scroll pane, and passes
 * changes between them. Adding ends in the AddChildAt that takes ownership, while removal goes
 * through takeChildQuietly; the quiet helpers touch only the list and parent_, and their callers
 * send the notifications. Drawing walks the children from first to last and hit testing from last
 * to first, so the child drawn on top is asked first. Disposal only marks and silences the
 * subtree; memory is freed separately.
 */
#include "platform/ui/GComponent.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GGroup.h"
#include "platform/ui/PackageDefs.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Transition.h"

namespace ui {

GComponent::GComponent() : GComponent(ObjectType::Component) {}
GComponent::GComponent(ObjectType type) : GObject(type) {}

GComponent::~GComponent() {
    expire();
    // Children go first: their clean-up may still look at this component's controllers.
    while (!children_.empty()) {
        // Members are destroyed in reverse order of declaration, so without this loop controllers_
        // would go before children_. Each child leaves the list and loses its parent link before
        // its destructor runs.
        auto child = std::move(children_.back());
        children_.pop_back();
        child->parent_ = nullptr;
    }
}

// ---- children ---------------------------------------------------------------------------

GObject* GComponent::AddChild(std::unique_ptr<GObject> child) {
    int n = numChildren();
    return AddChildAt(std::move(child), n);
}

GObject* GComponent::AddChildAt(std::unique_ptr<GObject> child, int index) {
    if (!child) throw engine::Error("UI component '" + name + "': AddChild of nothing");
    if (child->isDisposed())
        throw engine::Error("UI component '" + name + "': AddChild of disposed '" + child->name +
                            "'");
    GObject* raw = child.get();
    index = std::clamp(index, 0, numChildren());
    // The child is linked in before its gears are applied, as they follow this component's
    // controllers. childChanged comes last, so the scroll pane hears of the child after its gears
    // and childAdded have run.
    insertChildQuietly(std::move(child), index);
    childAdded(raw);
    raw->applyAllGears();
    childChanged(raw);
    return raw;
}

GObject* GComponent::AddChild(GObject* existingChild) {
    if (existingChild && existingChild->parent_ == this) {
        moveChildToTop(existingChild);
        return existingChild;
    }
    // Null also gets here, and AddChildAt refuses it with an error.
    return AddChildAt(existingChild, numChildren());
}

GObject* GComponent::AddChildAt(GObject* existingChild, int index) {
    if (!existingChild) throw engine::Error("UI component '" + name + "': AddChild of nothing");
    if (existingChild->parent_ == this) {
        SetChildIndex(existingChild, index);
        return existingChild;
    }
    // A raw pointer carries no ownership; it can only be taken over from a parent that holds the
    // object.
    if (!existingChild->parent_)
        throw engine::Error("UI component '" + name + "': '" + existingChild->name +
                            "' has no parent; add it by handing over its owner");
    // Ownership passes straight from the old parent to this one, so the child is not freed on the
    // way. The old parent sends its own notifications first.
    return AddChildAt(existingChild->parent_->detachChild(existingChild), index);
}

void GComponent::insertChildQuietly(std::unique_ptr<GObject> child, int index) {
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
}

// The index must be valid, as nothing checks it here. The caller owns the result, and dropping it
// frees the child.
std::unique_ptr<GObject> GComponent::takeChildQuietly(int index) {
    auto owned = std::move(children_[static_cast<std::size_t>(index)]);
    children_.erase(children_.begin() + index);
    owned->parent_ = nullptr;
    return owned;
}

// Returns null for an object that is not a child, where RemoveChild throws. The hook receives the
// index the child had before it was taken out.
std::unique_ptr<GObject> GComponent::detachChild(GObject* child) {
    int i = GetChildIndex(child);
    if (i < 0) return nullptr;
    auto owned = takeChildQuietly(i);
    childDetached(i);
    childChanged(nullptr);
    return owned;
}

std::unique_ptr<GObject> GComponent::RemoveChild(GObject* child) {
    if (GetChildIndex(child) < 0)
        throw engine::Error("UI component '" + name +
                            "': RemoveChild of an object that is not its child");
    return detachChild(child);
}

std::unique_ptr<GObject> GComponent::RemoveChildAt(int index) {
    return RemoveChild(GetChildAt(index));
}

void GComponent::RemoveChildren() {
    while (!children_.empty()) {
        auto child = takeChildQuietly(numChildren() - 1);
        // The child is already out, so the count equals its old index: of three children the one
        // at 2 is taken, and numChildren() is now 2.
        childDetached(numChildren());
        // Marked before the release, which may only queue the object until the outermost callback
        // returns.
        if (!child->isDisposed()) child->markDisposed();
        DispatchScope::release(std::move(child));
    }
    childChanged(nullptr);
}

// With duplicate names the first child in drawing order is found.
GObject* GComponent::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

GObject* GComponent::FindChildByPath(const std::string& path) const {
    const GComponent* at = this;
    std::size_t start = 0;
    while (at) {
        // For "n3/n24" the first slash is at 2, giving "n3"; the search goes on from 3, where no
        // slash is left and substr takes the rest. A step in the middle that is not a component
        // makes the cast null and ends the loop.
        std::size_t slash = path.find('/', start);
        GObject* c =
            at->FindChild(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (!c || slash == std::string::npos) return c;
        at = dynamic_cast<GComponent*>(c);
        start = slash + 1;
    }
    return nullptr;
}

GObject* GComponent::GetChild(const std::string& childName) const {
    if (GObject* c = FindChild(childName)) return c;
    throw engine::Error("UI component '" + name + "' has no child '" + childName + "'");
}

GObject* GComponent::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw engine::Error("UI component '" + name + "': child index " + std::to_string(index) +
                            " out of range (" + std::to_string(numChildren()) + " children)");
    return children_[static_cast<std::size_t>(index)].get();
}

int GComponent::GetChildIndex(const GObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void GComponent::SetChildIndex(GObject* child, int index) {
    int from = GetChildIndex(child);
    if (from < 0)
        throw engine::Error("UI component '" + name +
                            "': SetChildIndex of an object that is not its child");
    // The index is the final position, counted once the child has been taken out: moving A to 2 in
    // A B C D gives B C A D.
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == from) return;
    auto owned = std::move(children_[static_cast<std::size_t>(from)]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(owned));
}

// ---- controllers, transitions, scrolling ------------------------------------------------

Controller* GComponent::FindController(const std::string& controllerName) const {
    for (auto& c : controllers_)
        if (c->name() == controllerName) return c.get();
    return nullptr;
}

Controller* GComponent::GetController(const std::string& controllerName) const {
    if (Controller* c = FindController(controllerName)) return c;
    throw engine::Error("UI component '" + name + "' has no controller '" + controllerName + "'");
}

Controller* GComponent::GetControllerAt(int index) const {
    if (index < 0 || index >= static_cast<int>(controllers_.size()))
        throw engine::Error("UI component '" + name + "': controller index " +
                            std::to_string(index) + " out of range");
    return controllers_[static_cast<std::size_t>(index)].get();
}

Controller* GComponent::AddController(const std::string& controllerName,
                                      std::vector<std::string> pages) {
    controllers_.push_back(std::make_unique<Controller>(*this, controllerName, std::move(pages)));
    return controllers_.back().get();
}

void GComponent::controllerChanged(Controller& controller) {
    // Gears may reorder nothing, but a child's handler could; walk a snapshot of handles.
    std::vector<Ref<GObject>> kids;
    // A child added during the walk is not in the snapshot, but AddChildAt applies its gears
    // itself.
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (GObject* o = k.get()) o->applyController(controller);
}

Transition* GComponent::FindTransition(const std::string& transitionName) const {
    for (auto& t : transitions_)
        if (t->name() == transitionName) return t.get();
    return nullptr;
}

Transition* GComponent::GetTransition(const std::string& transitionName) const {
    if (Transition* t = FindTransition(transitionName)) return t;
    throw engine::Error("UI component '" + name + "' has no transition '" + transitionName + "'");
}

void GComponent::addTransition(std::unique_ptr<Transition> transition) {
    transitions_.push_back(std::move(transition));
}

ScrollPane* GComponent::enableScrolling(const ScrollDef& def, float defaultStep) {
    // A second call frees the earlier pane, so pointers to it must not be kept.
    scrollPane_ = std::make_unique<ScrollPane>(*this, def, defaultStep);
    return scrollPane_.get();
}

bool GComponent::clipsChildren() const {
    return clip_ || scrollPane_ != nullptr;
}

bool GComponent::IsChildInView(const GObject* child) const {
    if (scrollPane_) return scrollPane_->IsChildInView(child);
    // Without a scroll pane each direct child counts as in view, whatever its position or
    // visibility.
    return child && child->parent() == this;
}

int GComponent::GetFirstChildInView() const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (IsChildInView(children_[i].get())) return static_cast<int>(i);
    return -1;
}

Vec2 GComponent::contentOffset() const {
    // Scrolling forward moves the content back: position (0, 30) puts the children's origin at (0,
    // -30).
    return scrollPane_ ? -scrollPane_->position() : Vec2{};
}

Vec2 GComponent::contentSizeHint() const {
    Vec2 extent;
    for (auto& c : children_) {
        if (c->type() == ObjectType::Group) continue;
        // With the pivot as anchor, x is the pivot point and not the left edge: x 50, width 40 and
        // pivot 0.5 give left 30 and right 70. Hidden children count too, groups do not.
        float left = c->pivotAsAnchor() ? c->x() - c->pivotX() * c->width() : c->x();
        float top = c->pivotAsAnchor() ? c->y() - c->pivotY() * c->height() : c->y();
        extent.x = std::max(extent.x, left + c->width());
        extent.y = std::max(extent.y, top + c->height());
    }
    return extent;
}

void GComponent::childChanged(GObject*) {
    if (scrollPane_) scrollPane_->contentChanged();
}

void GComponent::handleSizeChanged() {
    float dw = width() - lastWidth_, dh = height() - lastHeight_;
    // Stored before the relations run, so a size change they cause is measured from this size and
    // not counted twice. Going from 100 to 130 wide passes on dw = 30; the first call measures
    // from 0.
    lastWidth_ = width();
    lastHeight_ = height();
    if (dw != 0 || dh != 0)
        for (auto& c : children_) c->applyRelations(dw, dh);
    if (scrollPane_) scrollPane_->contentChanged();
}

// Runs down the whole subtree while the objects still exist: transitions stop and listeners are
// dropped. Nothing is freed here, so pointers held by a running callback stay usable until the
// release.
void GComponent::markDisposed() {
    GObject::markDisposed();
    for (auto& t : transitions_) t->Stop(false, false);
    if (scrollPane_) scrollPane_->RemoveEventListeners();
    for (auto& c : controllers_) c->onChanged.Clear();
    for (auto& c : children_) c->markDisposed();
}

// ---- drawing, hit testing ---------------------------------------------------------------

void GComponent::draw(const Painter& painter) const {
    painter.shape({0, 0, width(), height()}, background_);
    drawChildren(painter);
}

void GComponent::drawChildren(const Painter& painter) const {
    const Painter& base = painter;
    // Only the children get the clipped painter; draw has already painted the background with the
    // unclipped one.
    Painter clipped = clipsChildren() ? base.clippedTo({0, 0, width(), height()}) : base;
    for (auto& c : children_) {
        // Skipping a child skips everything below it as well.
        if (!c->internalVisible() || c->alpha() <= 0.0f) continue;
        Painter p = clipped.child(c->transformToParent(), c->alpha(), c->grayed());
        c->draw(p);
    }
}

GObject* GComponent::hitTestChildren(Vec2 local) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        GObject* c = it->get();
        // Alpha is not looked at here, so a visible child with alpha 0 still takes touches
        // although it is not drawn.
        if (!c->internalVisible() || !c->internalTouchable()) continue;
        Affine m = c->transformToParent();
        // inverse() divides by the determinant, so a child scaled to 0 has to be passed over
        // first.
        if (!m.invertible()) continue;
        // The inverse takes the point into the child's own space: for an unscaled, unrotated child
        // whose origin is at x = 20, a touch at 50 becomes 30.
        if (GObject* hit = c->hitTest(m.inverse().apply(local))) return hit;
    }
    return nullptr;
}

GObject* GComponent::hitTest(Vec2 local) {
    // Clipped children are not drawn outside the box, so they must not be hit there. Without
    // clipping, a child that sticks out can be hit.
    if (clipsChildren() && !inside(local)) return nullptr;
    if (GObject* hit = hitTestChildren(local)) return hit;
    bool solid = opaque_ || background_.drawn() || scrollPane_;
    // Null lets the parent's loop go on to the sibling underneath.
    return solid && inside(local) ? this : nullptr;
}

}  // namespace ui
