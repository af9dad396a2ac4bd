/*
 * Drives the map chooser in a bare test engine and reads the result from its view, the coins and
 * the stored preferences. Wake builds the systems, a catalogue of three maps and a view made of
 * plain objects, and on request the circular list with one item per map. Whatever a test stores
 * beforehand must be stored before Wake, because the chooser restores its map while waking. After
 * that the tests move, select or buy through the handler and look at what the view shows. The
 * clock stands still, so rents end only when a test moves it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneLoader.h"
#include "driving/maps/MapConfig.h"
#include "driving/maps/MapRecordsLoader.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/PreferenceCurrencyProvider.h"
#include "economy/rent/RentHandler.h"
#include "economy/rent/RentManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CircularSnapList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapListBox.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/mapselection/MapSelectionView.h"
#include "garage/mapselection/ScrollMapSelectionItem.h"
#include "garage/mapselection/ScrollMapSelectionView.h"
#include "engine/ui/Image.h"
#include "tests/garage/PictureContent.h"

namespace garage {
namespace {

using driving::MapConfig;
using engine::DateTime;

// Rents are counted from this instant: one day ends on 2 March at noon, so a clock moved on by two
// days is past it.
const DateTime Noon(2025, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc);

// Three maps: "Free" (no price), "Hill" (1000 coins or 100 a day), "Peak" (2000, not
// for rent); 1500 coins.
class MapSelectionHandlerTest : public ::testing::Test {
 protected:
  MapSelectionHandlerTest() { DateTime::SetNowOverride(Noon); }
  // The override is static and outlives the fixture; left in place, it would hold later tests in
  // the same process at Noon.
  ~MapSelectionHandlerTest() override { DateTime::SetNowOverride(std::nullopt); }

  // Builds a config by hand and calls its Awake itself, since no scene does it here. A price of 0
  // makes the map free and a rent of 0 keeps it from being rented. The scene name is also the
  // preference key under which a purchase is stored.
  static std::shared_ptr<MapConfig> Map(const std::string& scene, int price, int rent) {
    auto map = std::make_shared<MapConfig>();
    map->m_sceneName = scene;
    map->m_displayName = scene + " Road";
    map->m_price = price;
    map->m_rentPrice = rent;
    map->m_previewSpriteReference = "MapPreviews/" + scene;
    map->Awake();
    return map;
  }

  // The systems and the chooser, woken together (with its circular list when asked).
  void Wake(bool withList = false) {
    // The batch lives until Wake returns, so the components wake together with the fields assigned
    // below already filled in. Waking one by one, the handler would start without its view.
    engine::AwakeBatch batch;
    auto* systems = engine::GameObject::Create("[BOOT] Systems");
    auto* context = systems->AddComponent<framework::GameContext>();
    auto* provider = systems->AddComponent<economy::PreferenceCurrencyProvider>();
    // With no coins stored, the provider's default is the balance: enough for Hill at 1000, not
    // for Peak at 2000.
    provider->m_defaultValue = 1500;
    coins = systems->AddComponent<economy::CurrencyManager>();
    coins->m_providers.emplace_back(provider);
    context->currencyManager = coins;
    context->gameSession = systems->AddComponent<economy::GameSession>();
    auto* catalogue = systems->AddComponent<economy::ResourceProvider>();
    // The order fixes the indices used throughout: Free is 0, Hill 1, Peak 2.
    catalogue->m_mapConfigs = {Map("Free", 0, 0), Map("Hill", 1000, 100), Map("Peak", 2000, 0)};
    context->resourceProvider = catalogue;
    systems->AddComponent<driving::MapRecordsLoader>();

    engine::GameObject* root = engine::GameObject::Create("Chooser");
    view = root->AddComponent<MapSelectionView>();
    // Empty objects are enough for these six, as the tests only ask whether they are active.
    for (auto* slot : {&view->m_blocker, &view->m_nextButton, &view->m_previousButton, &view->m_selectButton,
                       &view->m_buyButton, &view->m_mapSettings}) {
      *slot = engine::GameObject::Create("Element", root->transform());
    }
    view->m_recordsHolder = engine::GameObject::Create("Records", root->transform())->transform();
    view->m_nameText = Label("Name", root);
    view->m_backgroundImage = engine::RectTransform::Create("Preview", root->transform())->gameObject()->AddComponent<engine::Image>();
    view->m_priceText = Label("Price", root);
    view->m_highScoreText = Label("Score", root);
    view->m_maxDriftText = Label("Drift", root);
    view->m_maxSpeedText = Label("Speed", root);
    // The handler sits on the same object as the view, so destroying that object takes the whole
    // chooser with it.
    handler = root->AddComponent<MapSelectionHandler>();
    handler->m_view = view;
    if (withList) {
      auto* strip = engine::RectTransform::Create("MapList", root->transform());
      list = strip->gameObject()->AddComponent<engine::CircularSnapList>();
      auto* scroll = strip->gameObject()->AddComponent<ScrollMapSelectionView>();
      scroll->_snapScrolling = list;
      scroll->_mapSelectionHandler = handler;
      // The strip and the handler point at each other: a centred item changes the shown map, and
      // the restored map sets the item to centre.
      handler->_scrollMapSelectionView = scroll;
      for (const auto& map : catalogue->m_mapConfigs) {
        auto* rect = engine::RectTransform::Create("Item_" + map->sceneName(), strip);
        auto* item = rect->gameObject()->AddComponent<ScrollMapSelectionItem>();
        item->_mapConfig = map;
        item->_button = rect->gameObject()->AddComponent<engine::Button>();
        item->_listBox = rect->gameObject()->AddComponent<engine::SnapListBox>();
        // The id is the count of items before this one is added, so it equals the map's index in
        // the catalogue: 0, 1, 2. Setting it after the emplace_back would shift each id by one.
        item->_listBox->SetContentId(static_cast<int>(scroll->_scrollMapSelectionItems.size()));
        scroll->_scrollMapSelectionItems.emplace_back(item);
      }
      // Called after the loop, when the items it is to collect are children of the strip.
      list->CollectItems();
    }
  }
  static engine::Text* Label(const char* name, engine::GameObject* parent) {
    return engine::RectTransform::Create(name, parent->transform())->gameObject()->AddComponent<engine::Text>();
  }
  // Gives an empty string when no map is shown, so a comparison fails with a readable message
  // instead of dereferencing null.
  std::string Shown() const {
    auto map = handler->GetShownMap();
    return map ? map->sceneName() : std::string();
  }
  int Coins() const {
    int value = 0;
    coins->GetCurrency(economy::CurrencyType::Coins, value);
    return value;
  }

  // The engine is declared first and so destroyed last. The pointers below own nothing; they are
  // null until Wake and are overwritten by each further Wake.
  engine::test::TestEngine t;
  economy::CurrencyManager* coins = nullptr;
  MapSelectionView* view = nullptr;
  MapSelectionHandler* handler = nullptr;
  engine::CircularSnapList* list = nullptr;
};

TEST_F(MapSelectionHandlerTest, MovingWrapsBothWays) {
  Wake();
  struct Case {
    int from, amount;
    const char* shown;
  };
  // With three maps: 0 - 1 = -1 wraps to 2, 0 + 4 = 4 to 1, 2 + 1 = 3 to 0, and 1 - 7 = -6 to 0.
  // The negative cases matter because % in C++ keeps the sign, so -1 % 3 is -1 and no valid index.
  const Case cases[] = {{0, -1, "Peak"}, {0, 4, "Hill"}, {2, 1, "Free"}, {1, -7, "Free"}, {0, 0, "Free"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // An absolute move first, so a case does not depend on where the one before it ended.
    handler->MoveSelectionTo(c.from);
    handler->MoveSelection(c.amount);
    EXPECT_EQ(Shown(), c.shown);
  }
  // One step of 3 would only reach -1; it takes two, -4 + 6 = 2.
  handler->MoveSelectionTo(-4);
  EXPECT_EQ(Shown(), "Peak") << "-4 is raised to 2";
  // An unknown name leaves the shown map as it was, here Peak from the line before.
  handler->MoveSelectionTo(std::string("Nowhere"));
  EXPECT_EQ(Shown(), "Peak");
}

TEST_F(MapSelectionHandlerTest, TheViewOffersBuyingOrSelectingByOwnershipAndRent) {
  Wake();
  // Free: selectable, no buy button; buttons stop at the ends.
  EXPECT_EQ(Shown(), "Free");
  EXPECT_TRUE(view->m_selectButton->ActiveSelf());
  EXPECT_FALSE(view->m_buyButton->ActiveSelf());
  // MoveSelection itself wraps; it is the hidden button that stops the player at the first map.
  EXPECT_FALSE(view->m_previousButton->ActiveSelf());
  EXPECT_TRUE(view->m_nextButton->ActiveSelf());
  EXPECT_EQ(view->m_nameText->text(), "Free Road");

  handler->MoveSelection(1);  // Hill: for sale
  EXPECT_FALSE(view->m_selectButton->ActiveSelf());
  EXPECT_TRUE(view->m_buyButton->ActiveSelf());
  EXPECT_FALSE(view->m_recordsHolder->gameObject()->ActiveSelf());
  EXPECT_EQ(view->m_priceText->text(), "1000");

  // Rented: selectable for nothing, records shown.
  ASSERT_TRUE(economy::RentManager::AddRentExpireDate(economy::RentHandler::GetExpireDateKey("Hill"), Noon.AddDays(1)));
  // The rent was written straight to RentManager, past the handler, so the view has to be
  // refreshed by hand.
  handler->UpdateView();
  EXPECT_TRUE(view->m_selectButton->ActiveSelf());
  EXPECT_TRUE(view->m_recordsHolder->gameObject()->ActiveSelf());
  EXPECT_TRUE(handler->TrySelectCurrentMap());
  EXPECT_EQ(Coins(), 1500);
  EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedMap", ""), "Hill");
  // The choice goes to two places, the stored preference and the running session, and they must
  // agree.
  EXPECT_EQ(framework::GameContext::GameSession()->UserGameDataContainer()->MapConfig()->sceneName(), "Hill");
  EXPECT_FALSE(handler->TrySelectCurrentMap()) << "the shown map is already the selected one";
  // 1500 coins would cover the price of 1000, so it is the running rent that refuses the purchase,
  // not the balance.
  EXPECT_FALSE(handler->TryPurchaseCurrentMap());

  // Once the rent has ended, selecting buys.
  DateTime::SetNowOverride(Noon.AddDays(2));
  // Hill is still the selected map, and selecting it again returns false as above. Selecting Free
  // in between lets the next attempt on Hill reach the purchase.
  handler->MoveSelection(-1);
  ASSERT_TRUE(handler->TrySelectCurrentMap());
  handler->MoveSelection(1);
  EXPECT_TRUE(handler->TrySelectCurrentMap());
  // 1500 - 1000 = 500: the price was paid, not the rent of 100.
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Hill", 0), 1);
}

TEST_F(MapSelectionHandlerTest, BuyingPaysOnceAndShortCoinsChangeNothing) {
  Wake();
  std::vector<std::string> shown;
  // Subscribed after Wake, so the opening display of Free is not in the list.
  handler->m_shown += [&shown](std::shared_ptr<MapConfig> map) { shown.push_back(map->sceneName()); };
  handler->MoveSelection(2);  // Peak, 2000
  EXPECT_FALSE(handler->TryPurchaseCurrentMap());
  EXPECT_EQ(Coins(), 1500);
  // A refused purchase writes no key at all, not even a 0.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Peak"));
  handler->MoveSelection(-1);  // Hill, 1000
  EXPECT_TRUE(handler->TryPurchaseCurrentMap());
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(view->m_selectButton->ActiveSelf());
  EXPECT_FALSE(view->m_buyButton->ActiveSelf());
  // Two moves and the successful purchase each announce a map, hence Hill twice; the refused
  // purchase of Peak announces nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"Peak", "Hill", "Hill"}));
}

TEST_F(MapSelectionHandlerTest, PlayRidesOnlyASelectedMapAndOnce) {
  Wake();
  // Free is shown and owned, but being shown does not count as being selected.
  handler->LoadSelectedMap();
  EXPECT_FALSE(handler->IsLoading()) << "nothing selected in this visit";
  ASSERT_TRUE(handler->TrySelectCurrentMap());
  handler->LoadSelectedMap();
  EXPECT_TRUE(handler->IsLoading());
  handler->LoadSelectedMap();  // a second press starts nothing more
  EXPECT_TRUE(handler->IsLoading());
}

TEST_F(MapSelectionHandlerTest, TheRestoredMapIsAnOwnedOneAndTheLegacyKeyIsReadOnce) {
  struct Case {
    const char* name;
    // Runs before Wake, in place of what an earlier run of the game left in the preferences.
    std::function<void()> store;
    const char* shown;
    const char* storedAfter;
  };
  const Case cases[] = {
      {"owned choice", [] {
         engine::PlayerPrefs::SetInt("Peak", 1);
         engine::PlayerPrefs::SetString("SelectedMap", "Peak");
       }, "Peak", "Peak"},
      {"rented choice", [] {
         // A rent is not enough to open on a map: the chooser falls back to Free, yet the stored
         // name stays Hill.
         economy::RentManager::AddRentExpireDate(economy::RentHandler::GetExpireDateKey("Hill"), Noon.AddDays(1));
         engine::PlayerPrefs::SetString("SelectedMap", "Hill");
       }, "Free", "Hill"},
      {"unknown choice", [] { engine::PlayerPrefs::SetString("SelectedMap", "Gone"); }, "Free", "Gone"},
      {"legacy owned index", [] {
         // The legacy key holds an index, not a name: 2 is Peak, which is owned, so its name is
         // written under the new key.
         engine::PlayerPrefs::SetInt("Peak", 1);
         engine::PlayerPrefs::SetInt("selectedMap", 2);
       }, "Peak", "Peak"},
      {"legacy index not owned", [] { engine::PlayerPrefs::SetInt("selectedMap", 1); }, "Free", "Free"},
      {"legacy index out of range", [] { engine::PlayerPrefs::SetInt("selectedMap", 9); }, "Free", "Free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case keeps stored values apart. A "SelectedMap" left from an earlier case
    // would otherwise decide the legacy cases.
    engine::test::TestEngine fresh;
    c.store();
    Wake();
    EXPECT_EQ(Shown(), c.shown);
    // With -1 as the selected index, LoadSelectedMap would start nothing until the player confirms
    // the map.
    EXPECT_EQ(handler->SelectedIndex(), -1) << "restoring selects nothing";
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedMap", ""), c.storedAfter);
    // This key differs from "SelectedMap" only in its first letter. It is gone even when its index
    // was unowned or out of range.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("selectedMap"));
    EXPECT_TRUE(handler->isInitialized());
  }
}

TEST_F(MapSelectionHandlerTest, TheCircularListOpensOnTheRestoredMapAndFollowsTheCentre) {
  engine::PlayerPrefs::SetInt("Peak", 1);
  engine::PlayerPrefs::SetString("SelectedMap", "Peak");
  Wake(/*withList=*/true);
  t.Step(4);
  EXPECT_EQ(Shown(), "Peak") << "not the list's first item";
  EXPECT_EQ(list->CenteredContentId(), 2);

  // A tap on an item scrolls it to the centre, which shows its map.
  auto* item = engine::GameObject::Find("Item_Hill")->GetComponent<ScrollMapSelectionItem>();
  // The click only starts the scroll; the shown map changes through the list, so the frames below
  // are needed before checking.
  item->_button->Click();
  t.Step(90);
  EXPECT_EQ(list->CenteredContentId(), 1);
  EXPECT_EQ(Shown(), "Hill");
  EXPECT_FALSE(item->_imageOpen);  // this test's items have no pictures
}

