/*
 * Builds the hidden menu in stages and leaves it again. Open makes the window and starts Build,
 * which adds the container, the information text, the control rows and the blocks, with a frame's
 * wait before each stage. height_ is the cursor they share: the y, counted down from the content's
 * top, where the next part begins. The extensions are collected once, before the text, and
 * AttachExtensions runs those of one kind at a time. CloseWindow runs the OnClosed ones, then
 * loads the scene named at construction.
 */
#include "framework/hiddenmenu/HiddenWindow.h"

#include <algorithm>

#include "content/scenes/wyn/LoadableExtensions.h"
#include "economy/store/InAppReview.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/hiddenmenu/HiddenInformation.h"
#include "framework/hiddenmenu/TestHelper.h"
#include "framework/services/ServiceContainer.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/utils/Utils.h"

namespace framework {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector4;

HiddenWindow::HiddenWindow(std::string sceneName, RectTransform* parent)
    : CanvasConstructor(kRootName, parent ? parent : CreateSimpleCanvas()), backToSceneName(std::move(sceneName)) {
  HiddenInformation::SetOpened(true);
  RectTransform* root = baseTran.Get();
  // The safe area is measured from the bottom edge: its top inset is what lies above it.
  const Rect safe = engine::Screen::SafeArea();
  const float screenHeight = static_cast<float>(engine::Screen::Height());
  const float topInset = screenHeight - (safe.y + safe.height);
  // A canvas made just now may not be laid out yet; the update comes first so that the parent's
  // height read below is current.
  engine::Canvas::ForceUpdateCanvases();
  auto* parentRect = dynamic_cast<RectTransform*>(root->Parent());
  const float parentHeight = parentRect ? parentRect->rect().height : 0.0f;
  // Turns the inset from pixels into the parent's units. A screen 2000 px high with a safe area
  // from y 50 to 1900 has an inset of 100 px, which is 50 units in a parent 1000 high. A screen
  // height of zero gives 0 instead of a division by zero.
  safeAreaTopOffset = screenHeight > 0.0f ? parentHeight * std::max(0.0f, topInset) / screenHeight : 0.0f;
}

std::shared_ptr<HiddenWindow> HiddenWindow::Open(std::string sceneName, RectTransform* parent) {
  auto window = std::make_shared<HiddenWindow>(std::move(sceneName), parent);
  // Started here and not in the constructor because Build needs the owning shared_ptr; it takes
  // that by value and so keeps the window object alive while it runs. The caller gets the window
  // before its content is complete.
  RoutineHandler::Start(Build(window), false);
  return window;
}

engine::Routine HiddenWindow::Build(std::shared_ptr<HiddenWindow> self) {
  co_await engine::NextFrame{};
  // The window can be destroyed during the awaited frame, so Alive is asked again after each wait,
  // before its objects are touched.
  if (!self->Alive()) co_return;
  self->height_ = self->safeAreaTopOffset + 5.0f;
  self->BuildMainContainer();

  co_await engine::NextFrame{};
  if (!self->Alive()) co_return;
  self->FindExtensions();
  self->SetProgress(0.4f);

  co_await engine::NextFrame{};
  if (!self->Alive()) co_return;
  self->height_ += self->BuildInfoText(self->height_);
  self->SetContentHeight(self->height_);
  self->SetProgress(0.5f);

  co_await engine::NextFrame{};
  if (!self->Alive()) co_return;
  self->controlLinesHeight_ = self->BuildControlLines(self->height_);
  self->height_ += self->controlLinesHeight_;
  self->SetContentHeight(self->height_);
  self->SetProgress(0.7f);

  co_await engine::NextFrame{};
  if (!self->Alive()) co_return;
  // BuildBlocks answers the y below the last block, whereas the two stages before answer their own
  // height; hence an assignment here and not an addition.
  self->height_ = self->BuildBlocks(self->height_);
  self->SetContentHeight(self->height_);
  // The progress bar's parent is the Loading overlay, so destroying that removes both.
  if (self->loadProgressRect && self->loadProgressRect->Parent()) {
    engine::Object::Destroy(self->loadProgressRect->Parent()->gameObject());
  }
  self->built_ = true;
}

void HiddenWindow::BuildMainContainer() {
  RectTransform* root = baseTran.Get();
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kBackground);

  // The scroll view spans the safe area's width.
  RectTransform* view = nullptr;
  RectTransform* content = AddRectView(root, 1000.0f, view);
  const Rect safe = engine::Screen::SafeArea();
  const float width = std::max(1.0f, static_cast<float>(engine::Screen::Width()));
  // Anchors are fractions of the width: a screen 2000 px wide with a safe area from x 100 to 1900
  // gives 0.05 and 0.95. The minimum of 1 above keeps the division defined.
  view->SetAnchors(Vector2(safe.x / width, 0.0f), Vector2((safe.x + safe.width) / width, 1.0f));
  view->SetAnchoredPosition(Vector2(0.0f, 0.0f));
  view->SetSizeDelta(Vector2(0.0f, 0.0f));
  // Half the bar's width to the left, paired with the width reduction in SetContentHeight; for a
  // content stretched about its centre this leaves the right strip to the scrollbar.
  content->SetAnchoredPosition(Vector2(-rightScrollOffset / 2.0f, 0.0f));
  mainContentTran = content;
  mainScrollRect = view->gameObject()->GetComponent<engine::ScrollRect>();

