/*
 * Follows notification badges from being shown to being dismissed, and checks that the dismissal
 * is remembered in PlayerPrefs. A rule object is shared: the initializer points it at a car, and
 * the badge listening to it shows or hides, with a click on the root button trying to complete it.
 * The single-use badge needs no rule and works from its own key. The fixture builds the cars, the
 * buttons and the tuning loader that stores a car's skin.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "garage/badges/BadgeNotify.h"
#include "garage/badges/DisposableBadge.h"
#include "garage/badges/NewSkinNotificationInitializer.h"
#include "garage/badges/NewSkinNotificationRule.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"

namespace garage {
namespace {

class BadgeTest : public ::testing::Test {
 protected:
  // The loader must exist before StoreSkin reaches for its Instance.
  BadgeTest() { engine::GameObject::Create("Systems")->AddComponent<CarTuningLoader>(); }

  PreviewCar* Car(const std::string& id, bool withSkins) {
    auto* car = engine::GameObject::Create(id)->AddComponent<PreviewCar>();
    car->m_config.m_id = id;
    // Two default entries are enough: the test only needs the skin list not to be empty.
    if (withSkins) car->m_customizationConfig.m_skins.resize(2);
    return car;
  }
  // A skin button with its badge listening to the rule.
  BadgeNotify* Badge(std::shared_ptr<BaseNotificationRule> rule) {
    // The batch spans the whole function, so the button and the rule are set before it closes.
    engine::AwakeBatch batch;
    button = engine::RectTransform::Create("SkinsButton")->gameObject()->AddComponent<engine::Button>();
    auto* badge = engine::RectTransform::Create("Badge", button->transform())->gameObject()->AddComponent<BadgeNotify>();
    badge->rootButton = button;
    badge->badgeRules.push_back(std::move(rule));
    return badge;
  }
  void StoreSkin(const PreviewCar* car, const std::string& skinId) {
    driving::CarTuningSaveData record;
    // Loads the stored record first so that saving changes the skin and keeps the other tuning
    // values.
    CarTuningLoader::Instance()->LoadTuning(car->config(), record);
    record.skinId = skinId;
    CarTuningLoader::Instance()->SaveTuning(record);
  }

  engine::test::TestEngine t;
  engine::Button* button = nullptr;
};

TEST_F(BadgeTest, TheNewSkinBadgeGoesOnlyAfterAClickWhileTheCarWearsASkin) {
  auto rule = std::make_shared<NewSkinNotificationRule>();
  BadgeNotify* badge = Badge(rule);
  auto* initializer = engine::GameObject::Create("Init")->AddComponent<NewSkinNotificationInitializer>();
  // The same object as in the badge; with a copy, Init would not reach the badge.
  initializer->rule = rule;

  PreviewCar* car = Car("street", true);
  initializer->Init(car);
  EXPECT_TRUE(badge->gameObject()->ActiveSelf());
  // A click alone completes nothing: while no skin is stored, the badge stays and no key is
  // written.
  button->Click();
  EXPECT_TRUE(badge->gameObject()->ActiveSelf()) << "no skin is stored yet";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("street_notifyRule"));

  StoreSkin(car, "street_flames");
  button->Click();
  EXPECT_FALSE(badge->gameObject()->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("street_notifyRule", 0), 1);

  // Per car: another car with skins is badged again; one without skins never is.
  initializer->Init(Car("coupe", true));
  EXPECT_TRUE(badge->gameObject()->ActiveSelf());
  initializer->Init(Car("plain", false));
  EXPECT_FALSE(badge->gameObject()->ActiveSelf());
  initializer->Init(nullptr);
  EXPECT_FALSE(badge->gameObject()->ActiveSelf());

  // A destroyed badge leaves the shared rule.
  EXPECT_EQ(rule->BadgeCount(), 1);
  // The badge is a child of the button and goes with it, and in doing so drops out of the rule's
  // count.
  engine::Object::DestroyImmediate(button->gameObject());
  EXPECT_EQ(rule->BadgeCount(), 0);
}

TEST_F(BadgeTest, ABadgeWithoutRulesKeepsItsStateAndTheBaseRuleNeverCompletes) {
  BadgeNotify* bare = Badge(nullptr);
  // The helper has pushed a null rule, so the list is emptied to get a badge with no rules.
  bare->badgeRules.clear();
  bare->gameObject()->SetActive(false);
  bare->UpdateBadgeState();
  EXPECT_FALSE(bare->gameObject()->ActiveSelf());
  BadgeNotify* based = Badge(std::make_shared<BaseNotificationRule>());
  // The helper replaced button when it built the second badge, so this clicks that badge's button.
  button->Click();
  EXPECT_TRUE(based->gameObject()->ActiveSelf());
}

TEST_F(BadgeTest, ADisposableBadgeHidesForGoodAfterItsFirstClick) {
  auto* first = engine::GameObject::Create("Badge")->AddComponent<DisposableBadge>();
  first->disposableBadgeKey = "badge_multiplayer";
  // The key is set before the step, in which the badge looks up whether it was dismissed.
  t.Step(1);
  EXPECT_TRUE(first->gameObject()->ActiveSelf());
  first->OnClick();
  EXPECT_FALSE(first->gameObject()->ActiveSelf());

  // A new object with the same key: the dismissal belongs to the key, not to the object.
  auto* later = engine::GameObject::Create("Badge")->AddComponent<DisposableBadge>();
  later->disposableBadgeKey = "badge_multiplayer";
  t.Step(1);
  EXPECT_FALSE(later->gameObject()->ActiveSelf()) << "the next visit starts hidden";
}

}  // namespace
}  // namespace garage
