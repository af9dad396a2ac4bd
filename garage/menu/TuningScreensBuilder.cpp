/*
 * Assembles the paint and skin screens in code: the visible controls go into the given views,
 * while the handlers and view components that drive them sit on two objects under the menu's
 * transform. Buttons reach the handlers through Refs tested at each tap. When a view shows, its
 * event hands the car then on the holder to the handlers; when the paint or skins view hides, its
 * event undoes. Paint is built before skins because both screens work through the same
 * PaintingTuningHandler.
 */
#include "garage/menu/TuningScreensBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "garage/badges/BadgeNotify.h"
#include "garage/badges/NewSkinNotificationInitializer.h"
#include "garage/badges/NewSkinNotificationRule.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/menu/MenuLayout.h"
#include "garage/menu/MenuManager.h"
#include "garage/tuning/ColorPresetHandler.h"
#include "garage/tuning/ColorPresetView.h"
#include "garage/tuning/PaintingTuningHandler.h"
#include "garage/tuning/PaintingTuningView.h"
#include "garage/tuning/SkinTuningHandler.h"
#include "garage/tuning/SkinTuningView.h"
#include "garage/tuning/SkinView.h"
#include "garage/ui/widgets/ColorSlider.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "garage/views/CanvasScreenView.h"

namespace garage {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

using namespace anchors;

// Eight swatches of 96 with seven gaps of 16 take 880 units, the width given to both grids below.
constexpr int kButtonsPerRow = 8;
constexpr float kSwatch = 96.0f;
constexpr float kSwatchGap = 16.0f;

// The place of the i-th swatch of a grid of kButtonsPerRow columns.
MenuLayout::Place GridPlace(int index) {
  // Cells fill left to right, then downward, and y is negative because it is measured down from
  // the top: index 10 is column 2, row 1, at (224, -112).
  const int column = index % kButtonsPerRow;
  const int row = index / kButtonsPerRow;
  return {kTopLeft, {column * (kSwatch + kSwatchGap), -row * (kSwatch + kSwatchGap)}, {kSwatch, kSwatch}};
}

// The alpha track of a channel: a strip from clear to the channel's hue.
std::shared_ptr<engine::Sprite> AlphaTrack(engine::Color32 hue, const std::string& name) {
  constexpr int kWidth = 64;
  auto texture = std::make_shared<engine::Texture2D>(kWidth, 1);
  for (int x = 0; x < kWidth; ++x) {
    // Alpha climbs from 40 at x = 0 to 255 at x = 63, so the low end keeps a faint tint; x = 32
    // gives 40 + 6880 / 63 = 149. Multiplying before the integer division matters: x / 63 alone
    // would be 0 for all but the last pixel.
    const auto a = static_cast<std::uint8_t>(40 + x * 215 / (kWidth - 1));
    texture->SetPixel(x, 0, engine::Color32(hue.r, hue.g, hue.b, a));
  }
  texture->Apply();
  texture->SetName(name);
  return engine::Sprite::Create(texture, name);
}

// Makes one channel's slider, tints its fill child and adds the component that animates it. The
// animation is returned rather than the slider because ColorSlider's channel fields take that
// type. The child path is not tested for null, so it must match what MenuLayout::MakeSlider
// creates.
SliderFillAnimation* ChannelSlider(const char* name, Transform* parent, float y, const engine::Color& fill) {
  engine::Slider* slider = MenuLayout::MakeSlider(name, parent, {kTop, {0.0f, y}, {520.0f, 36.0f}});
  slider->transform()->Find("FillArea/Fill")->gameObject()->GetComponent<engine::Image>()->SetColor(fill);
  auto* animation = slider->gameObject()->AddComponent<SliderFillAnimation>();
  animation->m_slider = slider;
  animation->m_animationTime = 0.2f;
  return animation;
}

// The car on the garage's holder, or none.
PreviewCar* ShownCar(const engine::Ref<CarSelectionView>& cars) { return cars ? cars->shownInstance() : nullptr; }

// Puts the paint components on the screen object and the controls in the view, then joins them.
// Button and event callbacks hold a Ref to the handler instead of a raw pointer, so each can test
// it before the call.
void BuildPaintView(CanvasScreenView* view, GameObject* screen, const engine::Ref<CarSelectionView>& cars) {
  Transform* root = view->transform();
  auto* painting = screen->AddComponent<PaintingTuningHandler>();
  auto* paintView = screen->AddComponent<PaintingTuningView>();
  painting->m_view = paintView;
  engine::Ref<PaintingTuningHandler> handler(painting);

  // The channel tabs.
  const char* tabs[] = {"BodyTab", "AttenuationTab", "WheelsTab", "InteriorTab"};
  // The three arrays are read with one index, which is also the state given to the handler, so
  // reordering one means reordering all. Tabs are 230 wide and start 250 apart: 60, 310, 560 and
  // 810.
  const char* keys[] = {"garage_paint_body_tab", "garage_paint_attenuation_tab", "garage_paint_wheels_tab",
                        "garage_paint_interior_tab"};
  const char* captions[] = {"Body", "Shine", "Wheels", "Interior"};
  for (int i = 0; i < 4; ++i) {
    MenuLayout::MakeButton(tabs[i], root, {kTopLeft, {60.0f + i * 250.0f, -180.0f}, {230.0f, 80.0f}}, keys[i],
                           captions[i])
        ->onClick.Add([handler, i] {
          // The index is captured by value; a reference to the loop variable would dangle by the
          // time of the tap.
          if (handler) handler->SetState(i);
        });
  }

  // The colour slider.
  engine::Image* panel =
      MenuLayout::Picture("ColorSlider", root, {kLeft, {60.0f, 40.0f}, {600.0f, 330.0f}}, MenuLayout::kPanel);
  auto* slider = panel->gameObject()->AddComponent<ColorSlider>();
  slider->m_colorRedSlider = ChannelSlider("RedSlider", panel->transform(), -40.0f, engine::Color(0.9f, 0.2f, 0.2f, 1));
  slider->m_colorGreenSlider =
      ChannelSlider("GreenSlider", panel->transform(), -110.0f, engine::Color(0.2f, 0.8f, 0.3f, 1));
  slider->m_colorBlueSlider = ChannelSlider("BlueSlider", panel->transform(), -180.0f, engine::Color(0.2f, 0.4f, 0.95f, 1));
  SliderFillAnimation* alpha = ChannelSlider("AlphaSlider", panel->transform(), -250.0f, engine::Color(1, 1, 1, 0.6f));
  slider->m_colorAlphaSlider = alpha;
  slider->m_animationTime = 0.2f;
  painting->m_colorSlider = slider;
  // This is the image on the slider's own object, not the FillArea/Fill child that ChannelSlider
  // tinted.
  paintView->m_alphaSliderFillImages.emplace_back(alpha->gameObject()->GetComponent<engine::Image>());
  // One strip for each tab, in the tabs' order, so a new channel needs an entry here as well.
  paintView->m_alphaSliderSprites = {AlphaTrack({230, 230, 235, 255}, "BodyGloss"),
                                     AlphaTrack({255, 200, 120, 255}, "ShineStrength"),
                                     AlphaTrack({200, 200, 210, 255}, "WheelGloss"),
                                     AlphaTrack({160, 140, 120, 255}, "InteriorGloss")};
  // Selects the first tab's strip; it comes after the image and the sprites are in place, since it
  // works from them.
  paintView->SetAlphaSliderSprite(0);

  // The presets: up to 16 swatches.
  engine::Image* presetsPanel =
      MenuLayout::Picture("Presets", root, {kBottomLeft, {60.0f, 60.0f}, {920.0f, 300.0f}}, MenuLayout::kPanel);
  MenuLayout::Label("PresetsTitle", presetsPanel->transform(), {kTop, {0.0f, -8.0f}, {900.0f, 50.0f}},
                    "garage_paint_presets_title", "Colour presets", 34);
  // The grid is 220 high and two rows need 96 + 16 + 96 = 208, which is why 16 swatches are the
  // limit; a third row would start at -224, below the grid.
  RectTransform* grid =
      MenuLayout::Element("PresetGrid", presetsPanel->transform(), {kTopLeft, {20.0f, -64.0f}, {880.0f, 220.0f}});
  auto* presets = screen->AddComponent<ColorPresetHandler>();
  presets->m_viewHolder = grid;
  presets->m_holder = presetsPanel->gameObject();
  presets->m_paintingTuningHandler = painting;
  // The counter lives in shared memory so that copies of the template function go on with one
  // count. It is never set back, so swatches made later take the next free cells and names rather
  // than starting again at 0.
  auto made = std::make_shared<int>(0);
  presets->m_viewTemplate = [made](Transform* parent) -> ColorPresetView* {
    const int index = (*made)++;
    engine::Image* swatch =
        MenuLayout::Picture("Preset" + std::to_string(index), parent, GridPlace(index), engine::Color::White());
    auto* button = swatch->gameObject()->AddComponent<engine::Button>();
    // The swatch serves as both the button's target graphic and the preset's image, so one object
    // takes the tap and shows the colour.
    button->SetTargetGraphic(swatch);
    auto* preset = swatch->gameObject()->AddComponent<ColorPresetView>();
    preset->m_button = button;
    preset->m_image = swatch;
    return preset;
  };

  // Apply (with its price) and undo.
  engine::Button* apply = MenuLayout::MakeButton("PaintApplyButton", root, {kBottomRight, {-60.0f, 200.0f}, {420.0f, 110.0f}},
                                                 "garage_paint_apply_btn", "Apply", true);
  engine::Text* price = MenuLayout::Label("PaintPriceText", apply->transform(), {kRight, {-20.0f, 0.0f}, {160.0f, 80.0f}},
                                          "", "0", 40, engine::TextAnchor::MiddleRight, MenuLayout::kAccentText);
  // The paint view receives the button's object and the price text in lists, so further apply
  // buttons could be added beside this one.
  paintView->m_applyButtons.emplace_back(apply->gameObject());
  paintView->m_priceTexts.emplace_back(price);
  apply->onClick.Add([handler] {
    if (handler) handler->TryApplyVoid();
  });
  MenuLayout::MakeButton("PaintUndoButton", root, {kBottomRight, {-60.0f, 60.0f}, {420.0f, 110.0f}}, "garage_paint_undo_btn",
                         "Undo")
      ->onClick.Add([handler] {
        if (handler) handler->Undo();
      });
  // The button starts hidden, though the paint view already holds its object; the undo button
  // stays visible.
  apply->gameObject()->SetActive(false);

  engine::Ref<ColorPresetHandler> presetsRef(presets);
  // The car is looked up at each showing, not at build time, because the player may have changed
  // it since. It may be null when none is shown, and is passed on all the same. The paint handler
  // gets it before the presets, which work through that handler.
  view->showing += [handler, presetsRef, cars] {
    PreviewCar* car = ShownCar(cars);
    if (handler) handler->Initialize(car);
    if (presetsRef) presetsRef->Initialize(car);
  };
  // Leaving the view drops the unapplied paint at once, with no animation running on after the
  // screen has gone.
  view->hiding += [handler] {
    if (handler) handler->UndoWithoutAnimation();
  };
}

// Makes one skin cell: a background that takes the taps, a thumbnail over it and a SkinView
// joining the two. It serves both the "no skin" cell and the grid's template.
SkinView* MakeSkinButton(const std::string& name, Transform* parent, const MenuLayout::Place& place) {
  engine::Image* background = MenuLayout::Picture(name, parent, place, MenuLayout::kButton);
  auto* button = background->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  // The thumbnail is 16 smaller each way, so a 96 cell shows an 80 picture with an 8 unit border
  // of background.
  engine::Image* thumbnail = MenuLayout::Picture("Thumbnail", background->transform(),
                                                 {{0.5f, 0.5f}, Vector2::Zero(), place.size - Vector2(16.0f, 16.0f)},
                                                 engine::Color::White());
  // The thumbnail covers most of the cell, so it must let taps through to the button behind it. It
  // also starts inactive, leaving the bare background.
  thumbnail->SetRaycastTarget(false);
  thumbnail->gameObject()->SetActive(false);
  auto* skin = background->gameObject()->AddComponent<SkinView>();
  skin->m_image = thumbnail;
  skin->m_background = background;
  skin->m_button = button;
  return skin;
}

// Builds the skins view and also wires the tuning view's entry button, whose badge depends on the
// shown car. The paint handler comes from the paint screen, and enter must already exist, since it
// is dereferenced here.
void BuildSkinsView(CanvasScreenView* view, GameObject* screen, const engine::Ref<CarSelectionView>& cars,
                    PaintingTuningHandler* painting, engine::Button* enter, CanvasScreenView* tuningView) {
  Transform* root = view->transform();
  auto* skinView = screen->AddComponent<SkinTuningView>();
  auto* skins = screen->AddComponent<SkinTuningHandler>();
  skins->m_view = skinView;
  skins->m_paintingHandler = painting;
  engine::Ref<SkinTuningHandler> handler(skins);

  MenuLayout::Label("SkinName", root, {kTop, {0.0f, -170.0f}, {900.0f, 80.0f}}, "", "", 56);
  // The text is fetched by the name given just above, so the two strings must change together.
  skinView->m_skinNameText = root->Find("SkinName")->gameObject()->GetComponent<engine::Text>();

  engine::Image* list =
      MenuLayout::Picture("SkinList", root, {kBottomLeft, {60.0f, 60.0f}, {1020.0f, 300.0f}}, MenuLayout::kPanel);
  // The "no skin" cell stands outside the grid, which begins one step to its right at 20 + 96 + 16
  // = 132 and ends at 1012, inside the 1020 wide panel.
  skinView->m_defaultView =
      MakeSkinButton("NoSkinButton", list->transform(), {kTopLeft, {20.0f, -20.0f}, {kSwatch, kSwatch}});
  MenuLayout::Label("NoSkinLabel", skinView->m_defaultView->transform(), {{0.5f, 0.5f}, Vector2::Zero(), {90.0f, 60.0f}},
                    "garage_skins_none", "None", 26);
  RectTransform* grid =
      MenuLayout::Element("SkinGrid", list->transform(), {kTopLeft, {20.0f + kSwatch + kSwatchGap, -20.0f}, {880.0f, 260.0f}});
  skinView->m_skinHolder = grid;
  // As with the presets, one shared count numbers the cells across copies of the template.
  auto made = std::make_shared<int>(0);
  skinView->m_viewTemplate = [made](Transform* parent) {
    const int index = (*made)++;
    return MakeSkinButton("Skin" + std::to_string(index), parent, GridPlace(index));
  };

  engine::Button* apply = MenuLayout::MakeButton("SkinApplyButton", root, {kBottomRight, {-60.0f, 200.0f}, {420.0f, 110.0f}},
                                                 "garage_skins_apply_btn", "Apply", true);
  apply->onClick.Add([handler] {
    if (handler) handler->SelectSkin();
  });
  // Buy takes exactly the same rectangle as apply, so the two are meant to be shown one at a time;
  // the skin view receives both objects below.
  engine::Button* buy = MenuLayout::MakeButton("SkinBuyButton", root, {kBottomRight, {-60.0f, 200.0f}, {420.0f, 110.0f}},
                                               "garage_skins_buy_btn", "Buy", true);
  engine::Text* price = MenuLayout::Label("SkinPriceText", buy->transform(), {kRight, {-20.0f, 0.0f}, {160.0f, 80.0f}}, "",
                                          "0", 40, engine::TextAnchor::MiddleRight, MenuLayout::kAccentText);
  buy->onClick.Add([handler] {
    if (handler) handler->TryPurchaseShownSkinVoid();
  });
  skinView->m_applyButton = apply->gameObject();
  skinView->m_buyButton = buy->gameObject();
  skinView->m_priceText = price;

  // Use the skin's own colours.
  engine::Image* box = MenuLayout::Picture("UseSkinColorsToggle", root, {kBottomRight, {-60.0f, 340.0f}, {420.0f, 80.0f}},
                                           MenuLayout::kPanel);
  engine::Image* check = MenuLayout::Picture("Check", box->transform(), {kLeft, {16.0f, 0.0f}, {48.0f, 48.0f}},
                                             MenuLayout::kAccent);
  check->SetRaycastTarget(false);
  MenuLayout::Label("Label", box->transform(), {kRight, {-16.0f, 0.0f}, {320.0f, 70.0f}}, "garage_skins_use_colors",
                    "Skin colours", 34, engine::TextAnchor::MiddleLeft);
  auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetGraphic(check);
  // The toggle starts on without raising its change event.
  toggle->SetIsOnWithoutNotify(true);
  skinView->m_useSkinColorsToggle = toggle;
  // The entry belongs to the tuning view, yet the skin view gets its object, so whether it shows
  // can follow the car's skins.
  skinView->m_enterButton = enter->gameObject();

  // The new-skin badge on the entry.
  auto rule = std::make_shared<NewSkinNotificationRule>();
  engine::Image* dot = MenuLayout::Picture("Badge", enter->transform(), {{1.0f, 1.0f}, {-6.0f, -6.0f}, {30.0f, 30.0f}},
                                           engine::Color(0.95f, 0.2f, 0.2f, 1.0f));
  // The dot lies over the button's corner and must not take the taps meant for it.
  dot->SetRaycastTarget(false);
  auto* badge = dot->gameObject()->AddComponent<BadgeNotify>();
  badge->rootButton = enter;
  // The badge and the initializer share this one rule object: what the initializer sets for a car
  // is what the badge reads. Two separate rules would leave the badge without the car.
  badge->badgeRules.push_back(rule);
  auto* initializer = screen->AddComponent<NewSkinNotificationInitializer>();
  initializer->rule = rule;
  engine::Ref<NewSkinNotificationInitializer> initializerRef(initializer);

  // The entry shows for a car with skins; the badge follows the car.
  tuningView->showing += [handler, initializerRef, cars] {
    PreviewCar* car = ShownCar(cars);
    if (handler) handler->Initialize(car);
    if (initializerRef) initializerRef->Init(car);
  };
  engine::Ref<PaintingTuningHandler> paint(painting);
  view->showing += [handler, paint, cars] {
    PreviewCar* car = ShownCar(cars);
    if (paint) paint->Initialize(car);  // the skin's own colours go through the paint
    if (handler) handler->Initialize(car);
  };
  // A skin that was only tried on is taken off when the view closes.
  view->hiding += [handler] {
    if (handler) handler->Undo();
  };
}

}  // namespace

