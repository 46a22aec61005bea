/*
 * Pins down the event bus: which payloads and handlers compile, the order of delivery, removal,
 * changes during a send, the trace, and what becomes of handlers whose owner is gone. The type
 * rules are static assertions; the tests register handlers, send events and compare the journal
 * those handlers wrote with the expected strings. The listeners live in one sender shared by the
 * whole program, so both fixtures clear it before and after a test. A handler made by
 * EventHandler::of is recognised by its object and method, while one made from a lambda is
 * recognised only through its copies.
 */
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/events/MemberListener.h"
#include "platform/base/Error.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Boxing first gives payloads of different types one printed form: an empty optional becomes null,
// and a struct becomes an array of its members.
std::string json(const auto& payload) {
    return boxedPayload(payload).toJson();
}

// A listener in the shape screens have: methods registered with of(this, ...).
struct Listener {
    // Points to the fixture's vector, so several listeners write into one journal and their
    // relative order shows.
    std::vector<std::string>* journal;
    std::string label;
    void OnValue(int32_t arg) { journal->push_back(label + ":" + std::to_string(arg)); }
    void OnClose(const std::optional<bool>& arg) { journal->push_back(label + ":" + json(arg)); }
    void OnPing() { journal->push_back(label + ":ping"); }
    // This method and OnBoxed exist for the static assertions below, as parameter types that an
    // int event must refuse.
    void OnFlag(bool) {}
    void OnBoxed(const Boxed&) {}
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { EventUtil::Clear(); }
    void TearDown() override {
        EventUtil::Clear();
        // A trace function may capture locals of the test that set it, so it must not outlive that
        // test, even when the test ended early.
        EventUtil::setTrace(nullptr);
    }

    std::vector<std::string> journal;
};

// What compiles: a send with exactly the event's payload type (or the value of a payload that may
// be none), a listener whose method or lambda takes exactly that type (or nothing).
template <class Payload, class... Given>
concept Sendable = requires(const EventName<Payload>& event, const Given&... given) {
    // An expression that does not compile here makes the concept false instead of stopping the
    // build, which is what lets the forbidden sends be asserted with a leading !.
    EventUtil::SendMessage(event, given...);
};
// Adding and removing both have to compile, so a handler that could be registered but never
// removed would not count as listenable.
template <class Payload, class Handler>
concept Listenable = requires(const EventName<Payload>& event, Handler handler) {
    EventUtil::AddListener(event, handler);
    EventUtil::RemoveListener(event, handler);
};
// The null object and the empty method pointer are never used: decltype needs only the type of the
// handler that of returns.
template <class Method>
using MethodHandler = decltype(EventHandler::of(static_cast<Listener*>(nullptr), Method{}));

static_assert(Sendable<int32_t, int32_t>);
static_assert(!Sendable<int32_t, bool>, "a bool converts to an int, but is not the hit points");
static_assert(!Sendable<int32_t, std::size_t>);
static_assert(!Sendable<int32_t, Boxed>);
static_assert(!Sendable<int32_t>, "an int event has a payload");
static_assert(Sendable<std::optional<bool>>);
// A bare bool is accepted for an optional bool, yet an int is refused two lines below, although
// the language itself would convert it.
static_assert(Sendable<std::optional<bool>, bool>);
static_assert(Sendable<std::optional<bool>, std::optional<bool>>);
static_assert(!Sendable<std::optional<bool>, int32_t>);
static_assert(Sendable<NoPayload>);
static_assert(!Sendable<NoPayload, int32_t>);
static_assert(Sendable<EnemyHit, EnemyHit>);
static_assert(!Sendable<EnemyHit, WeaponSlotUpdate>);
static_assert(!Sendable<WeaponSlotUpdate, std::vector<Boxed>>);
// A raw object pointer is not taken for an ObjectRef; the sender has to build the reference
// explicitly.
static_assert(!Sendable<engine::ObjectRef, engine::GameObject*>);

