/*
 * Draws a clickable box and keeps its pressed and selected flags, which refreshState turns into a
 * page of the "button" controller. A click reaches beforeClick, which changes the selection
 * according to the mode and fires onChanged. Title and icon are stored here and passed on to
 * children of those names; draw paints them itself only when there is no such child.
 */
#include "platform/ui/GButton.h"

#include <algorithm>

#include "platform/ui/Controller.h"
#include "platform/ui/Painter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIPackage.h"

namespace ui {

GButton::GButton() : GComponent(ObjectType::Button) {
    titleStyle_.align = AlignH::Center;
    titleStyle_.valign = AlignV::Middle;
}

void GButton::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    refreshState();
}

void GButton::setTitle(const std::string& title) {
    title_ = title;
    titleDirty_ = true;
    if (GObject* child = FindChild("title")) child->setText(title);
    recordGear(GearKind::Text);
}

void GButton::setIcon(const std::string& url) {
    icon_ = url;
    if (GObject* child = FindChild("icon")) child->setIcon(url);
    recordGear(GearKind::Icon);
}

void GButton::setTitleColor(Color color) {
    // The colour plays no part in the layout, so titleDirty_ stays as it is.
    titleStyle_.color = color;
    if (GObject* child = FindChild("title")) child->applyColor(color);
    recordGear(GearKind::Color);
}

void GButton::RemoveEventListeners() {
    GComponent::RemoveEventListeners();
    onChanged.Clear();
}

void GButton::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    refreshState();
}

void GButton::refreshState() {
    Controller* c = FindController("button");
    if (!c || c->pageCount() < 2) return;
    // Either flag is enough, so releasing a selected button leaves it on the down page. Pages
    // without these names fall back to 0 and 1.
    bool down = pressed_ || selected_;
    int page = down ? c->GetPageIndex("down") : c->GetPageIndex("up");
    if (page < 0) page = down ? 1 : 0;
    c->setSelectedIndex(page);
}

void GButton::beforeClick(EventContext&) {
    if (mode_ == ButtonMode::Common) return;
    // A radio button can only be turned on here: clicking a selected one changes nothing and fires
    // nothing.
    bool next = mode_ == ButtonMode::Check ? !selected_ : true;
    if (next == selected_) return;
    setSelected(next);
    onChanged.Call(this);
}

GObject* GButton::hitTest(Vec2 local) {
    // Children are tried only inside the button's box, so a part that sticks out takes no touches.
    if (!inside(local)) return nullptr;
    if (GObject* hit = hitTestChildren(local)) return hit;
    return this;
}

const TextLines& GButton::titleLines() const {
    if (titleDirty_) {
        layoutText(title_, titleStyle_.fontSize, 0, titleLines_);
        titleDirty_ = false;
    }
    return titleLines_;
}

void GButton::draw(const Painter& painter) const {
    Painter p = painter;
    if (pressed_ && downEffect_ == DownEffect::Scale) {
        float cx = width() * 0.5f, cy = height() * 0.5f;
        // The rightmost map applies first: centre to the origin, shrink, move back. At width 100
        // the left edge goes 0, -50, -47, 3 and the right edge ends at 97, so the button shrinks
        // around its centre.
        p = painter.child(Affine::translation(cx, cy) * Affine::scaling(0.94f, 0.94f) *
                              Affine::translation(-cx, -cy),
                          1, false);
    }
    // A selected look that draws nothing falls back to the normal one.
    const Look& face = selected_ && selectedLook_.drawn() ? selectedLook_ : look_;
    if (pressed_ && downEffect_ == DownEffect::Dark) {
        Look dark = face;
        dark.fill = {face.fill.r * 0.75f, face.fill.g * 0.75f, face.fill.b * 0.75f, face.fill.a};
        p.shape({0, 0, width(), height()}, dark);
    } else {
        p.shape({0, 0, width(), height()}, face);
    }
    drawChildren(p);
    if (!icon_.empty() && !FindChild("icon"))
        if (const PackageItem* item = UIPackage::GetItemByURL(icon_)) {
            Vec2 n = UIPackage::GetItemSize(*item);
            float box = std::min(width(), height()) * 0.8f;
            // One factor for both axes keeps the proportions, and an empty size gives 0 instead of
            // a division by zero. In a 200x100 button the box is 80; a 40x20 icon gets min(2, 4) =
            // 2 and is drawn 80x40 at (60, 30).
            float s = n.x > 0 && n.y > 0 ? std::min(box / n.x, box / n.y) : 0;
            p.image({(width() - n.x * s) * 0.5f, (height() - n.y * s) * 0.5f, n.x * s, n.y * s},
                    item->assetPath, {1, 1, 1, 1});
        }
    if (!title_.empty() && !FindChild("title")) {
        const TextLines& lines = titleLines();
        // Centres the whole block of lines: a height of 40 in a button of 100 starts at 30.
        float y = (height() - lines.height()) * 0.5f;
        for (auto& line : lines.lines) {
            p.text({0, y, width(), lines.lineHeight}, line, titleStyle_, titleStyle_.fontSize);
            y += lines.lineHeight;
        }
    }
}

}  // namespace ui
