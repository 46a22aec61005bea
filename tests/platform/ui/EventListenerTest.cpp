#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Ref.h"

using namespace ui;
using uitest::UiTest;

namespace {

// A behaviour that wires a button of a screen that outlives it.
class Wiring : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void wire(GObject* button) {
        button->onClick.Add([this] { journal->push_back(gameObject().name()); }, this);
    }
};

TEST_F(UiTest, AHandlerOfADestroyedBehaviourIsSkippedAndDropped) {
    std::vector<std::string> journal;
    GObject* ok = show("Window")->GetChild("ok");
    auto* player = engine::GameObject::Create("Player")->addComponent<Wiring>();
    player->journal = &journal;
    player->wire(ok);
    ok->onClick.Add([&] { journal.push_back("screen"); });
    tapAt(centreOf(ok));
    EXPECT_EQ(journal, (std::vector<std::string>{"Player", "screen"}));

    engine::GameObject::Destroy(&player->gameObject());
    frames(1);
    EXPECT_EQ(ok->onClick.size(), 1u);
    journal.clear();
    tapAt(centreOf(ok));
    EXPECT_EQ(journal, (std::vector<std::string>{"screen"}));
}

TEST_F(UiTest, AHandlerOwnedByAUIObjectGoesWhenItIsDisposed) {
    // A popup wires the window's button; the first handler closes the popup, so the popup's own
    // handler after it is skipped in that very click.
    std::vector<std::string> journal;
    GObject* ok = show("Window")->GetChild("ok");
    Ref<GComponent> popup(show("Toast"));
    popup->SetXY(-5000, -5000);  // out of the way of the tap
    ok->onClick.Add([&] {
        journal.push_back("close");
        popup->Dispose();
    });
    ok->onClick.Add([&] { journal.push_back("popup"); }, engine::OwnerGuard::of(popup.get()));
    tapAt(centreOf(ok));
    EXPECT_FALSE(popup);
    EXPECT_EQ(journal, (std::vector<std::string>{"close"}));
    EXPECT_EQ(ok->onClick.size(), 1u);
}

}  // namespace

namespace {

// A listener removed by an earlier one in the same call is not run, as with input signals and
// the event bus.
TEST(EventListenerCall, AListenerRemovedByAnEarlierOneIsNotRun) {
    std::vector<std::string> journal;
    EventListener list("onClick");
    int second = 0;
    list.Add([&] {
        journal.push_back("first");
        list.Remove(second);
    });
    second = list.Add([&] { journal.push_back("second"); });
    list.Add([&] { journal.push_back("third"); });
    list.Call(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
