/*
 * Builds a sample screen out of the engine's UI parts, entirely in code, and registers it as the
 * scene "UiDemo". Small helpers create a rectangle, paint it and label it, and BuildUiDemo
 * combines them into a title, a column of buttons, a slider and toggle, a scroll list and an
 * animated panel. The controls report through listeners that hold plain pointers to text labels
 * under the same canvas, so those labels have to live as long as the controls do.
 */
#include "app/DemoScenes.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace app {

using namespace engine;

namespace {

const Color kPanel(0.12f, 0.14f, 0.2f, 0.95f);
const Color kControl(0.745f, 0.784f, 0.784f, 1.0f);
const Color kAccent(1.0f, 0.82f, 0.0f, 1.0f);

// A rectangle anchored at `anchor` of its parent, its pivot there too.
RectTransform* Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchor, anchor);
  // With the pivot on the anchor, position is the gap between matching points of parent and
  // rectangle: the title, anchored at the top centre with y -30, has its top edge 30 units below
  // the canvas top.
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

// The anchors sit on the parent's corners, so the offsets are margins and the rectangle follows
// the parent's size. An inset of 12 leaves 12 units free on each side; the upper offset is
// negative because it is measured from the top right corner.
RectTransform* Stretch(const std::string& name, Transform* parent, float inset = 0.0f) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(Vector2::Zero(), Vector2::One());
  rt->SetOffsetMin(Vector2(inset, inset));
  rt->SetOffsetMax(Vector2(-inset, -inset));
  return rt;
}

// The image is returned so that a caller can go on to set its fill, or switch off its raycast
// target where it must not catch taps.
Image* Paint(RectTransform* rt, Color color) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

// The text goes on a child object of its own, 4 units inside the parent. It is no raycast target,
// so a tap on a caption goes to the button behind it.
Text* Label(Transform* parent, const std::string& text, int size, TextAnchor alignment, Color color = Color::White()) {
  auto* label = Stretch("Text", parent, 4.0f)->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

// A round coin for the inline icon of the title.
std::shared_ptr<Sprite> CoinSprite() {
  auto texture = std::make_shared<Texture2D>(32, 32, Color32(0, 0, 0, 0));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Distances are taken from pixel centres to the middle of the 32 by 32 texture. Pixel (16,
      // 16) is about 0.7 away and becomes gold, (16, 28) is about 12.5 away and falls in the
      // darker rim between 11 and 15, and the corners stay transparent.
      float d = Vector2::Distance(Vector2(x + 0.5f, y + 0.5f), Vector2(16, 16));
      if (d < 15.0f) texture->SetPixel(x, y, d < 11.0f ? Color32(255, 210, 0, 255) : Color32(200, 140, 0, 255));
    }
  }
  texture->Apply();
  return Sprite::Create(texture, "Coin");
}

// Gives the button no size or position: the parent's layout group is expected to arrange it, as
// the column in BuildUiDemo does.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& caption) {
  RectTransform* rt = RectTransform::Create(name, parent);
  Paint(rt, kControl);
  auto* button = rt->gameObject()->AddComponent<Button>();
  Label(rt, caption, 30, TextAnchor::MiddleCenter, Color::Black());
  return button;
}

