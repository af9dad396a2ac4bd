// The widgets through which the player sees localized texts and picks a language,
// read from the object tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/localization/LangButton.h"
#include "content/localization/LangToggle.h"
#include "content/localization/LanguageFlags.h"
#include "content/localization/LanguagePickerTemplates.h"
#include "content/localization/LanguageText.h"
#include "content/localization/LanguageTextKey.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "content/localization/SlidingPanel.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/content/localization/LocalizationTestSupport.h"

namespace content {
namespace {

using engine::GameObject;
using test::Language;

class LanguageWidgetsTest : public ::testing::Test {
 protected:
  // Texts and system language are in place before Initialize, which picks the starting language
  // from them. The counter is subscribed last, so it counts only language loads that a test
  // causes.
  void SetUp() override {
    test::UseTexts({Language::English, Language::Russian, Language::German, Language::French, Language::Spanish});
    engine::Application::SetSystemLanguage("en_US");
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
    LocalizationManager::OnLanguageLoaded() += [this](Language) { ++raised_; };
  }

  // A text widget authored with `authored`, showing `key`.
  static engine::Text* KeyedText(const std::string& key, const std::string& authored, bool active = true) {
    GameObject* go = engine::RectTransform::Create("Label")->gameObject();
    // Inactive while it is put together, so the key component wakes only once the authored text
    // and the key are both set. Passing active as false leaves it asleep.
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(authored);
    go->AddComponent<LanguageTextKey>()->text_key = key;
    go->SetActive(active);
    return text;
  }

  engine::test::TestEngine engine_;
  int raised_ = 0;
};

TEST_F(LanguageWidgetsTest, KeyedTextsFollowTheLanguageWhileEnabled) {
  engine::Text* title = KeyedText("lang_panel_title", "Language");
  engine::Text* unknown = KeyedText("no_such_key", "Authored");
  engine::Text* blank = KeyedText("no_such_key", "");
  engine::Text* hidden = KeyedText("hud_pause_title", "PAUSE", false);
  EXPECT_EQ(title->text(), "Language");
  EXPECT_EQ(unknown->text(), "Authored") << "a missing key shows the authored text";
  // With neither a translation nor an authored text to fall back on, the widget shows the ####
  // marker.
  EXPECT_EQ(blank->text(), "####");
  EXPECT_TRUE(engine_.HasLog("Text with key 'no_such_key'  does not exist .", engine::LogType::Error));

  Languages::SetLanguage(Language::Russian);
  EXPECT_EQ(title->text(), "Язык");
  EXPECT_EQ(unknown->text(), "Authored");
  EXPECT_EQ(hidden->text(), "PAUSE") << "a hidden widget does not refresh";
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->text(), "ПАУЗА") << "it catches up when shown";

  GameObject* old = engine::RectTransform::Create("Old")->gameObject();
  auto* oldText = old->AddComponent<engine::Text>();
  // Added to an active object with nothing authored, so it refreshes at once and ends at the
  // marker.
  old->AddComponent<LanguageText>();
  EXPECT_EQ(oldText->text(), "####") << "the alias play_btn has no text in the tables";
}

TEST_F(LanguageWidgetsTest, TogglesWakeWithoutSwitchingAndHideLanguagesNotOffered) {
  Languages::SetLanguage(Language::German);
  // The switch to German has raised the event already; resetting the counter leaves only what the
  // toggles cause.
  raised_ = 0;
  auto makeToggle = [](Language lang) {
    GameObject* go = engine::RectTransform::Create("Toggle")->gameObject();
    go->SetActive(false);
    auto* toggle = go->AddComponent<engine::Toggle>();
    // The language has to be set before the object is activated, because waking compares it with
    // the current one and with the offered list.
    go->AddComponent<LangToggle>()->lang = lang;
    go->SetActive(true);
    return toggle;
  };
  engine::Toggle* german = makeToggle(Language::German);
  engine::Toggle* russian = makeToggle(Language::Russian);
  engine::Toggle* japanese = makeToggle(Language::Japanese);
  EXPECT_TRUE(german->IsOn()) << "the current language wakes switched on";
  EXPECT_FALSE(russian->IsOn());
  // Japanese is not among the five languages SetUp offers.
  EXPECT_FALSE(japanese->gameObject()->ActiveSelf()) << "a language not offered hides its toggle";
  EXPECT_EQ(raised_, 0) << "waking never switches language";

  russian->SetIsOn(true);
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(raised_, 1);
  russian->SetIsOn(false);
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian) << "switching off does nothing";
}

