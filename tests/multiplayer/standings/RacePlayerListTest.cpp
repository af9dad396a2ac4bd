// The race standings: distances the short way round the loop, their units, the order
// of the rows, and rows that go with their players.

#include "multiplayer/standings/RacePlayerList.h"

#include <gtest/gtest.h>

#include <set>

#include "driving/roads/VertexPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/standings/PlayerListNode.h"
#include "tests/driving/traffic/TrafficTestRide.h"

namespace multiplayer {
namespace {

TEST(PlayerListNodeTest, DistancesShowInTheChosenUnit) {
  struct Case {
    int metres, unit;
    const char* text;
  };
  for (const Case& c : {Case{200, 0, "200m"}, Case{999, 0, "999m"}, Case{1000, 0, "1.00km"}, Case{1500, 0, "1.50km"},
                        Case{300, 1, "984ft"}, Case{305, 1, "0.19mi"}, Case{1500, 1, "0.93mi"}, Case{0, 1, "0ft"}}) {
    EXPECT_EQ(PlayerListNode::FormatDistance(c.metres, c.unit), c.text) << c.metres << " " << c.unit;
  }
  EXPECT_FLOAT_EQ(RacePlayerList::DistanceBetweenDistanceMin(100, 900, 1000), 200.0f);
  EXPECT_FLOAT_EQ(RacePlayerList::DistanceBetweenDistanceMin(100, 300, 1000), 200.0f);
}

TEST(RacePlayerListTest, OthersAreListedNearestFirstUnderTheLocalRowAndLeaveAtOnce) {
  driving::testing::TrafficTestRide ride("Lakeside");
  ASSERT_NE(ride.traffic, nullptr);
  auto* hud = engine::RectTransform::Create("HUD");
  RacePlayerList* list = RacePlayerList::Build(hud);
  const float length = ride.Path().length;

  // Local player 0 at 100; player 1 is 200 behind the short way round, player 2 50 ahead,
  // player 3 has no entry in the table.
  ride.traffic->trafficDistPos = {100.0f + 200.0f, length - 100.0f + 200.0f, 150.0f + 200.0f};
  const char* names[] = {"Me", "Far", "Near", "Ghost"};
  for (int number = 0; number < 4; ++number) {
    platform::rooms::RoomPlayer player;
    player.actorNumber = number + 1;
    player.playerNumber = number;
    player.nickName = names[number];
    PlayerListNode* row = list->AddPlayerToRaceList(player);
    ASSERT_NE(row, nullptr);
    if (number == 0) {
      row->Highlight();
      row->SetDistance(std::string());
    }
  }
  list->_traffic = ride.traffic;
  list->_currentPlayerIndex = 0;
  list->UpdateDistanceBetweenPlayers();
  list->SortNodesByDistance();

  std::vector<std::string> order;
  for (engine::Transform* child : list->transform()->Children()) {
    order.push_back(child->gameObject()->GetComponent<PlayerListNode>()->playerName->text());
  }
  // Rows of equal distance (0: the local one and the one outside the table) share the top.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ((std::set<std::string>{order[0], order[1]}), (std::set<std::string>{"Me", "Ghost"}));
  EXPECT_EQ(order[2], "Near");
  EXPECT_EQ(order[3], "Far");
  auto* far = list->_playerNodes.at(2).Get();
  EXPECT_EQ(far->Distance(), 200);
  EXPECT_EQ(far->distance->text(), "200m");
  EXPECT_EQ(list->_playerNodes.at(3)->distance->text(), "50m");
  EXPECT_TRUE(list->_playerNodes.at(1)->distance->text().empty());
  EXPECT_EQ(list->_playerNodes.at(1)->background->color(), engine::Color(0, 1, 0, 1));

  // A player who leaves loses the row at once.
  platform::rooms::RoomPlayer gone;
  gone.actorNumber = 3;
  list->OnPlayerLeftRoom(gone);
  EXPECT_EQ(list->_playerNodes.count(3), 0u);
  EXPECT_EQ(list->_playerPlace.size(), 3u);
  ride.engine.Step(1);
  EXPECT_EQ(list->transform()->ChildCount(), 3);
}

}  // namespace
}  // namespace multiplayer
