/*
 * Builds the developer tools' part of the hidden menu from the top down and returns the y at which
 * the next block can start. The scene buttons are built on each call, while the quest row depends
 * on finding the cheats component at that moment. Button callbacks run long after the build, so
 * the quest buttons check that their target still exists.
 */
#include "devtools/DevToolsMenuBlock.h"

#include "content/scenes/SceneLoader.h"
#include "devtools/quests/DailyQuestModelTest.h"
#include "devtools/showroom/ShowroomScenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasConstructor.h"
#include "quests/daily/DailyQuestModel.h"

namespace devtools {

// With y = 100 the caption sits at 100 and the scene row at 125; the result is 175, or 225 with
// the quest row.
float DevToolsMenuBlock::AddBlockToHiddenMenu(engine::RectTransform* parent, float y) {
  using framework::CanvasConstructor;
  CanvasConstructor::AddText("- - - Developer tools - - -", parent, kCaptionHeight, y)->SetColor(engine::Color::White());
  engine::RectTransform* row = CanvasConstructor::AddHorizontal(parent, kRowHeight, y + kCaptionHeight);
  CanvasConstructor::AddButton(row, "Showroom", [] { content::SceneLoader::SwitchToScene(ShowroomScenes::kShowroomScene, true); });
  CanvasConstructor::AddButton(row, "Test scene", [] { content::SceneLoader::SwitchToScene(ShowroomScenes::kTestScene, true); });
  float next = y + kCaptionHeight + kRowHeight;

  // The daily quests' cheats, while the game has daily quests.
  engine::GameObject* holder = engine::GameObject::Find(quests::DailyQuestModel::kDebugObjectName);
  // A missing object and an object without the component both give null, and the block then ends
  // after the scene row.
  DailyQuestModelTest* cheats = holder ? holder->GetComponent<DailyQuestModelTest>() : nullptr;
  if (!cheats) return next;
  engine::RectTransform* questRow = CanvasConstructor::AddHorizontal(parent, kRowHeight, next);
  const engine::Ref<DailyQuestModelTest> target(cheats);
  // The outer lambda borrows locals because it is used only during this call; the button's lambda
  // copies the target and the cheat because it outlives the call.
  const auto add = [&](const char* label, void (DailyQuestModelTest::*cheat)()) {
    CanvasConstructor::AddButton(questRow, label, [target, cheat] {
      if (target) (target.Get()->*cheat)();
    });
  };
  add("Next day", &DailyQuestModelTest::SwitchToNextDay);
  add("Default state", &DailyQuestModelTest::ResetToDefaultState);
  add("Create all quests", &DailyQuestModelTest::CreateAllQuests);
  add("Complete quests", &DailyQuestModelTest::CompleteAllQuests);
  add("Claim reward", &DailyQuestModelTest::ClaimReward);
  return next + kRowHeight;
}

}  // namespace devtools