static_assert(Listenable<int32_t, MethodHandler<decltype(&Listener::OnValue)>>);
static_assert(!Listenable<bool, MethodHandler<decltype(&Listener::OnValue)>>);
static_assert(!Listenable<int32_t, MethodHandler<decltype(&Listener::OnFlag)>>);
// Boxed is no catch-all: a listener has to name the payload type of the event even though that
// payload can be boxed.
static_assert(!Listenable<int32_t, MethodHandler<decltype(&Listener::OnBoxed)>>);
// The leniency about optionals holds for sending only. A method taking an optional bool cannot
// listen to a plain bool event.
static_assert(!Listenable<bool, MethodHandler<decltype(&Listener::OnClose)>>);
static_assert(Listenable<int32_t, MethodHandler<decltype(&Listener::OnPing)>>, "ignores it");
static_assert(Listenable<EnemyHit, MethodHandler<decltype(&Listener::OnPing)>>);
static_assert(Listenable<int32_t, decltype([](int32_t) {})>);
static_assert(Listenable<int32_t, decltype([](const int32_t&) {})>);
static_assert(!Listenable<int32_t, decltype([](bool) {})>, "a lambda names its type too");
static_assert(!Listenable<int32_t, decltype([](double) {})>);
// A generic lambda passes because its parameter is deduced as the payload type itself, so no
// conversion takes place.
static_assert(Listenable<int32_t, decltype([](const auto&) {})>);
static_assert(!Listenable<int32_t, BasicEventHandler<bool>>);

TEST_F(EventBus, AnUnheardSendDoesNothing) {
    EXPECT_NO_THROW(EventUtil::SendMessage(EventNamePath::BossHpChange, 5));
    EXPECT_FALSE(EventUtil::HasListener(EventNamePath::BossHpChange));
    // Neither the send nor the query may leave an empty entry behind, as a map lookup with
    // operator[] would.
    EXPECT_TRUE(EventUtil::sender.dict.empty());
}

TEST_F(EventBus, HandlersRunInRegistrationOrderWithThePayload) {
    Listener a{&journal, "a"}, b{&journal, "b"};
    EventUtil::AddListener(EventNamePath::PlayerHpChange, EventHandler::of(&a, &Listener::OnValue));
    EventUtil::AddListener(EventNamePath::PlayerHpChange, EventHandler::of(&b, &Listener::OnValue));

    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 980);
    EventUtil::SendMessage(EventNamePath::PlayerExpUIUpdate, 3);  // nobody listens

    EXPECT_EQ(journal, (std::vector<std::string>{"a:980", "b:980"}));
}

TEST_F(EventBus, TheSendFormsCarryNoneOrAValueOfTheEventsType) {
    Listener a{&journal, "a"};
    EventUtil::AddListener(EventNamePath::LevelUpViewCloseUpdate,
                           EventHandler::of(&a, &Listener::OnClose));
    EventUtil::AddListener(EventNamePath::WeaponUpdateToUI,
                           [&](const WeaponSlotUpdate& u) { journal.push_back("w:" + json(u)); });

    // The same event is sent without a value, with a bare bool and with a ready optional. The
    // listener sees an optional each time, printed as null, false and true.
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate);
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, false);
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, std::optional<bool>(true));
    EventUtil::SendMessage(EventNamePath::WeaponUpdateToUI, WeaponSlotUpdate{2, true});

    EXPECT_EQ(journal, (std::vector<std::string>{"a:null", "a:false", "a:true", "w:[2,true]"}));
}

