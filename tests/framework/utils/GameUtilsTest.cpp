/*
 * Covers small helpers that share little beyond their callers: emptiness and random picks for
 * sequences, a shared texture, delayed calls, typed references, creation by name, physics relays
 * and tweens. Many checks aim at the edge of each helper, such as null, empty, ended, destroyed or
 * inactive input. Where objects or time are involved a TestEngine comes first, and Step or
 * StepSeconds moves its clock. Two tests repeat one scene with a switch on and off, so that the
 * plain run proves the effect would otherwise happen.
 */
#include <gtest/gtest.h>

#include <list>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tweens.h"
#include "framework/timing/RoutineExtensions.h"
#include "framework/utils/ActivatorHelper.h"
#include "framework/utils/CustomExtensions.h"
#include "framework/utils/EngineObjectReference.h"
#include "framework/utils/EnumerableExtensions.h"
#include "framework/utils/IEnumerableExtensions.h"
#include "framework/utils/PhysicsCallbackProvider.h"
#include "framework/utils/TextureUtils.h"
#include "framework/utils/TweenExtensions.h"
#include "framework/utils/TypeReference.h"

namespace framework {
namespace {

TEST(GameUtilsTest, EmptinessOfMissingSizedAndLazySequences) {
  std::vector<int>* missing = nullptr;
  std::vector<int> none, some{1};
  EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(missing));
  EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(none));
  EXPECT_FALSE(EnumerableExtensions::IsNullOrEmpty(&some));
  // A lazy sequence is asked for its first element, never counted.
  std::istringstream input("");
  // The stream holds nothing, so the first read already fails and the view ends where it begins.
  EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(std::views::istream<int>(input)));
  // The vector has an element but the filter lets none through, so the answer must come from the
  // view and not from its source.
  EXPECT_TRUE(EnumerableExtensions::IsNullOrEmpty(some | std::views::filter([](int v) { return v > 1; })));
  EXPECT_FALSE(EnumerableExtensions::IsNullOrEmpty(some | std::views::filter([](int v) { return v == 1; })));
}

TEST(GameUtilsTest, RandomElementOrTheZeroValue) {
  // With one element each draw has a single right answer; the list stands for containers that have
  // no indexing.
  const std::vector<int> one{42};
  const std::list<int> listed{7};
  std::vector<int> empty;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(IEnumerableExtensions::GetRandomElementOrDefault(one), 42);
    EXPECT_EQ(IEnumerableExtensions::GetRandomElementOrDefault(listed), 7);
  }
  EXPECT_EQ(IEnumerableExtensions::GetRandomElementOrDefault(empty), 0);
  // The cast gives the null a container type, without which the element type, and so the zero to
  // return, could not be deduced.
  EXPECT_EQ(IEnumerableExtensions::GetRandomElementOrDefault(static_cast<const std::vector<int>*>(nullptr)), 0);
  const std::vector<int> three{1, 2, 3};
  // Checks the range only: a pick past either end would show up over repeated draws, while the
  // spread of the picks is not tested.
  for (int i = 0; i < 50; ++i) {
    int picked = IEnumerableExtensions::GetRandomElementOrDefault(three);
    EXPECT_TRUE(picked >= 1 && picked <= 3) << picked;
  }
}

TEST(GameUtilsTest, EmptyTextureIsSharedAndTransparent) {
  engine::test::TestEngine t;
  auto texture = TextureUtils::EmptyTexture();
  EXPECT_EQ(TextureUtils::EmptyTexture(), texture);
  ASSERT_EQ(texture->Width(), 2);
  ASSERT_EQ(texture->Height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      engine::Color32 pixel = texture->GetPixel(x, y);
      EXPECT_EQ(pixel.r + pixel.g + pixel.b + pixel.a, 0) << x << "," << y;
    }
  }
}

