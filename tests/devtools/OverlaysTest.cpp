/*
 * Tests three developer aids that do not depend on each other: the memory overlay, the controller
 * that steps a renderer through materials, and the menu block that flips a stored debug mode. The
 * overlay builds its counters when it is enabled and drops them when disabled. The controller
 * moves its index and the renderer's material together. The menu block takes its state from
 * PlayerPrefs, so the tests change the store and the toggle separately.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/RemoteContentDebugMenuBlock.h"
#include "devtools/overlays/MemoryProfilerView.h"
#include "devtools/showroom/MaterialPreviewController.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/device/MemoryCounters.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/hiddenmenu/TestHelper.h"
#include "framework/services/ServiceContainer.h"

namespace devtools {
namespace {

TEST(MemoryProfilerViewTest, FormatsByteCountsInGroupsOfThreeDigits) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  // Groups step by 1000, not 1024. Each group after the first is padded to three digits, so 1000
  // reads "1KB 000B", while the leading one is not, so 7 reads "7B". The last case does not fit in
  // 32 bits.
  for (const Case c : {Case{0, "0B"}, Case{7, "7B"}, Case{1000, "1KB 000B"}, Case{1234567, "1MB 234KB 567B"},
                       Case{98765432109, "98GB 765MB 432KB 109B"}}) {
    EXPECT_EQ(MemoryProfilerView::FormatBytes(c.bytes), c.text);
  }
}

TEST(MemoryProfilerViewTest, RunsOnlyWhileTheTestOverlayExistsAndListsTheChosenCounters) {
  engine::test::TestEngine t;
  engine::SceneManager::RegisterScene("Garage", [](engine::Scene) {});
  engine::GameObject* holder = engine::GameObject::Create("Systems");
  // The view has to survive the scene load below, since that load is where it must switch itself
  // on.
  engine::Object::DontDestroyOnLoad(holder);
  auto* view = holder->AddComponent<MemoryProfilerView>();
  EXPECT_FALSE(view->Enabled());

  framework::ServiceContainer::AddComponent<framework::TestHelper>();
  engine::SceneManager::LoadScene("Garage");
  t.Step();
  ASSERT_TRUE(view->Enabled());
  // 23 is 1 + 2 + 4 + 16, four bits set, so four counters.
  ASSERT_EQ(view->m_activeModules.size(), 4u) << "23: total used and reserved, GC reserved, system used";

  // Pinned values replace the live memory figures, so the text can be compared exactly.
  engine::MemoryCounters::Pin("Total Used Memory", 1234567);
  engine::MemoryCounters::Pin("System Used Memory", 0);
  // Bits 1 and 16 name known counters and 4096 names none, which must give an error line rather
  // than stop the listing. The view is switched off and on afterwards so that it builds its
  // counters from the new mask.
  view->m_modules = 1 | 16 | 4096;
  view->SetEnabled(false);
  view->SetEnabled(true);
  view->RefreshText();
  EXPECT_EQ(view->m_statsString,
            "Press and hold 0.5s to drag this\nTotal Used Memory: 1MB 234KB 567B\nSystem Used Memory: 0B\n"
            "Error! Invalid module: 4096");
  const engine::Rect label = view->LabelRect();
  EXPECT_GE(label.x, 0.0f);
  EXPECT_LE(label.y + label.height, static_cast<float>(engine::Screen::Height()) + 0.5f);

  view->SetEnabled(false);
  EXPECT_TRUE(view->m_statsString.empty());
  EXPECT_TRUE(view->m_recorders.empty());
}

TEST(MaterialPreviewControllerTest, StepsThroughItsMaterialsWithWrapAround) {
  engine::test::TestEngine t;
  engine::GameObject* go = engine::GameObject::Create("Preview");
  // Kept inactive while it is set up, so the controller does not start before it has its renderer
  // and materials. Activating it then applies the first material.
  go->SetActive(false);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* cycler = go->AddComponent<MaterialPreviewController>();
  cycler->m_renderer = renderer;
  auto a = std::make_shared<engine::Material>("Lit");
  auto b = std::make_shared<engine::Material>("Lit");
  auto c = std::make_shared<engine::Material>("Lit");
  cycler->m_materials = {a};
  go->SetActive(true);
  EXPECT_EQ(renderer->SharedMaterial(), a);
  cycler->Next();
  cycler->Previous();
  EXPECT_EQ(cycler->m_index, 0) << "one material: nothing to step to";

  cycler->m_materials = {a, b, c};
  cycler->Previous();
  EXPECT_EQ(cycler->m_index, 2);
  EXPECT_EQ(cycler->GetCurrentFromRenderer(), c);
  // Wraps by the remainder: 2 + 4 is 6, and 6 modulo 3 gives index 0.
  cycler->MoveNext(4);
  EXPECT_EQ(cycler->m_index, 0);
  // MoveTo does not wrap. An index outside 0 to 2 yields no material, and the renderer's is
  // cleared as well.
  cycler->MoveTo(7);
  EXPECT_EQ(cycler->GetCurrent(), nullptr);
  EXPECT_EQ(renderer->SharedMaterial(), nullptr);
}

TEST(RemoteContentDebugMenuBlockTest, TheToggleStartsOffAndEachChangeFlipsTheStoredMode) {
  engine::test::TestEngine t;
  auto* content = engine::RectTransform::Create("Content", nullptr);
  // The block takes the height to start at and returns the height where the next one begins: 100 +
  // 75 is 175.
  EXPECT_FLOAT_EQ(RemoteContentDebugMenuBlock::AddBlockToHiddenMenu(content, 100.0f), 175.0f);
  auto* toggle = content->gameObject()->GetComponentInChildren<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetIsOn(true);
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LoadDebugModeKey", -1), 1);
  toggle->SetIsOn(false);
  EXPECT_EQ(RemoteContentDebugMenuBlock::IsDebugMode(), 0);
  // The block follows the store, not the toggle's own state.
  RemoteContentDebugMenuBlock::SetIsDebugMode(1);
  // The store holds 1 and the toggle is off. Turning the toggle on flips the store to 0, so the
  // two now differ.
  toggle->SetIsOn(true);
  EXPECT_EQ(RemoteContentDebugMenuBlock::IsDebugMode(), 0);

  auto* again = engine::RectTransform::Create("Again", nullptr);
  RemoteContentDebugMenuBlock::SetIsDebugMode(1);
  RemoteContentDebugMenuBlock::AddBlockToHiddenMenu(again, 0.0f);
  // A new block reads the store when it is built, so this toggle begins in the on state.
  EXPECT_TRUE(again->gameObject()->GetComponentInChildren<engine::Toggle>()->IsOn());
  // Both of these return the height they were given, so they take up no room in the menu.
  EXPECT_FLOAT_EQ(HiddenCarsDebug::AddBlockToHiddenMenu(again, 40.0f), 40.0f);
  EXPECT_FLOAT_EQ(HiddenSettingsDebug::AddBlockToHiddenMenu(again, 40.0f), 40.0f);
}

}  // namespace
}  // namespace devtools
