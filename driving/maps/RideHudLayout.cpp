/*
 * Builds the ride's interface in code as one tree of elements under a canvas root, and wires its
 * buttons and sliders to the UIManager on that root. The root's components come first because the
 * panel builders need the manager and the appear group; the main panel follows because the
 * steering controls are laid into it. Animations nest from the inside out: an effect goes into a
 * UIAnimation, and that into a UIAnimationGroup which a panel or manager component holds. Click
 * and slider callbacks run long after building, so they keep the manager in an engine::Ref and
 * test it before use.
 */
#include "driving/maps/RideHudLayout.h"

#include <string>

#include "devtools/debug/Buffer.h"
#include "driving/input/SteeringControlsLayout.h"
#include "driving/hunting/GameCompletePanel.h"
#include "driving/hunting/GameInformPanel.h"
#include "driving/maps/HudBuilder.h"
#include "driving/maps/HudPictures.h"
#include "driving/maps/RideResultsLayout.h"
#include "driving/ui/UIAnimationManager.h"
#include "driving/ui/UIButtonPlayFromPause.h"
#include "driving/ui/UIManager.h"
#include "driving/ui/UIPausePanel.h"
#include "driving/car/Car.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "garage/ui/animation/UIAnimAppearScale.h"
#include "garage/ui/animation/UIAnimFade.h"
#include "garage/ui/animation/UIAnimMoveAnchPos.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "garage/ui/widgets/PanelHolder.h"

