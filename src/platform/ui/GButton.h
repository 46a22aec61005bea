#pragma once

#include <string>

#include "platform/ui/GComponent.h"
#include "platform/ui/TextLayout.h"

namespace ui {

// A component that is clicked as a whole (hit anywhere in its box). It draws its face (look,
// or selectedLook while selected), an optional icon and a title, unless it has children named
// "title" / "icon", which then receive them. A controller named "button" follows the state
// (page "up"/0 normally, "down"/1 while pressed or selected).
class GButton : public GComponent {
public:
    GButton();

    ButtonMode mode() const { return mode_; }
    void setMode(ButtonMode mode) { mode_ = mode; }
    // Check buttons toggle on click, radio buttons turn on; both fire onChanged. Setting it
    // from code fires nothing.
    bool selected() const { return selected_; }
    void setSelected(bool selected);

    std::string title() const { return title_; }
    void setTitle(const std::string& title);
    std::string text() const override { return title_; }
    void setText(const std::string& text) override { setTitle(text); }
    std::string icon() const override { return icon_; }
    void setIcon(const std::string& url) override;

    const Look& look() const { return look_; }
    void setLook(const Look& look) { look_ = look; }
    const Look& selectedLook() const { return selectedLook_; }
    void setSelectedLook(const Look& look) { selectedLook_ = look; }
    const TextStyle& titleStyle() const { return titleStyle_; }
    void setTitleStyle(const TextStyle& style) {
        titleStyle_ = style;
        titleDirty_ = true;
    }
    void setTitleColor(Color color);
    DownEffect downEffect() const { return downEffect_; }
    void setDownEffect(DownEffect effect) { downEffect_ = effect; }
    bool pressed() const { return pressed_; }

    EventListener onChanged{"onChanged"};
    void RemoveEventListeners() override;

    void draw(const Painter& painter) const override;
    GObject* hitTest(Vec2 local) override;
    void setPressed(bool pressed) override;
    void beforeClick(EventContext& context) override;
    bool hasColor() const override { return true; }
    Color colorValue() const override { return titleStyle_.color; }
    void applyColor(Color c) override { setTitleColor(c); }

private:
    void refreshState();
    const TextLines& titleLines() const;

    ButtonMode mode_ = ButtonMode::Common;
    bool selected_ = false;
    bool pressed_ = false;
    std::string title_;
    std::string icon_;
    Look look_;
    Look selectedLook_;
    TextStyle titleStyle_;
    DownEffect downEffect_ = DownEffect::Dark;
    mutable TextLines titleLines_;  // laid out when first drawn after a change
    mutable bool titleDirty_ = true;
};

}  // namespace ui
