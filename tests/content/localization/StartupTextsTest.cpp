// At start-up the language's texts are a work item of the framework's scene loader:
// registered in "InitScene" without starting, run by the transition to the first scene,
// which loads that scene only once the texts are in.

#include <gtest/gtest.h>

#include "content/localization/LoadableLangText.h"
#include "content/localization/LocalizationManager.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Application.h"
#include "tests/content/localization/LocalizationTestSupport.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content {
namespace {

TEST(StartupTextsTest, TheTransitionOutOfInitSceneWaitsForTheLanguageTexts) {
  test::SceneFlow flow({"InitScene", "First"},
                       R"({"first_scene_name": "First", "transition_duration": 0, "available_languages": [30],
                           "locale_text_format": 1})");
  ASSERT_EQ(flow.Active(), "InitScene");
  EXPECT_EQ(Languages::GetLanguage(), Languages::Language::Russian) << "the project's one language is ready at once";
  auto item = wyn::SceneLoaderBase::FindLoadable<LoadableLangText>();
  ASSERT_NE(item, nullptr) << "the texts wait for the transition";
  EXPECT_FALSE(item->LoadPrepared()) << "not started in InitScene";
  EXPECT_EQ(LocalizationManager::localization_text(), nullptr);

  test::WriteFile(flow.t.DataPath() / "assets/LanguageText/Textrussian.json",
                  R"({"data":[{"key":"hud_pause_title","text":"ПАУЗА"}]})");
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "First");
  EXPECT_TRUE(item->isDone());
  EXPECT_EQ(item->LoadMode(), wyn::LoadableObject::modeLoadForNextScene) << "the transition ran it";
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Languages::Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("hud_pause_title"), "ПАУЗА");
}

}  // namespace
}  // namespace content
