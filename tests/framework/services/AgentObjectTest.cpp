/*
 * Exercises the registry that keeps one live component per agent type, together with the container
 * object that hosts agents and the service canvas under it. The tests use a small agent that
 * counts its wake-ups and a new engine per test, or per loop pass, because they count on starting
 * with no agent registered. Where something is destroyed or a scene is loaded, a frame is stepped
 * before the result is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/services/AgentObject.h"
#include "framework/services/ServiceContainer.h"

namespace framework {
namespace {

class Radio : public AgentObject<Radio> {
 public:
  int woken = 0;

 protected:
  // Counts wake-ups, so a test can tell that the registered agent is not woken again when a second
  // one turns up.
  void OnAgentAwake() override { ++woken; }
};

TEST(AgentObjectTest, SecondComponentOfATypeRemovesItselfAndTheFirstStaysRegistered) {
  engine::test::TestEngine t;
  auto* first = engine::GameObject::Create("first")->AddComponent<Radio>();
  auto* secondObject = engine::GameObject::Create("second");
  secondObject->AddComponent<Radio>();
  // A frame passes before the checks, so the test does not pin whether the second component goes
  // at once or at the end of the frame.
  t.Step();
  EXPECT_EQ(Radio::Instance(), first);
  EXPECT_EQ(first->woken, 1);
  EXPECT_EQ(secondObject->GetComponent<Radio>(), nullptr);
  EXPECT_TRUE(secondObject->IsAlive());  // only the component goes
}

TEST(AgentObjectTest, DestroyedAgentIsForgottenAndMadeAgainOnTheContainer) {
  engine::test::TestEngine t;
  Radio* agent = Radio::CheckAgent();
  EXPECT_EQ(Radio::Instance(), agent);
  EXPECT_EQ(agent->gameObject(), ServiceContainer::Container());
  // Destroys the component and not its object, so the container is still there for the next
  // CheckAgent to use.
  engine::Object::Destroy(agent);
  t.Step();
  EXPECT_EQ(Radio::Instance(), nullptr);
  Radio* again = Radio::CheckAgent();
  EXPECT_EQ(Radio::Instance(), again);
  EXPECT_EQ(again->gameObject(), ServiceContainer::Container());
}

TEST(AgentObjectTest, ContainerRefusesToBeDestroyedAndOutlivesSceneLoads) {
  engine::test::TestEngine::Options options;
  options.scenes = {{"Road", [](engine::Scene) {}}, {"Menu", [](engine::Scene) {}}};
  options.boot = true;
  engine::test::TestEngine t(options);
  engine::GameObject* container = ServiceContainer::Container();
  auto* other = engine::GameObject::Create("panel");
  // Both calls go through the agent's own Destroy: the container is refused with an error in the
  // log, while the ordinary object is removed as usual.
  Radio::Destroy(container);
  Radio::Destroy(other);
  t.Step();
  EXPECT_TRUE(t.HasLog("It is impossible to destroy a service container!", engine::LogType::Error));
  EXPECT_TRUE(container->IsAlive());
  EXPECT_EQ(engine::GameObject::Find("panel"), nullptr);
  engine::SceneManager::LoadScene("Menu");
  t.Step();
  EXPECT_TRUE(container->IsAlive());
  EXPECT_EQ(container->GetScene(), engine::SceneManager::PersistentScene());
}

TEST(AgentObjectTest, FirstChildGoesBehindTheServiceCanvasElements) {
  engine::test::TestEngine t;
  for (const char* name : {"Toast", "Dimmer"}) {
    // The name is captured by value because the template runs after the loop variable is gone; the
    // literal it points to lives on.
    engine::Resources::RegisterTemplate(name, [name] { return engine::GameObject::Create(name); });
  }
  ServiceContainer::InstantiateUI("Toast");
  // The flag asks for the first place among the children: Toast held index 0 and moves to 1.
  // Earlier siblings are drawn first, so Dimmer ends up behind it.
  ServiceContainer::InstantiateUI("Dimmer", true);
  engine::Transform* canvas = ServiceContainer::Canvas();
  ASSERT_EQ(canvas->ChildCount(), 2);
  EXPECT_EQ(canvas->GetChild(0)->gameObject()->Name(), "Dimmer");
  EXPECT_EQ(canvas->GetChild(1)->gameObject()->Name(), "Toast");
  EXPECT_EQ(canvas->Parent(), ServiceContainer::Container()->transform());
  // The real overlay canvas, drawn above every other one.
  auto* overlay = canvas->gameObject()->GetComponent<engine::Canvas>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(overlay->SortingOrder(), 32766);
  EXPECT_TRUE(overlay->IsRootCanvas());
  // The event system made for it lives on the container too.
  ASSERT_NE(engine::EventSystem::current(), nullptr);
  EXPECT_EQ(engine::EventSystem::current()->transform()->Parent(), ServiceContainer::Container()->transform());
}

TEST(AgentObjectTest, MissingUiTemplateGivesAStandByAgent) {
  for (bool haveTemplate : {true, false}) {
    SCOPED_TRACE(haveTemplate ? "template" : "no template");
    engine::test::TestEngine t;
    if (haveTemplate) {
      engine::Resources::RegisterTemplate("RadioPanel", [] {
        auto* go = engine::GameObject::Create("RadioPanel");
        go->AddComponent<Radio>();
        return go;
      });
    }
    EXPECT_EQ(Radio::CheckUIAgent("RadioPanel"), haveTemplate);
    EXPECT_EQ(t.HasLog("Radio template is missing from the resources: RadioPanel", engine::LogType::Warning),
              !haveTemplate);
    // With a template, the agent made by the check above is the one to come back. Without one, the
    // call still gives a usable agent instead of null, marked as stand-by.
    Radio* radio = Radio::CheckUIAgentOrStandBy("RadioPanel");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(Radio::Instance(), radio);
    EXPECT_EQ(radio->IsStandBy(), !haveTemplate);
    EXPECT_EQ(radio->gameObject()->transform()->Parent(),
              haveTemplate ? ServiceContainer::Canvas() : nullptr);  // stand-by: on the container itself
  }
}

}  // namespace
}  // namespace framework
