/*
 * Runs the top of the UI tree: it fits the design size to the output, orders the root's children
 * by layer, and drives tweens, tickers and pointer input. A size or inset change goes through
 * relayout(), which sets scale and root size; handleSizeChanged() then moves the children. A
 * pointer press is resolved by land() and kept as a Touch, a chain of handles from the deepest
 * object upward, until it is released or cancelled. Listeners may dispose objects or change the
 * touch list at any point, so the input code works on copies and looks through the handles again
 * before each call.
 */
#include "platform/ui/GRoot.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GList.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollPane.h"

namespace ui {
namespace {

// The current root. A new root takes this place and gives it back to the previous one when
// destroyed, so nested roots should end in reverse order of creation.
GRoot* g_root = nullptr;

bool isSelfOrAncestor(const GObject* ancestor, const GObject* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

GRoot::GRoot() {
    name = "GRoot";
    previous_ = g_root;
    g_root = this;
    // Until the real sizes are set, output equals design, which gives scale 1 when there are no
    // insets.
    if (engine::Engine* e = engine::Engine::currentOrNull())
        design_ = output_ = e->config().designSize;
    relayout();
}

GRoot::~GRoot() {
    // Tweens, tickers and touches go while the children still exist; the base class holds those
    // and is destroyed later.
    tweens_.killAll();
    tickers_.clear();
    touches_.clear();
    if (g_root == this) g_root = previous_;
}

GRoot& GRoot::inst() {
    if (!g_root) throw engine::Error("no UI root: create a ui::GRoot first");
    return *g_root;
}

GRoot* GRoot::instOrNull() {
    return g_root;
}

// ---- content scaling --------------------------------------------------------------------

void GRoot::SetContentScaleFactor(int designWidth, int designHeight) {
    // At least 1, because relayout() divides by the design size.
    design_ = {static_cast<float>(std::max(1, designWidth)),
               static_cast<float>(std::max(1, designHeight))};
    relayout();
}

void GRoot::setOutputSize(int pixelWidth, int pixelHeight) {
    output_ = {static_cast<float>(std::max(1, pixelWidth)),
               static_cast<float>(std::max(1, pixelHeight))};
    relayout();
}

void GRoot::setSafeAreaInsets(float left, float top, float right, float bottom) {
    // Never more than the output can give: a quarter of it along each edge at most.
    auto clampInset = [](float v, float limit) { return std::clamp(v, 0.0f, limit * 0.25f); };
    // Insets are in output pixels. On an output 1000 wide, a left inset of 400 is cut to 250.
    insetLeft_ = clampInset(left, output_.x);
    insetRight_ = clampInset(right, output_.x);
    insetTop_ = clampInset(top, output_.y);
    insetBottom_ = clampInset(bottom, output_.y);
    relayout();
}

void GRoot::relayout() {
    // The insets were limited against the output size of their time; a smaller output set later
    // could use them up, hence the floor of 1.
    Vec2 usable{std::max(1.0f, output_.x - insetLeft_ - insetRight_),
                std::max(1.0f, output_.y - insetTop_ - insetBottom_)};
    // The tighter axis decides, and the other gets extra design space. Design 1000x500 on usable
    // 2400x1000 gives min(2.4, 2) = 2 and a root of 1200x500.
    scale_ = std::min(usable.x / design_.x, usable.y / design_.y);
    SetSize(usable.x / scale_, usable.y / scale_);
}

Vec2 GRoot::toRoot(Vec2 pixel) const {
    // With a left inset of 100 and scale 2, pixel 300 becomes x 100. Pixels inside the left or top
    // inset give negative coordinates.
    return {(pixel.x - insetLeft_) / scale_, (pixel.y - insetTop_) / scale_};
}

void GRoot::handleSizeChanged() {
    float dw = width() - lastWidth_, dh = height() - lastHeight_;
    // Stored before the children are touched, so the next change is measured from this size.
    lastWidth_ = width();
    lastHeight_ = height();
    // Screens keep their place relative to the centre; full-screen views also take the new size.
    for (auto& c : children_) {
        if (c->fullScreen()) {
            // An anchored pivot must move with its share of the growth to keep the top-left corner
            // in place: pivot 0.5 and dw 200 move x by 100.
            float ax = c->pivotAsAnchor() ? c->pivotX() : 0,
                  ay = c->pivotAsAnchor() ? c->pivotY() : 0;
            c->SetSize(width(), height());
            c->SetXY(c->x() + dw * ax, c->y() + dh * ay);
        } else {
            c->SetXY(c->x() + dw * 0.5f, c->y() + dh * 0.5f);
        }
    }
}

// ---- layers -----------------------------------------------------------------------------

void GRoot::childAdded(GObject* child) {
    int i = GetChildIndex(child);
    int n = numChildren();
    // A child added at the end takes the highest layer among the others, at least 0; one inserted
    // elsewhere copies a neighbour's. Either way the list stays in layer order.
    if (i == n - 1) {
        int top = 0;
        for (auto& c : children_)
            if (c.get() != child) top = std::max(top, c->layer);
        child->layer = top;
    } else {
        child->layer = i > 0 ? children_[static_cast<std::size_t>(i - 1)]->layer
                             : children_[static_cast<std::size_t>(i + 1)]->layer;
    }
}

void GRoot::moveChildToTop(GObject* child) {
    int top = 0;
    for (auto& c : children_) top = std::max(top, c->layer);
    // SetChildIndex() inserts behind equal layers, so the highest layer in use is enough to come
    // last.
    SetChildIndex(child, top);
}

// index is a layer, not a position. The child goes behind every sibling of the same or a lower
// layer: with others at 0, 0 and 5, index 3 puts it third.
void GRoot::SetChildIndex(GObject* child, int index) {
    int from = GetChildIndex(child);
    if (from < 0) throw engine::Error("UI root: SetChildIndex of an object that is not its child");
    child->layer = index;
    auto owned = std::move(children_[static_cast<std::size_t>(from)]);
    children_.erase(children_.begin() + from);
    std::size_t at = 0;
    while (at < children_.size() && children_[at]->layer <= index) ++at;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

// ---- frame ------------------------------------------------------------------------------

void GRoot::keepTicking(GObject& owner, const void* key, std::function<bool(float, float)> tick) {
    // One ticker per owner and key: a repeated request is dropped and the first function stays.
    for (auto& t : tickers_)
        if (t.key == key && t.owner.get() == &owner) return;
    tickers_.push_back({Ref<GObject>(&owner), key, std::move(tick)});
}

void GRoot::update(float unscaledDt, float scaledDt) {
    // Keeps objects disposed by tweens or ticks alive until the frame's work is done.
    DispatchScope scope;
    // Counts real time, so the scroll drags that use it do not follow the game's time scale.
    clock_ += unscaledDt;
    tweens_.update(unscaledDt, scaledDt);
    // Uses an index and reads the size anew each round, because a tick can append. Tickers added
    // this way already run in this frame.
    for (std::size_t i = 0; i < tickers_.size();) {
        if (!tickers_[i].owner) {
            tickers_.erase(tickers_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto tick = tickers_[i].tick;  // the tick may add tickers
        // The owner is looked at again because the tick itself may have disposed it.
        bool keep = tick(unscaledDt, scaledDt) && tickers_[i].owner;
        if (keep)
            ++i;
        else
            tickers_.erase(tickers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GRoot::render(render::DrawList& out) const {
    Painter painter(out, pixelTransform());
    draw(painter);
}

// ---- input ------------------------------------------------------------------------------

GRoot::Landing GRoot::land(Vec2 rootPoint) {
    // Later children are drawn on top, so the search runs from the back of the list.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        GObject* c = it->get();
        if (!c->internalVisible()) continue;
        auto* com = dynamic_cast<GComponent*>(c);
        GComponent* modal = com && com->modal() ? com : nullptr;
        if (c->internalTouchable()) {
            Affine m = c->transformToParent();
            if (m.invertible())
                if (GObject* hit = c->hitTest(m.inverse().apply(rootPoint))) return {hit, modal};
        }
        // A modal component ends the search even when it is not touchable or has nothing at the
        // point; nothing below it can be hit.
        if (modal) return {nullptr, modal};
    }
    return {};
}

GRoot::Touch* GRoot::findTouch(int pointerId) {
    for (auto& t : touches_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

void GRoot::setPressed(Touch& touch, bool pressed) {
    for (auto& r : touch.chain)
        if (GObject* o = r.get()) o->setPressed(pressed);
}

bool GRoot::handle(const input::InputEvent& event) {
    DispatchScope scope;
    Vec2 rootPoint = toRoot(event.position);
    switch (event.type) {
        case input::InputEvent::Type::PointerDown: {
            // A second press with the same id means the release never came. The old touch is ended
            // as cancelled, so it gives no click.
            if (Touch* stale = findTouch(event.pointerId)) {
                Touch copy = *stale;
                std::erase_if(touches_,
                              [&](const Touch& t) { return t.pointerId == event.pointerId; });
                pointerUp(copy, rootPoint, true);
            }
            if (!land(rootPoint).taken()) return false;
            pointerDown(event);
            return true;
        }
        case input::InputEvent::Type::PointerMove: {
            Touch* t = findTouch(event.pointerId);
            if (!t) return false;
            if (GObject* c = t->capture.get()) {
                c->dragTo(rootPoint);
            } else if (GComponent* p = t->pane.get()) {
                // Once the pane reports a drag, the touch loses its pressed look and, through
                // dragging, its click on release.
                if (p->scrollPane()->dragMove(rootPoint, clock_) && !t->dragging) {
                    t = findTouch(
                        event.pointerId);  // listeners of onScroll may have touched the list
                    if (t) {
                        t->dragging = true;
                        setPressed(*t, false);
                    }
                }
            }
            return true;
        }
        case input::InputEvent::Type::PointerUp: {
            Touch* t = findTouch(event.pointerId);
            if (!t) return false;
            // Copied and removed before the handlers run, so they cannot find it in the list and a
            // change to the list cannot affect it.
            Touch copy = *t;
            std::erase_if(touches_, [&](const Touch& x) { return x.pointerId == event.pointerId; });
            pointerUp(copy, rootPoint, false);
            return true;
        }
        case input::InputEvent::Type::FocusLost:
            cancelTouches();
            return false;
        default:
            return false;
    }
}

void GRoot::pointerDown(const input::InputEvent& event) {
    Vec2 rootPoint = toRoot(event.position);
    // A touch that a modal screen takes with nothing of its own there touches nothing, but it
    // stays the UI's to its end (the joystick never sees it).
    GObject* target = land(rootPoint).target;
    Touch touch;
    touch.pointerId = event.pointerId;
    // Deepest object first, the root itself left out. Handles are stored because any of these may
    // be gone by the next event.
    for (GObject* o = target; o && o != this; o = o->parent()) touch.chain.emplace_back(o);
    // The deepest object that captures drags wins and rules out scrolling, so dragging it inside a
    // scrolling component does not move that component.
    for (auto& r : touch.chain)
        if (r->capturesDrag()) {
            touch.capture = r;
            break;
        }
    if (!touch.capture)
        for (auto& r : touch.chain)
            if (auto* com = dynamic_cast<GComponent*>(r.get()); com && com->scrollPane()) {
                touch.pane = com;
                com->scrollPane()->beginDrag(rootPoint, clock_);
                break;
            }
    setPressed(touch, true);
    // The list gets a copy; the calls below use the local touch, since a listener may change
    // touches_.
    touches_.push_back(touch);

    EventContext context;
    context.initiator = target;
    context.position = rootPoint;
    context.pointerId = event.pointerId;
    for (auto& r : touch.chain) {
        if (GObject* o = r.get()) o->onTouchBegin.Call(context, o);
        if (context.isPropagationStopped()) break;
    }
    // The captured object follows the pointer from the press on, without waiting for the first
    // move.
    if (GObject* c = touch.capture.get()) c->dragTo(rootPoint);
}

void GRoot::pointerUp(Touch touch, Vec2 rootPoint, bool cancelled) {
    setPressed(touch, false);
    if (GObject* c = touch.capture.get()) c->dragEnd();
    if (GComponent* p = touch.pane.get()) p->scrollPane()->endDrag();

    GObject* initiator = touch.chain.empty() ? nullptr : touch.chain.front().get();
    EventContext endContext;
    endContext.initiator = initiator;
    endContext.position = rootPoint;
    endContext.pointerId = touch.pointerId;
    for (auto& r : touch.chain) {
        if (GObject* o = r.get()) o->onTouchEnd.Call(endContext, o);
        if (endContext.isPropagationStopped()) break;
    }
    // Cancelled touches still got their release and touch-end calls above. Only scrolling sets
    // dragging, so a captured drag can still end in a click.
    if (cancelled || touch.dragging) return;

    // The click goes to the deepest touched object that also holds the point of release.
    GObject* up = land(rootPoint).target;
    // Stays at the chain's length when nothing matches, and both loops below then do nothing. For
    // a chain of label, button, panel released on another child of the button, from is 1 and the
    // label gets no click.
    std::size_t from = touch.chain.size();
    for (std::size_t i = 0; i < touch.chain.size(); ++i) {
        GObject* o = touch.chain[i].get();
        if (o && up && isSelfOrAncestor(o, up)) {
            from = i;
            break;
        }
    }
    EventContext context;
    context.initiator = initiator;
    context.position = rootPoint;
    context.pointerId = touch.pointerId;
    for (std::size_t j = from; j < touch.chain.size(); ++j)
        if (auto* button = dynamic_cast<GButton*>(touch.chain[j].get())) {
            // A copy, because this event names the button as initiator while the click keeps the
            // object first touched.
            EventContext pressed = context;
            pressed.initiator = button;
            onButtonClick.Call(pressed, this);
            break;
        }
    // Every handler may free what it was called for: look through the handles again each time.
    for (std::size_t j = from; j < touch.chain.size(); ++j) {
        const Ref<GObject>& ref = touch.chain[j];
        if (GObject* o = ref.get()) o->beforeClick(context);
        if (GObject* o = ref.get()) o->onClick.Call(context, o);
        // The list hears of an item only if the click passed through that item first. Pressing one
        // item and releasing on another starts at the list itself, so no item is reported.
        if (j > from)
            if (auto* list = dynamic_cast<GList*>(ref.get()))
                if (GObject* item = touch.chain[j - 1].get(); item && item->parent() == list)
                    list->itemClicked(item, context);
        if (context.isPropagationStopped()) break;
    }
}

void GRoot::cancelTouches() {
    // The list is emptied first, because pointerUp() runs listeners that may change touches_
    // during the loop.
    auto all = std::move(touches_);
    touches_.clear();
    for (auto& t : all) pointerUp(t, {}, true);
}

}  // namespace ui
