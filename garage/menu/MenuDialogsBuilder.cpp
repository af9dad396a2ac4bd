/*
 * Builds the object trees of the daily reward and return reward dialogs and connects them to their
 * components. Both builders take the same path: a stretched root carrying the dialog component, a
 * canvas with its blocker from DialogCanvas, then a panel whose elements are stored in the
 * dialog's fields as they are made. Nothing is shown here; the finished dialog is returned with
 * its canvas off. Button handlers hold an engine::Ref to the dialog and test it, so an event after
 * the dialog's destruction does nothing.
 */
#include "garage/menu/MenuDialogsBuilder.h"

#include <string>

#include "content/localization/LocalizationManager.h"
#include "economy/ads/RewardedButton.h"
#include "economy/popups/ReturnRewarded.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/menu/MenuLayout.h"
#include "quests/dailyreward/DailyRewarded.h"
#include "quests/dailyreward/DailyRewardedSelector.h"
#include "quests/ui/QuestPictures.h"

namespace garage {

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

using namespace anchors;
// The fourth component is the opacity: the screen behind a dialog is darkened at 0.7, a score box
// is opaque, and a tile's veil at 0.55 leaves the tile visible.
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kBox{0.16f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color kVeil{0.0f, 0.0f, 0.0f, 0.55f};

// The dialog's own canvas (off at first) over a dimmed screen that takes every tap.
engine::Canvas* DialogCanvas(Transform* dialog) {
  // The blocker is the canvas's first child. The builders add their panel after it, which places
  // the panel over the dimmed screen.
  RectTransform* rect = MenuLayout::Stretch("Canvas", dialog);
  auto* canvas = rect->gameObject()->AddComponent<engine::Canvas>();
  MenuLayout::Stretch("Blocker", rect)->gameObject()->AddComponent<engine::Image>()->SetColor(kDim);
  // Turns off the Canvas component only; its object stays active unless the caller deactivates it.
  canvas->SetEnabled(false);
  return canvas;
}

// A box of three rows (coins, top speed, best drift) under its heading.
void ScoreBox(RectTransform* box, const char* key, const char* heading, engine::Ref<engine::Text>& coins,
              engine::Ref<engine::Text>& speed, engine::Ref<engine::Text>& drift) {
  MenuLayout::Label("Heading", box, {kTop, {0.0f, -20.0f}, {460.0f, 60.0f}}, key, heading, 40, engine::TextAnchor::MiddleCenter,
                    MenuLayout::kAccent);
  // Each row points at one of the caller's references, so a single loop can fill three separate
  // fields of the dialog.
  struct Row {
    const char* name;
    const char* key;
    const char* caption;
    engine::Ref<engine::Text>* value;
  } rows[] = {{"Coins", "return_reward_coins", "Coins", &coins},
              {"Speed", "return_reward_speed", "Top speed", &speed},
              {"Drift", "return_reward_drift", "Best drift", &drift}};
  float y = -100.0f;
  for (const Row& row : rows) {
    RectTransform* line = MenuLayout::Element(row.name, box, {kTop, {0.0f, y}, {460.0f, 60.0f}});
    MenuLayout::Label("Caption", line, {kLeft, {20.0f, 0.0f}, {260.0f, 60.0f}}, row.key, row.caption, 34,
                      engine::TextAnchor::MiddleLeft);
    *row.value = MenuLayout::Label("Value", line, {kRight, {-20.0f, 0.0f}, {180.0f, 60.0f}}, "", "0", 40,
                                   engine::TextAnchor::MiddleRight);
    y -= 70.0f;
  }
}

}  // namespace

quests::DailyRewarded* MenuDialogsBuilder::BuildDailyRewarded(Transform* canvas) {
  RectTransform* root = MenuLayout::Stretch("DailyRewarded", canvas);
  auto* dialog = root->gameObject()->AddComponent<quests::DailyRewarded>();
  engine::Canvas* own = DialogCanvas(root);
  dialog->m_rootCanvas = own;

  Transform* panel =
      MenuLayout::Picture("Panel", own->transform(), {kCentre, Vector2::Zero(), {1600.0f, 760.0f}}, MenuLayout::kDialog)
          ->transform();
  MenuLayout::Label("Title", panel, {kTop, {0.0f, -40.0f}, {1400.0f, 100.0f}}, "daily_reward_title", "Daily reward", 72);
  // Fetched once, because each tile joins the word to its own number; with the fallback, the third
  // tile reads "Day 3".
  const std::string day = content::LocalizationManager::GetString("daily_tasks_day", "Day");
  for (int i = 0; i < quests::DailyRewardData::kTiles; ++i) {
    // Centres lie 300 apart: i = 0 gives -600, i = 2 gives 0 and i = 4 gives 600, so five tiles
    // 260 wide are centred with gaps of 40. The outer edges reach 730 on either side, inside the
    // panel's 800. Another tile count needs another starting value.
    const float x = -600.0f + 300.0f * static_cast<float>(i);
    engine::Image* face = MenuLayout::Picture("Day" + std::to_string(i + 1), panel,
                                              {kCentre, {x, 30.0f}, {260.0f, 340.0f}}, MenuLayout::kText);
    face->SetSprite(quests::QuestPictures::Load(quests::QuestPictures::kTileActive));
    face->gameObject()->AddComponent<engine::CanvasGroup>();
    Transform* tile = face->transform();
    MenuLayout::Label("Day", tile, {kTop, {0.0f, -20.0f}, {240.0f, 60.0f}}, "", day + " " + std::to_string(i + 1), 40,
                      engine::TextAnchor::MiddleCenter, MenuLayout::kAccentText);
    // The amount is copied into the label now, so m_rewards must hold its values as soon as the
    // component is added; later changes don't reach the text.
    MenuLayout::Label("Amount", tile, {kBottom, {0.0f, 24.0f}, {240.0f, 60.0f}}, "",
                      std::to_string(dialog->m_rewards[static_cast<std::size_t>(i)]), 44,
                      engine::TextAnchor::MiddleCenter, MenuLayout::kAccentText);
    // As large as the tile and created after its labels, so that it covers them. It takes no part
    // in raycasts and stays inactive until it is switched on through the selector's fadeImage.
    engine::Image* veil = MenuLayout::Picture("Veil", tile, {kCentre, Vector2::Zero(), {260.0f, 340.0f}}, kVeil);
    veil->SetRaycastTarget(false);
    veil->gameObject()->SetActive(false);
    auto* selector = face->gameObject()->AddComponent<quests::DailyRewardedSelector>();
    selector->active = quests::QuestPictures::Load(quests::QuestPictures::kTileActive);
    selector->deactive = quests::QuestPictures::Load(quests::QuestPictures::kTilePassed);
    selector->fadeImage = veil->gameObject();
    // Stored under the index that gave the amount, so entry i of both arrays belongs to the tile
    // named "Day" plus i + 1.
    dialog->m_rewardDayImage[static_cast<std::size_t>(i)] = selector;
  }
  // Starts below the first tile, with the same x of -600. The tile ends at 30 - 170 = -140 and the
  // button begins at -260 + 50 = -210, which leaves 70 between them. The dialog is given the
  // button's RectTransform, not the button.
  engine::Button* collect = MenuLayout::MakeButton("CollectButton", panel, {kCentre, {-600.0f, -260.0f}, {300.0f, 100.0f}},
                                                   "daily_reward_collect_btn", "Collect", true);
  dialog->m_collectButton = collect->GetComponent<RectTransform>();
  engine::Ref<quests::DailyRewarded> self(dialog);
  collect->onClick.Add([self] {
    if (self) self->CollectDailyReward();
  });
  return dialog;
}

economy::ReturnRewarded* MenuDialogsBuilder::BuildReturnRewarded(Transform* canvas) {
  RectTransform* root = MenuLayout::Stretch("ReturnRewarded", canvas);
  auto* dialog = root->gameObject()->AddComponent<economy::ReturnRewarded>();
  engine::Canvas* own = DialogCanvas(root);
  // DialogCanvas disabled the component; here the object goes off as well, so showing this dialog
  // takes both being turned on.
  own->gameObject()->SetActive(false);
  dialog->mainCanvas = own;

  engine::Image* face =
      MenuLayout::Picture("MainPanel", own->transform(), {kCentre, Vector2::Zero(), {1300.0f, 800.0f}}, MenuLayout::kDialog);
  dialog->mainPanel = face->GetComponent<RectTransform>();
  Transform* panel = face->transform();
  MenuLayout::Label("Title", panel, {kTop, {0.0f, -40.0f}, {1200.0f, 100.0f}}, "return_reward_title", "Welcome back!", 72);
  MenuLayout::Label("Text", panel, {kTop, {0.0f, -140.0f}, {1200.0f, 60.0f}}, "return_reward_text",
                    "Double the coins of your last ride", 40);

  // Each box slides in from its side to the place of its holder.
  RectTransform* leftHolder = MenuLayout::Element("LeftHolder", panel, {kCentre, {-270.0f, -10.0f}, {500.0f, 340.0f}});
  engine::Image* left = MenuLayout::Picture("LeftScore", leftHolder, {kCentre, Vector2::Zero(), {500.0f, 340.0f}}, kBox);
  // The three references share one type, so the order coins, speed, drift must be kept by hand:
  // the compiler wouldn't notice a swap.
  ScoreBox(left->GetComponent<RectTransform>(), "return_reward_last_ride", "Last ride", dialog->coinsLable,
           dialog->maxSpeedLable, dialog->maxDriftLable);
  // The dialog gets the inner box to move, while the holder stays put; position zero inside the
  // holder is the box's resting place.
  dialog->leftScoreTransform = left->GetComponent<RectTransform>();
  RectTransform* rightHolder = MenuLayout::Element("RightHolder", panel, {kCentre, {270.0f, -10.0f}, {500.0f, 340.0f}});
  engine::Image* right = MenuLayout::Picture("RightScore", rightHolder, {kCentre, Vector2::Zero(), {500.0f, 340.0f}}, kBox);
  ScoreBox(right->GetComponent<RectTransform>(), "return_reward_record", "Record", dialog->recordCoinsLable,
           dialog->recordMaxSpeedLable, dialog->recordMaxDriftLable);
  dialog->rightScoreTransform = right->GetComponent<RectTransform>();

  engine::Ref<economy::ReturnRewarded> self(dialog);
  engine::Button* watch = MenuLayout::MakeButton("WatchButton", panel, {kBottom, {220.0f, 50.0f}, {480.0f, 110.0f}},
                                                 "return_reward_watch_btn", "x2 for a video", true);
  auto* rewarded = watch->gameObject()->AddComponent<economy::RewardedButton>();
  rewarded->ignoreTimeScale = true;
  // Completion hangs on the rewarded button's success event rather than on the click, so a tap
  // alone doesn't reach OnRewardedComplete.
  rewarded->rewardedSucceeded += [self] {
    if (self) self->OnRewardedComplete();
  };
  dialog->rewardedButton = rewarded;
  // The dialog keeps no reference to this button; the handler added here is its only link to
  // GoHome.
  MenuLayout::MakeButton("CloseButton", panel, {kBottom, {-260.0f, 50.0f}, {380.0f, 110.0f}}, "return_reward_close_btn",
                         "No, thanks")
      ->onClick.Add([self] {
        if (self) self->GoHome();
      });
  return dialog;
}

}  // namespace garage