TEST_F(MapSelectionHandlerTest, APreviewShowsOnlyForTheMapStillShown) {
  // Free's and Peak's previews are on the device, Hill's is not.
  platform::test::ContentHost host(t.DataPath());
  // The first list holds the pictures already on the device, the second the one that is not.
  test::UsePictures(t, host, {{"MapPreviews/Free", "sprite"}, {"MapPreviews/Peak", "sprite"}},
                    {{"MapPreviews/Hill", "sprite"}});
  auto& catalog = platform::RemoteContentCatalog::Instance();

  Wake();  // Free is shown; its preview is on its way
  EXPECT_FALSE(view->m_backgroundImage->sprite());
  // No step is taken between waking and this move, so Free's load is still under way when Hill
  // takes its place.
  handler->MoveSelection(1);  // Hill, whose preview is not here, before Free's arrives
  t.Step(4);
  EXPECT_FALSE(view->m_backgroundImage->sprite()) << "Free's late preview stays off Hill";
  handler->MoveSelection(1);  // Peak
  t.Step(4);
  EXPECT_TRUE(view->m_backgroundImage->sprite());
  // No step follows, so the sprite can only come from the load that finished earlier.
  handler->MoveSelection(-2);  // Free again: loaded before, shown at once
  EXPECT_TRUE(view->m_backgroundImage->sprite());

  // The chooser lets its pictures go when it goes.
  EXPECT_GT(catalog.LiveHandles(), 0);
  // Destroyed at once rather than at the end of the frame, so the handle count can be read on the
  // next line.
  engine::Object::DestroyImmediate(handler->gameObject());
  EXPECT_EQ(catalog.LiveHandles(), 0);
}

}  // namespace
}  // namespace garage
