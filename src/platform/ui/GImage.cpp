/*
 * Looks up a package picture by URL when the URL is set, and draws it tinted and flipped over the
 * object's box.
 */
#include "platform/ui/GImage.h"

#include "platform/ui/Painter.h"
#include "platform/ui/UIPackage.h"

namespace ui {

GImage::GImage() : GObject(ObjectType::Image) {}

void GImage::setUrl(const std::string& url) {
    url_ = url;
    // Cleared first, so a URL that finds nothing does not keep showing the previous picture.
    assetPath_.clear();
    if (const PackageItem* item = UIPackage::GetItemByURL(url)) {
        assetPath_ = item->assetPath;
        if (width() <= 0 && height() <= 0) {
            Vec2 n = UIPackage::GetItemSize(*item);
            SetSize(n.x, n.y);
        }
    }
}

void GImage::setColor(Color tint) {
    color_ = tint;
    recordGear(GearKind::Color);
}

void GImage::draw(const Painter& painter) const {
    painter.image({0, 0, width(), height()}, assetPath_, color_, flipX_, flipY_);
}

}  // namespace ui