void BuildUiDemo() {
  EventSystem::EnsureExists();
  RectTransform* root = RectTransform::Create("DemoCanvas");
  root->gameObject()->AddComponent<Canvas>();
  auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  // The positions and sizes below are meant in units of this 1920 by 1080 layout, not in screen
  // pixels.
  scaler->SetReferenceResolution(Vector2(1920, 1080));
  scaler->SetMatchMode(ScreenMatchMode::Expand);
  root->gameObject()->AddComponent<GraphicRaycaster>();
  Paint(Stretch("Background", root), Color(0.05f, 0.06f, 0.09f, 1.0f))->SetRaycastTarget(false);

  // Rich text with an inline icon.
  RectTransform* titleRect = Place("Title", root, Vector2(0.5f, 1.0f), Vector2(0, -30), Vector2(1400, 90));
  auto* title = titleRect->gameObject()->AddComponent<Text>();
  title->SetText("<b>Laneshift</b> interface <color=#FFD200>demo</color> <sprite=0> <i>v0.1</i>");
  title->SetFontSize(56);
  title->SetAlignment(TextAnchor::MiddleCenter);
  // The sprite tag in the title picks from this list by index, so 0 is the coin.
  title->SetInlineSprites({CoinSprite()});
  title->gameObject()->AddComponent<Outline>();

  // Made before the controls because the button listeners and the panel's callback capture this
  // pointer to write to it.
  Text* status = Label(Place("Status", root, Vector2(0.5f, 0.0f), Vector2(0, 20), Vector2(1200, 60)), "Tap a button",
                       32, TextAnchor::MiddleCenter, kAccent);

  // Buttons in a column.
  RectTransform* menu = Place("Menu", root, Vector2(0.0f, 0.5f), Vector2(80, 40), Vector2(360, 420));
  Paint(menu, kPanel);
  auto* column = menu->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetPadding(RectOffset{20, 20, 20, 20});
  column->SetSpacing(20);
  for (const char* caption : {"Play", "Garage", "Settings"}) {
    Button* b = MakeButton(menu, std::string(caption) + "Button", caption);
    // The caption is captured as a bare pointer, which stays valid after the loop because the
    // captions are string literals.
    b->onClick.Add([status, caption] { status->SetText(std::string("Pressed <b>") + caption + "</b>"); });
  }

  // A slider with its value, and a toggle.
  RectTransform* controls = Place("Controls", root, Vector2(0.0f, 0.5f), Vector2(80, -300), Vector2(360, 200));
  Paint(controls, kPanel);
  Text* volume = Label(Place("VolumeLabel", controls, Vector2(0.5f, 1.0f), Vector2(0, -6), Vector2(320, 50)),
                       "Volume 50%", 28, TextAnchor::MiddleLeft);
  RectTransform* sliderRect = Place("VolumeSlider", controls, Vector2(0.5f, 1.0f), Vector2(0, -60), Vector2(320, 30));
  Paint(sliderRect, Color(0.3f, 0.3f, 0.35f, 1.0f));
  auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
  RectTransform* fill = Stretch("Fill", sliderRect);
  Paint(fill, kAccent)->SetRaycastTarget(false);
  RectTransform* area = Stretch("HandleArea", sliderRect);
  RectTransform* handle = RectTransform::Create("Handle", area);
  handle->SetSizeDelta(Vector2(24, 10));
  Paint(handle, Color::White());
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  // Set before the listener is added, so this change does not pass through it; the label's first
  // text says 50% by itself and has to be changed together with this value.
  slider->SetValue(0.5f);
  // The value is a fraction, shown as a rounded percentage: 0.256 reads 26%.
  slider->onValueChanged.Add([volume](float v) { volume->SetText("Volume " + std::to_string(Mathf::RoundToInt(v * 100)) + "%"); });

  RectTransform* toggleRect = Place("SoundToggle", controls, Vector2(0.0f, 0.0f), Vector2(20, 20), Vector2(60, 60));
  Paint(toggleRect, kControl);
  auto* toggle = toggleRect->gameObject()->AddComponent<Toggle>();
  RectTransform* check = Stretch("Checkmark", toggleRect, 12.0f);
  toggle->SetGraphic(Paint(check, Color(0.2f, 0.7f, 0.3f, 1.0f)));
  // As with the slider, the state comes before the listener, and the label below starts with the
  // matching "Sound on".
  toggle->SetIsOn(true);
  Text* soundLabel = Label(Place("SoundLabel", controls, Vector2(0.0f, 0.0f), Vector2(100, 20), Vector2(240, 60)),
                           "Sound on", 28, TextAnchor::MiddleLeft);
  toggle->onValueChanged.Add([soundLabel](bool on) { soundLabel->SetText(on ? "Sound on" : "Sound off"); });

  // A masked scroll list of maps with a scrollbar.
  RectTransform* view = Place("MapList", root, Vector2(0.5f, 0.5f), Vector2(0, -40), Vector2(520, 600));
  Paint(view, kPanel);
  view->gameObject()->AddComponent<Mask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  RectTransform* content = RectTransform::Create("Content", view);
  // The content spans the width of the view and hangs from its top edge; with the pivot at the top
  // too, it grows downwards as rows are added.
  content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
  content->SetPivot(Vector2(0.5f, 1));
  // Keeps a strip of 30 units on the right free for the scrollbar, which is 30 wide.
  content->SetOffsetMax(Vector2(-30, 0));
  content->SetOffsetMin(Vector2(0, 0));
  auto* rows = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  rows->SetPadding(RectOffset{10, 10, 10, 10});
  rows->SetSpacing(8);
  // The layout neither stretches the rows nor sets their height, so each keeps its own 64. The
  // fitter then sizes the content to its rows: 24 times 64, 23 gaps of 8 and 20 of padding make
  // 1740, against a view of 600, so there is something to scroll.
  rows->SetChildForceExpandHeight(false);
  rows->SetChildControlHeight(false);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  for (int i = 1; i <= 24; ++i) {
    RectTransform* row = RectTransform::Create("Map" + std::to_string(i), content);
    row->SetSizeDelta(Vector2(0, 64));
    Paint(row, i % 2 ? Color(0.25f, 0.28f, 0.36f, 1.0f) : Color(0.2f, 0.23f, 0.3f, 1.0f));
    Label(row, "Map " + std::to_string(i) + (i % 5 == 0 ? "  <color=#FFD200>new</color>" : ""), 28, TextAnchor::MiddleLeft);
  }
  scroll->SetContent(content);
  RectTransform* barRect = Place("Scrollbar", view, Vector2(1.0f, 0.5f), Vector2::Zero(), Vector2(30, 0));
  // Replaces the single anchor point from Place with the whole right edge. The size is relative to
  // the anchors, so the height of 0 now means the full height of the view, while the width stays
  // 30 and the pivot keeps the bar inside the edge.
  barRect->SetAnchors(Vector2(1, 0), Vector2(1, 1));
  Paint(barRect, Color(1, 1, 1, 0.3f));
  auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
  bar->SetDirection(ScrollbarDirection::BottomToTop);
  RectTransform* barHandle = Stretch("Handle", barRect);
  Paint(barHandle, Color(0.63f, 1.0f, 0.63f, 1.0f));
  bar->SetHandleRect(barHandle);
  scroll->SetVerticalScrollbar(bar);

  // A panel that slides in, then breathes, with a ring that keeps filling.
  RectTransform* panel = Place("TweenPanel", root, Vector2(1.0f, 0.5f), Vector2(600, 0), Vector2(440, 480));
  Paint(panel, kPanel);
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  Label(Place("PanelTitle", panel, Vector2(0.5f, 1.0f), Vector2(0, -20), Vector2(400, 60)), "<b>Daily reward</b>", 36,
        TextAnchor::MiddleCenter);
  RectTransform* ringRect = Place("Ring", panel, Vector2(0.5f, 0.5f), Vector2(0, -30), Vector2(220, 220));
  auto* ring = Paint(ringRect, kAccent);
  ring->SetType(ImageType::Filled);
  ring->SetFillMethod(FillMethod::Radial360);
  ring->SetRaycastTarget(false);
  // Runs on its own, outside the sequence: each pass takes 3 seconds at an even pace, and -1 loops
  // repeat it without end.
  Tweens::Fill(ring, 0.0f, 3.0f).From(1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  Sequence show = Tweens::NewSequence();
  // Append waits for what came before, while Join starts together with the tween just appended.
  // The slide runs from 0.3 to 1.1 seconds and the fade from 0.3 to 0.8, the status changes at
  // 1.1, and the ring then grows and shrinks back once, until 2.3. OutBack carries the panel a
  // little past -80 before it settles.
  show.AppendInterval(0.3f)
      .Append(Tweens::AnchorPosition(panel, Vector2(-80, 0), 0.8f).SetEase(Ease::OutBack))
      .Join(Tweens::Fade(group, 1.0f, 0.5f))
      .AppendCallback([status] { status->SetText("Panel in"); })
      .Append(Tweens::Scale(ringRect, 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo));
}

}  // namespace

// RegisterGame calls this but leaves the scene out of the build list, so it is reached by its name
// alone.
void RegisterDemoScenes() {
  SceneManager::RegisterScene("UiDemo", [](Scene) { BuildUiDemo(); });
}

}  // namespace app
