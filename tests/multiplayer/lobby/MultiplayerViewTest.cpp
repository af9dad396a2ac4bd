// The menu's multiplayer view against a room server: the switch that sends play
// there, the connection preloader, the server status, the nickname field, the quick
// game's lobby, and the map chooser's way into a private room.

#include <gtest/gtest.h>

#include "driving/maps/MapConfig.h"
#include "economy/session/GameSession.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "multiplayer/NetworkGameMode.h"
#include "multiplayer/lobby/InputFieldView.h"
#include "tests/multiplayer/lobby/MultiplayerMenuScene.h"

namespace multiplayer {
namespace {

using testing::MultiplayerMenuScene;

float Alpha(const std::string& icon) { return MultiplayerMenuScene::Get<engine::Image>(icon)->color().a; }

TEST(MultiplayerViewTest, PlayInMultiplayerModeConnectsBehindThePreloaderAndTheStatusFollows) {
  MultiplayerMenuScene s;
  EXPECT_FALSE(s.Network()->isMultiplayer);
  EXPECT_FALSE(s.Shown("ConnectionPreloader"));
  s.Get<engine::Toggle>("MultiplayerToggle")->SetIsOn(true);
  EXPECT_TRUE(s.Network()->isMultiplayer);
  s.Tap("PlayButton");
  ASSERT_TRUE(s.Pump([&] {
    garage::ScreenView* top = s.menu.Views()->currentView();
    return top && top->gameObject()->Name() == "MultiplayerView";
  }));
  EXPECT_TRUE(s.Shown("ConnectionPreloader")) << "connecting";
  EXPECT_EQ(s.TextOf("RegionText"), "-");
  ASSERT_TRUE(s.Pump([&] { return s.Network()->IsConnectedAndReady(); }));
  s.menu.engine.Step(1);
  EXPECT_FALSE(s.Shown("ConnectionPreloader")) << "it goes once the connection is ready";

  // The status refreshes every 5 s of real time, and at once whenever it is enabled:
  // the region, one player online (once the server's count has come), no rooms.
  ASSERT_TRUE(s.Pump([&] { return s.Network()->GetPlayerCountOnMasterServer() == 1; }));
  s.Object("ServerStatus")->SetActive(false);
  s.Object("ServerStatus")->SetActive(true);
  s.menu.engine.Step(1);
  EXPECT_EQ(s.TextOf("RegionText"), "eu");
  EXPECT_EQ(s.TextOf("PlayersOnlineText"), "1");
  EXPECT_EQ(s.TextOf("RoomsText"), "0");
  EXPECT_NE(s.TextOf("PingText"), "-");

  // The preloader's cancel disconnects.
  s.Network()->DisconnectFromServer();
  ASSERT_TRUE(s.Pump([&] { return !s.Network()->IsConnected() && s.OnTop("MultiplayerView"); }));
  s.Tap("QuickGameButton");
  EXPECT_TRUE(s.Shown("ConnectionPreloader")) << "not ready: the button only connects";
  EXPECT_FALSE(s.Shown("QuickGameLobby"));
  s.Tap("CancelButton");
  EXPECT_FALSE(s.Shown("ConnectionPreloader"));
  s.Pump([&] { return false; }, 300);
  EXPECT_FALSE(s.Network()->IsConnectedAndReady());
  EXPECT_EQ(s.menu.engine.CountLogs(engine::LogType::Error), 0);
}

TEST(MultiplayerViewTest, TheNicknameFieldShowsAndStoresThePlayersName) {
  MultiplayerMenuScene s;
  auto& names = framework::GameContext::GameSession()->UserInfoContainer()->AuthenticationService();
  auto* field = s.Get<engine::InputField>("NickNameField");
  EXPECT_EQ(field->text(), names.GetUserName());
  EXPECT_EQ(field->text().rfind("Player_", 0), 0u);
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {{"  Ace  ", "Ace"},
                        {"SixteenLetters16", "SixteenLetters16"},
                        {"   ", "SixteenLetters16"}};
  for (const Case& c : cases) {
    field->SetText(c.typed);
    field->onEndEdit.Invoke(field->text());
    EXPECT_EQ(names.GetUserName(), c.stored) << c.typed;
    EXPECT_EQ(field->text(), c.typed) << "the field keeps what was typed";
  }
  // The field takes 16 characters; a longer name handed on is refused all the same.
  field->SetText("SeventeenLetters17");
  EXPECT_EQ(field->text(), "SeventeenLetters");
  s.Get<InputFieldView>("NickNameField")->_presenter->OnEndEdit("SeventeenLetters7");
  EXPECT_EQ(names.GetUserName(), "SixteenLetters16");
  // The room service hears the name with the next matchmaking.
  ASSERT_TRUE(s.EnterConnected());
  s.Tap("QuickGameButton");
  ASSERT_TRUE(s.Pump([&] { return s.Local().InRoom(); }));
  EXPECT_EQ(s.Local().LocalPlayer()->nickName, "SixteenLetters16");
}

TEST(MultiplayerViewTest, TheQuickGameLobbyShowsTheSeatsAndTheClockAndLeaves) {
  MultiplayerMenuScene s;
  ASSERT_TRUE(s.EnterConnected());
  EXPECT_FALSE(s.Shown("QuickGameLobby"));
  s.Tap("QuickGameButton");
  EXPECT_TRUE(s.Shown("QuickGameLobby"));
  ASSERT_TRUE(s.Pump([&] { return s.Local().InRoom(); }));
  EXPECT_TRUE(s.Network()->IsMasterClient());
  s.menu.engine.Step(1);
  EXPECT_FLOAT_EQ(Alpha("PlayerIcon0"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha("PlayerIcon1"), 0.01f);
  auto& other = s.AddPeer("Other");
  other.client.OpJoinRandomOrCreateRoom({});
  ASSERT_TRUE(s.Pump([&] { return s.Network()->PlayerCountInRoom() == 2; }));
  s.menu.engine.Step(1);
  EXPECT_FLOAT_EQ(Alpha("PlayerIcon1"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha("PlayerIcon2"), 0.01f);
  s.menu.StepFor(3.0);
  EXPECT_EQ(s.TextOf("LobbyClock").substr(0, 4), "00:0");
  EXPECT_NE(s.TextOf("LobbyClock"), "00:00");
  EXPECT_NE(s.TextOf("QueueText"), "-");

  s.Tap("LeaveButton");
  EXPECT_FALSE(s.Shown("QuickGameLobby"));
  ASSERT_TRUE(s.Pump([&] { return !s.Local().InRoom() && other.client.CurrentRoom()->PlayerCount() == 1; }));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu") << "the game never started";
}

TEST(MultiplayerViewTest, CreatingGoesOnTheMapChooserWhoseGoOpensAPrivateRoomOnTheChosenMap) {
  MultiplayerMenuScene s;
  ASSERT_TRUE(s.EnterConnected());
  s.Tap("CreatePrivateButton");
  ASSERT_TRUE(s.Pump([&] { return s.OnTop("MapSelectionView"); }));
  EXPECT_FALSE(s.Shown("TwoWayButton")) << "multiplayer rides are one-way";
  // The shown map is chosen first, unless it is the selected one already.
  if (engine::GameObject::Find("MapSelectButton")) s.Tap("MapSelectButton");
  const auto chosen = s.menu.Menu()->m_mapSelectionHandler->GetSelectedMap();
  ASSERT_NE(chosen, nullptr);
  s.Tap("GoButton");
  ASSERT_TRUE(s.Pump([&] { return s.OnTop("MultiplayerView"); }));
  EXPECT_TRUE(s.Shown("PrivateRoom"));
  ASSERT_TRUE(s.Pump([&] { return s.Shown("RoomView"); }));
  const std::string code = s.TextOf("RoomCodeText");
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(code, s.Local().CurrentRoom()->name);
  EXPECT_TRUE(s.Shown("CollideToggle"));
  EXPECT_FALSE(s.Shown("StartButton")) << "alone";
  auto* choices = framework::GameContext::GameSession()->UserGameDataContainer();
  EXPECT_EQ(choices->MapConfig()->m_sceneName, chosen->m_sceneName);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Menu") << "the map waits for the room's start";

  // A friend joins by the code and is ready: the master's start shows.
  auto& friend1 = s.AddPeer("Friend");
  ASSERT_TRUE(friend1.client.IsConnectedAndReady());
  friend1.client.OpJoinRoom(code);
  ASSERT_TRUE(s.Pump([&] { return s.Network()->PlayerCountInRoom() == 2; }));
  friend1.client.OpSetPlayerProperties({{"pr", true}});
  ASSERT_TRUE(s.Pump([&] { return s.Shown("StartButton"); }));

  // Closing leaves the room.
  s.Tap("CloseButton");
  EXPECT_FALSE(s.Shown("PrivateRoom"));
  ASSERT_TRUE(s.Pump([&] { return !s.Local().InRoom(); }));

  // Joining by code starts at the code entry.
  ASSERT_TRUE(s.Pump([&] { return s.Network()->IsConnectedAndReady(); }));
  s.Tap("JoinPrivateButton");
  EXPECT_TRUE(s.Shown("JoinRoomView"));
  EXPECT_FALSE(s.Shown("RoomView"));
  EXPECT_EQ(s.menu.engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace multiplayer
