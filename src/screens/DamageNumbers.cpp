/*
 * Keeps a growing set of text components that show battle hits. A hit either joins a number
 * already showing or takes an idle or new component, which then grows, fades and returns to the
 * idle queue through tween callbacks. Numbers are addressed by their index in a vector that only
 * ever grows, so an index held by a callback or the queue stays valid. The layer must outlive a
 * hit for it to be shown, and the follow step has to run regularly to keep numbers on their world
 * points.
 */
#include "screens/DamageNumbers.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "foundation/save/DisplaySwitches.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GTween.h"
#include "platform/ui/UIPackage.h"

namespace {

constexpr const char* kComponent = "YXJM_Component_DamageText";
constexpr const char* kText = "n37";
constexpr const char* kKindController = "kind";
constexpr float kFollowStep = 0.02f;  // seconds of game time between two moves
// How much one direct hit moves the run of hits (a running mean over the last few dozen).
constexpr double kRunWeight = 0.05;

float positive(const ui::UIPackage& p, const char* name) {
    float v = p.value(name);
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(v > 0))
        throw engine::Error(p.file() + ": values/" + name + ": expected a number above 0");
    return v;
}

float notNegative(const ui::UIPackage& p, const char* name) {
    float v = p.value(name);
    if (!(v >= 0)) throw engine::Error(p.file() + ": values/" + name + ": expected 0 or more");
    return v;
}

}  // namespace

DamageNumbers::Settings DamageNumbers::Settings::from(const ui::UIPackage& p) {
    Settings s;
    float cap = p.value("damageCap");
    if (!(cap >= 1 && cap <= 1000 && std::floor(cap) == cap))
        throw engine::Error(p.file() +
                            ": values/damageCap: expected a whole number from 1 to 1000");
    s.cap = static_cast<int>(cap);
    // With 0, only hits at the very same game time add up, because the window's end still counts
    // as inside it.
    s.mergeSeconds = notNegative(p, "damageMergeSeconds");
    s.bigHitFactor = positive(p, "damageBigFactor");
    s.scale[static_cast<int>(Kind::Hit)] = positive(p, "damageScaleHit");
    s.scale[static_cast<int>(Kind::Big)] = positive(p, "damageScaleBig");
    s.scale[static_cast<int>(Kind::OverTime)] = positive(p, "damageScaleOverTime");
    s.startScale = notNegative(p, "damageStartScale");
    s.growSeconds = notNegative(p, "damageGrowSeconds");
    s.fadeSeconds = notNegative(p, "damageFadeSeconds");
    return s;
}

DamageNumbers::DamageNumbers(ui::GComponent& layer, std::vector<ui::Ref<ui::GObject>> panels,
                             std::string packageName, Settings settings, ToView toView)
    : layer_(&layer),
      panels_(std::move(panels)),
      packageName_(std::move(packageName)),
      settings_(settings),
      toView_(std::move(toView)) {}

void DamageNumbers::show(int32_t damage, engine::Vec3 world, engine::ObjectRef enemy,
                         bool overTime) {
    if (!layer_) return;
    // Judged once per call and before any merging, so a hit that joins an existing number still
    // moves the running mean.
    Kind kind = kindOf(damage, overTime);
    double now = engine::Engine::current().time();
    if (enemy)
        for (std::size_t i = 0; i < numbers_.size(); ++i) {
            Number& n = numbers_[i];
            // The window runs from the number's first hit and merging does not extend it: with 0.3
            // s, a number begun at 10.0 takes hits up to 10.3.
            if (!n.showing || n.enemy != enemy || n.overTime != overTime || now > n.mergeUntil)
                continue;
            // Compares against the room left, since adding first could overflow; a full sum stays
            // at the int32 maximum.
            n.value = damage > std::numeric_limits<int32_t>::max() - n.value
                          ? std::numeric_limits<int32_t>::max()
                          : n.value + damage;
            n.world = world;
            ui::GComponent* c = n.com.get();
            c->GetChild(kText)->setText(std::to_string(n.value));
            // The single hit decides, not the sum, and the kind only rises: a later small hit
            // leaves a big number big.
            if (kind == Kind::Big && n.kind != Kind::Big) {
                n.kind = Kind::Big;
                c->GetController(kKindController)->setSelectedIndex(static_cast<int>(n.kind));
                start(static_cast<int>(i));  // grows on to the big size
            }
            place(n);
            return;
        }

    int index = take();
    // Taken only after take(), which may grow the vector and move its elements.
    Number& n = numbers_[index];
    n.showing = true;
    ++showing_;
    n.shownOrder = nextOrder_++;
    n.enemy = enemy;
    n.overTime = overTime;
    n.value = damage;
    n.kind = kind;
    n.mergeUntil = now + settings_.mergeSeconds;
    n.world = world;
    ui::GComponent* c = n.com.get();
    float from = settings_.startScale * settings_.scale[static_cast<int>(kind)];
    c->SetScale(from, from);
    // A reused component still has the alpha its last fade left.
    c->setAlpha(1);
    c->GetController(kKindController)->setSelectedIndex(static_cast<int>(kind));
    c->GetChild(kText)->setText(std::to_string(damage));
    layer_->AddChild(c);  // on top of the other numbers
    start(index);
    place(n);
    waitToFollow(n);
}

