/*
 * Lays out the results panel and connects its parts to the components that work with them during
 * the ride. The table in Rows() drives the middle list: each entry becomes a row item held by the
 * UIRestartPanelView and one step of the reveal group held by the UIWinPanel. Values start as zero
 * or blank and are filled in later, through the fields set here or by element name. The view, the
 * win panel and the reveal group share the panel's object and are created first, because the rows
 * and the bottom buttons are handed references to them.
 */
#include "driving/maps/RideResultsLayout.h"

#include <string>
#include <vector>

#include "driving/maps/HudBuilder.h"
#include "driving/maps/HudPictures.h"
#include "driving/ui/AvailableCar.h"
#include "driving/ui/AvailableCarNode.h"
#include "driving/ui/UIManager.h"
#include "driving/ui/PanelViewItemType.h"
#include "driving/ui/UIButtonHomeFromRestartPanel.h"
#include "driving/ui/UIButtonRestartFromRestartPanel.h"
#include "driving/ui/UIRestartPanelView.h"
#include "driving/ui/UIRestartPanelViewItem.h"
#include "driving/ui/UIWinPanel.h"
#include "economy/ads/RewardedButton.h"
#include "economy/currency/CurrencyView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "garage/ui/animation/UIAnimAppearScale.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/animation/UIAnimationGroup.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace hud;

namespace {

// Height in pixels of an ordinary row. With 14 rows the list needs 13 * 29 + 8 + 40 = 425 of its
// box's 440 px, so one more row would need 454 and run out of the box.
constexpr float kRowHeight = 29.0f;

// One line of the results table. The key serves twice, for the translation and in the row's object
// name, so a repeated key would also give two rows the same name.
struct RowSpec {
  PanelViewItemType type;
  const char* key;
  const char* caption;
};

// The rows in the order the ride adds them, the collected score first and the total last.
const std::vector<RowSpec>& Rows() {
  // Built on the first call and shared afterwards. The order sets both a row's position and its
  // turn in the reveal. The total has to stay last: it is taller than a row, and one placed after
  // it would overlap it.
  static const std::vector<RowSpec> rows = {
      {PanelViewItemType::CollectedMoney_Score, "results_row_collected", "Collected"},
      {PanelViewItemType::TimeOfTrip, "results_row_time", "Time, s"},
      {PanelViewItemType::PassedDistanceOdometer, "results_row_distance", "Distance"},
      {PanelViewItemType::MaxSpeed, "results_row_speed", "Top speed, km/h"},
      {PanelViewItemType::MaxDriftScore, "results_row_drift", "Best drift"},
      {PanelViewItemType::OvertakeCount, "results_row_overtakes", "Overtakes"},
      {PanelViewItemType::MaxDriftDuration, "results_row_drift_time", "Longest drift, s"},
      {PanelViewItemType::ScoreMultiplier, "results_row_multiplier", "Multiplier"},
      {PanelViewItemType::BonusPoints_500, "results_row_500", "Bonus 500"},
      {PanelViewItemType::BonusPoints_1500, "results_row_1500", "Bonus 1500"},
      {PanelViewItemType::BonusMaxPower, "results_row_power", "More power"},
      {PanelViewItemType::BonusNoTraffic, "results_row_notraffic", "No traffic"},
      {PanelViewItemType::BonusDoubleScore, "results_row_x2", "Double score"},
      {PanelViewItemType::TOTAL, "results_row_total", "TOTAL"},
  };
  return rows;
}

// Scales up in its turn of the reveal.
void Reveal(garage::UIAnimationGroup* group, RectTransform* element, float duration) {
  auto* scale = element->gameObject()->AddComponent<garage::UIAnimAppearScale>();
  scale->_duration = duration;
  auto* animation = element->gameObject()->AddComponent<garage::UIAnimation>();
  animation->AddAnimation(scale, false, 0.0f);
  // The true flag makes the element wait for the one added before it, where the HUD's groups pass
  // false. At 0.35 s each, 14 rows take about 4.9 s.
  group->AddAnimation(animation, true, 0.0f);
}

// Builds a row at the place given by its index, counted from 0. The total is set apart by a gap, a
// tinted background, a larger font and a gold caption.
UIRestartPanelViewItem* Row(RectTransform* rows, const RowSpec& spec, int index) {
  const bool total = spec.type == PanelViewItemType::TOTAL;
  // Offsets run downwards as negative y: index 3 lies at -87, and the total at index 13 lies at
  // -377 - 8 = -385.
  const float y = -static_cast<float>(index) * kRowHeight - (total ? 8.0f : 0.0f);
  RectTransform* row = Element(std::string("row_") + spec.key, rows, {kTop, {0.0f, y}, {520.0f, total ? 40.0f : kRowHeight}});
  if (total) row->gameObject()->AddComponent<engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.08f));
  const int font = total ? 30 : 21;
  const float h = total ? 40.0f : kRowHeight;
  // The three columns fill the 520 px without overlapping: the caption spans 10 to 280, the amount
  // 290 to 390 and the money 390 to 510. Widening one means shifting its neighbours.
  Localized(Label("caption", row, {{0.0f, 0.5f}, {10.0f, 0.0f}, {270.0f, h}}, font, TextAnchor::MiddleLeft, spec.caption,
                  total ? kGold : kWhite),
            spec.key);
  auto* item = row->gameObject()->AddComponent<UIRestartPanelViewItem>();
  // The type ties the item to its kind of result, so it can be recognised without relying on its
  // position in the list.
  item->_panelViewItemType = spec.type;
  item->_textAmount = Label("amount", row, {{0.0f, 0.5f}, {290.0f, 0.0f}, {100.0f, h}}, font, TextAnchor::MiddleRight);
  item->_textMoney =
      Label("money", row, {{1.0f, 0.5f}, {-10.0f, 0.0f}, {120.0f, h}}, font, TextAnchor::MiddleRight, "", kGold);
  return item;
}

