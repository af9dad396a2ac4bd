/*
 * Plays a movie by running the engine's frames from inside Play, which returns only when the movie
 * ends, the application quits or nothing can be played. Each decoded picture is copied into one
 * texture, shown through an image on a temporary canvas, and held until its time on the real-time
 * clock. The canvas is destroyed at the end, and the frame count stays readable in the run state.
 */
#include "content/scenes/wyn/SplashMovie.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/settings/WYNSettings.h"
#include "platform/video/MovieFile.h"

namespace content::wyn {

namespace {

struct SplashState {
  int frames = 0;
};
SplashState& S() { return engine::RunState<SplashState>(); }

constexpr int kSortingOrder = 32767;  // above everything, the service canvas included

}  // namespace

int SplashMovie::LastFrameCount() { return S().frames; }

void SplashMovie::Play() {
  S().frames = 0;
  const std::string& setting = framework::WYNSettings::Settings().splash_video_path;
  // The count was reset above, so every early return leaves LastFrameCount at 0.
  if (setting.empty()) return;
  std::filesystem::path path(setting);
  if (path.is_relative()) path = engine::Resources::AssetsPath() / path;
  std::string error;
  std::unique_ptr<platform::MovieFile> movie = platform::MovieFile::Open(path, error);
  if (!movie) {
    engine::Debug::LogError("Splash movie '" + setting + "' cannot be played: " + error);
    return;
  }

  // A white screen with the movie over it.
  engine::RectTransform* root = engine::RectTransform::Create("SplashMovie");
  // Engine frames run while the movie plays, so the canvas is kept from going away with a scene
  // change.
  engine::Object::DontDestroyOnLoad(root->gameObject());
  root->gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  auto* white = engine::RectTransform::Create("Background", root);
  // Anchors at opposite corners with a zero size delta stretch the background over the whole
  // parent.
  white->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  white->SetSizeDelta({0.0f, 0.0f});
  white->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  auto* picture = engine::RectTransform::Create("Movie", root);
  picture->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto texture = std::make_shared<engine::Texture2D>(movie->Width(), movie->Height());
  auto* image = picture->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Create(texture, "SplashMovie"));

  std::vector<std::uint8_t> pixels;
  double at = 0.0;
  const double start = engine::Time::RealtimeSinceStartup();
  while (!engine::Application::IsQuitting() && movie->NextFrame(pixels, at)) {
    texture->SetPixelsRect(0, 0, movie->Width(), movie->Height(), pixels.data());
    texture->Apply();
    // Cover the screen, keeping the movie's shape.
    const float sw = static_cast<float>(engine::Screen::Width());
    const float sh = static_cast<float>(engine::Screen::Height());
    // The larger ratio fills both axes: a 1920x1080 movie on a 1080x1920 screen gets max(0.5625,
    // 1.778), so it is drawn about 3413x1920 and its sides are cropped. Taken anew for each
    // picture, it follows a change of screen size.
    const float scale = std::max(sw / static_cast<float>(movie->Width()), sh / static_cast<float>(movie->Height()));
    picture->SetSizeDelta({movie->Width() * scale, movie->Height() * scale});
    ++S().frames;
    // Each picture gets at least one engine frame, even when playback is behind; late pictures are
    // not skipped.
    do {
      engine::Engine::RunFrame();
    } while (engine::Time::RealtimeSinceStartup() - start < at && !engine::Application::IsQuitting());
  }
  engine::Object::DestroyImmediate(root->gameObject());
}

}  // namespace content::wyn