namespace driving {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace hud;

namespace {

// The overtake popup's "scoreAnim": it pops up, rises and fades; at rest, on its first
// frame, it is invisible.
void AddScoreAnim(engine::Text* popup) {
  engine::UiAnimationClip clip;
  clip.name = "scoreAnim";
  // The label's position is read once and written into the keys, so the label must be placed
  // before this call and moving it later does not move the animation. A popup at (-300, 40) rises
  // from y 40 to y 110.
  const Vector2 at = popup->rectTransform()->AnchoredPosition();
  // Each key is a time and its values: fully visible by 0.08, held until 0.7, then faded out by
  // 1.0.
  clip.tracks.push_back({"", engine::AnimatedProperty::Alpha, {{0.0f, {0, 0, 0, 0}}, {0.08f, {1, 0, 0, 0}},
                                                                {0.7f, {1, 0, 0, 0}}, {1.0f, {0, 0, 0, 0}}}});
  // The scale overshoots to 1.25 and settles at 1 by 0.3, well before the fade begins, so the
  // number is readable at its true size.
  clip.tracks.push_back({"", engine::AnimatedProperty::Scale, {{0.0f, {0.6f, 0.6f, 1, 0}}, {0.12f, {1.25f, 1.25f, 1, 0}},
                                                                {0.3f, {1, 1, 1, 0}}}});
  clip.tracks.push_back({"", engine::AnimatedProperty::Position,
                         {{0.0f, {at.x, at.y, 0, 0}}, {1.0f, {at.x, at.y + 70.0f, 0, 0}}}});
  auto* animator = popup->gameObject()->AddComponent<engine::UiAnimator>();
  animator->AddClip(std::move(clip));
  // Matches the first alpha key, because nothing here plays the clip and the label would otherwise
  // show until its first run.
  popup->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
}

// Builds one bonus icon as a disc that can be emptied like a clock face, starting full. It starts
// 580 px right of the bar's left middle and 200 px below it, outside the 400 px bar, so whatever
// shows the bonus also has to bring it to its place.
void BonusIcon(const char* name, RectTransform* bar, const Color& color, const char* mark) {
  engine::Image* icon = Picture(name, bar, {{0.0f, 0.5f}, {580.0f, -200.0f}, {64.0f, 64.0f}}, color);
  // The anchor is the bar's left middle; a centred pivot makes the position mean the icon's middle
  // and keeps it in place when scaled.
  icon->rectTransform()->SetPivot(kCentre);
  icon->SetSprite(HudPictures::Disc());
  icon->SetType(engine::ImageType::Filled);
  icon->SetFillMethod(engine::FillMethod::Radial360);
  icon->SetFillAmount(1.0f);
  icon->SetRaycastTarget(false);
  Label("mark", icon->rectTransform(), {kCentre, {0.0f, 0.0f}, {64.0f, 64.0f}}, 28, TextAnchor::MiddleCenter, mark);
  // One group alpha hides the disc and its mark together, so showing the icon means raising a
  // single value.
  Fading(icon->gameObject(), 0.0f);
}

// Appears by scaling up each time driving resumes.
garage::UIAnimation* AppearAnimation(RectTransform* element, float duration) {
  // The scale effect and the UIAnimation that runs it sit on the element itself. The result
  // belongs to no group yet; the caller has to add it to one.
  auto* scale = element->gameObject()->AddComponent<garage::UIAnimAppearScale>();
  scale->_duration = duration;
  auto* animation = element->gameObject()->AddComponent<garage::UIAnimation>();
  animation->AddAnimation(scale, false, 0.0f);
  return animation;
}

// Speed, units, gear and the tachometer, in the upper left: the lower corners belong
// to the pedals and the steering, the upper right to the rear-view mirror.
RectTransform* BuildSpeedGauge(RectTransform* main) {
  RectTransform* gauge = Element("speedGauge", main, {kTopLeft, {24.0f, -24.0f}, {380.0f, 160.0f}});
  gauge->gameObject()->AddComponent<engine::Image>()->SetColor(kBox);
  // Speed and units share the bottom right corner: the units take 84 px after a 16 px margin, so
  // the number ends 100 px in. Widening the units means moving the number too.
  Label("txtSpeed", gauge, {kBottomRight, {-100.0f, 14.0f}, {220.0f, 90.0f}}, 68, TextAnchor::MiddleRight, "0");
  Label("txtSpeedUnits", gauge, {kBottomRight, {-16.0f, 22.0f}, {84.0f, 36.0f}}, 24, TextAnchor::MiddleRight, "KMH",
        kGold);
  Localized(Label("gearCaption", gauge, {kBottomLeft, {16.0f, 86.0f}, {70.0f, 26.0f}}, 18, TextAnchor::MiddleCenter,
                  "GEAR"),
            "hud_gear");
  Label("txtGear", gauge, {kBottomLeft, {16.0f, 14.0f}, {70.0f, 72.0f}}, 54, TextAnchor::MiddleCenter, "1", kGold);
  Localized(Label("rpmCaption", gauge, {kTopLeft, {16.0f, -8.0f}, {80.0f, 22.0f}}, 16, TextAnchor::MiddleLeft, "RPM"),
            "hud_rpm");
  // Track and bar share corner and height, and the track is created first so that the bar lies
  // over it. It ends at 100 + 250 = 350 of the gauge's 380 px.
  Picture("rpmTrack", gauge, {kTopLeft, {100.0f, -12.0f}, {250.0f, 14.0f}}, Color(1.0f, 1.0f, 1.0f, 0.12f));
  // The tachometer bar grows to the right: 1.5 times its 16 px per 1000 rpm.
  engine::Image* bar = Picture("tahometer", gauge, {kTopLeft, {100.0f, -12.0f}, {16.0f, 14.0f}}, {0.0f, 1.0f, 0.0f, 1.0f});
  // With the pivot at the top left, growth moves only the right edge; a centred one would push the
  // bar out of the track on the left as well.
  bar->rectTransform()->SetPivot({0.0f, 1.0f});
  bar->SetRaycastTarget(false);
  return gauge;
}

// Fills the panel and returns it, so that Build can hand it to the steering controls as their
// parent. The appear group receives the score box and the speed gauge; the other elements here
// start hidden, blank or simply in place.
RectTransform* BuildMainPanel(RectTransform* root, UIManager* manager, garage::UIAnimationGroup* appear) {
  RectTransform* main = Panel("MainPanel", root);

  // The score and its multiplier.
  RectTransform* scoreBox = Element("scoreBox", main, {kTop, {0.0f, -16.0f}, {420.0f, 120.0f}});
  // The score takes 74 px and the multiplier starts right below it with 44 px, so both fit the
  // box: 118 of 120 px.
  Label("txtScore", scoreBox, {kTop, {0.0f, 0.0f}, {420.0f, 74.0f}}, 58, TextAnchor::MiddleCenter, "0");
  Label("scoreMultiplierTxt", scoreBox, {kTop, {0.0f, -74.0f}, {200.0f, 44.0f}}, 32, TextAnchor::MiddleCenter, "x1.0",
        kGold);
  appear->AddAnimation(AppearAnimation(scoreBox, 0.5f), false, 0.0f);

  // The coin label flies in from the lower right towards the score.
  RectTransform* coins = Element("coinsBonusHolder", main, {kTop, {0.0f, -40.0f}, {10.0f, 10.0f}});
  // The 10 px holder only marks a point near the score. The label's offset counts from it, so the
  // label starts 500 px to the right and 280 px below, and unseen.
  Fading(Label("txtCoinsBonus", coins, {kCentre, {500.0f, -280.0f}, {420.0f, 130.0f}}, 96, TextAnchor::MiddleCenter,
               "", kGold)
             ->gameObject(),
         0.0f);

  // The drift's points, and where they fly when banked.
  RectTransform* drift = Element("driftHolder", main, {kCentre, {0.0f, 150.0f}, {10.0f, 10.0f}});
  // The label rests exactly on its holder, so its own position is zero until it flies, and
  // returning it means setting zero again.
  Fading(Label("txtDriftScore", drift, {kCentre, {0.0f, 0.0f}, {640.0f, 130.0f}}, 96)->gameObject(), 0.0f);

  AddScoreAnim(Label("txtLScore", main, {kCentre, {-300.0f, 40.0f}, {300.0f, 64.0f}}, 44));
  AddScoreAnim(Label("txtRScore", main, {kCentre, {300.0f, 40.0f}, {300.0f, 64.0f}}, 44));
  // The countdown runs while the main panel is hidden: it stands beside it.
  Label("txtStartCounter", root, {kCentre, {0.0f, 40.0f}, {320.0f, 200.0f}}, 150, TextAnchor::MiddleCenter, "", kGold);

  // The timed bonus icons settle on a bar in the upper left.
  RectTransform* bar = Element("bonusBar", main, {kTopLeft, {24.0f, -200.0f}, {400.0f, 80.0f}});
  // All three icons start on the same spot; nothing here gives them separate slots on the bar.
  BonusIcon("maxPowerBonus", bar, {1.0f, 0.3f, 0.2f, 1.0f}, "P");
  BonusIcon("noTrafficBonus", bar, {0.3f, 0.9f, 0.4f, 1.0f}, "0");
  BonusIcon("x2Bonus", bar, {0.6f, 0.0f, 1.0f, 1.0f}, "x2");

  appear->AddAnimation(AppearAnimation(BuildSpeedGauge(main), 0.5f), false, 0.1f);

  // The lambda outlives this call, so it captures a Ref instead of the raw pointer, and a click
  // with the reference empty does nothing.
  engine::Ref<UIManager> ui(manager);
  TextButton("pauseButton", main, {kTopRight, {-24.0f, -24.0f}, {84.0f, 84.0f}}, "hud_pause_button", "II", kQuiet,
             [ui] {
               if (ui) ui->OpenPausePanel();
             });

  // Both notices occupy the same place, so showing them together would overlap them. They start
  // inactive, and a search by name must therefore include inactive objects.
  Label("masterLeftGameText", main, {kTop, {0.0f, -200.0f}, {800.0f, 48.0f}}, 30)->gameObject()->SetActive(false);
  Label("allPlayersLeftGameText", main, {kTop, {0.0f, -200.0f}, {800.0f, 48.0f}}, 30)->gameObject()->SetActive(false);
  return main;
}

// A volume row of the pause panel: its caption and slider.
engine::Slider* VolumeSlider(const char* name, RectTransform* box, float y, const char* key, const char* caption) {
  // The caption and the thinner track are centred on one line: 40 px from y and 24 px from y - 8
  // both have their middle at y - 20. Across, the caption ends at -70 and the track starts at -60.
  Localized(Label(std::string(name) + "Caption", box, {kTop, {-150.0f, y}, {160.0f, 40.0f}}, 26, TextAnchor::MiddleLeft,
                  caption),
            key);
  engine::Image* track = Picture(name, box, {kTop, {70.0f, y - 8.0f}, {260.0f, 24.0f}}, {1.0f, 1.0f, 1.0f, 0.2f});
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  // The fill is created before the handle's area so that the handle lies on top of it.
  RectTransform* fill = Panel("Fill", track->rectTransform());
  fill->gameObject()->AddComponent<engine::Image>()->SetColor(kGold);
  RectTransform* area = Panel("HandleArea", track->rectTransform());
  RectTransform* handle = RectTransform::Create("Handle", area);
  handle->SetSizeDelta({18.0f, 16.0f});
  handle->gameObject()->AddComponent<engine::Image>()->SetColor(kWhite);
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  // Full volume is only a starting position. Setting it without notification keeps it from passing
  // for a change by the player.
  slider->SetValueWithoutNotify(1.0f);
  return slider;
}

// Builds the pause box and gives one animation group to both the UIPausePanel and the resume
// button, so the two work with the same slide. The manager receives the panel through its field.
void BuildPausePanel(RectTransform* root, UIManager* manager) {
  RectTransform* pause = Panel("PausePanel", root, true);
  auto* group = pause->gameObject()->AddComponent<garage::UIAnimationGroup>();
  auto* panel = pause->gameObject()->AddComponent<UIPausePanel>();
  panel->_uIAnimationGroup = group;
  manager->_uIPanelPause = panel;

  // The box slides in from above.
  RectTransform* box = Element("pauseBox", pause, {kCentre, {0.0f, 0.0f}, {560.0f, 500.0f}});
  box->gameObject()->AddComponent<engine::Image>()->SetColor(kBox);
  auto* slide = box->gameObject()->AddComponent<garage::UIAnimMoveAnchPos>();
  // At 1280 x 720 the box starts wholly off screen: its centre is at 720 and its half height is
  // 250, so the lower edge is at 470, while the screen's top is 360 above the centre.
  slide->_defLocalPos = {0.0f, 720.0f};
  slide->_targetPos = {0.0f, 0.0f};
  slide->_ease = engine::Ease::OutQuad;
  slide->_duration = 0.6f;
  auto* animation = box->gameObject()->AddComponent<garage::UIAnimation>();
  animation->AddAnimation(slide, false, 0.0f);
  group->AddAnimation(animation, false, 0.0f);

  Localized(Label("pauseTitle", box, {kTop, {0.0f, -24.0f}, {500.0f, 80.0f}}, 60, TextAnchor::MiddleCenter, "PAUSE"),
            "hud_pause_title");
  engine::Ref<UIManager> ui(manager);
  engine::Slider* music = VolumeSlider("musicVolumeSlider", box, -130.0f, "pause_music", "Music");
  // The float is ignored because MusicVolume takes the slider itself; both references are tested
  // before that call.
  music->onValueChanged += [ui, slider = engine::Ref<engine::Slider>(music)](float) {
    if (ui && slider) ui->MusicVolume(slider.Get());
  };
  engine::Slider* sound = VolumeSlider("gameVolumeSlider", box, -200.0f, "pause_sound", "Sound");
  sound->onValueChanged += [ui, slider = engine::Ref<engine::Slider>(sound)](float) {
    if (ui && slider) ui->GameVolume(slider.Get());
  };

  engine::Button* resume =
      TextButton("pausePanelResumeButton", box, {kBottom, {0.0f, 150.0f}, {320.0f, 76.0f}}, "pause_resume", "RESUME",
                 kButton);
  // Resume gets no callback as its neighbours do: this component handles the click, and needs both
  // the manager and the group for it.
  auto* play = resume->gameObject()->AddComponent<UIButtonPlayFromPause>();
  play->_uIManager = manager;
  play->_animationGroup = group;
  // Keeps the button working in unscaled time, so a time scale of zero does not freeze it.
  play->ignoreTimeScale = true;
  // The car is looked up through the manager at the click, so it need not exist while the HUD is
  // built; without one the click does nothing.
  TextButton("pausePanelRestartButton", box, {kBottom, {-130.0f, 40.0f}, {240.0f, 76.0f}}, "pause_restart", "RESTART",
             kQuiet, [ui] {
               if (ui && ui->car) ui->car->PauseMenuRestart();
             });
  TextButton("pausePanelHomeButton", box, {kBottom, {130.0f, 40.0f}, {240.0f, 76.0f}}, "pause_home", "HOME", kQuiet,
             [ui] {
               // The check comes before the flag is set: without a car nobody leaves the ride, and
               // the flag would linger for a later visit to the menu.
               if (!ui || !ui->car) return;
               // Every way home opens the garage at once, as the results' home does.
               devtools::Buffer::SetGarageImmediateInMenu(true);
               // Comes after the flag, which must be in place before the menu loads.
               ui->car->PauseMenuGoHome();
             });
  pause->gameObject()->SetActive(false);
}

// A notice that fades in and out as a whole; hidden at first.
garage::PanelHolder* FadingPanel(RectTransform* panel) {
  auto* holder = panel->gameObject()->AddComponent<garage::PanelHolder>();
  engine::CanvasGroup* group = Fading(panel->gameObject(), 0.0f);
  // The notice is hidden by alpha alone and its object stays active, so without these two settings
  // an unseen panel could still take touches meant for the controls.
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  holder->_canvasGroup = group;
  return holder;
}

// The car hunt's notices under the score: the keys collected, and the hunt completed.
void BuildHuntPanels(RectTransform* root) {
  // The notices hang on the root, so hiding the main panel does not hide them. At 150 px down they
  // clear the score box, which ends at 16 + 120 = 136 px.
  RectTransform* inform = Element("GameInformPanel", root, {kTop, {0.0f, -150.0f}, {360.0f, 96.0f}});
  inform->gameObject()->AddComponent<engine::Image>()->SetColor(kBox);
  auto* informPanel = inform->gameObject()->AddComponent<GameInformPanel>();
  informPanel->_panelHolder = FadingPanel(inform);
  informPanel->_textName = Localized(
      Label("caption", inform, {kTop, {0.0f, -6.0f}, {340.0f, 34.0f}}, 24, TextAnchor::MiddleCenter, "HUNT KEYS"),
      "hunt_keys");
  informPanel->_textCount =
      Label("count", inform, {kBottom, {0.0f, 6.0f}, {340.0f, 54.0f}}, 42, TextAnchor::MiddleCenter, "0/0", kGold);

  // Sits at the same place as the key notice, so the two overlap if both are visible at once.
  RectTransform* complete = Element("GameCompletePanel", root, {kTop, {0.0f, -150.0f}, {560.0f, 120.0f}});
  complete->gameObject()->AddComponent<engine::Image>()->SetColor(kBox);
  auto* completePanel = complete->gameObject()->AddComponent<GameCompletePanel>();
  completePanel->_panelHolder = FadingPanel(complete);
  completePanel->_textName = Localized(Label("caption", complete, {kTop, {0.0f, -8.0f}, {540.0f, 40.0f}}, 30,
                                             TextAnchor::MiddleCenter, "HUNT COMPLETE", kGold),
                                       "hunt_complete");
  completePanel->_textCarName =
      Label("carName", complete, {kBottom, {0.0f, 10.0f}, {540.0f, 60.0f}}, 44, TextAnchor::MiddleCenter);
}

}  // namespace

GameObject* RideHudLayout::Build() {
  RectTransform* root = RectTransform::Create("HUD");
  GameObject* hud = root->gameObject();
  hud->SetTag("UIManager");
  hud->SetLayer(engine::LayerMask::NameToLayer("UI"));
  hud->AddComponent<engine::Canvas>();
  auto* scaler = hud->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280.0f, 720.0f});
  // Width and height count equally. A 1920 x 1080 screen gives 1.5 on both axes and so a scale of
  // 1.5; on other shapes the scale falls between the two ratios.
  scaler->SetMatchWidthOrHeight(0.5f);
  hud->AddComponent<engine::GraphicRaycaster>();
  // Buttons and sliders get no input without an event system, and the scene may not have one yet.
  engine::EventSystem::EnsureExists();
  auto* manager = hud->AddComponent<UIManager>();
  manager->_canvasGroup = hud->AddComponent<engine::CanvasGroup>();
  auto* animations = hud->AddComponent<UIAnimationManager>();
  auto* appear = hud->AddComponent<garage::UIAnimationGroup>();
  // The group is still empty here; BuildMainPanel adds its animations to this same object
  // afterwards.
  animations->_mainPanelAnim = appear;

  // The main panel is built while the arguments are evaluated, so it exists before the steering
  // controls need it. Later children of the root lie over earlier ones, which puts the pause panel
  // and the results on top.
  SteeringControlsLayout::Build(root, BuildMainPanel(root, manager, appear), manager);
  BuildHuntPanels(root);
  BuildPausePanel(root, manager);
  RideResultsLayout::Build(root, manager);
  return hud;
}

}  // namespace driving
