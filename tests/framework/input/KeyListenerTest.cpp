/*
 * Checks the agent that reports presses of listed keys to its subscribers. Keys are scripted and
 * then delivered by stepping frames. The agent is enabled only while it has both a listed key and
 * a listener, so the tests take away one or the other and expect it to go to sleep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestEngine.h"
#include "framework/input/KeyListener.h"

namespace framework {
namespace {

using engine::KeyCode;
using engine::ScriptedInput;

TEST(KeyListenerTest, SleepsWithoutListenersAndWakesForTheFirst) {
  engine::test::TestEngine t;
  KeyListener* agent = KeyListener::CheckAgent();
  EXPECT_FALSE(agent->Enabled()) << "Escape is listed, but nobody listens";

  std::vector<KeyCode> pressed;
  // Kept in a variable because the same action has to be handed over again to unsubscribe it.
  engine::Action<KeyCode> listener([&](KeyCode key) { pressed.push_back(key); });
  KeyListener::OnKeyPressed() += listener;
  EXPECT_TRUE(agent->Enabled());
  ScriptedInput::PressKey(KeyCode::Escape);
  t.Step(3);
  EXPECT_EQ(pressed, std::vector<KeyCode>{KeyCode::Escape});

  KeyListener::OnKeyPressed() -= listener;
  EXPECT_FALSE(agent->Enabled());
  ScriptedInput::PressKey(KeyCode::Escape);
  t.Step(3);
  EXPECT_EQ(pressed.size(), 1u);
}

TEST(KeyListenerTest, ReportsListedKeysInTheOrderAddedAndNothingWhileLoading) {
  engine::test::TestEngine t;
  bool loading = false;
  KeyListener::SetLoadingLevelQuery([&] { return loading; });
  std::vector<KeyCode> pressed;
  KeyListener::AddKey(KeyCode::Space, [&](KeyCode key) { pressed.push_back(key); });
  KeyListener::AddKey(KeyCode::Space);  // listed once
  EXPECT_TRUE(KeyListener::Instance()->Enabled());

  ScriptedInput::PressKey(KeyCode::Space);
  ScriptedInput::PressKey(KeyCode::Escape);
  ScriptedInput::PressKey(KeyCode::Return);  // not listed
  t.Step();
  // Space was pressed first, yet Escape is reported first: the order is that of the list, where
  // Escape stood before Space was added.
  EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Space}));

  loading = true;
  ScriptedInput::PressKey(KeyCode::Escape);
  // Several frames pass, and the press made while loading is dropped.
  t.Step(3);
  EXPECT_EQ(pressed.size(), 2u);

  loading = false;
  KeyListener::RemoveKey(KeyCode::Escape);
  ScriptedInput::PressKey(KeyCode::Escape);
  t.Step(3);
  EXPECT_EQ(pressed.size(), 2u);
  KeyListener::RemoveKey(KeyCode::Space);
  EXPECT_FALSE(KeyListener::Instance()->Enabled()) << "no key left";
}

}  // namespace
}  // namespace framework
