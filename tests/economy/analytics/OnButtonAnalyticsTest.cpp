/*
 * Checks that clicking a button logs the text held by the OnButtonAnalytics component on the same
 * object. The event comes out through AnalyticsManager::OnLogEvent, where the handler keeps the
 * message field of LogScreen events and ignores other names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/analytics/AnalyticsManager.h"
#include "economy/analytics/OnButtonAnalytics.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"

namespace economy {
namespace {

TEST(OnButtonAnalyticsTest, APressReportsTheButtonsMessage) {
  engine::test::TestEngine t;
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  AnalyticsManager::OnStartup();
  std::vector<std::string> messages;
  AnalyticsManager::OnLogEvent += [&](const std::string& name, const FieldTable& fields) {
    if (name != "LogScreen") return;
    if (const FieldValue* message = fields.Find("message")) messages.push_back(std::get<std::string>(*message));
  };
  engine::GameObject* go = engine::GameObject::Create("Rate");
  // The object stays inactive until _message is set, so the component is first enabled with its
  // text and its button in place.
  go->SetActive(false);
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<OnButtonAnalytics>()->_message = "RateUs_click";
  go->SetActive(true);
  button->Click();
  EXPECT_EQ(messages, (std::vector<std::string>{"RateUs_click"}));
}

}  // namespace
}  // namespace economy
