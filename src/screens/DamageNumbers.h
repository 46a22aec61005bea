#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/pools/FifoQueue.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Ref.h"

namespace ui {
class GComponent;
class GObject;
class UIPackage;
}  // namespace ui

// The battle HUD's floating damage numbers, on a layer under the HUD's panels. A number grows
// over its hit, fades, and goes back to be shown again. Hits on one enemy within a short window
// add up on one number (bleeding ticks on a number of their own); no more than a cap are shown,
// the oldest giving way; a number over one of the HUD's panels is not shown. Each has a kind,
// the page of the number's "kind" controller: a hit, a big hit (well above the battle's run of
// hits), or damage over time.
class DamageNumbers {
public:
    enum class Kind { Hit = 0, Big = 1, OverTime = 2 };

    // What the HUD's package says in its "values".
    struct Settings {
        int cap = 40;                      // numbers shown at once
        float mergeSeconds = 0.3f;         // game time in which one enemy's hits add up
        float bigHitFactor = 2.5f;         // a hit this many times the run of hits is big
        float scale[3] = {0.7f, 1, 0.5f};  // the size each kind grows to
        float startScale = 0;              // where it starts, a fraction of that size
        float growSeconds = 1;
        float fadeSeconds = 0.8f;
        static Settings from(const ui::UIPackage& package);
    };

    struct Number {
        ui::Ref<ui::GComponent> com;
        bool showing = false;
        uint64_t shownOrder = 0;  // when the number began showing: the oldest goes first
        engine::ObjectRef enemy;  // whose hits it adds up, none for a sender that names none
        bool overTime = false;
        int32_t value = 0;
        Kind kind = Kind::Hit;
        double mergeUntil = 0;  // game time
        engine::Vec3 world;     // the place of its latest hit
        double followAt = 0;    // game time of its next move
        int followFrame = 0;    // and not before this frame
    };

    // Where a world point shows in the view; the view's position of a UI object.
    using ToView = std::function<engine::Vec2(engine::Vec3)>;

    // layer: the view's child the numbers go on; panels: the view's children they keep off.
    DamageNumbers(ui::GComponent& layer, std::vector<ui::Ref<ui::GObject>> panels,
                  std::string packageName, Settings settings, ToView toView);

    void show(int32_t damage, engine::Vec3 world, engine::ObjectRef enemy, bool overTime);
    // Every frame: the numbers move with their world points (every 0.02 s of game time).
    void follow();

    const std::vector<Number>& numbers() const { return numbers_; }
    std::size_t idle() const { return idle_.size(); }
    int showingCount() const { return showing_; }
    const Settings& settings() const { return settings_; }

private:
    int take();
    void start(int index);
    void finish(int index);
    void place(Number& n);
    bool overPanel(const Number& n) const;
    Kind kindOf(int32_t damage, bool overTime);
    void waitToFollow(Number& n) const;

    ui::Ref<ui::GComponent> layer_;
    std::vector<ui::Ref<ui::GObject>> panels_;
    std::string packageName_;
    Settings settings_;
    ToView toView_;
    std::vector<Number> numbers_;
    FifoQueue<int> idle_;
    int showing_ = 0;
    uint64_t nextOrder_ = 0;
    double runOfHits_ = 0;  // a running mean of the direct hits of the battle
};
