#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/DrawList.h"
#include "platform/ui/Affine.h"
#include "platform/ui/Styles.h"

namespace ui {

// Turns drawing in an object's local space into output-pixel draw commands: carries the object's
// transform to pixels, its accumulated alpha and grey state, and the clip of enclosing panes.
class Painter {
public:
    Painter(render::DrawList& out, const Affine& toPixels);

    // The painter of a child: its local map is applied inside this one.
    Painter child(const Affine& local, float alpha, bool grayed) const;
    // Everything drawn through the result is clipped to the local rectangle (and the current clip).
    Painter clippedTo(const render::Rect& local) const;

    void shape(const render::Rect& local, const Look& look) const;
    void image(const render::Rect& local, const std::string& assetPath, Color tint,
               bool flipX = false, bool flipY = false) const;
    // One line of text placed inside the local rectangle.
    void text(const render::Rect& local, std::string_view line, const TextStyle& style,
              float fontSize) const;

    float alpha() const { return alpha_; }
    bool grayed() const { return grayed_; }
    const Affine& transform() const { return toPixels_; }

private:
    render::DrawCommand& begin(render::DrawKind kind, const render::Rect& local) const;
    Color tone(Color c) const;

    render::DrawList* out_;
    Affine toPixels_;
    float alpha_ = 1;
    bool grayed_ = false;
    std::optional<render::Rect> clip_;
};

}  // namespace ui
