// The language picker drawn in a real window, in English with its list open and then in
// Russian: skipped without a display; CTest runs it again under a virtual X server
// (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/localization/LangToggle.h"
#include "content/localization/LanguagePickerTemplates.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationResources.h"
#include "content/localization/SlidingPanel.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/CanvasConstructor.h"
#include "tests/content/localization/LocalizationTestSupport.h"

namespace content {
namespace {

using engine::Color32;
using test::Language;

// The image is null when the file could not be loaded, so callers assert on it before they count
// pixels.
struct Shot {
  std::shared_ptr<engine::Texture2D> image;

  // Pixels of an element's screen rectangle that satisfy the test.
  template <typename Test>
  int Count(const engine::RectTransform* rect, Test test) const {
    engine::Rect r = rect->WorldRect();
    int n = 0;
    // The outermost pixel on each side is left out, so that edges shared with neighbours do not
    // count: a rectangle from y 10 with height 20 is read from row 11 to row 28.
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y) {
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) {
        // Parts of the rectangle outside the window are skipped, and the test's result adds 0 or
        // 1.
        if (x >= 0 && y >= 0 && x < image->Width() && y < image->Height()) n += test(image->GetPixel(x, y));
      }
    }
    return n;
  }
};

bool Light(const Color32& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
// Each channel may be off by at most 23, which leaves room for blending and smoothing: a blue of
// 166 accepts 143 to 189.
bool Near(const Color32& p, Color32 c) {
  return std::abs(p.r - c.r) < 24 && std::abs(p.g - c.g) < 24 && std::abs(p.b - c.b) < 24;
}

// The screenshot is requested first and written during the next frame, hence the single Step
// before the check. The callback refers to a local variable, so it has to run before this function
// returns.
Shot Capture(engine::test::TestEngine& t, const std::string& name) {
  const auto file = t.DataPath() / name;
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  t.Step();
  EXPECT_TRUE(written);
  return {engine::ImageFile::Load(file)};
}

TEST(WindowedLanguagePickerTest, ThePickerShowsItsFlagsAndThePanelInEnglishThenRussian) {
  engine::test::TestEngine t;
  // Without a display the test is skipped, unless the run declares a display required; then the
  // same situation is a failure and cannot pass unnoticed.
  if (!engine::test::TestDisplay::Open(800, 600)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  test::UseTexts({Language::English, Language::Russian, Language::German, Language::French, Language::Spanish});
  // The system language is set before Initialize, which is given None and so no explicit choice.
  // The first capture then does not depend on the language of the machine.
  engine::Application::SetSystemLanguage("en_GB");
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
  // The templates have to be registered before Instantiate below can find the picker by its name.
  LanguagePickerTemplates::Register();

  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
  engine::RectTransform* canvas =
      framework::CanvasConstructor::CreateCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  // The reference resolution equals the window size of 800 by 600, so canvas units match pixels
  // and Count can use a WorldRect directly as image coordinates.
  canvas->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution({800.0f, 600.0f});
  engine::GameObject* picker = engine::Resources::Instantiate(LanguagePickerTemplates::kPicker, canvas);
  ASSERT_NE(picker, nullptr);
  t.Step(1);
  // One frame passes before this call so that the new components are set up, and the 0.6 seconds
  // after it give the panel time to finish its slide before the capture.
  picker->GetComponentInChildren<SlidingPanel>()->ShowMenu();
  t.StepSeconds(0.6);

  auto rect = [&](const char* path) { return static_cast<engine::RectTransform*>(picker->transform()->Find(path)); };
  engine::RectTransform* title = rect("Title");
  engine::RectTransform* hint = rect("Hint");
  engine::RectTransform* list = rect("ListWindow");
  const Shot english = Capture(t, "language-picker-english.png");
  ASSERT_NE(english.image, nullptr);
  EXPECT_GT(english.Count(title, Light), 60) << "the title is written";
  EXPECT_GT(english.Count(hint, [](const Color32& p) { return p.r > 140 && p.b > 160; }), 60) << "the hint is written";
  EXPECT_GT(english.Count(list, [](const Color32& p) { return Near(p, Color32(0, 57, 166, 255)); }), 100)
      << "the Russian flag's blue band shows in the open list";
  EXPECT_GT(english.Count(list, [](const Color32& p) { return Near(p, Color32(255, 206, 0, 255)); }), 100)
      << "the German flag's gold band (or a check frame) shows";
  // This blue differs from the Russian one by 28 in green, more than Near allows, so pixels of the
  // exact Russian blue do not count as the French flag.
  EXPECT_GT(english.Count(list, [](const Color32& p) { return Near(p, Color32(0, 85, 164, 255)); }), 100)
      << "the French flag shows";

  for (LangToggle* toggle : picker->GetComponentsInChildren<LangToggle>()) {
    // Switching the toggle on drives the language change through the picker itself, without a
    // direct call to LocalizationManager.
    if (toggle->lang == Language::Russian) toggle->GetComponent<engine::Toggle>()->SetIsOn(true);
  }
  t.StepSeconds(0.5);
  // The component's text is checked before the pixels, so a later failure points to the drawing
  // and not to the translation.
  ASSERT_EQ(title->gameObject()->GetComponent<engine::Text>()->text(), "Язык");
  const Shot russian = Capture(t, "language-picker-russian.png");
  ASSERT_NE(russian.image, nullptr);
  const int englishTitle = english.Count(title, Light);
  const int russianTitle = russian.Count(title, Light);
  EXPECT_GT(russianTitle, 60) << "the Cyrillic title is drawn, not left blank";
  EXPECT_NE(englishTitle, russianTitle) << "another word stands in the title";
  // Two words could differ in place yet have similar numbers of light pixels, so the same
  // rectangle is also compared pixel by pixel. There is no bounds check in this loop; it relies on
  // the title lying wholly inside the window.
  int differing = 0;
  engine::Rect r = title->WorldRect();
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const Color32 a = english.image->GetPixel(x, y);
      const Color32 b = russian.image->GetPixel(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  }
  EXPECT_GT(differing, 100);
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace content
