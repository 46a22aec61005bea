#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Affine.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Gear.h"
#include "platform/ui/Ref.h"
#include "platform/ui/Styles.h"

namespace ui {

class Controller;
class GButton;
class GComponent;
class GGraph;
class GGroup;
class GImage;
class GList;
class GLoader;
class GProgressBar;
class GRoot;
class GSlider;
class GTextField;
class GTweener;
class Painter;

// Base of every UI object. Positions and sizes are design pixels in the parent's coordinates;
// x, y is the top-left corner, or the pivot when the pivot is the anchor. Scale and rotation
// (degrees, clockwise) turn about the pivot (0..1 of the size).
class GObject {
public:
    explicit GObject(ObjectType type);
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    std::string name;
    std::any data;

    ObjectType type() const { return type_; }

    float x() const { return x_; }
    float y() const { return y_; }
    Vec2 xy() const { return {x_, y_}; }
    void setX(float v) { SetXY(v, y_); }
    void setY(float v) { SetXY(x_, v); }
    void SetXY(float x, float y);
    void SetXY(Vec2 p) { SetXY(p.x, p.y); }

    float width() const { return width_; }
    float height() const { return height_; }
    Vec2 size() const { return {width_, height_}; }
    void setWidth(float w) { SetSize(w, height_); }
    void setHeight(float h) { SetSize(width_, h); }
    void SetSize(float w, float h);

    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    bool pivotAsAnchor() const { return pivotAsAnchor_; }
    void SetPivot(float px, float py, bool asAnchor = false);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { SetScale(v, scaleY_); }
    void setScaleY(float v) { SetScale(scaleX_, v); }
    void SetScale(float sx, float sy);

    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool grayed() const { return grayed_; }
    void setGrayed(bool g);

    // The object's own flag; internalVisible() also counts its gears and its group.
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool internalVisible() const;
    bool touchable() const { return touchable_; }
    void setTouchable(bool t);
    bool internalTouchable() const;

    // Text of text fields and button titles; the picture address of loaders and button icons.
    virtual std::string text() const { return {}; }
    virtual void setText(const std::string& text);
    virtual std::string icon() const { return {}; }
    virtual void setIcon(const std::string& url);

    GComponent* parent() const { return parent_; }
    GGroup* group() const { return group_.get(); }
    void setGroup(GGroup* group);
    // The UI root this object is shown under, or null.
    GRoot* root() const;
    bool onStage() const { return root() != nullptr; }

    // Global coordinates are output pixels; root coordinates are the design space of the root.
    Vec2 LocalToGlobal(Vec2 local) const;
    Vec2 GlobalToLocal(Vec2 global) const;
    Vec2 LocalToRoot(Vec2 local) const;
    Vec2 RootToLocal(Vec2 rootPoint) const;
    // This object's space to its parent's space (scroll offset of the parent included).
    Affine transformToParent() const;
    Affine transformToRoot() const;

    // Size of the root, kept when the root's size changes (window resize).
    void MakeFullScreen();
    unsigned relations() const { return relations_; }
    void setRelations(unsigned relationBits) { relations_ = relationBits; }

    EventListener onClick{"onClick"};
    EventListener onTouchBegin{"onTouchBegin"};
    EventListener onTouchEnd{"onTouchEnd"};
    // Removes every listener of every event of this object (not of its children).
    virtual void RemoveEventListeners();

    // Tweens of this object's properties, on scaled game time unless told otherwise.
    GTweener& TweenMove(Vec2 end, float duration);
    GTweener& TweenMoveX(float end, float duration);
    GTweener& TweenMoveY(float end, float duration);
    GTweener& TweenScale(Vec2 end, float duration);
    GTweener& TweenFade(float end, float duration);
    GTweener& TweenRotate(float end, float duration);
    GTweener& TweenResize(Vec2 end, float duration);

    // Removes the object from its parent and frees it (at once, or after the running event
    // callback). Handles read null from now on. An object without parent is only marked: its
    // owner frees it.
    void Dispose();
    bool isDisposed() const { return disposed_; }

    // Typed views; each throws engine::Error naming the object when it is of another kind.
    GComponent* asCom();
    GButton* asButton();
    GTextField* asTextField();
    GLoader* asLoader();
    GImage* asImage();
    GGraph* asGraph();
    GProgressBar* asProgress();
    GSlider* asSlider();
    GGroup* asGroup();
    GList* asList();

    std::weak_ptr<const void> lifetimeToken() const { return lifetime_; }

    // Shows the text under a key (a package's, "PKG/texts/NAME", or a table's,
    // "Weapon.json/300/Name") in the language shown, and again in each language chosen later
    // while it still shows it (ui::Translation); `tail` follows it in every language (a
    // folder, a number).
    void setKeyedText(const std::string& key, const std::string& written,
                      const std::string& tail = "");

    // ---- toolkit internals --------------------------------------------------------------
    // The key of the text the object was given (by its package or setKeyedText); empty when
    // none.
    std::string textKey;
    std::string textTail;  // what follows the key's text (setKeyedText)
    // A key's text in the language shown before and after a change of language.
    using TextOf = std::function<std::string(const std::string& key)>;
    // Gives the object (not its children) the new language's texts: its text while it still
    // shows what its key gave before, and every page of its text gears likewise.
    void relabelTexts(const TextOf& was, const TextOf& now);
    virtual void draw(const Painter& painter) const;
    // The topmost touchable object at a point of this object's space, or null.
    virtual GObject* hitTest(Vec2 local);
    // Gears of the parent's controllers.
    void addGear(Gear gear);
    void applyController(const Controller& controller);
    void applyAllGears();
    // The parent's size changed by (dw, dh).
    void applyRelations(float dw, float dh);
    // Touch handling the root drives: pressed look, drag capture, click behaviour.
    virtual void setPressed(bool) {}
    virtual bool capturesDrag() const { return false; }
    virtual void dragTo(Vec2 /*rootPoint*/) {}
    virtual void dragEnd() {}
    virtual void beforeClick(EventContext&) {}
    bool fullScreen() const { return fullScreen_; }
    int layer = 0;  // order key among the root's children

    // Colour of text, graph fill or picture tint; objects without one ignore it.
    virtual bool hasColor() const { return false; }
    virtual Color colorValue() const { return {}; }
    virtual void applyColor(Color) {}

protected:
    virtual void handleSizeChanged() {}
    virtual void handlePositionChanged(Vec2 /*delta*/) {}
    virtual void handleVisibleChanged() {}
    virtual void markDisposed();
    // Handles read null from now on (destructors call it before taking the object apart).
    void expire() { lifetime_.reset(); }
    // Tell parent and group that this object's box changed.
    void notifyBoundsChanged();
    // Code changed a property that a gear may hold for the current page.
    void recordGear(GearKind kind);
    bool inside(Vec2 local) const {
        return local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_;
    }

private:
    friend class GComponent;
    GearValue currentValue(GearKind kind) const;
    void applyGearValue(GearKind kind, const GearValue& value);
    void refreshDisplayGears();

    ObjectType type_;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float pivotX_ = 0, pivotY_ = 0;
    bool pivotAsAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, grayed_ = false;
    bool gearDisplayOk_ = true;
    bool gearLocked_ = false;
    bool disposed_ = false;
    bool fullScreen_ = false;
    unsigned relations_ = 0;
    GComponent* parent_ = nullptr;
    Ref<GGroup> group_;
    std::vector<Gear> gears_;
    std::shared_ptr<char> lifetime_;
};

}  // namespace ui
