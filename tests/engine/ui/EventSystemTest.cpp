/*
 * Checks which object receives a tap, drag, touch or mouse click when several could. Tests start
 * from two overlapping buttons that count their clicks, change what lies over or around them, then
 * send input directly through the event system or as scripted device input. After Flush or some
 * engine steps the counters show who got the click. Interface graphics are tried against each
 * other first, and colliders seen by the camera receive the taps that miss them.
 */
#include "engine/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {
namespace {

// Two buttons over each other at (100, 100)..(300, 200); Front is drawn last, on top.
struct Overlap : UiScene {
  Overlap() {
    back = MakeButton("Back", Root(), Vector2(100, 100), Vector2(200, 100), &backClicks);
    // Covers the whole canvas but holds just Front, so a group, mask or scroll view added to it
    // leaves Back unaffected.
    holder = Box("FrontHolder", Root(), Vector2(0, 0), Vector2(1920, 1080));
    front = MakeButton("Front", holder, Vector2(100, 100), Vector2(200, 100), &frontClicks);
  }
  Button* back;
  Button* front;
  RectTransform* holder;
  // Initialised before the constructor body runs, so the addresses given to MakeButton point at
  // counters already set to 0.
  int backClicks = 0;
  int frontClicks = 0;
};

// Fills the canvas with an image that has no click handler: it can stop a tap but does not count
// one.
RectTransform* Cover(Canvas* canvas) {
  RectTransform* cover = RectTransform::Create("Cover", canvas->transform());
  cover->SetAnchors(Vector2::Zero(), Vector2::One());
  cover->SetSizeDelta(Vector2::Zero());
  cover->gameObject()->AddComponent<Image>();
  return cover;
}

TEST(EventSystemTest, TapsReachTheTopmostBlockingControl) {
  struct Case {
    std::string name;
    std::function<void(Overlap&)> arrange;
    // Clicks expected on each button after one tap.
    int front, back;
  };
  const std::vector<Case> cases{
      {"plain overlap", [](Overlap&) {}, 1, 0},
      {"front group lets hits through",
       [](Overlap& s) { s.holder->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, 0, 1},
      {"front group hidden (alpha 0, no hits, not interactable)",
       [](Overlap& s) {
         auto* g = s.holder->gameObject()->AddComponent<CanvasGroup>();
         g->SetAlpha(0.0f);
         // This is what lets the tap through to Back; a group that is merely not interactable
         // still blocks it, as the next case shows.
         g->SetBlocksRaycasts(false);
         g->SetInteractable(false);
       },
       0, 1},
      {"front group not interactable still blocks",
       [](Overlap& s) { s.holder->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }, 0, 0},
      {"front object inactive", [](Overlap& s) { s.front->gameObject()->SetActive(false); }, 0, 1},
      {"front masked away",
       [](Overlap& s) {
         s.holder->gameObject()->AddComponent<Mask>();
         // Shrinks the masked area to 50 by 50, so the tap at (200, 150) falls outside it and
         // Front is not hit there.
         s.holder->SetSizeDelta(Vector2(50, 50));
       },
       0, 1},
      {"a higher canvas covers both", [](Overlap&) { Cover(UiScene::MakeCanvas("Overlay", 10)); }, 0, 0},
      {"a higher canvas without a raycaster",
       [](Overlap&) {
         Canvas* top = UiScene::MakeCanvas("Overlay", 10);
         // Removed at once, so it is gone before the tap. The cover is then still above the
         // buttons but no longer takes hits.
         Object::DestroyImmediate(top->GetComponent<GraphicRaycaster>());
         Cover(top);
       },
       1, 0},
      {"a lower canvas stays below", [](Overlap&) { Cover(UiScene::MakeCanvas("Under", -500)); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so counters and added components do not carry over.
    Overlap s;
    c.arrange(s);
    // The middle of both buttons.
    s.events_->Tap(Vector2(200, 150));
    s.Flush();
    EXPECT_EQ(s.frontClicks, c.front);
    EXPECT_EQ(s.backClicks, c.back);
  }
}

TEST(EventSystemTest, TapByNameSelectsAndADragTakingOverCancelsTheClick) {
  Overlap s;
  EXPECT_TRUE(s.events_->Tap("Front"));
  s.Flush();
  EXPECT_EQ(s.frontClicks, 1);
  EXPECT_EQ(s.events_->CurrentSelectedGameObject(), s.front->gameObject());
  // Tapping by name reports whether there was something to tap.
  EXPECT_FALSE(s.events_->Tap("Nothing"));

  // Inside a scroll view a drag goes to the scroll view, and the button gets no click.
  s.holder->gameObject()->AddComponent<ScrollRect>();
  // Both ends lie inside Front, so the click is lost to the drag and not to the pointer leaving
  // the button.
  s.events_->Drag(Vector2(150, 150), Vector2(250, 150), 5);
  s.Flush();
  EXPECT_EQ(s.frontClicks, 1);
  // A move below the drag threshold is still a click.
  s.events_->Drag(Vector2(150, 150), Vector2(153, 150), 2);
  s.Flush();
  EXPECT_EQ(s.frontClicks, 2);
}

TEST(EventSystemTest, ReadsTouchesAndTheMouseFromInput) {
  Overlap s;
  ScriptedInput::Touch(0, Vector2(200, 150), TouchPhase::Began);
  // Holding the touch for several frames must not add clicks: the count is 1 after the release.
  s.engine_.Step(3);  // held still
  ScriptedInput::Touch(0, Vector2(200, 150), TouchPhase::Ended);
  s.engine_.Step(2);
  EXPECT_EQ(s.frontClicks, 1);

  ScriptedInput::SetMousePosition(Vector2(150, 120));
  s.engine_.Step();
  ScriptedInput::HoldMouseButton(0);
  // Press and release fall in separate frames, so the input passes through a held state in
  // between.
  s.engine_.Step();
  ScriptedInput::ReleaseMouseButton(0);
  s.engine_.Step(2);
  EXPECT_EQ(s.frontClicks, 2);
  // The mouse is pointer -1; touches use their own number, such as 0 above.
  EXPECT_TRUE(s.events_->IsPointerOverGameObject(-1));  // the mouse stays over it
}

// A 3D object that counts the taps reaching its collider.
class TapTarget : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++taps; }
  int taps = 0;
};

TEST(EventSystemTest, TapsMissingTheInterfaceReachCollidersThroughTheCamera) {
  Overlap s;
  GameObject* camera = GameObject::Create("Main Camera");
  camera->AddComponent<Camera>();
  // Looks along +z at the box at the origin, so the middle of the 1920 by 1080 view meets its
  // collider.
  camera->transform()->SetPosition(Vector3(0, 0, -10));
  camera->AddComponent<PhysicsRaycaster>();
  GameObject* bonus = GameObject::Create("Bonus");  // a unit box in the middle of the view
  bonus->AddComponent<BoxCollider>();
  auto* target = bonus->AddComponent<TapTarget>();
  s.events_->Tap(Vector2(960, 540));  // the box
  s.events_->Tap(Vector2(200, 150));  // the buttons: the interface wins
  s.events_->Tap(Vector2(1500, 900)); // nothing
  s.Flush();
  // Three taps, one hit: the second went to Front and the third met nothing.
  EXPECT_EQ(target->taps, 1);
  EXPECT_EQ(s.frontClicks, 1);
  camera->GetComponent<PhysicsRaycaster>()->SetEventMask(0);  // no layer: nothing is hit
  s.events_->Tap(Vector2(960, 540));
  s.Flush();
  EXPECT_EQ(target->taps, 1);
}

}  // namespace
}  // namespace engine::test