  RectTransform* barRect = nullptr;
  AddObject("Scroll", view, barRect, Vector4(1.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, rightScrollOffset, 0.0f), 1.0f,
            0.5f);
  barRect->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.7f));
  auto* bar = barRect->gameObject()->AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::ScrollbarDirection::BottomToTop);
  RectTransform* handle = nullptr;
  AddObject("Handle", barRect, handle, Vector4(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, 0.0f, 0.0f), 0.5f, 0.5f);
  auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
  handleImage->SetColor(engine::Color(0.63f, 1.0f, 0.63f, 1.0f));
  bar->SetHandleRect(handle);
  bar->SetTargetGraphic(handleImage);
  if (mainScrollRect) {
    mainScrollRect->SetVerticalScrollbar(bar);
    mainScrollRect->SetVerticalScrollbarVisibility(engine::ScrollbarVisibility::AutoHide);
  }

  RectTransform* loading = nullptr;
  AddObject("Loading", view, loading, Vector4(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, 0.0f, 0.0f), 0.5f, 0.5f);
  loading->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.6f, 0.6f, 0.6f, 0.7f));
  RectTransform* progress = nullptr;
  AddObject("Progress", loading, progress, Vector4(0.1f, 0.5f, 0.2f, 0.5f), Rect(0.0f, 0.0f, 0.0f, 70.0f), 0.5f, 0.5f);
  progress->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.3f, 1.0f, 0.3f, 1.0f));
  loadProgressRect = progress;
}

void HiddenWindow::SetProgress(float right) {
  if (!loadProgressRect) return;
  RectTransform* bar = loadProgressRect.Get();
  // Only the right anchor moves; the left stays at 0.1, so a value of 0.4 shows a bar over 30
  // percent of the overlay's width and 0.7 one over 60 percent.
  bar->SetAnchors(bar->AnchorMin(), Vector2(right, bar->AnchorMax().y));
}

void HiddenWindow::SetContentHeight(float height) {
  if (mainContentTran) mainContentTran->SetSizeDelta(Vector2(-rightScrollOffset, height));
}

// A snapshot for this window: modules registered later are missing from it. It must be taken
// before BuildInfoText, the first stage that attaches extensions.
void HiddenWindow::FindExtensions() { extensions = HiddenMenuExtensions::Collect(); }

int HiddenWindow::RowSize() { return engine::Screen::Width() > engine::Screen::Height() ? 7 : 4; }

