/*
 * Builds the preloader scene in code: a camera, a scaled canvas with title, ring and progress
 * line, and the component that runs the download. The visible parts come first because the
 * preloader is then given references to them. The debug panel is built last, since its two buttons
 * call back into the preloader.
 */
#include "content/remote/PreloaderScene.h"

#include "content/remote/RemoteContentPreloader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using engine::RectTransform;

namespace {
// Both anchors sit at the parent's centre, so position is an offset from there. With centred
// pivots the title spans 75 to 165 in height, the ring -88 to 8 and the progress line -150 to
// -110, so they do not overlap and fit within the 360 units on either side of the centre.
RectTransform* Centered(const char* name, RectTransform* parent, engine::Vector2 position, engine::Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}
}  // namespace

void PreloaderScene::Build(engine::Scene) {
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->gameObject()->SetTag("MainCamera");
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.04f, 0.05f, 0.08f, 1.0f));

  RectTransform* root = RectTransform::Create("PreloaderCanvas");
  root->gameObject()->AddComponent<engine::Canvas>();
  auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  // The sizes and offsets below are in units of this resolution, so changing it rescales the whole
  // layout.
  scaler->SetReferenceResolution({1280.0f, 720.0f});

  auto* title = Centered("Title", root, {0.0f, 120.0f}, {800.0f, 90.0f})->gameObject()->AddComponent<engine::Text>();
  title->SetText("LANESHIFT");
  title->SetFontSize(72);
  title->SetAlignment(engine::TextAnchor::MiddleCenter);
  title->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

  // The ring: a quarter arc that turns with the download.
  RectTransform* ring = Centered("ProgressRing", root, {0.0f, -40.0f}, {96.0f, 96.0f});
  auto* arc = ring->gameObject()->AddComponent<engine::Image>();
  arc->SetColor(engine::Color(1.0f, 0.78f, 0.24f, 1.0f));
  arc->SetType(engine::ImageType::Filled);
  arc->SetFillMethod(engine::FillMethod::Radial360);
  // Without a part left unfilled the ring would look the same at every angle and its turning would
  // not show.
  arc->SetFillAmount(0.25f);

  auto* progress =
      Centered("ProgressText", root, {0.0f, -130.0f}, {600.0f, 40.0f})->gameObject()->AddComponent<engine::Text>();
  progress->SetFontSize(26);
  progress->SetAlignment(engine::TextAnchor::MiddleCenter);
  progress->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

  auto* loader = ring->gameObject()->AddComponent<wyn::CircleAnimationLoader>();
  // The loader sits on the ring's own object and turns that same object; the handle still has to
  // be set.
  loader->m_rotateHandle = ring;

  auto* preloader = engine::GameObject::Create("RemoteContentPreloader")->AddComponent<RemoteContentPreloader>();
  preloader->m_progressText = progress;
  preloader->m_circleLoader = loader;
  // The panel's buttons hold this reference instead of the bare pointer, so a press after the
  // preloader is destroyed does nothing.
  engine::Ref<RemoteContentPreloader> self(preloader);
  preloader->_remoteContentDebug = RemoteContentDebugPanel::Build(
      root,
      [self] {
        if (self) self->StartLoadRemoteContent();
      },
      [self] {
        if (self) self->LoadGame();
      });
}

}  // namespace content
