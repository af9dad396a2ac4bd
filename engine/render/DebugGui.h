#pragma once
// DebugGui: the immediate-mode diagnostics interface (Dear ImGui underneath),
// drawn above everything else. Controls are placed by pixel rectangles with the
// origin at the top-left of the screen, y growing downwards; inside a window or a
// scroll view a rectangle is relative to that container (a scroll view's content
// rectangle gives the coordinates of what it scrolls).
//
// Calls are valid from the Input phase of a frame to its rendering: in Update,
// LateUpdate, or best in a handler of onGUI, raised once per frame just before the
// interface is drawn. Headless, the same calls run against a null backend: the
// layout and the pointer input (InjectPointer) work, nothing is drawn.
//
// Labels understand a little markup unless the style turns it off: <b>...</b>
// and <color=NAME>...</color>, NAME a colour name (red, orange, yellow, green,
// lime, cyan, blue, magenta, white, grey, black...) or #rrggbb / #rrggbbaa.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {


struct GuiStyle {
  float fontSize = 0.0f;  // pixels; 0: DebugGui::DefaultFontSize()
  Color textColor = Color::White();
  // Labels only: buttons and toggles centre their text.
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool richText = true;
  // Buttons and toggles: false draws no frame, only the text (an invisible button).
  bool background = true;
  // Labels: a box of this colour behind the text; none while it is transparent.
  Color boxColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// The per-frame drawing event of the interface; adding a handler starts the
// interface (on an initialised engine), so handlers run headless too.
class GuiEvent {
 public:
  void Add(Action<> handler);
  void Remove(const Action<>& handler) { event_.Remove(handler); }
  GuiEvent& operator+=(Action<> handler) {
    Add(std::move(handler));
    return *this;
  }
  GuiEvent& operator-=(const Action<>& handler) {
    Remove(handler);
    return *this;
  }
  void Clear() { event_.Clear(); }
  bool Empty() const { return event_.Empty(); }
  void Invoke() { event_.Invoke(); }

 private:
  Event<> event_;
};

class DebugGui {
 public:
  // Raised once per frame while rendering, before the interface is drawn.
  static GuiEvent onGUI;

  // A titled window; its controls are placed relative to its top-left corner.
  // Every BeginWindow needs its EndWindow.
  static void BeginWindow(std::string_view title, const Rect& rect);
  static void EndWindow();

  // True on the frame the button is clicked (pressed and released over it).
  static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  // A button that shows its state; answers the state after this frame's click.
  static bool Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style = {});
  static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  // Answers the value after this frame's dragging, within min..max.
  static float HorizontalSlider(const Rect& rect, float value, float min, float max);

  // A scrolling area at `position` over content of viewRect's size; answers the
  // scroll offset (pixels from the content's top-left) after this frame's
  // scrolling. Passing a changed offset scrolls there. Needs its EndScrollView.
  static Vector2 BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect);
  static void EndScrollView();

  static float DefaultFontSize();
  // The height of one line of text in that style.
  static float LineHeight(const GuiStyle& style = {});
  // True while the pointer is over a control (the game may ignore it then).
  static bool WantsPointer();
  // The pointer for the next frames: pixels from the top-left, primary button
  // down or not (headless runs and tests; with a window it overrides the mouse).
  static void InjectPointer(const Vector2& position, bool down);
};

namespace detail {
// The renderer closes each frame of the interface, drawing it when it has a device.
void DebugGuiEndFrame(bool draw);
void DebugGuiContextCreated();
void DebugGuiContextClosing();
// The context went away with its display: the backends are left as they are (their
// shutdown would call GL and the window system) and the interface draws no more.
void DebugGuiContextLost();
}  // namespace detail

}  // namespace engine
