#pragma once

#include <string>

#include "platform/render/DrawList.h"
#include "platform/ui/GObject.h"

namespace ui {

struct PackageItem;

// Shows a package picture by address ("ui://Package/item"), or an asset file by its path
// ("art/player.svg"). An empty address shows nothing. The picture is fitted into the box as
// the fill mode says and aligned inside it.
class GLoader : public GObject {
public:
    GLoader();

    const std::string& url() const { return url_; }
    void setUrl(const std::string& url);
    std::string icon() const override { return url_; }
    void setIcon(const std::string& url) override { setUrl(url); }

    FillMode fill() const { return fill_; }
    void setFill(FillMode mode) { fill_ = mode; }
    void setAlign(AlignH align) { align_ = align; }
    void setVerticalAlign(AlignV align) { valign_ = align; }
    Color color() const { return color_; }
    void setColor(Color tint);
    // Resize to the picture whenever the address changes.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The file the renderer draws, empty when nothing shows.
    const std::string& assetPath() const;
    // The picture's own size (0 x 0 when nothing shows).
    Vec2 contentSize() const;
    // Where the picture lands inside the box.
    render::Rect contentRect() const;

    void draw(const Painter& painter) const override;
    GObject* hitTest(Vec2 local) override;
    bool hasColor() const override { return true; }
    Color colorValue() const override { return color_; }
    void applyColor(Color c) override { setColor(c); }

private:
    void resolve() const;

    std::string url_;
    FillMode fill_ = FillMode::Scale;
    AlignH align_ = AlignH::Center;
    AlignV valign_ = AlignV::Middle;
    Color color_{1, 1, 1, 1};
    bool autoSize_ = false;
    mutable bool resolved_ = true;
    mutable std::string assetPath_;
    mutable Vec2 natural_;
};

}  // namespace ui
