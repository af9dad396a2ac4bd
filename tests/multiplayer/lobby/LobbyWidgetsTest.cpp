// The lobby's small widgets: the clock, the room's seats, the service status, the
// loading ring, the connection preloader and the nickname field.

#include <gtest/gtest.h>

#include <string>

#include "economy/session/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/lobby/CircleLoadingIndicator.h"
#include "multiplayer/lobby/ConnectionPreloader.h"
#include "multiplayer/lobby/ElapsedTimer.h"
#include "multiplayer/lobby/InputFieldView.h"
#include "multiplayer/lobby/MultiplayerMode.h"
#include "multiplayer/lobby/NetworkServerStatus.h"
#include "multiplayer/lobby/NickNameInputFieldPresenter.h"
#include "multiplayer/lobby/PlayerInQueueCounter.h"
#include "multiplayer/lobby/PlayerListPanel.h"
#include "tests/multiplayer/lobby/LobbyTestSession.h"

namespace multiplayer {
namespace {

using testing::LobbySession;

// Builds the lobby widgets by hand on bare objects, fills in their public fields, and compares
// what they show with engine time or with a live room service. Widgets driven by time alone run on
// a plain TestEngine, while those that read the connection or the player's session run on a
// LobbySession. Several are added to an inactive object, wired and only then activated, because
// enabling is the moment that resets or refreshes them. Label supplies the text targets, each on
// an object of its own.
engine::Text* Label(const char* name) { return engine::RectTransform::Create(name)->gameObject()->AddComponent<engine::Text>(); }

TEST(LobbyWidgetsTest, TheClockShowsWholeMinutesAndSecondsOfRealTimeFromItsEnabling) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Format drops the fraction instead of rounding: 59.99 s stays 00:59, and 75.5 s is one minute
  // and 15 s. Minutes do not roll over into hours, so 3600 s reads 60:00.
  for (const Case& c : {Case{0.0f, "00:00"}, Case{59.99f, "00:59"}, Case{75.5f, "01:15"}, Case{3600.0f, "60:00"}}) {
    EXPECT_EQ(ElapsedTimer::Format(c.seconds), c.text) << c.seconds;
  }
  engine::test::TestEngine t;
  engine::GameObject* go = engine::RectTransform::Create("Clock")->gameObject();
  // The object stays inactive until the text is wired, so that enabling can already write 00:00
  // into it.
  go->SetActive(false);
  auto* clock = go->AddComponent<ElapsedTimer>();
  clock->timer = go->AddComponent<engine::Text>();
  go->SetActive(true);
  EXPECT_EQ(clock->timer->text(), "00:00");
  t.StepSeconds(2.0);
  EXPECT_EQ(clock->ElapsedTime(), 0.0f) << "it waits for its start";
  clock->StartTimer();
  // With the time scale at zero, game time stands still; the 75.5 s that follow can reach the
  // clock only as real time.
  engine::Time::SetTimeScale(0.0f);
  t.StepSeconds(75.5);
  EXPECT_EQ(clock->timer->text(), "01:15");
  // Switching the object off and on takes the clock from 75.5 s back to zero, in the text as well
  // as in ElapsedTime.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(clock->timer->text(), "00:00");
  EXPECT_EQ(clock->ElapsedTime(), 0.0f);
}

TEST(LobbyWidgetsTest, SeatsStatusAndCounterFollowTheRoomService) {
  LobbySession s;
  engine::GameObject* panel = engine::RectTransform::Create("Seats")->gameObject();
  auto* seats = panel->AddComponent<PlayerListPanel>();
  for (int i = 0; i < 4; ++i) {
    seats->playerIcons.emplace_back(
        engine::RectTransform::Create("Seat", panel->transform())->gameObject()->AddComponent<engine::Image>());
  }
  engine::GameObject* statusObject = engine::RectTransform::Create("Status")->gameObject();
  statusObject->SetActive(false);
  auto* status = statusObject->AddComponent<NetworkServerStatus>();
  status->playersInQueueText = Label("Players");
  status->roomCountText = Label("Rooms");
  status->regionText = Label("Region");
  status->pingText = Label("Ping");
  auto* counter = statusObject->AddComponent<PlayerInQueueCounter>();
  counter->playersInQueueText = Label("Queue");
  statusObject->SetActive(true);
  s.engine.Step(1);

  auto alphas = [&] {
    std::string out;
    // Turns each seat into one character: "1" for a taken seat at full alpha, "." for a free one
    // at 0.01, and "?" for any other alpha, so a half-faded seat fails the comparison visibly.
    for (auto& icon : seats->playerIcons) out += icon->color().a == 1.0f ? "1" : icon->color().a == 0.01f ? "." : "?";
    return out;
  };
  EXPECT_EQ(alphas(), "....");
  for (engine::Text* text : {status->playersInQueueText.Get(), status->roomCountText.Get(), status->regionText.Get(),
                             status->pingText.Get(), counter->playersInQueueText.Get()}) {
    // Without a connection the texts show a dash, not a zero that could pass for a real count.
    EXPECT_EQ(text->text(), "-");
  }

  ASSERT_TRUE(s.Connect());
  auto& a = s.AddPeer("A");
  auto& b = s.AddPeer("B");
  ASSERT_TRUE(s.CreateRoom("seats"));
  ASSERT_TRUE(s.PeerJoins(a, "seats"));
  ASSERT_TRUE(s.PeerJoins(b, "seats"));
  // The three are the local player, A and B, which leaves the last of the four seats free: "111.".
  ASSERT_TRUE(s.RoomOf(3));
  s.engine.Step(1);
  EXPECT_EQ(alphas(), "111.");

  // Enabled again, the status refreshes at once with what the service counted.
  ASSERT_TRUE(s.Pump([&] { return s.network->GetPlayerCountOnMasterServer() == 3; }));
  statusObject->SetActive(false);
  statusObject->SetActive(true);
  s.engine.Step(1);
  // All three clients count here, although they already sit in the one room that the next line
  // expects.
  EXPECT_EQ(status->playersInQueueText->text(), "3");
  EXPECT_EQ(status->roomCountText->text(), "1");
  EXPECT_EQ(status->regionText->text(), "eu");
  // The round trip has no fixed value, so the expected text is read from the network at the moment
  // of the check.
  EXPECT_EQ(status->pingText->text(), std::to_string(s.network->GetPing()));
  EXPECT_EQ(counter->playersInQueueText->text(), "3");
}

TEST(LobbyWidgetsTest, ThePreloaderGoesWhenTheConnectionIsReady) {
  LobbySession s;
  engine::GameObject* go = engine::RectTransform::Create("Preloader")->gameObject();
  go->AddComponent<ConnectionPreloader>();
  // A few frames without a connection must leave the preloader up; only readiness takes it away.
  s.engine.Step(3);
  EXPECT_TRUE(go->ActiveSelf());
  ASSERT_TRUE(s.Connect());
  s.engine.Step(1);
  EXPECT_FALSE(go->ActiveSelf());

  engine::GameObject::Create("Switch")->AddComponent<MultiplayerMode>()->MultiplayerModeState(true);
  EXPECT_TRUE(s.network->isMultiplayer);
}

// The readings fall at 0.5, 1.1 and 2.1 s after enabling, in the first, second and third loop, so
// the direction goes clockwise, back, and clockwise again.
TEST(LobbyWidgetsTest, TheRingFillsBackAndForthTurningAtTheEndOfEveryLoop) {
  engine::test::TestEngine t;
  engine::GameObject* go = engine::RectTransform::Create("Ring")->gameObject();
  go->SetActive(false);
  auto* ring = go->AddComponent<CircleLoadingIndicator>();
  ring->loadIndicator = go->AddComponent<engine::Image>();
  ring->loadIndicator->SetType(engine::ImageType::Filled);
  // Fill and direction start at values the ring does not begin with, which makes the checks after
  // activation prove that enabling resets both.
  ring->loadIndicator->SetFillAmount(0.7f);
  ring->loadIndicator->SetFillClockwise(false);
  go->SetActive(true);
  EXPECT_EQ(ring->loadIndicator->FillAmount(), 0.0f);
  EXPECT_TRUE(ring->loadIndicator->FillClockwise());
  engine::Time::SetTimeScale(0.0f);  // real time drives it
  t.StepSeconds(0.5);
  EXPECT_GT(ring->loadIndicator->FillAmount(), 0.3f);
  EXPECT_TRUE(ring->loadIndicator->FillClockwise());
  t.StepSeconds(0.6);
  EXPECT_FALSE(ring->loadIndicator->FillClockwise()) << "the first loop ended";
  EXPECT_LT(ring->loadIndicator->FillAmount(), 1.0f) << "on its way back";
  t.StepSeconds(1.0);
  EXPECT_TRUE(ring->loadIndicator->FillClockwise());
  // Disabling has to end the tween too, or it would go on driving the image of a hidden ring.
  go->SetActive(false);
  EXPECT_FALSE(ring->_loadIndicatorTween.IsActive());
}

TEST(LobbyWidgetsTest, TheNicknameFieldShowsAndStoresThePlayersNameAndKeepsItWhenRefused) {
  LobbySession s;
  economy::GameSession* session = framework::GameContext::GameSession();
  ASSERT_NE(session, nullptr);
  // The stored name carries spaces on both sides to show that the field receives it trimmed.
  engine::PlayerPrefs::SetString("UserName", "  Racer  ");
  engine::GameObject* go = engine::RectTransform::Create("Nickname")->gameObject();
  auto* view = go->AddComponent<InputFieldView>();
  view->inputField = go->AddComponent<engine::InputField>();
  // The input field is assigned before Init, since Init is what puts the stored name into it.
  view->Init(std::make_shared<NickNameInputFieldPresenter>(view, session));
  EXPECT_EQ(view->inputField->text(), "Racer");

  view->inputField->SetText("  Lane Shifter ");
  view->OnEndEdit();
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserName", ""), "Lane Shifter");
  EXPECT_EQ(view->inputField->text(), "  Lane Shifter ") << "the field is not refreshed";

  // The first name is empty once trimmed, the second has 17 characters, one over the limit.
  // Neither replaces the stored name, and the field keeps what was typed.
  for (const char* refused : {"   ", "SeventeenLetters!"}) {
    view->inputField->SetText(refused);
    view->OnEndEdit();
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserName", ""), "Lane Shifter") << refused;
    EXPECT_EQ(view->inputField->text(), refused);
  }
  EXPECT_TRUE(s.engine.HasLog("Nickname refused: User name is longer than 16 characters."));
  // Exactly 16 characters, the space included, are still accepted.
  view->inputField->SetText("Sixteen Letters!");
  view->OnEndEdit();
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserName", ""), "Sixteen Letters!");

  // The room service hears it with the next matchmaking.
  ASSERT_TRUE(s.Connect());
  s.network->UpdateNickname();
  EXPECT_EQ(platform::RoomNetwork::Client().Nickname(), "Sixteen Letters!");
}

}  // namespace
}  // namespace multiplayer