TEST(GameUtilsTest, DelayedCallEndsWithItsComponentsObject) {
  for (bool disable : {false, true}) {
    SCOPED_TRACE(disable ? "object disabled" : "left alone");
    engine::test::TestEngine t;
    // TypeReference serves here just as a component that can host the call.
    auto* host = engine::GameObject::Create("panel")->AddComponent<TypeReference<engine::Behaviour>>();
    int calls = 0;
    RoutineExtensions::DelayedCall(host, 0.5f, [&] { ++calls; });
    // At 0.3 seconds the call is not yet due; the second stretch ends at 0.8, past the 0.5 delay.
    // Disabling between the two must therefore cancel a call that is still waiting.
    t.StepSeconds(0.3);
    if (disable) host->gameObject()->SetActive(false);
    t.StepSeconds(0.5);
    EXPECT_EQ(calls, disable ? 0 : 1);
  }
}

class ICurrencyProvider {
 public:
  virtual ~ICurrencyProvider() = default;
  virtual int Balance() const = 0;
};

// Joins the component base with an interface that knows nothing of the engine, so a reference to
// the component has to find the interface at run time.
class Wallet : public engine::Behaviour, public ICurrencyProvider {
 public:
  int Balance() const override { return 5; }
};

TEST(GameUtilsTest, TypedObjectReferences) {
  engine::test::TestEngine t;
  auto* go = engine::GameObject::Create("wallets");
  auto* wallet = go->AddComponent<Wallet>();
  auto* plain = go->AddComponent<TypeReference<engine::Behaviour>>();

  // Three situations: a component with the interface, one without it, and no object at all.
  EngineObjectReference<ICurrencyProvider> good(wallet), wrong(plain), unset;
  EXPECT_TRUE(good.IsValid());
  EXPECT_EQ(good.TypedObject()->Balance(), 5);
  EXPECT_EQ(good.ReferenceType(), std::type_index(typeid(ICurrencyProvider)));
  EXPECT_EQ(good.ActualType(), std::type_index(typeid(Wallet)));
  EXPECT_FALSE(wrong.IsValid());
  EXPECT_FALSE(wrong.IsTypeMatched());
  EXPECT_EQ(wrong.TypedObject(), nullptr);
  EXPECT_FALSE(unset.IsValid());

  EngineObjectReference<>& untyped = wrong;  // the base test alone
  // The qualified name skips virtual dispatch and runs the base version, which accepts the object
  // whatever its type; the typed version rejected it above.
  EXPECT_TRUE(untyped.EngineObjectReference<>::IsValid());
  EXPECT_EQ(plain->Reference(), plain);

  // Destruction takes effect with the Step. The reference was never told, yet must then read as
  // null instead of handing out a dead object.
  engine::Object::Destroy(wallet);
  t.Step();
  EXPECT_FALSE(good.IsValid());
  EXPECT_EQ(good.Object(), nullptr);
}

class Purse : public ICurrencyProvider {
 public:
  int Balance() const override { return 3; }
};

TEST(GameUtilsTest, ActivatorMakesOnlyRegisteredNames) {
  ActivatorHelper::Register<ICurrencyProvider, Purse>("framework::Purse");
  EXPECT_EQ(ActivatorHelper::CreateInstance<ICurrencyProvider>("framework::Purse")->Balance(), 3);
  // Names match in full: the class name without its namespace is unknown and gives null, not an
  // exception.
  EXPECT_EQ(ActivatorHelper::CreateInstance<ICurrencyProvider>("Purse"), nullptr);
  EXPECT_EQ(ActivatorHelper::CreateInstance<ICurrencyProvider>(""), nullptr);
  auto fallback = std::make_shared<Purse>();
  // With no name to look up the fallback supplies the object, and the same pointer must come back,
  // not a copy.
  EXPECT_EQ(ActivatorHelper::CreateInstance<ICurrencyProvider>(
                "", std::function<std::shared_ptr<ICurrencyProvider>()>([&] { return fallback; })),
            fallback);
}

