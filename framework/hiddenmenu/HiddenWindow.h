#pragma once
// HiddenWindow: the window of the hidden diagnostics menu, built at run time one step
// a frame by a persistent routine, starting on the frame after it is made:
//   1. the main container: a dark teal background, a scroll view over the device's
//      safe area with its scrollbar "Scroll", and the loading overlay "Loading" with
//      its bar "Progress";
//   2. the extensions of every registered module, highest priority first;
//   3. the information text (application, engine and framework versions, the device);
//   4. the control lines: the fixed row ("Rate app", "Test Helper", "Clear data",
//      "Close"), the Utility extensions in rows of 7 (landscape) or 4 (portrait), the
//      onCreateGUI lines and the GUILine extensions, 70 units a row;
//   5. the GUIBlock extensions stacked below; then the loading overlay goes.
// An extension that throws is logged ("Hidden menu attach <kind> extension failed.
// Target: <type>.<method>") and the others still attach.
//
// Closing runs the OnClosed extensions and loads the remembered scene. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/ui/CanvasConstructor.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace framework {

class ChangeToggle;

class HiddenWindow : public CanvasConstructor, public std::enable_shared_from_this<HiddenWindow> {
 public:
  static constexpr const char* kRootName = "HiddenMenu";
  static constexpr const char* kFrameworkVersion = "7.10.0";
  static constexpr float rightScrollOffset = 25.0f;
  static constexpr float singleControllLineHeight = 70.0f;
  static constexpr float kInfoLineHeight = 30.0f;
  static constexpr engine::Color kBackground{0.0f, 0.208f, 0.208f, 1.0f};

  // Make one with Open, which starts the building routine; without a parent the
  // window gets a new simple canvas.
  explicit HiddenWindow(std::string sceneName, engine::RectTransform* parent = nullptr);
  static std::shared_ptr<HiddenWindow> Open(std::string sceneName, engine::RectTransform* parent = nullptr);

  std::string backToSceneName;
  float safeAreaTopOffset = 0.0f;
  engine::Ref<engine::RectTransform> mainContentTran;
  engine::Ref<engine::RectTransform> loadProgressRect;
  engine::Ref<engine::ScrollRect> mainScrollRect;
  std::vector<Extension> extensions;

  // Whether the five steps have run.
  bool IsBuilt() const { return built_; }
  // The content's height after each step, and the height of the control lines.
  float ContentHeight() const { return height_; }
  float ControlLinesHeight() const { return controlLinesHeight_; }

  void CloseWindow();
  // The "Test Helper" switch: on adds the overlay to the service container (once),
  // off destroys it.
  static void ToggleTestHelper(ChangeToggle* toggle, bool on);
  static void OpenRateAppURL();

  // What the extensions of a kind are given.
  struct ExtensionArguments {
    std::string* text = nullptr;              // BuildInfo
    engine::RectTransform* parent = nullptr;  // Utility, GUILine, GUIBlock
    float height = 0.0f;                      // GUIBlock: the y of the next block, updated by each
    // Utility: asked before each extension with the number that ran without failure so
    // far; answers the row it adds its control to (null: `parent`).
    std::function<engine::RectTransform*(int)> rowFor;
  };

  // Runs the extensions of that kind in priority order; answers how many ran without failure.
  int AttachExtensions(HiddenMenuExtension kind, ExtensionArguments& arguments);
  // Collects the registered extensions into `extensions`.
  void FindExtensions();

  // Row size of the Utility extensions: 7 when the screen is wider than high, else 4.
  static int RowSize();

 private:
  static engine::Routine Build(std::shared_ptr<HiddenWindow> self);
  bool Alive() const { return static_cast<bool>(baseObject); }
  void BuildMainContainer();
  float BuildInfoText(float height);
  float BuildControlLines(float height);
  float BuildBlocks(float height);
  void SetProgress(float right);
  void SetContentHeight(float height);
  std::string InformationText();

  float height_ = 0.0f;
  float controlLinesHeight_ = 0.0f;
  bool built_ = false;
};

}  // namespace framework