TEST_F(EventBus, ADoubleRegistrationRunsTwiceAndOneRemovalRemovesBoth) {
    Listener a{&journal, "a"};
    EventUtil::AddListener(EventNamePath::DefeteNumUpate, EventHandler::of(&a, &Listener::OnValue));
    EventUtil::AddListener(EventNamePath::DefeteNumUpate, EventHandler::of(&a, &Listener::OnValue));
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 1);
    EXPECT_EQ(journal.size(), 2u);

    // A fresh handler for the same method of the same object is the same handler.
    EventUtil::RemoveListener(EventNamePath::DefeteNumUpate,
                              EventHandler::of(&a, &Listener::OnValue));
    // The single removal took out both entries, so this send adds nothing and the journal stays at
    // two.
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 2);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(EventUtil::HasListener(EventNamePath::DefeteNumUpate));
}

TEST_F(EventBus, RemovalTakesOnlyThatMethodOfThatObject) {
    Listener a{&journal, "a"}, b{&journal, "b"};
    const auto& name = EventNamePath::GetGoldUpdate;
    EventUtil::AddListener(name, EventHandler::of(&a, &Listener::OnValue));
    EventUtil::AddListener(name, EventHandler::of(&a, &Listener::OnPing));
    EventUtil::AddListener(name, EventHandler::of(&b, &Listener::OnValue));
    // Kept in a variable because a lambda handler can be removed later only through a copy of this
    // very object.
    BasicEventHandler<int32_t> lambda([this](int32_t) { journal.push_back("lambda"); });
    EventUtil::AddListener(name, lambda);

    EventUtil::RemoveListener(name, EventHandler::of(&a, &Listener::OnValue));
    // Each lambda expression has a type of its own, so this one matches no registered handler, and
    // the removal has to pass without effect or error.
    EventUtil::RemoveListener(name, [](int32_t) {});                  // never registered
    EventUtil::RemoveListener(EventNamePath::InitBossHpBar, lambda);  // name never registered
    EventUtil::SendMessage(name, 10);
    // The other method of a and the same method of b both survive, which shows that object and
    // method must both match.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ping", "b:10", "lambda"}));

    journal.clear();
    EventUtil::RemoveListener(name, lambda);  // a copy of a callable handler is that handler
    EventUtil::RemoveListener(name, EventHandler::of(&a, &Listener::OnPing));
    EXPECT_TRUE(EventUtil::HasListener(name));
    // The last handler goes here, and only then does the event count as having no listener.
    EventUtil::RemoveListener(name, EventHandler::of(&b, &Listener::OnValue));
    EXPECT_FALSE(EventUtil::HasListener(name));
}

TEST_F(EventBus, ANestedSendIsDeliveredCompletelyBeforeTheOuterGoesOn) {
    // The battle controller re-sends the close event from its own handler to apply several levels.
    const auto& name = EventNamePath::LevelUpViewCloseUpdate;
    // Allows two nested sends. The outer call finds 2 and sends, the first nested call finds 1 and
    // sends, the second finds 0 and stops.
    int pending = 2;
    EventUtil::AddListener(name, [&](const std::optional<bool>& arg) {
        journal.push_back("first:" + json(arg));
        if (pending-- > 0) EventUtil::SendMessage(name, false);
    });
    EventUtil::AddListener(
        name, [&](const std::optional<bool>& arg) { journal.push_back("second:" + json(arg)); });

    EventUtil::SendMessage(name);

    // The three calls of the first handler come before any call of the second, because each send
    // waits for the one nested in it. The second handler then runs from the innermost send
    // outwards, so the null of the outer send arrives last.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:null", "first:false", "first:false",
                                                 "second:false", "second:false", "second:null"}));
}

// The battle screen and the battle sounds keep their listeners as a table of rows of several
// payload types; a plain object has no owner guard, so only a removal by identity silences it.
TEST_F(EventBus, ATableOfListenersAddsAndRemovesEachRowAsAPair) {
    // The rows have different payload types, int, optional bool and none, yet share one element
    // type, so a single loop can register and remove them.
    const MemberListener<Listener> table[] = {
        {EventNamePath::PlayerHpChange, &Listener::OnValue},
        {EventNamePath::LevelUpViewCloseUpdate, &Listener::OnClose},
        {EventNamePath::SelectLevelToFight, &Listener::OnPing},
    };
    Listener a{&journal, "a"};
    for (const auto& row : table) row.add(&a);
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 7);
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, true);
    EventUtil::SendMessage(EventNamePath::SelectLevelToFight);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "a:true", "a:ping"}));

    for (const auto& row : table) row.remove(&a);
    // Checks the dictionary itself: removing the last handler of an event also has to remove its
    // entry.
    EXPECT_TRUE(EventUtil::sender.dict.empty());
}

