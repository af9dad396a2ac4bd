/*
 * Builds the daily tasks interface in code: the full screen with its task rows and reward card,
 * the button on the main view, and the tutorial popup. The helpers create the elements and store
 * pointers to them in the fields of the view components, which leaves most texts empty for those
 * components to fill. Build runs the steps in a fixed order: the row template must be registered
 * before the screen instantiates it, and the screen creates the menu controller that the button
 * and the popup are then given.
 */
#include "quests/ui/DailyQuestsMenuBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/menu/MenuLayout.h"
#include "garage/ui/widgets/CanvasGroupAnimation.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "garage/views/CanvasScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "quests/ui/DailyTasksPanelManager.h"
#include "quests/ui/QuestPictures.h"
#include "quests/ui/TutorialPopupController.h"
#include "quests/ui/TutorialPopupView.h"
#include "quests/ui/UIButtonDailyTasksController.h"
#include "quests/ui/UIButtonDailyTasksView.h"
#include "quests/ui/UIDailyQuestsMenuController.h"
#include "quests/ui/UIDailyQuestsMenuView.h"
#include "quests/ui/UIDailyRewardView.h"
#include "quests/ui/UIDailyTaskView.h"

namespace quests {

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using garage::MenuLayout;

namespace {

using namespace garage::anchors;
constexpr engine::Color kRowColour{0.12f, 0.15f, 0.22f, 1.0f};
constexpr engine::Color kStripColour{0.3f, 0.34f, 0.42f, 1.0f};
constexpr engine::Color kGreen{0.2f, 0.75f, 0.35f, 1.0f};
constexpr engine::Color kMarker{0.9f, 0.15f, 0.15f, 1.0f};
// Shared by the row template and the holder of the rows, so that both stay equally wide.
constexpr float kRowWidth = 1060.0f;
constexpr float kRowHeight = 110.0f;

// A progress bar: a slider without its handle that the player cannot move.
engine::Slider* ProgressSlider(const char* name, Transform* parent, const MenuLayout::Place& place) {
  engine::Slider* slider = MenuLayout::MakeSlider(name, parent, place);
  // Blocks input by the player only; the bar's value can still be set from code.
  slider->SetInteractable(false);
  // Finds the handle by name, so the name has to match the child that MakeSlider creates.
  slider->transform()->Find("HandleArea")->gameObject()->SetActive(false);
  return slider;
}

// Turns a plain picture into a bar that is drawn in part, growing horizontally. It takes no
// raycasts, so a click on it reaches the button beneath.
engine::Image* Filled(engine::Image* image) {
  image->SetType(engine::ImageType::Filled);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  image->SetFillOrigin(0);
  image->SetRaycastTarget(false);
  return image;
}

engine::Image* Check(const char* name, Transform* parent, const MenuLayout::Place& place) {
  engine::Image* image = MenuLayout::Picture(name, parent, place, MenuLayout::kText);
  image->SetSprite(QuestPictures::Load(QuestPictures::kCheck));
  // Check marks share their place with other elements, in the reward card with the claim button,
  // and must not catch clicks meant for those.
  image->SetRaycastTarget(false);
  return image;
}

// One task row (the template's content).
engine::GameObject* BuildTaskRow() {
  // The root gets no parent here, because this function is registered as a template builder and
  // whoever instantiates the template supplies the parent. Anchors and pivot are both at the top,
  // so a row's position is measured from the top edge of its holder.
  RectTransform* root = RectTransform::Create("TaskRow");
  root->SetAnchors(kTop, kTop);
  root->SetPivot(kTop);
  root->SetSizeDelta(Vector2(kRowWidth, kRowHeight));
  auto* row = root->gameObject()->AddComponent<UIDailyTaskView>();
  // Two places, for the current and the required amount, as in 3/10.
  row->m_progressFormat = "{0}/{1}";
  row->m_backgroundImage =
      MenuLayout::Picture("Background", root, {kCentre, Vector2::Zero(), {kRowWidth, kRowHeight}}, kRowColour);
  engine::Image* strip = MenuLayout::Picture("TaskBackground", root, {kLeft, Vector2::Zero(), {24.0f, kRowHeight}}, kStripColour);
  strip->SetRaycastTarget(false);
  row->m_taskBackgroundImage = strip;

  // Groups the name, the bar and the progress text under one object, so the view can show or hide
  // them together. Its 700 units leave 360 of the row's 1060 for the marks and buttons.
  RectTransform* task = MenuLayout::Element("Task", root, {kLeft, {50.0f, 0.0f}, {700.0f, kRowHeight}});
  row->m_taskHolder = task->gameObject();
  row->m_taskNameText = MenuLayout::Label("Name", task, {kTopLeft, {0.0f, -8.0f}, {700.0f, 56.0f}}, "", "", 38,
                                          engine::TextAnchor::MiddleLeft);
  // The bar is 520 wide and the text starts at 540 with a width of 160, which together fill the
  // 700 units of the Task element.
  row->m_progressSlider = ProgressSlider("ProgressSlider", task, {{0.0f, 0.0f}, {0.0f, 18.0f}, {520.0f, 22.0f}});
  row->m_progressText = MenuLayout::Label("Progress", task, {{0.0f, 0.0f}, {540.0f, 6.0f}, {160.0f, 44.0f}}, "", "", 32,
                                          engine::TextAnchor::MiddleLeft, MenuLayout::kAccent);
  row->m_checkmarkHolder = Check("Checkmark", root, {kRight, {-40.0f, 0.0f}, {80.0f, 80.0f}})->gameObject();

  RectTransform* arrows = MenuLayout::Element("Arrows", root, {kRight, {-300.0f, 0.0f}, {40.0f, 40.0f}});
  MenuLayout::Label("Glyph", arrows, {kCentre, Vector2::Zero(), {40.0f, 40.0f}}, "", ">", 36);
  row->m_arrowsHolder = arrows->gameObject();
  // ReplaceHolder and WatchHolder have the same place and size, and the check mark lies in the
  // same area. They are alternatives: the view gets a separate holder for each and has to show no
  // more than one at a time, or they would overlap.
  RectTransform* replace = MenuLayout::Element("ReplaceHolder", root, {kRight, {-20.0f, 0.0f}, {240.0f, 80.0f}});
  row->m_replaceButton = MenuLayout::MakeButton("ReplaceButton", replace, {kCentre, Vector2::Zero(), {240.0f, 80.0f}},
                                                "daily_tasks_replace_btn", "Swap");
  row->m_replaceButtonHolder = replace->gameObject();
  RectTransform* watch = MenuLayout::Element("WatchHolder", root, {kRight, {-20.0f, 0.0f}, {240.0f, 80.0f}});
  row->m_watchButton = MenuLayout::MakeButton("WatchButton", watch, {kCentre, Vector2::Zero(), {240.0f, 80.0f}},
                                              "daily_tasks_watch_btn", "Watch", true);
  row->m_watchButtonHolder = watch->gameObject();
  return root->gameObject();
}

// Builds the card for the day's reward and returns its view with the element fields filled in. The
// picture, the name and the info text carry no content yet.
UIDailyRewardView* BuildRewardCard(Transform* parent) {
  engine::Image* face =
      MenuLayout::Picture("RewardCard", parent, {kRight, {-80.0f, -20.0f}, {560.0f, 640.0f}}, MenuLayout::kDialog);
  Transform* card = face->transform();
  auto* view = face->gameObject()->AddComponent<UIDailyRewardView>();
  view->m_backgroundImage = face;
  MenuLayout::Label("Heading", card, {kTop, {0.0f, -20.0f}, {520.0f, 60.0f}}, "daily_tasks_reward", "Today's reward", 40,
                    engine::TextAnchor::MiddleCenter, MenuLayout::kAccent);
  engine::Image* picture = MenuLayout::Picture("RewardImage", card, {kTop, {0.0f, -100.0f}, {260.0f, 260.0f}}, MenuLayout::kText);
  picture->SetRaycastTarget(false);
  view->m_rewardImage = picture;
  view->m_rewardNameText = MenuLayout::Label("Name", card, {kTop, {0.0f, -380.0f}, {520.0f, 60.0f}}, "", "", 44);
  view->m_rewardInfoText = MenuLayout::Label("Info", card, {kTop, {0.0f, -440.0f}, {520.0f, 40.0f}}, "", "", 30);
  // The check mark, the claim button and the completion block all sit at the bottom of the card
  // with the same offset. They stand for different states of the reward, so the view keeps them in
  // separate fields to switch between them; a change to one position usually has to be made to all
  // three.
  view->m_checkmarkHolder = Check("Checkmark", card, {kBottom, {0.0f, 40.0f}, {110.0f, 110.0f}})->gameObject();
  view->m_claimRewardButton = MenuLayout::MakeButton("ClaimButton", card, {kBottom, {0.0f, 40.0f}, {320.0f, 110.0f}},
                                                     "daily_tasks_claim_btn", "Claim", true);
  // Holds both the count and the bar, so that hiding this one object removes the whole progress
  // display.
  RectTransform* completion = MenuLayout::Element("Completion", card, {kBottom, {0.0f, 40.0f}, {520.0f, 110.0f}});
  view->m_completionHolder = completion->gameObject();
  view->m_completedCountText = MenuLayout::Label("Count", completion, {kTop, Vector2::Zero(), {520.0f, 56.0f}}, "", "", 44);
  view->m_openProgressSlider = ProgressSlider("OpenProgress", completion, {kBottom, {0.0f, 10.0f}, {440.0f, 26.0f}});
  return view;
}

// Makes one large button and lays the day badge, the texts and the progress bar on top of it. The
// pictures among them take no raycasts, so a click on any of them still counts as a click on the
// button.
UIButtonDailyTasksView* BuildButton(Transform* mainView) {
  engine::Button* button =
      MenuLayout::MakeButton("DailyTasksButton", mainView, {kTopLeft, {40.0f, -40.0f}, {560.0f, 250.0f}}, "daily_tasks_btn", "");
  Transform* root = button->transform();
  // MakeButton supplies a Label of its own; it is switched off because the Caption below shows the
  // same text key at another place and size.
  root->Find("Label")->gameObject()->SetActive(false);
  auto* view = button->gameObject()->AddComponent<UIButtonDailyTasksView>();
  view->_button = button;
  engine::Image* badge =
      MenuLayout::Picture("DayBadge", root, {kTopLeft, {20.0f, -20.0f}, {110.0f, 110.0f}}, MenuLayout::kAccent);
  badge->SetRaycastTarget(false);
  view->_imageDayCounter = badge;
  view->_textDayNumber = MenuLayout::Label("DayNumber", badge->transform(), {kCentre, Vector2::Zero(), {110.0f, 110.0f}},
                                           "", "1", 60, engine::TextAnchor::MiddleCenter, MenuLayout::kAccentText);
  // Has the same place and size as the day badge and starts hidden, so the day number is what
  // shows until the view switches over.
  view->_imageOK = Check("OK", root, {kTopLeft, {20.0f, -20.0f}, {110.0f, 110.0f}});
  view->_imageOK->gameObject()->SetActive(false);
  MenuLayout::Label("Caption", root, {kTopLeft, {150.0f, -14.0f}, {390.0f, 50.0f}}, "daily_tasks_btn", "Daily tasks", 40,
                    engine::TextAnchor::MiddleLeft, MenuLayout::kAccent);
  view->_textHeader = MenuLayout::Label("Header", root, {kTopLeft, {150.0f, -70.0f}, {390.0f, 50.0f}}, "", "", 34,
                                        engine::TextAnchor::MiddleLeft);
  view->_textMain = MenuLayout::Label("Main", root, {kTopLeft, {20.0f, -140.0f}, {380.0f, 44.0f}}, "", "", 32,
                                      engine::TextAnchor::MiddleLeft);
  view->_textTimer = MenuLayout::Label("Timer", root, {kTopLeft, {380.0f, -140.0f}, {160.0f, 44.0f}}, "", "", 32,
                                       engine::TextAnchor::MiddleRight);
  engine::Image* bar = MenuLayout::Picture("ProgressBar", root, {kBottom, {-50.0f, 24.0f}, {420.0f, 34.0f}}, MenuLayout::kPanel);
  bar->SetRaycastTarget(false);
  // The fill is a child of the bar and exactly as large, 420 by 34, so a full fill covers the bar
  // completely and the panel colour shows only in the part not yet reached.
  view->_imageProgress = Filled(MenuLayout::Picture("Fill", bar->transform(), {kCentre, Vector2::Zero(), {420.0f, 34.0f}}, kGreen));
  view->_textPercentage = MenuLayout::Label("Percentage", root, {kBottom, {220.0f, 20.0f}, {100.0f, 44.0f}}, "", "0%", 32);
  // Anchored to the top right corner of the button and moved 6 units inwards on both axes.
  engine::Image* marker = MenuLayout::Picture("Marker", root, {{1.0f, 1.0f}, {-6.0f, -6.0f}, {36.0f, 36.0f}}, kMarker);
  marker->SetRaycastTarget(false);
  view->_imageMarker = marker;
  return view;
}

// Hands back two things: the screen as the result and the new menu controller through the
// reference parameter, which the caller needs for the button and the popup.
garage::CanvasScreenView* BuildScreen(Transform* canvas, UIDailyQuestsMenuController*& controller,
                                      garage::ScreenViewManager* stack) {
  garage::CanvasScreenView* screen = MenuLayout::View("DailyTasksView", canvas);
  Transform* root = screen->transform();
  MenuLayout::Label("Title", root, {kTop, {0.0f, -40.0f}, {1200.0f, 110.0f}}, "daily_tasks_title", "Daily tasks", 84);
  // The controllers live on an object of their own: the screens sleep while hidden.
  engine::GameObject* controllers = engine::GameObject::Create("DailyQuestsMenu", canvas);
  controller = controllers->AddComponent<UIDailyQuestsMenuController>();
  controller->m_screenViewManager = stack;
  controller->_dailyQuestsMenuView = screen;
  // The click handler outlives this function, so it captures the Ref by value, and it tests the
  // Ref before each use.
  engine::Ref<UIDailyQuestsMenuController> back(controller);
  MenuLayout::MakeButton("BackButton", root, {kTopLeft, {40.0f, -40.0f}, {220.0f, 90.0f}}, "menu_back_btn", "Back")
      ->onClick.Add([back] {
        if (back) back->Hide();
      });

  // The content fades with the screen.
  RectTransform* content = MenuLayout::Stretch("Content", root);
  // The group covers only what hangs under Content. The title and the back button are children of
  // the screen's root, so the fade does not touch them.
  auto* group = content->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* fade = content->gameObject()->AddComponent<garage::CanvasGroupAnimation>();
  fade->m_group = group;
  auto* own = content->gameObject()->AddComponent<UIDailyQuestsMenuView>();
  own->m_hideOnStart = false;  // the view stack decides when the screen shows
  own->m_canvasGroupAnimation = fade;
  own->_canvasScreenView = screen;
  engine::Ref<UIDailyQuestsMenuView> ownRef(own);
  // Ties the fading view to the screen's own events: whatever shows or hides the screen also
  // starts Show or Hide here, and no other code has to keep the two in step.
  screen->showing += [ownRef] {
    if (ownRef) ownRef->Show();
  };
  screen->hiding += [ownRef] {
    if (ownRef) ownRef->Hide();
  };

  auto* panel = screen->gameObject()->AddComponent<DailyTasksPanelManager>();
  // Rows are 110 high, so five of them take 550 of the 760 units and leave 210 for the gaps.
  panel->m_taskViewHolder = MenuLayout::Element("Tasks", content, {kTopLeft, {80.0f, -200.0f}, {kRowWidth, 760.0f}});
  panel->m_taskViewTemplatePath = DailyQuestsMenuBuilder::kTaskRowTemplate;
  // Works only once the template is registered, which is why Build calls RegisterTemplates first.
  engine::GameObject* sample = engine::Resources::Instantiate(DailyQuestsMenuBuilder::kTaskRowTemplate, content);
  sample->SetName("TaskRowTemplate");
  // The sample exists to be copied, so it stays inactive and does not appear among the real rows.
  sample->SetActive(false);
  panel->m_taskViewTemplate = sample->GetComponent<UIDailyTaskView>();
  // Gives each difficulty its own sprite. A new Difficulty value needs a pair here as well, or the
  // preset has no picture for it.
  panel->m_taskBackgroundSpritePreset.m_pairs = {
      {Difficulty::Easy, QuestPictures::Load(QuestPictures::kEasy)},
      {Difficulty::Medium, QuestPictures::Load(QuestPictures::kMedium)},
      {Difficulty::Hard, QuestPictures::Load(QuestPictures::kHard)}};
  panel->m_rewardView = BuildRewardCard(content);

  RectTransform* ends = MenuLayout::Element("EndsIn", content, {kBottom, {-300.0f, 40.0f}, {700.0f, 60.0f}});
  MenuLayout::Label("Caption", ends, {kLeft, Vector2::Zero(), {400.0f, 60.0f}}, "daily_tasks_ends_in", "New tasks in", 38,
                    engine::TextAnchor::MiddleLeft);
  auto* timer = ends->gameObject()->AddComponent<garage::SimpleTimer>();
  // The doubled backslashes leave single ones in the string, which mark the colons as literal text
  // in the way .NET time span formats require: one hour, two minutes and three seconds read
  // 01:02:03.
  timer->m_timeFormat = "hh\\:mm\\:ss";
  timer->m_timeLeftText = MenuLayout::Label("Timer", ends, {kRight, Vector2::Zero(), {280.0f, 60.0f}}, "", "", 42,
                                            engine::TextAnchor::MiddleRight, MenuLayout::kAccent);
  panel->m_endOfDayTimer = timer;
  return screen;
}

// Needs the controller that BuildScreen created, since it uses its object at once and without a
// check.
void BuildTutorial(Transform* canvas, UIDailyQuestsMenuController* controller) {
  garage::CanvasScreenView* popup = MenuLayout::View("DailyTasksTutorial", canvas);
  Transform* root = popup->transform();
  // Black at 0.6 opacity over the whole popup view dims the menu behind the panel.
  root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  engine::Image* box = MenuLayout::Picture("Panel", root, {kCentre, Vector2::Zero(), {1000.0f, 480.0f}}, MenuLayout::kDialog);
  Transform* panel = box->transform();
  MenuLayout::Label("Title", panel, {kTop, {0.0f, -40.0f}, {940.0f, 90.0f}}, "daily_tasks_tutorial_title",
                    "Daily tasks are here!", 60, engine::TextAnchor::MiddleCenter, MenuLayout::kAccent);
  MenuLayout::Label("Text", panel, {kCentre, {0.0f, 10.0f}, {940.0f, 120.0f}}, "daily_tasks_tutorial_text",
                    "Complete five tasks a day and claim a reward.", 40);
  auto* view = root->gameObject()->AddComponent<TutorialPopupView>();
  view->_canvasScreenView = popup;
  // Sits on the menu controller's object and not on the popup, because a component on the popup
  // would sleep whenever the popup is hidden.
  auto* tutorial = controller->gameObject()->AddComponent<TutorialPopupController>();
  tutorial->_view = view;
  tutorial->_dailyQuestsMenuController = controller;
  // The two buttons are 320 wide and their centres 360 apart, at 180 and -180, which leaves a gap
  // of 40 between them.
  tutorial->_openButton = MenuLayout::MakeButton("OpenButton", panel, {kBottom, {180.0f, 40.0f}, {320.0f, 100.0f}},
                                                 "daily_tasks_tutorial_open_btn", "Show me", true);
  tutorial->_closeButton = MenuLayout::MakeButton("CloseButton", panel, {kBottom, {-180.0f, 40.0f}, {320.0f, 100.0f}},
                                                  "daily_tasks_tutorial_close_btn", "Later");
}

}  // namespace

void DailyQuestsMenuBuilder::RegisterTemplates() {
  // The test makes repeated calls harmless: the first registration stays and later calls do
  // nothing.
  if (!engine::Resources::HasTemplate(kTaskRowTemplate)) engine::Resources::RegisterTemplate(kTaskRowTemplate, &BuildTaskRow);
}

void DailyQuestsMenuBuilder::Build(Transform* canvas, garage::CanvasScreenView* mainView, garage::ScreenViewManager* stack) {
  RegisterTemplates();
  // Stays null until BuildScreen sets it through the reference, so the code that uses it must come
  // after that call.
  UIDailyQuestsMenuController* controller = nullptr;
  BuildScreen(canvas, controller, stack);
  // The controller goes on the main view's object, while the view component it drives sits on the
  // button created inside that view.
  auto* button = mainView->gameObject()->AddComponent<UIButtonDailyTasksController>();
  button->_uIButtonDailyTasks = BuildButton(mainView->transform());
  button->_menuController = controller;
  BuildTutorial(canvas, controller);
}

}  // namespace quests