// A caption and a value of the side columns.
engine::Text* Stat(RectTransform* column, const char* name, float y, const char* key, const char* caption) {
  // The value starts 26 px below the caption's top and is 46 px high, so a pair takes 72 px.
  // Callers step by 90 px, which leaves 18 px between pairs.
  Localized(Label(std::string(name) + "Caption", column, {kTop, {0.0f, y}, {300.0f, 28.0f}}, 20,
                  TextAnchor::MiddleCenter, caption, Color(0.75f, 0.78f, 0.85f, 1.0f)),
            key);
  // Build does not keep the returned label, so the name is what leads to the value later.
  return Label(name, column, {kTop, {0.0f, y - 26.0f}, {300.0f, 46.0f}}, 36, TextAnchor::MiddleCenter, "0");
}

// The side holders cover the panel; their columns sit left and right of the rows.
RectTransform* SideColumn(RectTransform* results, const char* holderName, float x, const char* key,
                          const char* caption) {
  RectTransform* holder = Panel(holderName, results);
  // The offset counts from the panel's centre. At 460 the 320 px column spans 300 to 620, which
  // leaves 40 px to the rows ending at 260 and 20 px to the edge of a 1280 px wide screen.
  RectTransform* column = Element("column", holder, {kCentre, {x, 0.0f}, {320.0f, 600.0f}});
  column->gameObject()->AddComponent<engine::Image>()->SetColor(kBox);
  Localized(Label("title", column, {kTop, {0.0f, -14.0f}, {300.0f, 40.0f}}, 30, TextAnchor::MiddleCenter, caption, kGold),
            key);
  return column;
}