TEST_F(EventBus, AThrowingHandlerStopsTheOnesAfterItAndReachesTheSender) {
    const auto& name = EventNamePath::WeaponGetToUI;
    EventUtil::AddListener(name, [&](int32_t) { journal.push_back("before"); });
    EventUtil::AddListener(name, [&](int32_t slot) {
        throw engine::Error("FightView: weapon slot " + std::to_string(slot));
    });
    EventUtil::AddListener(name, [&](int32_t) { journal.push_back("after"); });

    // The exception passes through SendMessage to the caller. The handler before it has already
    // run and is not undone, and the one after it is never reached.
    EXPECT_THROW(EventUtil::SendMessage(name, 0), engine::Error);
    EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
}

TEST_F(EventBus, ChangesDuringASendCountFromTheNextSend) {
    // A screen that closes on an event removes its handlers while the event is delivered.
    const auto& name = EventNamePath::PickUpTreasureBoxUpdate;
    Listener late{&journal, "late"};
    // The handler has to exist before the lambda that removes it can capture it, so an empty one
    // is declared first and the real one assigned. Registration must follow the assignment, or the
    // removal would look for a different handler.
    BasicEventHandler<engine::ObjectRef> self([](const engine::ObjectRef&) {});
    self = BasicEventHandler<engine::ObjectRef>([&](const engine::ObjectRef&) {
        journal.push_back("self");
        EventUtil::RemoveListener(name, self);
        EventUtil::AddListener(name, EventHandler::of(&late, &Listener::OnPing));
    });
    EventUtil::AddListener(name, self);
    EventUtil::AddListener(name, [&](const engine::ObjectRef&) { journal.push_back("other"); });

    EventUtil::SendMessage(name, engine::ObjectRef());
    // The removal did not make the running send skip the second handler, and the listener added
    // meanwhile was not called yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "other"}));
    journal.clear();
    EventUtil::SendMessage(name, engine::ObjectRef());
    // Now the removed handler is silent and the new one runs last, since it was appended behind
    // the existing one.
    EXPECT_EQ(journal, (std::vector<std::string>{"other", "late:ping"}));
}

TEST_F(EventBus, TheTraceSeesEverySendInOrderAsJsonLines) {
    std::vector<std::string> lines;
    EventUtil::setTrace([&](std::string_view name, const Boxed& arg) {
        lines.push_back(EventUtil::traceLine(name, arg));
    });
    // This handler sends another event from inside a delivery. The outer event has to be traced
    // before its handlers run, or the two lines would appear in reverse order.
    EventUtil::AddListener(EventNamePath::DefeteNumUpate, [](int32_t) {
        EventUtil::SendMessage(EventNamePath::PlayerExpUIUpdate, 3);
    });

    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 40);
    // Nobody listens to this event, but it is traced all the same. The position becomes a nested
    // array and the empty object reference becomes null.
    EventUtil::SendMessage(EventNamePath::EnemyHurtDamageTextShow,
                           EnemyHit{31, engine::Vec3(1.5f, -2, 0), {}, true});
    EventUtil::SendMessage(EventNamePath::WeaponUpdateToUI, WeaponSlotUpdate{1, false});
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate);
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, false);
    // An event without payload is traced as null, just like an optional that holds nothing.
    EventUtil::SendMessage(EventNamePath::SelectLevelToFight);
    EventUtil::setTrace(nullptr);
    // Sent after the trace was switched off, so no line with 41 may appear.
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 41);

    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  R"({"event":"DefeteNumUpate","payload":40})",
                  R"({"event":"PlayerExpUIUpdate","payload":3})",
                  R"({"event":"EnemyHurtDamageTextShow","payload":[31,[1.5,-2,0],null,true]})",
                  R"({"event":"WeaponUpdateToUI","payload":[1,false]})",
                  R"({"event":"LevelUpViewCloseUpdate","payload":null})",
                  R"({"event":"LevelUpViewCloseUpdate","payload":false})",
                  R"({"event":"SelectLevelToFight","payload":null})",
              }));
}