DamageNumbers::Kind DamageNumbers::kindOf(int32_t damage, bool overTime) {
    if (overTime) return Kind::OverTime;
    // Compared before the mean moves, so a hit does not raise its own bar. With a mean of 100 and
    // a factor of 2.5, a hit of 250 is big and the mean becomes 107.5. The first direct hit has
    // nothing to compare with: it is never big and sets the mean.
    bool big = runOfHits_ > 0 && damage >= settings_.bigHitFactor * runOfHits_;
    runOfHits_ = runOfHits_ > 0 ? runOfHits_ + (damage - runOfHits_) * kRunWeight : damage;
    return big ? Kind::Big : Kind::Hit;
}

int DamageNumbers::take() {
    if (showing_ >= settings_.cap) {
        int oldest = -1;
        for (std::size_t i = 0; i < numbers_.size(); ++i)
            if (numbers_[i].showing &&
                (oldest < 0 || numbers_[i].shownOrder < numbers_[oldest].shownOrder))
                oldest = static_cast<int>(i);
        // Puts the oldest number's index in the idle queue, so the loop below has something to
        // reuse.
        if (oldest >= 0) finish(oldest);
    }
    while (!idle_.empty()) {
        int index = idle_.front();
        idle_.pop_front();
        // An index whose component is gone is dropped from the queue for good; its entry stays so
        // the other indices keep their meaning.
        if (numbers_[index].com) return index;
    }
    std::unique_ptr<ui::GObject> made = ui::UIPackage::CreateObject(packageName_, kComponent);
    ui::GComponent* c = made->asCom();
    layer_->AddChild(std::move(made));
    numbers_.push_back({});
    numbers_.back().com = c;
    return static_cast<int>(numbers_.size()) - 1;
}

void DamageNumbers::start(int index) {
    Number& n = numbers_[index];
    ui::GComponent* c = n.com.get();
    // A number turning big may still be growing or fading; the old tween would work against the
    // new one.
    ui::GTween::Kill(c);
    float size = settings_.scale[static_cast<int>(n.kind)];
    // The callbacks carry the index only: small enough to be stored without an allocation, the
    // number looked up when they run. A number that ends early kills its tweens, so a callback
    // never reaches its next showing.
    c->TweenScale({size, size}, settings_.growSeconds).OnComplete([this, index] {
        ui::GComponent* com = numbers_[index].com.get();
        if (!com || !numbers_[index].showing) return;
        com->TweenFade(0, settings_.fadeSeconds).OnComplete([this, index] { finish(index); });
    });
}

void DamageNumbers::finish(int index) {
    Number& n = numbers_[index];
    // Keeps an index from being queued twice, which would give two hits the same number.
    if (!n.showing) return;
    n.showing = false;
    --showing_;
    n.enemy = {};
    if (ui::GComponent* c = n.com.get()) {
        ui::GTween::Kill(c);
        c->setVisible(false);
    }
    idle_.push_back(index);
}

void DamageNumbers::follow() {
    const engine::Engine& e = engine::Engine::current();
    for (Number& n : numbers_) {
        // Both limits must pass: at a steady 60 frames a second a number moves every second frame,
        // at 30 every frame.
        if (!n.showing || e.frameCount() < n.followFrame || e.time() < n.followAt) continue;
        place(n);
        waitToFollow(n);
    }
}

void DamageNumbers::waitToFollow(Number& n) const {
    const engine::Engine& e = engine::Engine::current();
    n.followAt = e.time() + kFollowStep;
    n.followFrame = e.frameCount() + 1;  // never the frame it starts waiting in
}

void DamageNumbers::place(Number& n) {
    ui::GComponent* c = n.com.get();
    if (!c) return;
    // Position comes before visibility, because the panel test reads where the component now
    // stands.
    c->SetXY(toView_(n.world));
    // With the damage-number switch off a number lives its life unseen.
    c->setVisible(DisplaySwitches::DamageText() && !overPanel(n));
}

// Uses the final size even while the number is still growing, so it does not vanish midway on
// reaching a panel's edge. A 100 by 40 number at scale 0.7 reaches 35 and 14 from its centre.
// Boxes that merely touch do not count as overlapping.
bool DamageNumbers::overPanel(const Number& n) const {
    // The box the number grows to, round the point it shows over.
    const ui::GComponent& number = *n.com;
    engine::Vec2 centre = number.LocalToRoot({number.width() * 0.5f, number.height() * 0.5f});
    float s = 0.5f * settings_.scale[static_cast<int>(n.kind)];
    float hw = number.width() * s, hh = number.height() * s;
    for (const ui::Ref<ui::GObject>& ref : panels_) {
        const ui::GObject* p = ref.get();
        if (!p || !p->internalVisible()) continue;
        engine::Vec2 a = p->LocalToRoot({0, 0});
        engine::Vec2 b = p->LocalToRoot({p->width(), p->height()});
        if (centre.x + hw > a.x && centre.x - hw < b.x && centre.y + hh > a.y &&
            centre.y - hh < b.y)
            return true;
    }
    return false;
}