// Adds the two entry buttons to the tuning view, then builds each screen. The three views and the
// menu are dereferenced without a test, so they must not be null; carView may be, in which case no
// car is handed on.
void TuningScreensBuilder::Build(CanvasScreenView* tuningView, CanvasScreenView* paintView, CanvasScreenView* skinsView,
                                 CarSelectionView* carView, MenuManager* menu) {
  engine::Ref<CarSelectionView> cars(carView);
  engine::Ref<MenuManager> manager(menu);
  Transform* systems = menu->transform();

  Transform* tuning = tuningView->transform();
  engine::Ref<ScreenView> paintTarget(paintView);
  MenuLayout::MakeButton("PaintButton", tuning, {kBottomRight, {-380.0f, 60.0f}, {300.0f, 100.0f}}, "garage_paint_btn",
                         "Paint")
      ->onClick.Add([manager, paintTarget] {
        if (manager) manager->EnterView(paintTarget.Get());
      });
  engine::Ref<ScreenView> skinsTarget(skinsView);
  // This button is kept in a variable because the skins builder hangs the badge on it and passes
  // it to the skin view.
  engine::Button* skinsButton = MenuLayout::MakeButton("SkinsButton", tuning, {kBottomRight, {-60.0f, 60.0f}, {300.0f, 100.0f}},
                                                       "garage_skins_btn", "Skins");
  skinsButton->onClick.Add([manager, skinsTarget] {
    if (manager) manager->EnterView(skinsTarget.Get());
  });

  // The paint screen must come first: the skin screen takes the PaintingTuningHandler that
  // BuildPaintView adds to it.
  GameObject* paintScreen = GameObject::Create("PaintScreen", systems);
  BuildPaintView(paintView, paintScreen, cars);
  GameObject* skinScreen = GameObject::Create("SkinScreen", systems);
  BuildSkinsView(skinsView, skinScreen, cars, paintScreen->GetComponent<PaintingTuningHandler>(), skinsButton,
                 tuningView);
}

}  // namespace garage