// A listener that is a component, registered in Start as the battle screen does; its journal lives
// outside it so that the test can read it after the object is gone.
class HudListener : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    // While false, the component is destroyed with its handlers still registered, and the bus has
    // to notice by itself that the owner is gone.
    bool removeOnDestroy = false;

    // Registers two handlers for the hit points, a method and a lambda, and one for the kills.
    // Passing this as second argument ties the lambda to the component; the bus could not tell the
    // owner from the capture alone.
    void Start() override {
        EventUtil::AddListener(EventNamePath::PlayerHpChange,
                               EventHandler::of(this, &HudListener::HpChange));
        EventUtil::AddListener(EventNamePath::DefeteNumUpate,
                               EventHandler::of(this, &HudListener::KillCount));
        // A lambda capturing this, given its owner.
        EventUtil::AddListener(
            EventNamePath::PlayerHpChange,
            BasicEventHandler<int32_t>([this](int32_t hp) { note("lambda:" + std::to_string(hp)); },
                                       this));
    }
    void OnDestroy() override {
        if (removeOnDestroy) stopListening();
    }
    // Freshly made handlers suffice for the two methods. The lambda stays registered because no
    // copy of its handler was kept.
    void stopListening() {
        EventUtil::RemoveListener(EventNamePath::PlayerHpChange,
                                  EventHandler::of(this, &HudListener::HpChange));
        EventUtil::RemoveListener(EventNamePath::DefeteNumUpate,
                                  EventHandler::of(this, &HudListener::KillCount));
    }
    void HpChange(int32_t hp) { note("hp:" + std::to_string(hp)); }
    void KillCount() { note("kills"); }

private:
    // The object name goes in front so that entries of several listeners in one journal can be
    // told apart.
    void note(const std::string& what) { journal->push_back(gameObject().name() + " " + what); }
};

class EventBusOwners : public testsupport::EngineTest {
protected:
    void SetUp() override { EventUtil::Clear(); }
    void TearDown() override { EventUtil::Clear(); }

    HudListener* make(const std::string& name) {
        auto* l = engine::GameObject::Create(name)->addComponent<HudListener>();
        // Set right after creation, since the handlers write through this pointer as soon as an
        // event reaches them.
        l->journal = &journal;
        return l;
    }
    template <class Payload>
    static std::size_t handlerCount(const EventName<Payload>& event) {
        // Uses find so that counting creates no entry. It counts the handlers actually stored,
        // which shows whether dead ones were really dropped and not merely skipped.
        auto it = EventUtil::sender.dict.find(event.name);
        return it == EventUtil::sender.dict.end() ? 0 : it->second->size();
    }

    std::vector<std::string> journal;
};