std::string HiddenWindow::InformationText() {
  using engine::SystemInfo;
  std::string text = engine::Application::Identifier() + ": <b>" + engine::Application::Version() + "</b>\n";
  text += std::string("<b>") + engine::Engine::kName + " " + engine::Engine::kVersion + "</b> Framework <b>" +
          kFrameworkVersion + "</b>\n";
  text += "Core: " + std::to_string(SystemInfo::ProcessorCount()) + "x" +
          std::to_string(SystemInfo::ProcessorFrequency()) + "hz " + SystemInfo::OperatingSystem() +
          " RAM: " + std::to_string(SystemInfo::SystemMemorySize()) +
          " GPU: " + std::to_string(SystemInfo::GraphicsMemorySize()) + "\n";
  ExtensionArguments arguments;
  arguments.text = &text;
  AttachExtensions(HiddenMenuExtension::BuildInfo, arguments);
  // Drops the final line break, which BuildInfoText would otherwise count as one more, empty line.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

float HiddenWindow::BuildInfoText(float height) {
  const std::string text = InformationText();
  // Breaks plus one: the three built-in lines alone hold two breaks after the trim, so textHeight
  // is 3 * kInfoLineHeight.
  const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  const float textHeight = lines * kInfoLineHeight;
  engine::Text* label = AddText(text, mainContentTran.Get(), textHeight, height);
  label->SetColor(engine::Color::White());
  label->SetAlignment(engine::TextAnchor::UpperCenter);
  label->SetResizeTextMaxSize(30);
  label->SetSupportRichText(true);
  label->SetRaycastTarget(false);
  label->gameObject()->AddComponent<engine::Outline>();
  return textHeight;
}

float HiddenWindow::BuildControlLines(float height) {
  RectTransform* lines = AddVertical(mainContentTran.Get());
  RectTransform* first = AddHorizontal(lines);
  std::shared_ptr<HiddenWindow> self = shared_from_this();
  AddButton(first, "Rate app", &HiddenWindow::OpenRateAppURL);
  AddToggle(first, "Test Helper", TestHelper::Instance() != nullptr,
            engine::Action<ChangeToggle*, bool>(&HiddenWindow::ToggleTestHelper));
  AddButton(first, "Clear data", [] {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
  });
  AddButton(first, "Close", [self] { self->CloseWindow(); });
  float linesHeight = singleControllLineHeight;

  // Utility controls fill rows of RowSize; each full row opens the next.
  const int rowSize = RowSize();
  RectTransform* row = nullptr;
  ExtensionArguments utility;
  utility.parent = lines;
  // The argument is the number of controls attached so far. With a row size of 4, five controls
  // that all succeed open rows at 0 and 4, adding two line heights; without Utility extensions no
  // row is opened.
  utility.rowFor = [&](int attached) {
    if (attached % rowSize == 0) {
      row = AddHorizontal(lines);
      linesHeight += singleControllLineHeight;
    }
    return row;
  };
  AttachExtensions(HiddenMenuExtension::Utility, utility);

  SafeEvent<RectTransform*>& onCreateGUI = HiddenInformation::onCreateGUI();
  // Walked by hand instead of through Invoke: a subscriber that throws stays subscribed for the
  // next menu, and height is added just for those that return.
  for (const auto& handler : onCreateGUI.GetInvocationList()) {
    try {
      handler(lines);
      linesHeight += singleControllLineHeight;
    } catch (...) {
      Utils::LogException(std::current_exception(), "HiddenMenu onCreateGUI");
    }
  }

  ExtensionArguments guiLines;
  guiLines.parent = lines;
  linesHeight += singleControllLineHeight * static_cast<float>(AttachExtensions(HiddenMenuExtension::GUILine, guiLines));

  lines->SetPivot(Vector2(0.0f, 1.0f));
  lines->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
  // The group hangs from the content's top edge, so the downward y enters negated. Its size is set
  // last because the number of lines is known only now.
  lines->SetAnchoredPosition(Vector2(0.0f, -height));
  lines->SetSizeDelta(Vector2(0.0f, linesHeight));
  return linesHeight;
}

float HiddenWindow::BuildBlocks(float height) {
  ExtensionArguments blocks;
  blocks.parent = mainContentTran.Get();
  blocks.height = height;
  // Each block gets the y its predecessor answered. If the first turns 500 into 620 and the second
  // throws, the third starts at 620, since the failed call assigned nothing.
  AttachExtensions(HiddenMenuExtension::GUIBlock, blocks);
  return blocks.height;
}

int HiddenWindow::AttachExtensions(HiddenMenuExtension kind, ExtensionArguments& arguments) {
  int attached = 0;
  for (const Extension& extension : extensions) {
    if (extension.type != kind) continue;
    try {
      switch (kind) {
        case HiddenMenuExtension::BuildInfo:
          if (arguments.text && extension.buildInfo) extension.buildInfo(*arguments.text);
          break;
        case HiddenMenuExtension::Utility: {
          RectTransform* row = arguments.rowFor ? arguments.rowFor(attached) : nullptr;
          if (extension.control) extension.control(row ? row : arguments.parent);
          break;
        }
        case HiddenMenuExtension::GUILine:
          if (extension.control) extension.control(arguments.parent);
          break;
        case HiddenMenuExtension::GUIBlock:
          if (extension.block) arguments.height = extension.block(arguments.parent, arguments.height);
          break;
        case HiddenMenuExtension::OnClosed:
          if (extension.closed) extension.closed();
          break;
      }
      ++attached;
    } catch (...) {
      // A failure costs only its own extension: it is logged and left out of the count, and the
      // loop goes on with the next one.
      extension.LogAttachFailed(std::current_exception());
    }
  }
  return attached;
}

void HiddenWindow::CloseWindow() {
  ExtensionArguments none;
  // The OnClosed extensions run before the load is requested, so they still find the menu in
  // place.
  AttachExtensions(HiddenMenuExtension::OnClosed, none);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(backToSceneName);
  if (!load) return;
  // Once the load completes, an event system is created if there is none; the UI needs one to
  // receive input.
  content::wyn::LoadableExtensions::OnComplete(
      load, [](const std::shared_ptr<engine::AsyncOperation>&) { CanvasConstructor::CreateEventSystemIfNotExist(); });
}

void HiddenWindow::ToggleTestHelper(ChangeToggle*, bool on) {
  // Asked at each change, not remembered from the build, so switching on twice adds no second
  // helper and switching off without one does nothing.
  TestHelper* existing = TestHelper::Instance();
  if (on) {
    if (!existing) ServiceContainer::AddComponent<TestHelper>();
  } else if (existing) {
    engine::Object::Destroy(existing);
  }
}

void HiddenWindow::OpenRateAppURL() { economy::InAppReview::OpenBrowser(); }

}  // namespace framework
