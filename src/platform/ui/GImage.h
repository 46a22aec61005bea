#pragma once

#include <string>

#include "platform/ui/GObject.h"

namespace ui {

// A package picture stretched over its box.
class GImage : public GObject {
public:
    GImage();

    const std::string& url() const { return url_; }
    // Takes the picture's own size when the image has no size yet.
    void setUrl(const std::string& url);
    Color color() const { return color_; }
    void setColor(Color tint);
    void setFlip(bool x, bool y) {
        flipX_ = x;
        flipY_ = y;
    }
    const std::string& assetPath() const { return assetPath_; }

    void draw(const Painter& painter) const override;
    bool hasColor() const override { return true; }
    Color colorValue() const override { return color_; }
    void applyColor(Color c) override { setColor(c); }

private:
    std::string url_;
    std::string assetPath_;
    Color color_{1, 1, 1, 1};
    bool flipX_ = false, flipY_ = false;
};

}  // namespace ui