TEST_F(LanguageWidgetsTest, TheButtonShowsFlagAndCaptionAndHidesItselfWithNothingToChoose) {
  struct Case {
    Language language;
    std::string caption;
  };
  // The captions are asked for without switching language. Thai has no texts here, so its caption
  // falls back to the English word followed by the language's name.
  const Case captions[] = {{Language::English, "Language: English"},
                           {Language::Russian, "Язык: Русский"},
                           {Language::German, "Sprache: Deutsche"},
                           {Language::Thai, "Language: Thai"}};
  for (const Case& c : captions) EXPECT_EQ(LangButton::GetLangText(c.language), c.caption);

  GameObject* settings = engine::RectTransform::Create("LanguageSetting")->gameObject();
  GameObject* go = engine::RectTransform::Create("LangButton", settings->transform())->gameObject();
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* caption = engine::RectTransform::Create("Caption", go->transform())->gameObject()->AddComponent<engine::Text>();
  auto* button = go->AddComponent<LangButton>();
  button->lang_array = LanguageFlags::All();
  auto odd = LanguageFlags::Flag(Language::English);
  // A sprite whose name is no language, borrowing the texture of a real flag. The button must log
  // it and still show the proper flags.
  button->lang_array.push_back(engine::Sprite::Create(odd->texture(), "Klingon"));
  // The references are filled in before activation, since the button refreshes its flag and
  // caption when it wakes.
  button->parentSettings = settings;
  button->language_text = caption;
  go->SetActive(true);
  EXPECT_TRUE(engine_.HasLog("Icon Key should be language name, but is: Klingon", engine::LogType::Error));
  EXPECT_TRUE(settings->ActiveSelf());
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->Name(), "English");
  EXPECT_EQ(caption->text(), "Language: English");
  Languages::SetLanguage(Language::Russian);
  EXPECT_EQ(image->sprite()->Name(), "Russian");
  EXPECT_EQ(caption->text(), "Язык: Русский");

  // Reduced before the second button wakes, because that is when it decides whether to hide its
  // setting.
  framework::WYNSettings::Settings().available_languages = {Language::English};
  GameObject* lone = engine::RectTransform::Create("LoneSetting")->gameObject();
  GameObject* other = engine::RectTransform::Create("LangButton", lone->transform())->gameObject();
  other->SetActive(false);
  other->AddComponent<LangButton>()->parentSettings = lone;
  other->SetActive(true);
  EXPECT_FALSE(lone->ActiveSelf()) << "one language to offer hides the setting";
}

TEST_F(LanguageWidgetsTest, SpawnTogglesLaysOutOneToggleOfTheTemplatePerFlag) {
  LanguagePickerTemplates::Register();
  GameObject* list = engine::RectTransform::Create("List")->gameObject();
  // A leftover child that SpawnToggles has to clear away; if it stayed, the count below would be
  // six.
  engine::RectTransform::Create("Stale", list->transform());
  GameObject* go = engine::RectTransform::Create("LangButton")->gameObject();
  go->SetActive(false);
  auto* button = go->AddComponent<LangButton>();
  button->lang_array = LanguageFlags::All();
  button->toggles_parrent = list->transform();
  button->toggle_template = LanguagePickerTemplates::kToggle;
  go->SetActive(true);
  button->SpawnToggles();
  // Gives the engine a frame to finish removing the old child before the children are counted.
  engine_.Step(1);
  ASSERT_EQ(list->transform()->ChildCount(), 5) << "the old children are gone";
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    GameObject* item = list->transform()->GetChild(i)->gameObject();
    names.push_back(item->Name());
    auto* toggle = item->GetComponent<engine::Toggle>();
    // The object's name is parsed back into a language, so name, language and flag sprite are
    // checked against one another.
    EXPECT_EQ(item->GetComponent<LangToggle>()->lang,
              Languages::Language(framework::Utils::ToEnum<Language>(item->Name())));
    EXPECT_EQ(static_cast<engine::Image*>(toggle->TargetGraphic())->sprite()->Name(), item->Name());
    EXPECT_EQ(toggle->IsOn(), item->Name() == "English");
    EXPECT_TRUE(item->ActiveInHierarchy());
  }
  // The order is alphabetical, unlike the order in which SetUp offers the languages. This is what
  // makes German the third toggle in the sliding panel.
  EXPECT_EQ(names, (std::vector<std::string>{"English", "French", "German", "Russian", "Spanish"}));
  EXPECT_EQ(raised_, 0) << "laying out toggles switches no language";
}

