#pragma once

#include "platform/ui/GComponent.h"

namespace ui {

class GTweener;

// A bar filled from the left by (value - min) / (max - min). It draws its track (look) and bar,
// or, when it has a child named "bar", stretches that child instead; a child named "title"
// shows the title text.
class GProgressBar : public GComponent {
public:
    GProgressBar();

    double value() const { return value_; }
    void setValue(double value);
    double min() const { return min_; }
    void setMin(double min);
    double max() const { return max_; }
    void setMax(double max);
    // Filled part, 0..1.
    float ratio() const;
    GTweener& TweenValue(double value, float duration);

    const Look& look() const { return look_; }
    void setLook(const Look& look) { look_ = look; }
    const Look& barLook() const { return bar_; }
    void setBarLook(const Look& look) { bar_ = look; }
    ProgressTitle titleType() const { return titleType_; }
    void setTitleType(ProgressTitle type);
    const TextStyle& titleStyle() const { return titleStyle_; }
    void setTitleStyle(const TextStyle& style) { titleStyle_ = style; }
    // The text the title shows.
    std::string titleText() const;

    void draw(const Painter& painter) const override;
    GObject* hitTest(Vec2 local) override;
    // The bar child's full width, taken when the bar is built.
    void captureBarChild();

protected:
    explicit GProgressBar(ObjectType type);
    void handleSizeChanged() override;
    void refresh();

    double value_ = 0, min_ = 0, max_ = 100;

private:
    Look look_;
    Look bar_;
    ProgressTitle titleType_ = ProgressTitle::None;
    TextStyle titleStyle_;
    float barChildWidth_ = -1;
};

}  // namespace ui