TEST_F(EventBusOwners, AListenerDestroyedWithoutRemovingItselfIsSkippedAndDropped) {
    make("Forgetful");
    // Registered before the frame in which Start runs, so this handler comes first in the journal
    // although the component was created earlier.
    EventUtil::AddListener(EventNamePath::PlayerHpChange,
                           [&](int32_t) { journal.push_back("bus"); });
    frames(1);  // Start registers
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 100);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bus", "Forgetful hp:100", "Forgetful lambda:100"}));
    EXPECT_TRUE(EventUtil::HasListener(EventNamePath::DefeteNumUpate));

    engine::GameObject::Destroy(engine::GameObject::Find("Forgetful"));
    // Lets the frame pass that carries out the destruction, before the bus is asked about the
    // listener.
    frames(1);
    // Gone owners hear nothing and count for nothing, before and after a send.
    EXPECT_FALSE(EventUtil::HasListener(EventNamePath::DefeteNumUpate));
    journal.clear();
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 90);
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus"}));
    // The send dropped both handlers of the dead component, the method and the lambda, leaving the
    // test's own.
    EXPECT_EQ(handlerCount(EventNamePath::PlayerHpChange), 1u);
    EXPECT_EQ(EventUtil::sender.dict.count(EventNamePath::DefeteNumUpate.name), 0u);
}

TEST_F(EventBusOwners, AComponentRemovesItsOwnHandlersWithFreshOnes) {
    HudListener* tidy = make("Tidy");
    tidy->removeOnDestroy = true;
    HudListener* other = make("Other");
    frames(1);
    tidy->stopListening();  // its lambda stays: only its copies are that handler
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 5);
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 1);
    // Tidy has lost its hit point method and its kill counter but keeps the lambda, while Other
    // still has its three handlers.
    EXPECT_EQ(journal, (std::vector<std::string>{"Tidy lambda:5", "Other hp:5", "Other lambda:5",
                                                 "Other kills"}));
    other->removeOnDestroy = true;
    // Other goes in two ways: OnDestroy removes its two methods, and its lambda falls away because
    // its owner is gone.
    engine::GameObject::Destroy(&other->gameObject());
    frames(1);
    journal.clear();
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"Tidy lambda:4"}));
    EXPECT_EQ(handlerCount(EventNamePath::PlayerHpChange), 1u);
    EXPECT_EQ(EventUtil::sender.dict.count(EventNamePath::DefeteNumUpate.name), 0u);
}

// An owner that hands out a lifetime token, as UI objects do.
struct TokenListener {
    std::vector<std::string>* journal;
    // The character's value means nothing; the pointer exists to be owned by this object alone, so
    // that the token expires when the object is freed.
    std::shared_ptr<char> life = std::make_shared<char>(0);
    std::weak_ptr<const void> lifetimeToken() const { return life; }
    void OnValue(int32_t hp) { journal->push_back("token:" + std::to_string(hp)); }
};

TEST_F(EventBus, AnOwnerFreedByAnEarlierHandlerIsSkippedInTheSameSend) {
    const auto& name = EventNamePath::BossHpChange;
    auto owner = std::make_unique<TokenListener>(TokenListener{&journal});
    // This handler has to be registered before the owner's, so that the owner is already freed
    // when its turn comes in the same send. A check made once at the start of the send would then
    // call into freed memory.
    EventUtil::AddListener(name, [&](int32_t) {
        journal.push_back("closer");
        owner.reset();
    });
    EventUtil::AddListener(name, EventHandler::of(owner.get(), &TokenListener::OnValue));
    EventUtil::SendMessage(name, 7);
    EventUtil::SendMessage(name, 6);
    // The second send runs the closer again, where resetting the empty pointer has no effect, and
    // the token listener never appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"closer", "closer"}));
    EXPECT_EQ(EventUtil::sender.dict[std::string(name.name)]->size(), 1u);
}

// The sender is generic over key and payload; the bus is one instance of it.
TEST(EventSenderGeneric, WorksWithOtherKeyAndPayloadTypes) {
    // A separate instance with its own listeners, independent of the bus. Only key 1 has a
    // handler, so the text sent to key 2 is not received and got stays x.
    EventSender<int, std::string> sender;
    std::string got;
    sender.AddListener(1, [&](const std::string& s) { got += s; });
    sender.SendMessage(1, std::string("x"));
    sender.SendMessage(2, std::string("y"));
    EXPECT_EQ(got, "x");
    sender.Clear();
    EXPECT_FALSE(sender.HasListener(1));
}

}  // namespace