TEST_F(LanguageWidgetsTest, TheSlidingPanelOpensOnTheCurrentLanguageAndReversesMidMove) {
  LanguagePickerTemplates::Register();
  Languages::SetLanguage(Language::German);
  GameObject* canvas = engine::RectTransform::Create("Canvas")->gameObject();
  canvas->AddComponent<engine::Canvas>();
  GameObject* picker = engine::Resources::Instantiate(LanguagePickerTemplates::kPicker, canvas->transform());
  ASSERT_NE(picker, nullptr);
  auto* panel = picker->GetComponentInChildren<SlidingPanel>();
  ASSERT_NE(panel, nullptr);
  engine_.Step(1);  // Start: Init
  ASSERT_EQ(panel->children.size(), 5u);
  EXPECT_FALSE(panel->sliderShown);
  EXPECT_EQ(panel->Slider->LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  // Index 2 of 0 to 4 lies halfway, 2 / 4 = 0.5, whichever end the scrolling counts from.
  EXPECT_FLOAT_EQ(panel->GetScrollPos(2), 0.5f);

  // German is the third of five toggles: the list scrolls to the middle.
  panel->scroller->SetVerticalNormalizedPosition(1.0f);
  panel->ShowMenu();
  EXPECT_TRUE(panel->isMoving);
  engine_.Step(2);
  EXPECT_FLOAT_EQ(panel->scroller->VerticalNormalizedPosition(), 0.5f);
  engine_.StepSeconds(0.5);
  EXPECT_FALSE(panel->isMoving);
  const float height = panel->Slider->rect().height;
  // Closed, the slider rests at y = 0; open, it has moved down by exactly its own height, and the
  // rotator has made a half turn.
  EXPECT_NEAR(panel->Slider->LocalPosition().y, -height, 0.01f);
  EXPECT_NEAR(panel->Rotator->LocalEulerAngles().z, 180.0f, 0.5f);

  // Two quick taps: the second stops the closing move and opens again from where it stood.
  panel->ShowMenu();
  // Shorter than the whole move, so the slider is caught between its open and closed positions
  // when the second tap comes.
  engine_.StepSeconds(0.1);
  const float midway = panel->Slider->LocalPosition().y;
  EXPECT_GT(midway, -height);
  EXPECT_LT(midway, 0.0f);
  panel->ShowMenu();
  EXPECT_TRUE(panel->sliderShown);
  // Long enough for the reopening to finish; the slider must end at the same open position
  // although it started from halfway.
  engine_.StepSeconds(0.5);
  EXPECT_NEAR(panel->Slider->LocalPosition().y, -height, 0.01f);
  EXPECT_FALSE(panel->isMoving);
}

TEST_F(LanguageWidgetsTest, ThePickerSwitchesTheWholePanelToTheChosenLanguage) {
  LanguagePickerTemplates::Register();
  GameObject* canvas = engine::RectTransform::Create("Canvas")->gameObject();
  canvas->AddComponent<engine::Canvas>();
  GameObject* picker = engine::Resources::Instantiate(LanguagePickerTemplates::kPicker, canvas->transform());
  engine_.Step(1);
  // Finds the widget by its path and reads it anew on each call, so the same path can be checked
  // before and after the switch.
  auto text = [&](const char* path) {
    return picker->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text("Title"), "Language");
  EXPECT_EQ(text("Hint"), "Choose the language of the game");
  EXPECT_EQ(text("LanguageEntry/Caption"), "Language: English");
  GameObject* russian = nullptr;
  // Searches by language, not by position, so the test does not depend on the order of the
  // toggles.
  for (LangToggle* toggle : picker->GetComponentsInChildren<LangToggle>()) {
    if (toggle->lang == Language::Russian) russian = toggle->gameObject();
  }
  ASSERT_NE(russian, nullptr);
  // Turning the toggle on does what the player's tap would do. No frame is stepped afterwards, so
  // title, hint and caption must all change within this call.
  russian->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_EQ(text("Title"), "Язык");
  EXPECT_EQ(text("Hint"), "Выберите язык игры");
  EXPECT_EQ(text("LanguageEntry/Caption"), "Язык: Русский");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Languages::settings_lang_pref), 30);
  EXPECT_EQ(engine_.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace content
