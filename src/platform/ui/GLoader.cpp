/*
 * Turns a loader's address into a picture path and size, then fits, draws and hit-tests that
 * picture. The result is cached in mutable fields that setUrl resets. Const readers go through
 * resolve(), so an address that failed earlier is looked up again whenever the loader is drawn,
 * measured or hit-tested.
 */
#include "platform/ui/GLoader.h"

#include <algorithm>
#include <set>

#include "platform/base/AssetName.h"
#include "platform/base/Log.h"
#include "platform/ui/Painter.h"
#include "platform/ui/UIPackage.h"

namespace ui {

GLoader::GLoader() : GObject(ObjectType::Loader) {}

void GLoader::setUrl(const std::string& url) {
    if (url == url_) return;
    url_ = url;
    assetPath_.clear();
    natural_ = {};
    // An empty address counts as resolved, so it is neither looked up nor warned about.
    resolved_ = url_.empty();
    resolve();
    // Until a picture is found natural_ is 0 x 0, so the box keeps its size.
    if (autoSize_ && !assetPath_.empty()) SetSize(natural_.x, natural_.y);
    recordGear(GearKind::Icon);
}

void GLoader::setColor(Color tint) {
    color_ = tint;
    recordGear(GearKind::Color);
}

void GLoader::setAutoSize(bool on) {
    autoSize_ = on;
    resolve();
    if (autoSize_ && !assetPath_.empty()) SetSize(natural_.x, natural_.y);
}

void GLoader::resolve() const {
    if (resolved_) return;
    // Tried again until found: the package that holds the picture may be added later.
    if (const PackageItem* item = UIPackage::GetItemByURL(url_)) {
        assetPath_ = item->assetPath;
        natural_ = UIPackage::GetItemSize(*item);
        resolved_ = true;
        return;
    }
    // Shared by all loaders: retries can come with every draw, yet each failing address is logged
    // once, under the name of the first loader that met it.
    static std::set<std::string> warned;
    if (!warned.insert(url_).second) return;
    if (std::string problem = UIPackage::URLProblem(url_); !problem.empty())
        engine::LogWarning("UI loader '" + name + "': " + problem);
    else
        engine::LogWarning("UI loader '" + name + "': no picture at " +
                           engine::AssetName::quote(url_));
}

const std::string& GLoader::assetPath() const {
    resolve();
    return assetPath_;
}

Vec2 GLoader::contentSize() const {
    resolve();
    return natural_;
}

render::Rect GLoader::contentRect() const {
    Vec2 n = contentSize();
    // Also keeps the divisions below from dividing by zero.
    if (n.x <= 0 || n.y <= 0) return {0, 0, 0, 0};
    float w = n.x, h = n.y;
    switch (fill_) {
        case FillMode::None:
            break;
        case FillMode::Scale: {
            // The smaller ratio keeps the whole picture inside: a 100 x 100 picture in a 200 x 100
            // box gets s = 1 and, centred, lands at x = 50, y = 0.
            float s = std::min(width() / n.x, height() / n.y);
            w *= s;
            h *= s;
            break;
        }
        case FillMode::ScaleMatchHeight:
            w *= height() / n.y;
            h = height();
            break;
        case FillMode::ScaleMatchWidth:
            h *= width() / n.x;
            w = width();
            break;
        case FillMode::ScaleFree:
            w = width();
            h = height();
            break;
        case FillMode::ScaleNoBorder: {
            // The larger ratio covers the box: the same picture gets s = 2, becomes 200 x 200 and,
            // aligned to the middle, starts at y = -50.
            float s = std::max(width() / n.x, height() / n.y);
            w *= s;
            h *= s;
            break;
        }
    }
    float x = align_ == AlignH::Left     ? 0
              : align_ == AlignH::Center ? (width() - w) * 0.5f
                                         : width() - w;
    float y = valign_ == AlignV::Top      ? 0
              : valign_ == AlignV::Middle ? (height() - h) * 0.5f
                                          : height() - h;
    return {x, y, w, h};
}

void GLoader::draw(const Painter& painter) const {
    const std::string& path = assetPath();
    if (path.empty()) return;
    render::Rect r = contentRect();
    // In these modes the picture can be larger than the box, so the overhang is clipped.
    if (fill_ == FillMode::ScaleNoBorder || fill_ == FillMode::None)
        painter.clippedTo({0, 0, width(), height()}).image(r, path, color_);
    else
        painter.image(r, path, color_);
}

GObject* GLoader::hitTest(Vec2 local) {
    // The whole box is hit, including margins the picture leaves empty.
    return !assetPath().empty() && inside(local) ? this : nullptr;
}

}  // namespace ui
