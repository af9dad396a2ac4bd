#include "devtools/DevToolsMenuBlock.h"

#include "content/scenes/SceneLoader.h"
#include "devtools/showroom/ShowroomScenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasConstructor.h"

namespace devtools {

float DevToolsMenuBlock::AddBlockToHiddenMenu(engine::RectTransform* parent, float y) {
  using framework::CanvasConstructor;
  CanvasConstructor::AddText("- - - Developer tools - - -", parent, kCaptionHeight, y)->SetColor(engine::Color::White());
  engine::RectTransform* row = CanvasConstructor::AddHorizontal(parent, kRowHeight, y + kCaptionHeight);
  CanvasConstructor::AddButton(row, "Showroom", [] { content::SceneLoader::SwitchToScene(ShowroomScenes::kShowroomScene, true); });
  CanvasConstructor::AddButton(row, "Test scene", [] { content::SceneLoader::SwitchToScene(ShowroomScenes::kTestScene, true); });
  return y + kCaptionHeight + kRowHeight;
}

}  // namespace devtools
