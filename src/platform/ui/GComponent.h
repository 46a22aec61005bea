#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GObject.h"

namespace ui {

class Controller;
class ScrollPane;
class Transition;
struct ScrollDef;

// An object with children (drawn in order, last on top), controllers, transitions and,
// optionally, a scroll pane. A component is hit only where one of its children is, or
// anywhere inside it when it is opaque, has a background or scrolls.
class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    // Takes ownership; returns the added child.
    GObject* AddChild(std::unique_ptr<GObject> child);
    GObject* AddChildAt(std::unique_ptr<GObject> child, int index);
    // Moves a child of this or another component here (on top, or to index).
    GObject* AddChild(GObject* existingChild);
    GObject* AddChildAt(GObject* existingChild, int index);
    // Gives the child back to the caller (dropping the result frees it).
    std::unique_ptr<GObject> RemoveChild(GObject* child);
    std::unique_ptr<GObject> RemoveChildAt(int index);
    void RemoveChildren();  // disposes every child

    // GetChild and GetChildAt throw engine::Error when there is no such child; FindChild
    // returns null.
    GObject* GetChild(const std::string& childName) const;
    GObject* FindChild(const std::string& childName) const;
    // A child of a child by path ("n3/n24"), or null.
    GObject* FindChildByPath(const std::string& path) const;
    GObject* GetChildAt(int index) const;
    int GetChildIndex(const GObject* child) const;  // -1 when not a child
    // Index is clamped to the children's range.
    virtual void SetChildIndex(GObject* child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::unique_ptr<GObject>>& children() const { return children_; }

    Controller* GetController(const std::string& controllerName) const;  // throws when missing
    Controller* FindController(const std::string& controllerName) const;
    Controller* GetControllerAt(int index) const;
    Controller* AddController(const std::string& controllerName, std::vector<std::string> pages);
    const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }

    Transition* GetTransition(const std::string& transitionName) const;  // throws when missing
    Transition* FindTransition(const std::string& transitionName) const;
    const std::vector<std::unique_ptr<Transition>>& transitions() const { return transitions_; }

    ScrollPane* scrollPane() const { return scrollPane_.get(); }
    bool opaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    // On the UI root, a modal component takes every touch aimed at what lies below it, wherever
    // it lands and even while it is not touchable itself (a screen whose buttons wait for its
    // opening animation): nothing under it is touched while it is shown.
    bool modal() const { return modal_; }
    void setModal(bool m) { modal_ = m; }
    const Look& background() const { return background_; }
    void setBackground(const Look& look) { background_ = look; }
    bool clipsChildren() const;
    void setClipChildren(bool c) { clip_ = c; }

    bool IsChildInView(const GObject* child) const;
    // The child index of the first child in the scroll view, -1 when none.
    virtual int GetFirstChildInView() const;

    // ---- toolkit internals --------------------------------------------------------------
    void draw(const Painter& painter) const override;
    GObject* hitTest(Vec2 local) override;
    // Where the children's origin lies in this component's space (scrolling moves it).
    Vec2 contentOffset() const;
    // The box the children cover (right and bottom edges), for scroll panes.
    virtual Vec2 contentSizeHint() const;
    // A child moved, resized, showed or hid.
    virtual void childChanged(GObject* child);
    // The scroll pane moved (after the move, before onScroll listeners).
    virtual void handleScroll() {}
    // Where a scroll asked to go from the current position really goes (looping lists wrap).
    virtual Vec2 adjustScrollTarget(Vec2 /*current*/, Vec2 target) const { return target; }
    void controllerChanged(Controller& controller);
    void addTransition(std::unique_ptr<Transition> transition);
    ScrollPane* enableScrolling(const ScrollDef& def, float defaultStep);
    // Removes the child without freeing it (disposal, re-parenting).
    std::unique_ptr<GObject> detachChild(GObject* child);

protected:
    explicit GComponent(ObjectType type);
    void handleSizeChanged() override;
    void markDisposed() override;
    virtual void childAdded(GObject* /*child*/) {}
    // AddChild of a child this component already has: it goes on top.
    virtual void moveChildToTop(GObject* child) { SetChildIndex(child, numChildren() - 1); }
    virtual void childDetached(int /*index*/) {}
    void drawChildren(const Painter& painter) const;
    GObject* hitTestChildren(Vec2 local);
    // Inserts without the usual notifications (lists placing their own items).
    void insertChildQuietly(std::unique_ptr<GObject> child, int index);
    std::unique_ptr<GObject> takeChildQuietly(int index);

    std::vector<std::unique_ptr<GObject>> children_;

private:
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    std::unique_ptr<ScrollPane> scrollPane_;
    Look background_;
    bool opaque_ = false;
    bool modal_ = false;
    bool clip_ = false;
    float lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace ui
