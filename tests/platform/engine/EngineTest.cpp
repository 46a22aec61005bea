/*
 * Drives a real engine in small simulated steps and checks the order and number of the calls that
 * behaviours receive. Most tests attach a Recorder, advance time with frames() or seconds(), and
 * then read its counters or the shared journal, which the EngineCore constructor empties. Much of
 * what they check is timing: destruction and scene loads take effect at frame boundaries, while
 * delayed calls and routines follow scaled time. The scene and template tests read files from the
 * fixture folder. The random number tests at the end need no engine.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::kFrame;
using testsupport::LogCapture;

namespace {

// Writes every hook it receives into a shared journal.
std::vector<std::string> g_journal;

// The probe behind most tests: it counts hooks, offers named operations for Invoke and supplies
// routines to start. Update and FixedUpdate enter the journal only the first time, so the journal
// shows order while the counters show how often.
class Recorder : public Behaviour {
public:
    // Prefix of the journal entries. It must be set before Awake runs, or the first entry carries
    // the default.
    std::string label = "r";
    int exp = 0;
    int updates = 0, fixedUpdates = 0, calls = 0;
    bool sawChild = false;
    bool throwInUpdate = false;

    Recorder() {
        // Invoke finds its target by these names, and a name not registered is an error. Stop and
        // Retarget change the list of pending calls from inside a pending call.
        registerOperation("Ping", &Recorder::Ping);
        registerOperation("Stop", [this] { CancelInvoke("Ping"); });
        registerOperation("Retarget", [this] { retarget(); });
    }
    // What a crowd's hits do to an enemy: its pending call cancelled and made again, many
    // times in one frame.
    void retarget() {
        // Each round removes the call made by the one before, so a single Ping remains, due 0.1 s
        // from now.
        for (int i = 0; i < 20; ++i) {
            CancelInvoke("Ping");
            Invoke("Ping", 0.1f);
        }
    }
    void configure(json::RecordReader& f) override {
        f("label", label);
        f("exp", exp);
    }
    void Awake() override {
        g_journal.push_back(label + ".Awake");
        // Template children must already exist here; the flag records whether they did, since
        // looking after the load could not tell.
        sawChild = gameObject().findChild("buffnode") != nullptr;
    }
    void Start() override { g_journal.push_back(label + ".Start"); }
    void Update() override {
        ++updates;
        if (updates == 1) g_journal.push_back(label + ".Update");
        // Thrown after the counting, so a failing update is still counted as run.
        if (throwInUpdate) throw Error("boom in update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (fixedUpdates == 1) g_journal.push_back(label + ".FixedUpdate");
    }
    void OnDestroy() override { g_journal.push_back(label + ".OnDestroy"); }
    void Ping() { ++calls; }

    Routine waitThenMark(float s, int* out) {
        // The out pointer is written only on resumption, so its old value shows that the wait
        // still lasts. It must outlive the routine.
        co_await WaitForSeconds(s);
        *out = Time::frameCount();
    }
    Routine everyFrame(int* counter) {
        // Counts before it waits, so starting the routine already adds one. It never returns, so
        // only the engine can end it.
        for (;;) {
            ++*counter;
            co_await NextFrame{};
        }
    }
};

struct RegisterRecorder {
    // Runs during static initialisation, before any test, so fixture files can name "Recorder" as
    // a component type.
    RegisterRecorder() { ComponentRegistry::instance().add<Recorder>("Recorder"); }
} registerRecorder;

class EngineCore : public EngineTest {
protected:
    EngineCore() : EngineTest(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures/engine") {
        // The journal is global and would otherwise carry entries over from the previous test.
        g_journal.clear();
    }

    // The label is set before addComponent because, on an active object, that call runs Awake at
    // once. The object owns the Recorder; the returned pointer is only borrowed and is invalid
    // once the object is destroyed.
    Recorder* make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        auto* r = new Recorder;
        r->label = name;
        o->addComponent(std::unique_ptr<Component>(r));
        return r;
    }
};

TEST_F(EngineCore, HooksRunAwakeAtOnceThenStartBeforeFirstUpdate) {
    make("a");
    EXPECT_EQ(g_journal, std::vector<std::string>{"a.Awake"});
    frames(2);  // 2/60 s: the second frame holds the first fixed step
    // With 50 fixed steps a second, a step is due every 0.02 s. One frame gives about 0.017 s, too
    // little, and two give 0.033 s, so FixedUpdate comes after the first Update.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.FixedUpdate"}));
}

TEST_F(EngineCore, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Recorder* r = make("child", parent);
    frames(3);
    // The child is active itself, but its inactive parent holds back even Awake.
    EXPECT_TRUE(g_journal.empty());
    EXPECT_FALSE(r->gameObject().activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_journal, std::vector<std::string>{"child.Awake"});
    frames(1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(g_journal[1], "child.Start");
    parent->SetActive(false);
    frames(5);
    EXPECT_EQ(r->updates, 1);
    parent->SetActive(true);
    frames(1);
    EXPECT_EQ(r->updates, 2);
    // Start belongs to the first activation only; switching the parent off and on again resumes
    // updates without a second Start.
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "child.Start"), 1);
}

TEST_F(EngineCore, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    Recorder* r = make("a");
    seconds(1.0f);
    // The tolerance of one covers a step that falls on either side of the last frame boundary.
    EXPECT_NEAR(r->fixedUpdates, 50, 1);
    Time::setTimeScale(0);
    int before = r->fixedUpdates;
    float t = Time::time();
    seconds(1.0f);
    EXPECT_EQ(r->fixedUpdates, before);
    // Exact comparison is right here: at time scale zero nothing is added to the clock.
    EXPECT_EQ(Time::time(), t);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_GT(Time::unscaledDeltaTime(), 0);
}

TEST_F(EngineCore, FrameTimeIsCappedAtAThirdOfASecond) {
    make("a");
    // The cap limits how much simulated time one long stall can bring, while the unscaled delta
    // still reports the full 2 s.
    engine_.runFrame(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(EngineCore, InvokeRunsOnScaledTimeAndCanBeCancelledOrQueried) {
    Recorder* r = make("a");
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    EXPECT_TRUE(r->IsInvoking());
    // Stops 0.05 s short of the due time; the next 0.1 s carries it past.
    seconds(0.45f);
    EXPECT_EQ(r->calls, 0);
    seconds(0.1f);
    EXPECT_EQ(r->calls, 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->InvokeRepeating("Ping", 0, 0.25f);
    frames(1);
    EXPECT_EQ(r->calls, 2);  // "at once" runs on the current frame
    Time::setTimeScale(0);
    seconds(2);
    EXPECT_EQ(r->calls, 2);
    Time::setTimeScale(1);
    seconds(1.0f);
    // Two calls so far, plus four in one second at 0.25 s apart. The second spent at time scale
    // zero adds none, neither then nor as a backlog afterwards.
    EXPECT_NEAR(r->calls, 6, 1);
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    seconds(1);
    EXPECT_NEAR(r->calls, 6, 1);
}

TEST_F(EngineCore, ACallCancelledAndMadeAgainManyTimesRunsOnceWhereverItIsMade) {
    Recorder* r = make("a");
    // Stop would cancel Ping, but it is due only after 1 s and the waits below add up to 0.85 s.
    // It is there to be a neighbour that the cancelling must not remove.
    r->InvokeRepeating("Stop", 1, 10);  // another call, kept through the churn
    r->retarget();
    seconds(0.15f);
    EXPECT_EQ(r->calls, 1);

    // The same from inside a delayed call of the same behaviour, while its calls are walked.
    r->Invoke("Retarget", 0.05f);
    // Retarget runs about 0.05 s in and sets Ping for about 0.15 s, so at 0.1 s the count must not
    // have moved.
    seconds(0.1f);
    EXPECT_EQ(r->calls, 1);
    seconds(0.1f);
    EXPECT_EQ(r->calls, 2);
    // Long enough for any of the twenty cancelled calls to show itself if one had survived.
    seconds(0.5f);
    EXPECT_EQ(r->calls, 2);
    EXPECT_TRUE(r->IsInvoking("Stop"));
    EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(EngineCore, RepeatingCallShorterThanAFrameCatchesUp) {
    Recorder* r = make("a");
    r->InvokeRepeating("Ping", 0, 0.01f);
    seconds(1.0f);
    // A frame lasts about 0.017 s, so some frames must run two calls to reach 100 in a second; one
    // call per frame would stop near 60.
    EXPECT_NEAR(r->calls, 100, 2);
}

TEST_F(EngineCore, CallsKeepTheirScheduleWhileTheObjectIsInactive) {
    Recorder* r = make("a");
    r->Invoke("Ping", 0.1f);
    r->InvokeRepeating("Ping", 0.25f, 0.25f);
    r->gameObject().SetActive(false);
    seconds(0.55f);  // 0.1, 0.25, 0.5
    EXPECT_EQ(r->calls, 3);
    EXPECT_TRUE(r->IsInvoking("Ping"));

    r->setEnabled(false);  // a disabled behaviour keeps its calls too
    // The clock goes from 0.55 s to 0.80 s, past the repeat due at 0.75 s.
    seconds(0.25f);
    EXPECT_EQ(r->calls, 4);
    r->setEnabled(true);

    r->gameObject().SetActive(true);
    seconds(0.25f);
    // Now at 1.05 s, past the repeat due at 1.0 s. A schedule restarted by the activation at 0.80
    // s would be due only at 1.05 s.
    EXPECT_EQ(r->calls, 5);  // the same schedule, not restarted by the activation

    r->gameObject().SetActive(false);
    r->CancelInvoke("Ping");
    seconds(1);
    EXPECT_EQ(r->calls, 5);

    r->InvokeRepeating("Ping", 0.1f, 0.1f);
    GameObject::Destroy(&r->gameObject());
    // Taken after the request to destroy: the object lives until the frame ends, so the handle
    // starts out valid and must then turn null by itself.
    Ref<Recorder> gone(r);
    frames(1);  // the object goes at the end of this frame, with its calls
    EXPECT_FALSE(gone);
    seconds(1);  // nothing runs on the freed behaviour (the sanitizer build would say)
}

TEST_F(EngineCore, UnknownOperationNameIsAnError) {
    Recorder* r = make("a");
    // The name is checked when the call is requested, not when it falls due.
    EXPECT_THROW(r->Invoke("Nope", 1), Error);
}

TEST_F(EngineCore, RoutineWaitsOnScaledTimeAndEndsWithItsObject) {
    Recorder* r = make("a");
    int resumedAt = -1;
    r->startRoutine(r->waitThenMark(0.2f, &resumedAt));
    // 0.15 s of a 0.2 s wait. The pause that follows adds nothing, and the last 0.1 s brings the
    // total to 0.25 s.
    seconds(0.15f);
    EXPECT_EQ(resumedAt, -1);
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_EQ(resumedAt, -1);
    Time::setTimeScale(1);
    seconds(0.1f);
    EXPECT_GT(resumedAt, 0);

    int ticks = 0;
    r->startRoutine(r->everyFrame(&ticks));
    EXPECT_EQ(ticks, 1);  // runs to its first wait at once
    frames(3);
    EXPECT_EQ(ticks, 4);
    r->gameObject().SetActive(false);  // deactivation ends its routines
    frames(3);
    r->gameObject().SetActive(true);
    frames(3);
    // Activating the object again does not bring back a routine that deactivation ended.
    EXPECT_EQ(ticks, 4);

    r->startRoutine(r->everyFrame(&ticks));
    GameObject::Destroy(&r->gameObject());
    frames(3);
    EXPECT_EQ(ticks, 6);  // one more step in the frame of the request, none after
}

TEST_F(EngineCore, DestroyIsDeferredToTheEndOfTheFrameAndNullsHandles) {
    Recorder* a = make("a");
    Recorder* b = make("b");
    // Both kinds of handle are taken while b is alive, one to the object and one to its component,
    // and each must read null after it goes.
    ObjectRef refB(&b->gameObject());
    Ref<Recorder> recB(b);
    frames(1);
    // Destroying another object while the update walk runs: it still gets this frame's Update.
    struct Killer : Behaviour {
        // A handle and not a raw pointer, because Update runs again after the victim has gone and
        // would otherwise pass on a dangling address.
        ObjectRef victim;
        void Update() override { GameObject::Destroy(victim.get()); }
    };
    auto* killer = a->gameObject().addComponent<Killer>();
    killer->victim = &b->gameObject();
    frames(1);  // Start of Killer
    frames(1);
    EXPECT_EQ(refB.get(), nullptr);
    EXPECT_FALSE(recB);
    // Exactly one OnDestroy, even though the killer's Update runs in more than one frame.
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "b.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

// The battle's singletons (controller, HUD, joystick relay...) are reached through the live
// instance: a copy that never held the place cannot take it away, and a live one whose object
// went without giving it up reads as null rather than freed memory.
TEST_F(EngineCore, LiveInstanceIsHeldByTheLastClaimUntilItIsReleasedOrGone) {
    using Live = LiveInstance<Recorder>;
    Recorder* first = make("first");
    Recorder* copy = make("copy");
    Live::claim(first);
    EXPECT_EQ(Live::get(), first);
    EXPECT_TRUE(Live::heldByAnother(copy));
    EXPECT_FALSE(Live::heldByAnother(first));
    // Releasing counts only for the holder, so the copy's release changes nothing.
    Live::release(copy);
    EXPECT_EQ(Live::get(), first);

    Live::claim(copy);
    GameObject::Destroy(&copy->gameObject());
    // The copy goes without a release, and the place then reads empty; it does not fall back to
    // the first claimant.
    frames(1);
    EXPECT_EQ(Live::get(), nullptr);
    EXPECT_FALSE(Live::heldByAnother(first));
    // The first lost its place to the copy earlier, so this releases something it no longer holds.
    Live::release(first);
}

// Pool nodes hold their objects in order (weapons walk the enemies in it): objects destroyed
// from among them leave the others in place, also when a parent goes with a child it asked to
// destroy first.
TEST_F(EngineCore, DestroyedObjectsLeaveTheirSiblingsInOrder) {
    GameObject* node = GameObject::Create("node");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(GameObject::Create("c" + std::to_string(i), node));
    GameObject* grandchild = GameObject::Create("g", kids[2]);
    // The grandchild is requested before its parent, so one frame end has to handle an object and
    // the subtree that contains it.
    GameObject::Destroy(grandchild);
    GameObject::Destroy(kids[2]);
    GameObject::Destroy(kids[4]);
    GameObject::Destroy(kids[1]);
    frames(1);
    std::vector<std::string> left;
    for (GameObject* c : node->children()) left.push_back(c->name());
    // The requests came in the order 2, 4, 1, so removal cannot count on sibling order; what
    // remains must still read 0, 3, 5.
    EXPECT_EQ(left, (std::vector<std::string>{"c0", "c3", "c5"}));
    // An object without a parent sits in the engine's list of roots instead of a child list, so
    // its removal is checked separately.
    GameObject* root = GameObject::Create("root");
    GameObject::Destroy(root);
    frames(1);
    EXPECT_EQ(GameObject::Find("root"), nullptr);
    EXPECT_NE(GameObject::Find("node"), nullptr);
}

// Lookups are remembered per object: a component added later is still found, by its own class
// and by a base, and asking for more kinds than are remembered changes no answer.
TEST_F(EngineCore, ComponentLookupsFollowAddedComponents) {
    struct Other : Behaviour {};
    struct Third : Component {};
    GameObject* o = GameObject::Create("o");
    // Asking before anything is attached makes the object remember a miss, which adding the
    // component must then overturn.
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->getComponent<Behaviour>(), nullptr);
    auto* r = new Recorder;
    o->addComponent(std::unique_ptr<Component>(r));
    auto* third = o->addComponent<Third>();
    // The first round may fill the remembered answers and the second may read them; both must
    // agree.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o->getComponent<Recorder>(), r);
        EXPECT_EQ(o->getComponent<Behaviour>(), r);  // the first that is one
        EXPECT_EQ(o->getComponent<Component>(), r);
        EXPECT_EQ(o->getComponent<Other>(), nullptr);
        EXPECT_EQ(o->getComponent<Third>(), third);
    }
    auto* other = o->addComponent<Other>();
    // Other was looked up twice without success above, so this fails if a remembered miss outlives
    // the new component.
    EXPECT_EQ(o->getComponent<Other>(), other);
    EXPECT_EQ(o->getComponent<Behaviour>(), r);
}

TEST_F(EngineCore, FindByNameAndPath) {
    GameObject* pool = GameObject::Create("PoolManager");
    GameObject* node = GameObject::Create("EnemyNodeParent", pool);
    GameObject* idle = GameObject::Create("idle", node);
    idle->SetActive(false);
    EXPECT_EQ(GameObject::Find("PoolManager/EnemyNodeParent"), node);
    // A bare name is found at any depth, not only among the roots.
    EXPECT_EQ(GameObject::Find("EnemyNodeParent"), node);
    EXPECT_EQ(GameObject::Find("idle"), nullptr);  // Find sees active objects only
    EXPECT_EQ(node->findChild("idle"), idle);      // children lookups see all
    EXPECT_EQ(GameObject::Find("PoolManager/Missing"), nullptr);
}

TEST_F(EngineCore, TransformsComposeThroughParents) {
    GameObject* p = GameObject::Create("p");
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalScale({-1, 1, 1});
    GameObject* c = GameObject::Create("c", p);
    c->transform().setLocalPosition({2, 1, 0});
    // The parent's scale mirrors x before its position is added: 10 + (-1 * 2) = 8.
    EXPECT_FLOAT_EQ(c->transform().position().x, 8);
    EXPECT_FLOAT_EQ(c->transform().position().y, 1);
    c->transform().setPosition({0, 0, 0});
    // The way back through the mirrored parent: (0 - 10) / -1 = 10.
    EXPECT_FLOAT_EQ(c->transform().localPosition().x, 10);
    GameObject* shot = GameObject::Create("shot");
    shot->transform().setLocalRotation(90);
    // Moves along the object's own x axis, which a 90 degree turn points along world y, so the
    // shot ends at (0, 1). The tolerance allows for rounding in the sine and cosine.
    shot->transform().translateSelf({1, 0, 0});
    EXPECT_NEAR(shot->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(shot->transform().position().y, 1, 1e-5);
}

TEST_F(EngineCore, SceneLoadKeepsSurvivorsAndCompletesOnTheNextFrame) {
    // Asked for between frames, this load completes at once, so its objects can be looked up on
    // the next line.
    SceneManager::LoadScene("First");
    GameObject* keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    GameObject::DontDestroyOnLoad(keeper);
    EXPECT_NE(GameObject::Find("Level/Spot"), nullptr);
    auto op = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(op->isDone());
    // Until the next frame the old scene stands untouched beside the pending request.
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    // Compares pointers: the survivor is the same object, not one rebuilt under the same name.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("Arena"), nullptr);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "keeper.OnDestroy"), 0);
}

TEST_F(EngineCore, ASceneLoadAskedForDuringAFrameWaitsForTheNextOne) {
    SceneManager::LoadScene("First");
    struct Loader : Behaviour {
        void Update() override { SceneManager::LoadScene("Second"); }
    };
    // The loader sits on an object of the first scene, so it goes with that scene and cannot keep
    // asking for a load.
    GameObject::Find("Level")->addComponent<Loader>();
    frames(1);  // Start, then Update asks; the frame finishes with the old scene
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
}

TEST_F(EngineCore, ASceneOnItsWayOutRunsNothingMoreWhileSurvivorsGoOn) {
    // Asked for by a touch of the frame's input, a load leaves the rest of a slow frame (fixed
    // steps included) to the scene it replaces: nothing of that scene may act in it.
    SceneManager::LoadScene("First");
    Recorder* going = make("going");
    Recorder* kept = make("kept");
    GameObject::DontDestroyOnLoad(&kept->gameObject());
    int goingSteps = 0, keptSteps = 0, physicsSteps = 0;
    // Both recorders get the same routine and the same repeating call, so the only difference
    // between them is DontDestroyOnLoad.
    going->startRoutine(going->everyFrame(&goingSteps));
    kept->startRoutine(kept->everyFrame(&keptSteps));
    going->InvokeRepeating("Ping", 0, 0.001f);
    kept->InvokeRepeating("Ping", 0, 0.001f);
    // Counts fixed steps in the engine's own phase, apart from any behaviour. The hook holds the
    // counter by reference, so frames may run only while this test's locals exist.
    engine_.addFrameHook(FramePhase::FixedStep, [&] { ++physicsSteps; });
    frames(3);
    bool asked = false;
    // The hook runs at the start of every later frame; the exchange makes it ask only the first
    // time, or the load would be requested again and again.
    engine_.addFrameHook(FramePhase::FrameStart, [&] {
        if (!std::exchange(asked, true)) SceneManager::LoadSceneAsync("Second");
    });

    struct Seen {
        int updates, fixedUpdates, calls, steps;
    };
    // Copies the counters, because the recorder's own values go on changing and comparing them
    // with themselves would prove nothing.
    auto seen = [](const Recorder* r, int steps) {
        return Seen{r->updates, r->fixedUpdates, r->calls, steps};
    };
    Seen goingBefore = seen(going, goingSteps), keptBefore = seen(kept, keptSteps);
    int physicsBefore = physicsSteps;
    // 0.25 s is below the cap of a third of a second, so it counts in full: 0.25 / 0.02 gives at
    // least 12 steps.
    engine_.runFrame(0.25f);  // a slow frame: a dozen fixed steps
    Seen goingAfter = seen(going, goingSteps), keptAfter = seen(kept, keptSteps);
    EXPECT_EQ(goingAfter.updates, goingBefore.updates);
    EXPECT_EQ(goingAfter.fixedUpdates, goingBefore.fixedUpdates);
    EXPECT_EQ(goingAfter.calls, goingBefore.calls);
    EXPECT_EQ(goingAfter.steps, goingBefore.steps);
    // Stays still even though the survivor receives its fixed updates in the same frame.
    EXPECT_EQ(physicsSteps, physicsBefore);  // the world is the scene's
    EXPECT_EQ(keptAfter.updates, keptBefore.updates + 1);
    EXPECT_GE(keptAfter.fixedUpdates, keptBefore.fixedUpdates + 12);
    EXPECT_GT(keptAfter.calls, keptBefore.calls);
    // A routine waiting for the next frame moves once per frame, however many fixed steps the
    // frame holds.
    EXPECT_EQ(keptAfter.steps, keptBefore.steps + 1);

    frames(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("going"), nullptr);
    EXPECT_GT(physicsSteps, physicsBefore);  // the new scene's world steps
}

TEST_F(EngineCore, TemplateInstancesWakeCompleteWithPresetFields) {
    auto prefab = Resources::LoadPrefab("Prefab/Thing");
    ASSERT_TRUE(prefab);
    // The second load returns the same template object rather than an equal copy.
    EXPECT_EQ(Resources::LoadPrefab("Prefab/Thing"), prefab);  // loaded once
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Instantiate(*prefab, parent);
    auto* r = o->getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    // Recorder's own default is 0, so 7 can only have come from the template's preset.
    EXPECT_EQ(r->exp, 7);
    EXPECT_TRUE(r->sawChild);  // Awake ran after the whole tree existed
    EXPECT_EQ(o->tag(), "Enemy");
    EXPECT_EQ(o->parent(), parent);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    // A missing template gives null, while a broken one throws, as the next test shows.
    EXPECT_EQ(Resources::LoadPrefab("Prefab/Missing"), nullptr);
}

TEST_F(EngineCore, BrokenTemplatesNameTheFileAndThePlace) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The two faults differ in depth: an unknown component type, and a known one whose field has
    // the wrong type. The error may come from the load or from the instantiation, as both stand in
    // the same try block.
    for (Case c : {Case{"Prefab/Broken",
                        "Resources/Prefab/Broken.json: Broken/components[0]: unknown component "
                        "type 'NoSuchBehaviour'"},
                   Case{"Prefab/BadField", "exp: expected int, found string"}}) {
        try {
            auto p = Resources::LoadPrefab(c.path);
            ASSERT_TRUE(p);
            GameObject::Instantiate(*p);
            // Reached only when neither call threw, so a broken template that builds cannot pass
            // unnoticed.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Destruction is deferred, so the remains of the failed build need a frame end before the
    // lookup.
    frames(1);
    EXPECT_EQ(GameObject::Find("BadField"), nullptr);  // the partial tree is gone
}

TEST_F(EngineCore, FailingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Recorder* bad = make("bad");
    Recorder* good = make("good");
    bad->throwInUpdate = true;
    frames(3);
    // The good object was made after the failing one, so its full count shows that the walk went
    // on past the exception.
    EXPECT_EQ(good->updates, 3);
    // One message per frame: a behaviour that throws is reported and then called again in the next
    // frame.
    EXPECT_EQ(log.count("boom in update"), 3);
    EXPECT_TRUE(log.contains("Recorder.Update on 'bad'"));
}

TEST(RandomTest, RangesKeepTheirEnds) {
    Random::InitState(42);
    std::set<int> ints;
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        // Integer ranges leave out the upper end and float ranges may return it, hence the
        // different comparisons below.
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ints.insert(v);
        float f = Random::Range(0.7f, 1.5f);
        ASSERT_GE(f, 0.7f);
        ASSERT_LE(f, 1.5f);
        float u = Random::value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_EQ(ints.size(), 4u);
    // Among 200000 even draws about 20 fall below 0.0001 and as many within that distance of 1, so
    // missing either end would point to a narrowed range.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    // An empty integer range returns its lower bound instead of failing; a reversed one throws, as
    // shown below for Rng.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Rng rng(7);
    EXPECT_EQ(rng.Next(3, 3), 3);
    EXPECT_THROW(rng.Next(4, 3), Error);
    for (int i = 0; i < 1000; ++i) {
        int v = rng.Next(100, 261);
        ASSERT_GE(v, 100);
        ASSERT_LT(v, 261);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // Fixes the seed source again on each run, which restarts it; fixing it once outside would
    // give the second run later seeds.
    auto run = [] {
        SeedSource::fix(1234);
        Random::InitState(static_cast<uint64_t>(SeedSource::next()));
        Rng own;  // "seeded from the clock": the fixed seed source
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            // Draws alternate between the private generator and the shared one, so both sequences
            // must repeat.
            out.push_back(own.Next(0, 1000));
            out.push_back(Random::Range(0, 1000));
        }
        return out;
    };
    auto a = run();
    auto b = run();
    // The fixed source is global state, so it is lifted here to keep it from reaching tests that
    // run later.
    SeedSource::unfix();
    EXPECT_EQ(a, b);
}

}  // namespace