// Makes one slot for a car on offer, without a parent. It is registered as a template, so it holds
// only layout and references; the picture and the button's text belong to the car that is shown.
GameObject* BuildCarNode() {
  RectTransform* slot = RectTransform::Create("AvailableCarNode");
  slot->SetSizeDelta({300.0f, 64.0f});
  slot->gameObject()->AddComponent<engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.06f));
  auto* node = slot->gameObject()->AddComponent<AvailableCarNode>();
  node->icon = Picture("icon", slot, {{0.0f, 0.5f}, {6.0f, 0.0f}, {112.0f, 56.0f}}, kWhite);
  node->icon->SetRaycastTarget(false);
  engine::Button* buy = TextButton("purchaseButton", slot, {{1.0f, 0.5f}, {-6.0f, 0.0f}, {160.0f, 50.0f}}, "", "", kButton);
  node->purchaseButton = buy;
  // TextButton returns only the button, so its label is searched for among the children.
  node->purchaseButtonText = buy->GetComponentInChildren<engine::Text>();
  return slot->gameObject();
}

}  // namespace

void RideResultsLayout::Build(RectTransform* root, UIManager* manager) {
  // The template registry outlasts a single HUD, so a later ride finds the template already there
  // and must not register it again. What is registered is the function, not a finished slot.
  if (!engine::Resources::HasTemplate(kCarNodeTemplate)) engine::Resources::RegisterTemplate(kCarNodeTemplate, &BuildCarNode);

  RectTransform* results = Panel("RestartPanel", root);
  // The dark image covers the whole panel and so also catches touches that would otherwise reach
  // the driving controls beneath.
  results->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.72f));
  auto* view = results->gameObject()->AddComponent<UIRestartPanelView>();
  auto* win = results->gameObject()->AddComponent<UIWinPanel>();
  win->_uIRestartPanelView = view;
  auto* reveal = results->gameObject()->AddComponent<garage::UIAnimationGroup>();
  reveal->_description = "results reveal";
  win->_groupsShow.emplace_back(reveal);

  Localized(Label("resultsTitle", results, {kTop, {0.0f, -14.0f}, {600.0f, 64.0f}}, 48, TextAnchor::MiddleCenter,
                  "RIDE OVER", kGold),
            "results_title");

  // The coin balance, counting up as the ride's coins are banked or down as a car is bought.
  RectTransform* balance = Element("coinsBalance", results, {kTopRight, {-24.0f, -10.0f}, {300.0f, 44.0f}});
  engine::Image* coin = Picture("coin", balance, {{1.0f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f}}, kGold);
  coin->SetSprite(HudPictures::Disc());
  coin->SetRaycastTarget(false);
  auto* coins = balance->gameObject()->AddComponent<economy::CurrencyView>();
  coins->m_currencyText =
      Label("CoinsText", balance, {{1.0f, 0.5f}, {-46.0f, 0.0f}, {240.0f, 44.0f}}, 32, TextAnchor::MiddleRight, "0", kGold);

  // This ride, with the car's picture, on the left.
  RectTransform* ride = SideColumn(results, "leftScoreTransform", -460.0f, "results_this_ride", "THIS RIDE");
  engine::Image* picture = Picture("carPicture", ride, {kTop, {0.0f, -64.0f}, {256.0f, 128.0f}}, kWhite);
  picture->SetRaycastTarget(false);
  // An enabled image without a sprite would show as a plain white rectangle, so it stays off until
  // a car's picture is set.
  picture->SetEnabled(false);
  view->_carImage = picture;
  // The picture ends at 64 + 128 = 192 px, so the first pair starts just below it.
  Stat(ride, "txtRestartScore", -210.0f, "results_score", "Score");
  Stat(ride, "txtRestartSpeed", -300.0f, "results_speed", "Top speed");
  Stat(ride, "txtRestartDrift", -390.0f, "results_drift", "Best drift");

  // The map's records and the cars the coins can buy now, on the right.
  RectTransform* best = SideColumn(results, "rightScoreTransform", 460.0f, "results_best", "BEST");
  Stat(best, "txtRestartHighScore", -64.0f, "results_score", "Score");
  Stat(best, "txtRestartHighSpeed", -154.0f, "results_speed", "Top speed");
  Stat(best, "txtRestartHighDrift", -244.0f, "results_drift", "Best drift");
  // Starts below the last record, which ends at 316 px, and reaches 340 + 250 = 590 of the
  // column's 600 px.
  RectTransform* offers = Element("AvailableCars", best, {kTop, {0.0f, -340.0f}, {310.0f, 250.0f}});
  RectTransform* background = Panel("background", offers);
  Localized(Label("caption", background, {kTop, {0.0f, 0.0f}, {300.0f, 30.0f}}, 20, TextAnchor::MiddleCenter,
                  "CARS TO BUY", Color(0.75f, 0.78f, 0.85f, 1.0f)),
            "results_offer");
  RectTransform* list = Element("content", offers, {kTop, {0.0f, -34.0f}, {300.0f, 210.0f}});
  auto* column = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(6.0f);
  column->SetChildAlignment(TextAnchor::UpperCenter);
  // The layout group only positions the slots: with size control and expansion off they keep the
  // 300 x 64 px set in BuildCarNode.
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  auto* available = offers->gameObject()->AddComponent<AvailableCar>();
  // Three slots and two gaps take 3 * 64 + 2 * 6 = 204 of the list's 210 px; a fourth would need
  // 274, so a higher limit needs a taller list.
  available->maxCount = 3;
  available->contentHolder = list;
  available->backgroundHolder = background->gameObject();
  available->nodeTemplate = kCarNodeTemplate;
  // The caption is a child of the background and stays hidden with it, so no heading stands over
  // an empty list.
  background->gameObject()->SetActive(false);

  // The rows in the middle, revealed one after another.
  RectTransform* rows = Element("rows", results, {kTop, {0.0f, -92.0f}, {520.0f, 440.0f}});
  rows->gameObject()->AddComponent<engine::Image>()->SetColor(kBox);
  int index = 0;
  for (const RowSpec& spec : Rows()) {
    // The index only places the row; the view's list and the reveal follow the same order because
    // all three are served in this one loop.
    UIRestartPanelViewItem* item = Row(rows, spec, index++);
    view->_uIRestartPanelViewItems.emplace_back(item);
    Reveal(reveal, item->gameObject()->GetComponent<RectTransform>(), 0.35f);
  }

  // Home, double coins and restart along the bottom.
  auto* home = TextButton("restartPanelHomeButton", results, {kBottom, {-300.0f, 24.0f}, {240.0f, 76.0f}}, "results_home",
                          "HOME", kQuiet)
                   ->gameObject()
                   ->AddComponent<UIButtonHomeFromRestartPanel>();
  // The button acts through both the manager and the win panel, so both must be set before it can
  // be pressed.
  home->_manager = manager;
  home->_uIWinPanel = win;
  // Doubling the coins takes a watched rewarded video; the button then goes for this ride.
  auto* doubler = TextButton("restartPanelDoubleButton", results, {kBottom, {0.0f, 24.0f}, {260.0f, 76.0f}},
                             "results_double", "x2 COINS", Color(0.55f, 0.2f, 0.95f, 1.0f))
                      ->gameObject()
                      ->AddComponent<economy::RewardedButton>();
  // Listens for the earned reward and not for the click, so a video that brings no reward doubles
  // nothing.
  doubler->rewardedSucceeded += [ui = engine::Ref<UIManager>(manager)] {
    if (ui) ui->DoubleCoin();
  };
  auto* restart = TextButton("restartPanelRestartButton", results, {kBottom, {300.0f, 24.0f}, {240.0f, 76.0f}},
                             "results_restart", "RESTART", kButton)
                      ->gameObject()
                      ->AddComponent<UIButtonRestartFromRestartPanel>();
  restart->_manager = manager;
  restart->_uIWinPanel = win;
  // Only restart also receives the reveal group; home does without it.
  restart->_uIAnimationGroup = reveal;
  // The pointers have three different types, so the list names their common base explicitly. The
  // loop gives all three unscaled time and enters them in the win panel's list of buttons.
  for (garage::UIButtonBase* button : std::initializer_list<garage::UIButtonBase*>{home, doubler, restart}) {
    button->ignoreTimeScale = true;
    win->_buttons.emplace_back(button);
  }
  // Hidden last, once the whole panel is built and wired.
  results->gameObject()->SetActive(false);
}

}  // namespace driving