TEST(GameUtilsTest, PhysicsRelayCallsEveryHandlerAndTakesSubscriptionsFromAnyThread) {
  engine::test::TestEngine t;
  PhysicsCallbackProvider::Relay<int> relay;
  std::vector<int> seen;
  engine::Action<int> record([&](int v) { seen.push_back(v); });
  // Subscribed first on purpose: the recorder behind it is reached only if Invoke catches the
  // exception, logs it and carries on.
  relay += [](int) { throw std::runtime_error("bad handler"); };
  std::thread other([&] { relay += record; });
  // Joined before Invoke, so the subscription is complete and the result does not depend on thread
  // timing.
  other.join();
  relay.Invoke(3);
  EXPECT_EQ(seen, std::vector<int>{3});
  EXPECT_TRUE(t.HasLog("PhysicsCallbackProvider"));
  relay -= record;
  relay.Invoke(4);
  EXPECT_EQ(seen, std::vector<int>{3});
}

TEST(GameUtilsTest, KillIfValidLeavesMissingAndEndedTweensAlone) {
  engine::test::TestEngine t;
  engine::Tween none;
  EXPECT_FALSE(TweenExtensions::IsActiveTween(none));
  // A default tween refers to nothing, so this call must return without effect.
  TweenExtensions::KillIfValid(none, true);

  float value = 0;
  int kills = 0;
  auto tween = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 5.0f);
  tween.OnKill([&] { ++kills; });
  // Two frames into a five second tween it is still running, so the jump to 1 below comes from the
  // kill and not from time.
  t.Step(2);
  EXPECT_TRUE(TweenExtensions::IsActiveTween(tween));
  TweenExtensions::KillIfValid(tween, true);
  EXPECT_EQ(value, 1.0f) << "completed before the kill";
  EXPECT_FALSE(TweenExtensions::IsActiveTween(tween));
  // The tween has ended by now; a second kill must not fire the callback again, so the count stays
  // at 1.
  TweenExtensions::KillIfValid(tween, true);
  EXPECT_EQ(kills, 1);
}

// A ball dropped onto a floor, the ball's hierarchy holding an inactive collider too.
struct Drop {
  // Members are initialised in this order, and the ball must come before the child and the relay
  // that are attached to it.
  engine::GameObject* floor = engine::GameObject::Create("floor");
  engine::GameObject* ball = engine::GameObject::Create("ball");
  engine::GameObject* hidden = engine::GameObject::Create("hidden", ball->transform());
  PhysicsCallbackProvider* relay = ball->AddComponent<PhysicsCallbackProvider>();
  int enters = 0;

  Drop() {
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(10, 1, 10));
    ball->transform()->SetPosition(engine::Vector3(0, 2, 0));
    ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>();
    hidden->AddComponent<engine::SphereCollider>();
    hidden->SetActive(false);
    // The handler holds this object's address, so a Drop must stay where it was built and must not
    // be copied while collisions are reported.
    relay->collisionEnter += [this](const engine::Collision&) { ++enters; };
  }
};

TEST(GameUtilsTest, IgnoredHierarchiesPassThroughEachOther) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    // Declared before the Drop, whose member initialisers already create engine objects; it is
    // also destroyed after it.
    engine::test::TestEngine t;
    Drop drop;
    CustomExtensions::IgnoreCollision(drop.ball, drop.floor, ignore);
    auto* floorCollider = drop.floor->GetComponent<engine::Collider>();
    EXPECT_EQ(engine::Physics::GetIgnoreCollision(drop.ball->GetComponent<engine::Collider>(), floorCollider), ignore);
    // Expected false in both passes: ignoring the hierarchy reaches only colliders on active
    // objects.
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(drop.hidden->GetComponent<engine::Collider>(), floorCollider))
        << "colliders of inactive objects are left alone";
    t.StepSeconds(1.5);
    EXPECT_EQ(drop.enters, ignore ? 0 : 1);
    // The ball starts at height 2 and ends below 0 only when it fell through the floor, so this
    // must agree with the switch.
    EXPECT_EQ(drop.ball->transform()->Position().y < 0.0f, ignore);
  }
}

}  // namespace
}  // namespace framework
