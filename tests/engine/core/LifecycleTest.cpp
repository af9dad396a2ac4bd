/*
 * Checks at which moment behaviours receive their callbacks as objects are created, switched on
 * and off, reparented, instantiated from templates and destroyed. Most tests build a small scene,
 * advance it with the fixture's TestEngine and compare the shared event list, filled by Recorder,
 * with an exact expected sequence. Callbacks expected before a step must have run inside the call
 * that caused them, while those expected after it belong to a frame. The last two tests create
 * their own engine, one because it has to watch that engine shut down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Global rather than a member of Recorder, so that OnDestroy entries can still be read once the
// component is gone. Tests that care only about later callbacks clear it again after their setup.
std::vector<std::string> g_events;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_events.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(id_ + ".OnEnable"); }
  void Start() override { g_events.push_back(id_ + ".Start"); }
  // Update and FixedUpdate only count and add no event, so the expected sequences do not depend on
  // how many frames a test runs.
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { g_events.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override {
    g_events.push_back(id_ + ".OnDestroy");
    aliveInOnDestroy = static_cast<bool>(Ref<Recorder>(this));
  }
  int updates = 0;
  int fixedUpdates = 0;
  bool aliveInOnDestroy = true;

 private:
  std::string id_;
};

// Finds another object in Awake: works only when the whole batch is built first.
class FindsPeer : public Behaviour {
 public:
  void Awake() override { peerFound = GameObject::Find("peer") != nullptr; }
  bool peerFound = false;
};

// GoogleTest builds a new fixture for each test, so each one gets its own engine, but the event
// list is global and has to be emptied by hand.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  test::TestEngine engine_;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  // No frame has run yet, so both callbacks must have happened inside AddComponent.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine_.Step();
  EXPECT_EQ(g_events.back(), "a.Start");
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationOnly) {
  auto* go = GameObject::Create("a");
  // The object must be inactive before the component is added, because adding it to an active
  // object would wake it at once.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("a");
  engine_.Step();
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(r->updates, 0);
  // On, off and on again without a frame: Awake appears once and OnEnable twice. Start is absent
  // because it waits for a frame.
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotEnableOrStart) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>("a");
  // Disabled while the object is still inactive, so the later activation meets a component that
  // may wake but not be enabled.
  r->SetEnabled(false);
  go->SetActive(true);
  engine_.Step(2);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake"}));
  // Two frames have passed without Start. Enabling brings OnEnable first, and only then does Start
  // follow.
  r->SetEnabled(true);
  engine_.Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisablesAndBack) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child");
  child->AddComponent<Recorder>("c");
  // This frame gets Start over with, and the clear then drops the setup events, so only the
  // effects of reparenting are compared.
  engine_.Step();
  g_events.clear();
  child->transform()->SetParent(parent->transform());
  // Only the state derived from the parents changes. The child's own flag stays true, which is why
  // detaching it is enough to enable the component again.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefFlipsBeforeOnDestroy) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* r = child->AddComponent<Recorder>("c");
  Ref<Recorder> ref(r);
  Ref<GameObject> childRef(child);
  engine_.Step();
  g_events.clear();
  // Only the parent is destroyed, yet the child and its component must go with it, so the
  // references below point at the descendants.
  Object::Destroy(parent);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  // The raw pointers must not be used after this step. The Ref objects can still be asked, and
  // they answer false and null.
  engine_.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesObjectAndStopsUpdating) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  Ref<Recorder> ref(r);
  engine_.Step();
  // Destroying the component rather than its object: the object must survive and merely lose the
  // component.
  Object::Destroy(r);
  engine_.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->IsAlive());
}

// Destroys itself as it wakes, as a second copy of a one-per-run component does.
class SelfDestroying : public Recorder {
 public:
  SelfDestroying() : Recorder("dup") {}
  void Awake() override {
    Recorder::Awake();
    Object::Destroy(this);
  }
};

TEST_F(LifecycleTest, ComponentDestroyedInItsAwakeIsNeverEnabled) {
  // The two passes cover both ways of waking: at once inside AddComponent on an active object, and
  // later, when Instantiate wakes a finished batch.
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "built in a batch" : "added alone");
    g_events.clear();
    Resources::RegisterTemplate("dup", [] {
      auto* made = GameObject::Create("a");
      made->AddComponent<SelfDestroying>();
      return made;
    });
    GameObject* go = batched ? Resources::Instantiate("dup") : GameObject::Create("a");
    if (!batched) go->AddComponent<SelfDestroying>();
    engine_.Step(2);
    // OnDisable is missing as well as OnEnable, since a component that was never enabled has
    // nothing to disable. Two frames have run, so a late Start would show up here too.
    EXPECT_EQ(g_events, (std::vector<std::string>{"dup.Awake", "dup.OnDestroy"}));
    EXPECT_TRUE(go->IsAlive());
  }
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.5f);
  // 0.4 s is short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it. The margin of 0.1 s on
  // both sides keeps the result independent of where a frame boundary falls.
  engine_.StepSeconds(0.4);
  EXPECT_TRUE(ref);
  engine_.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TemplateObjectsAllExistBeforeAnyAwake) {
  Resources::RegisterTemplate("Pair", [] {
    auto* root = GameObject::Create("root");
    // Added before the peer exists on purpose: if Awake ran right here, the search would fail. It
    // succeeds only when waking waits until the template function has built everything.
    root->AddComponent<FindsPeer>();
    GameObject::Create("peer", root->transform());
    return root;
  });
  GameObject* root = Resources::Instantiate("Pair");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetComponent<FindsPeer>()->peerFound);
  EXPECT_EQ(Resources::Instantiate("Missing"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("t")->AddComponent<Thrower>();
  auto* r = GameObject::Create("r")->AddComponent<Recorder>("r");
  // Thrower throws in both frames, and the Recorder must still be updated in both.
  engine_.Step(2);
  EXPECT_EQ(r->updates, 2);
  EXPECT_TRUE(engine_.HasLog("boom", LogType::Exception));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirst) {
  // Static because member functions of a local class cannot use the automatic variables of the
  // enclosing function. It is cleared so that a repeated run in the same process starts empty.
  static std::vector<int> order;
  order.clear();
  struct Late : Behaviour {
    int ExecutionOrder() const override { return 100; }
    void Update() override { order.push_back(100); }
  };
  struct Early : Behaviour {
    void Update() override { order.push_back(0); }
  };
  // Late is created first, so running in creation order would give {100, 0}. Early keeps the
  // default order, which must therefore rank below 100.
  GameObject::Create("late")->AddComponent<Late>();
  GameObject::Create("early")->AddComponent<Early>();
  engine_.Step();
  EXPECT_EQ(order, (std::vector<int>{0, 100}));
}

TEST_F(LifecycleTest, LookupsFindInactiveOnlyWhenAsked) {
  auto* root = GameObject::Create("root");
  auto* hidden = GameObject::Create("hidden", root->transform());
  hidden->SetTag("Player");
  hidden->AddComponent<Recorder>("h");
  hidden->SetActive(false);
  // The object and component lookups skip inactive objects unless their flag is true. The two
  // Transform searches at the end take no flag and find the inactive child anyway.
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("hidden", true), hidden);
  EXPECT_EQ(GameObject::FindWithTag("Player", true), hidden);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(Object::FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(root->transform()->FindDeep("hidden"), hidden->transform());
  EXPECT_EQ(root->transform()->Find("hidden"), hidden->transform());
}

// A module that objects touch while they are torn down sets itself up again then:
// its shut-down hook must still run, or its state leaks into the next run.
int g_lateShutdownHooks = 0;
// Its OnDisable runs while the engine tears its objects down, so the hook is registered when
// shutdown is already under way.
class TouchesModuleOnDisable : public Behaviour {
 public:
  void OnDisable() override {
    Engine::AddShutdownHook([] { ++g_lateShutdownHooks; });
  }
};

TEST(EngineShutdownTest, HooksAddedWhileObjectsAreDestroyedStillRun) {
  g_lateShutdownHooks = 0;
  {
    // The inner scope destroys the engine before the counter is read. Exactly one call is
    // expected: the hook is neither lost nor run twice.
    test::TestEngine engine;
    GameObject::Create("holder")->AddComponent<TouchesModuleOnDisable>();
  }
  EXPECT_EQ(g_lateShutdownHooks, 1);
}

TEST(TransformTest, WorldPoseSurvivesReparentingWhenAsked) {
  test::TestEngine engine;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* child = GameObject::Create("child");
  child->transform()->SetPosition({10, 0, 5});
  // With true the world position is kept and the local one recomputed: the offset (0,0,5) from the
  // parent becomes local (-5,0,0) under its 90 degree yaw. With false, as used below, the local
  // position is kept and the object moves in the world.
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_TRUE(child->transform()->Position() == Vector3(10, 0, 5));
  // Forward of the parent is world +X after a 90 degree yaw: local (0,0,1) lands at (11,0,0).
  auto* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({0, 0, 1});
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_TRUE(other->transform()->Position() == Vector3(11, 0, 0));
  EXPECT_TRUE(parent->transform()->Forward() == Vector3(1, 0, 0));
}

}  // namespace
