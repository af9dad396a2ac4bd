/*
 * Draws a diagnostics interface with Dear ImGui, placing controls at rectangles the caller gives.
 * The first use after Engine::Init runs Ensure, which creates the context, hooks into the engine's
 * frame and opens the current frame. From then on BeginFrame opens a frame in the Input phase, and
 * DebugGuiEndFrame runs the onGUI handlers, closes what was left open and renders. Simple controls
 * go through Place, which puts them in the innermost open container or in a small window of their
 * own. The state sits in one GuiState behind S() and lasts until Teardown.
 */
#include "engine/render/DebugGui.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/window/Window.h"

namespace engine {

GuiEvent DebugGui::onGUI;

namespace {

constexpr float kAtlasSize = 32.0f;  // glyphs are baked at this size and scaled
constexpr float kDefaultSize = 18.0f;

// Scroll is a top-level ImGui window and ScrollChild a child window; they need different calls to
// close.
enum class ContainerKind : int { Window = 0, Scroll = 1, ScrollChild = 2 };

struct Container {
  ContainerKind kind;
  ImVec2 offset;  // added to a control's rectangle to get ImGui's window-local position
};

// Teardown replaces this with a fresh state, so a later Ensure starts from scratch. inFrame is
// true between ImGui's NewFrame and Render. The three counters restart with each frame because
// they serve as ids: a control keeps its ImGui state only while it comes up in the same order from
// frame to frame.
struct GuiState {
  bool ready = false;
  bool inFrame = false;
  bool glBackend = false;
  bool frameOnGl = false;  // this frame began on the GL backend, so it can be drawn
  bool contextLost = false;  // the backends belong to a context that went away
  ImGuiContext* context = nullptr;
  int listener = 0;
  int controls = 0;  // this frame's top-level control windows
  int scrolls = 0;   // this frame's scroll views
  int items = 0;     // ids of controls inside containers
  std::vector<Container> stack;
  std::unordered_map<int, Vector2> scrollOffsets;  // by scroll view, as last answered
  bool injected = false;
  Vector2 pointer;
  bool pointerDown = false;
};

GuiState& S() {
  static GuiState s;
  return s;
}

ImVec2 V(const Vector2& v) { return {v.x, v.y}; }
ImU32 U32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
float SizeOf(const GuiStyle& style) { return style.fontSize > 0.0f ? style.fontSize : kDefaultSize; }

void BeginFrame();

void StartBackends() {
  // After a lost context the backends stay off until Teardown resets the state. With no window
  // open yet, DebugGuiContextCreated calls this again later.
  if (S().glBackend || S().contextLost || !Window::IsOpen()) return;
  S().glBackend = ImGui_ImplSDL2_InitForOpenGL(Window::NativeWindow(), Window::GLContext());
  // Both backends or neither: when the OpenGL half fails, the SDL half is taken down again, so
  // glBackend can stand for the two.
  if (S().glBackend && !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    S().glBackend = false;
  }
  if (!S().glBackend) Debug::LogError("Diagnostics interface: its window backend does not start");
}

void StopBackends() {
  if (!S().glBackend) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  S().glBackend = false;
}

void LoadFont(ImGuiIO& io) {
  const std::filesystem::path candidates[] = {Resources::AssetsPath() / "fonts" / "DejaVuSans.ttf",
                                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  for (auto& path : candidates) {
    std::error_code ec;
    // With an error_code, a path that cannot be read counts as no file instead of throwing. The
    // first font that loads is the only one in the atlas, which makes it ImGui's default.
    if (std::filesystem::is_regular_file(path, ec) && io.Fonts->AddFontFromFileTTF(path.string().c_str(), kAtlasSize)) {
      return;
    }
  }
  // Without a font file, ImGui's built-in font is baked at the same size, so scales based on
  // kAtlasSize still hold.
  ImFontConfig config;
  config.SizePixels = kAtlasSize;
  io.Fonts->AddFontDefault(&config);
}

// Runs as the engine's shutdown hook. The backends go before the ImGui context that holds their
// data, and the listener before the state that holds its id.
void Teardown() {
  auto& s = S();
  if (!s.ready) return;
  StopBackends();
  // Its backends' data stay with it when their context was lost: it is kept too.
  if (!s.contextLost) ImGui::DestroyContext(s.context);
  Window::RemoveEventListener(s.listener);
  s = GuiState{};
  DebugGui::onGUI.Clear();
}

// Creates the context on first use after Engine::Init, and opens this frame.
bool Ensure() {
  auto& s = S();
  if (s.ready) return true;
  // Before Engine::Init this fails quietly, and the next call tries again.
  if (!Engine::IsInitialized()) return false;
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 0.0f;
  LoadFont(io);
  // NewFrame needs a built atlas, and without the OpenGL backend nothing else would build it.
  io.Fonts->Build();
  s.ready = true;
  s.listener = Window::AddEventListener([](const SDL_Event& e) {
    if (S().glBackend) ImGui_ImplSDL2_ProcessEvent(&e);
  });
  Engine::AddFrameHook(FramePhase::Input, BeginFrame, -900);
  // Frames the renderer does not close (nothing else drawn yet) end here.
  Engine::AddFrameHook(FramePhase::Render, [] { detail::DebugGuiEndFrame(false); }, 100);
  Engine::AddShutdownHook(Teardown);
  StartBackends();
  // This frame's Input phase may be over, so the frame is opened here at once. Should the hook
  // still run in this frame, BeginFrame ends this one and starts anew.
  BeginFrame();
  return true;
}

// Controls can be made from the start of a frame to its rendering.
bool Usable() {
  if (!Ensure()) return false;
  if (S().inFrame) return true;
  Debug::LogError("DebugGui: controls belong between the Input phase and the rendering of a frame");
  return false;
}

void CloseContainer() {
  Container c = S().stack.back();
  S().stack.pop_back();
  if (c.kind == ContainerKind::ScrollChild) {
    ImGui::EndChild();
  } else {
    ImGui::End();
  }
}

void BeginFrame() {
  auto& s = S();
  // ImGui wants a frame finished before the next NewFrame; one still open is ended undrawn, though
  // its onGUI handlers run.
  if (s.inFrame) detail::DebugGuiEndFrame(false);
  ImGuiIO& io = ImGui::GetIO();
  if (s.glBackend) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  } else {
    // Without the backends nothing fills in ImGui's input, so the size comes from Screen and the
    // pointer is put where ImGui counts it as absent.
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = false;
  }
  // ImGui requires a time step above 0. This comes after the backend's NewFrame, which writes a
  // value of its own.
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  // Injected input comes last, so it overrides what the backend or the fallback above put in.
  if (s.injected) {
    io.MousePos = V(s.pointer);
    io.MouseDown[0] = s.pointerDown;
  }
  ImGui::NewFrame();
  s.inFrame = true;
  // Backends can start in the middle of a frame, but a frame opened without their NewFrame must
  // not be drawn by them.
  s.frameOnGl = s.glBackend;
  s.controls = s.scrolls = s.items = 0;
}

// Runs `body` with the cursor at the rectangle's top-left: in a borderless window of
// its own at the top level, or inside the open container.
template <typename R, typename F>
R Place(const Rect& rect, bool takesInput, R fallback, F&& body) {
  // A control that cannot be made answers with the fallback, so a toggle or slider keeps its
  // value.
  if (!Usable()) return fallback;
  auto& s = S();
  // ImGui reads a size of 0 as automatic, so each side is at least 1 pixel.
  const ImVec2 size(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f));
  if (!s.stack.empty()) {
    const Container& c = s.stack.back();
    // The position is local to the container: in a scroll view whose content starts at (100, 50)
    // the offset is (-100, -50), and a control at (120, 80) lands at (20, 30).
    ImGui::SetCursorPos(ImVec2(rect.x + c.offset.x, rect.y + c.offset.y));
    // Two buttons with the same text would otherwise share one ImGui id.
    ImGui::PushID(s.items++);
    R result = body(size);
    ImGui::PopID();
    return result;
  }
  char name[32];
  std::snprintf(name, sizeof name, "##control%d", s.controls++);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                           ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
  // Lets the pointer through to whatever lies under a label.
  if (!takesInput) flags |= ImGuiWindowFlags_NoInputs;
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(size);
  // Padding or a border would shift the body off the rectangle's corner, and ImGui's usual minimum
  // size would enlarge small controls. Begin reads all three values, so they are popped right
  // after it and do not reach the body.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ImGui::Begin(name, nullptr, flags);
  ImGui::PopStyleVar(3);
  ImGui::SetCursorPos(ImVec2(0, 0));
  R result = body(size);
  ImGui::End();
  return result;
}

// ---- markup ----

struct Run {
  std::string text;
  Color color;
  bool bold;
};

// Takes #RRGGBB, #RRGGBBAA or a name that matches the table exactly, case included. `out` is
// written only on success.
bool ParseColor(std::string_view name, Color& out) {
  if (name.size() >= 7 && name[0] == '#') {
    unsigned value = 0;
    std::string hex(name.substr(1));
    if (hex.size() != 6 && hex.size() != 8) return false;
    // With length and digits checked, stoul can neither throw nor stop early.
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    value = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
    // Six digits get an opaque alpha: #FF8000 becomes 0xFF8000FF, which the shifts split into red
    // 255, green 128, blue 0 and alpha 255.
    if (hex.size() == 6) value = (value << 8) | 0xFFu;
    out = static_cast<Color>(Color32(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)));
    return true;
  }
  static const std::pair<const char*, unsigned> named[] = {
      {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
      {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080},
      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
      {"olive", 0x808000}, {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000}, {"silver", 0xC0C0C0},
      {"teal", 0x008080}, {"white", 0xFFFFFF}, {"yellow", 0xFFFF00},
  };
  for (auto& [n, rgb] : named) {
    if (name == n) {
      out = Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
      return true;
    }
  }
  return false;
}

// Splits text into runs of one colour and weight; a line break is a run of its own.
std::vector<Run> ParseMarkup(std::string_view text, const GuiStyle& style) {
  std::vector<Run> runs;
  // The style's own colour stays at the bottom of the stack, so a surplus closing tag leaves it in
  // force.
  std::vector<Color> colors{style.textColor};
  int bold = 0;
  std::string current;
  // Has to be called before a tag changes the state, so that the text read so far keeps the old
  // colour and weight.
  auto flush = [&] {
    if (!current.empty()) runs.push_back({std::move(current), colors.back(), bold > 0});
    current.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      flush();
      runs.push_back({"\n", colors.back(), false});
      ++i;
      continue;
    }
    if (style.richText && text[i] == '<') {
      // When no closing bracket follows, or the tag is unknown, the opening bracket is kept as
      // text and reading goes on at the next character, so a valid tag further on is still found.
      std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        Color c;
        bool known = true;
        if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b") {
          flush();
          bold = std::max(0, bold - 1);
        } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), c)) {
          flush();
          colors.push_back(c);
        } else if (tag == "/color") {
          flush();
          if (colors.size() > 1) colors.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = end + 1;
          continue;
        }
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

// ImGui draws a button's label in one colour, so markup is reduced to its text. With richText off
// the tags stay in, as they do in a label.
std::string PlainText(std::string_view text, const GuiStyle& style) {
  std::string plain;
  for (auto& run : ParseMarkup(text, style)) plain += run.text;
  return plain;
}

// Draws wrapped, aligned runs into a box whose top-left is `origin`.
void DrawText(std::string_view text, const GuiStyle& style, ImVec2 origin, ImVec2 size) {
  ImFont* font = ImGui::GetFont();
  const float px = SizeOf(style);
  struct Piece {
    std::string text;
    float x, width;
    Color color;
    bool bold;
  };
  // Layout comes first and drawing second, since alignment needs the number of lines and the width
  // of each.
  std::vector<std::vector<Piece>> lines(1);
  float x = 0.0f;
  auto width = [&](const std::string& s) { return font->CalcTextSizeA(px, FLT_MAX, 0.0f, s.c_str()).x; };
  for (auto& run : ParseMarkup(text, style)) {
    if (run.text == "\n") {
      lines.emplace_back();
      x = 0.0f;
      continue;
    }
    // Words keep their trailing spaces, so a wrapped line ends in space, not a cut word.
    for (std::size_t i = 0; i < run.text.size();) {
      std::size_t end = run.text.find(' ', i);
      // Moves past the spaces after the word: "ab  cd" splits into "ab  " and "cd".
      end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
      if (end == std::string::npos) end = run.text.size();
      std::string word = run.text.substr(i, end - i);
      float w = width(word);
      // At x 0 there is no break: a word wider than the box stays on its line and is clipped,
      // instead of leaving an empty line before it.
      if (style.wordWrap && x > 0.0f && x + w > size.x) {
        lines.emplace_back();
        x = 0.0f;
      }
      lines.back().push_back({word, x, w, run.color, run.bold});
      x += w;
      i = end;
    }
  }
  const auto anchor = static_cast<int>(style.alignment);
  // The alignment value counts through a grid of three by three: 5 gives 5 % 3 = 2 and 5 / 3 = 1,
  // so shares of 1 and 0.5, which is the right edge, halfway down.
  const float hShare = static_cast<float>(anchor % 3) * 0.5f, vShare = static_cast<float>(anchor / 3) * 0.5f;
  const float lineHeight = px;
  // The share applies to the free height: two lines of 18 in a box 60 high leave 24, and a share
  // of 0.5 starts them 12 down. Text taller than the box makes this negative, so centred text is
  // clipped at both ends.
  float top = origin.y + (size.y - lineHeight * static_cast<float>(lines.size())) * vShare;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PushClipRect(origin, ImVec2(origin.x + size.x, origin.y + size.y), true);
  for (auto& line : lines) {
    float lineWidth = line.empty() ? 0.0f : line.back().x + line.back().width;
    float left = origin.x + (size.x - lineWidth) * hShare;
    for (auto& piece : line) {
      ImVec2 at(left + piece.x, top);
      draw->AddText(font, px, at, U32(piece.color), piece.text.c_str());
      // Bold is the same text drawn again one pixel to the right; the layout does not count that
      // pixel.
      if (piece.bold) draw->AddText(font, px, ImVec2(at.x + 1.0f, at.y), U32(piece.color), piece.text.c_str());
    }
    top += lineHeight;
  }
  draw->PopClipRect();
}

// `pressed` gives a button with a background its held-down colour while at rest, which is how a
// toggle shows that it is on.
bool ButtonBody(std::string_view text, const GuiStyle& style, ImVec2 size, bool pressed) {
  // The font is baked at 32, so a style of 24 needs a scale of 0.75.
  ImGui::SetWindowFontScale(SizeOf(style) / kAtlasSize);
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.textColor.r, style.textColor.g, style.textColor.b, style.textColor.a));
  // Counts the pushes for the single pop: 5 without a background, 2 when pressed, otherwise 1.
  int colours = 1;
  if (!style.background) {
    for (ImGuiCol part : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive, ImGuiCol_Border}) {
      ImGui::PushStyleColor(part, ImVec4(0, 0, 0, 0));
      ++colours;
    }
  } else if (pressed) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    ++colours;
  }
  // ImGui hides what follows ## but takes it into the id, so a button without text still has one.
  std::string label = PlainText(text, style) + "##button";
  bool clicked = ImGui::Button(label.c_str(), size);
  ImGui::PopStyleColor(colours);
  return clicked;
}

}  // namespace

void DebugGui::BeginWindow(std::string_view title, const Rect& rect) {
  if (!Usable()) return;
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  std::string name(title);
  // ImGui knows a window by its title: two with the same title in one frame become one. The result
  // of Begin is not needed, as End is due either way.
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav);
  ImGui::PopStyleVar();
  ImGui::SetWindowFontScale(kDefaultSize / kAtlasSize);
  // A zero offset counts from the window's outer corner, so a control at y 0 lies on the title
  // bar, not below it.
  S().stack.push_back({ContainerKind::Window, ImVec2(0, 0)});
}

void DebugGui::EndWindow() {
  // A scroll view still open inside the window fails this test too, since closing out of order
  // would break ImGui's nesting.
  if (!S().ready || S().stack.empty() || S().stack.back().kind != ContainerKind::Window) {
    Debug::LogError("DebugGui::EndWindow without a window open");
    return;
  }
  CloseContainer();
}

bool DebugGui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  return Place(rect, true, false, [&](ImVec2 size) { return ButtonBody(text, style, size, false); });
}

bool DebugGui::Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style) {
  // The toggle has no memory of its own: the caller has to keep the answer and pass it in next
  // time.
  return Place(rect, true, value, [&](ImVec2 size) { return ButtonBody(text, style, size, value) ? !value : value; });
}

void DebugGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  Place(rect, false, 0, [&](ImVec2 size) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    if (style.boxColor.a > 0.0f) {
      ImGui::GetWindowDrawList()->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y),
                                                U32(style.boxColor), 3.0f);
    }
    DrawText(text, style, origin, size);
    // Draw-list calls add no item, so Dummy claims the area, which makes ImGui count it as
    // content.
    ImGui::Dummy(size);
    return 0;
  });
}

float DebugGui::HorizontalSlider(const Rect& rect, float value, float min, float max) {
  // Puts the bounds in order for Mathf::Clamp, so a slider may run from high to low.
  auto clamp = [min, max](float v) { return min <= max ? Mathf::Clamp(v, min, max) : Mathf::Clamp(v, max, min); };
  return Place(rect, true, value, [&](ImVec2 size) {
    float v = clamp(value);
    ImGui::SetWindowFontScale(kDefaultSize / kAtlasSize);
    // A slider is as high as its font plus twice the padding: with a font of 18 and a height of
    // 30, a padding of 6 fills the rectangle.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(4.0f, std::max(0.0f, (size.y - ImGui::GetFontSize()) * 0.5f)));
    ImGui::PushItemWidth(size.x);
    ImGui::SliderFloat("##slider", &v, min, max, "");
    ImGui::PopItemWidth();
    ImGui::PopStyleVar();
    // ImGui lets the user type in a value beyond the ends, so the result is clamped again.
    return clamp(v);
  });
}

Vector2 DebugGui::BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect) {
  if (!Usable()) return scrollPosition;
  auto& s = S();
  const int id = s.scrolls++;
  const ImVec2 size(std::max(position.width, 1.0f), std::max(position.height, 1.0f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                 ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoTitleBar |
                                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus;
  // Fixing the content size lets the scrollbars cover the whole viewRect, even where it holds no
  // controls.
  ImGui::SetNextWindowContentSize(ImVec2(viewRect.width, viewRect.height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ContainerKind kind;
  if (s.stack.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "##scroll%d", id);
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y));
    ImGui::SetNextWindowSize(size);
    ImGui::Begin(name, nullptr, flags);
    kind = ContainerKind::Scroll;
  } else {
    const Container& c = s.stack.back();
    ImGui::SetCursorPos(ImVec2(position.x + c.offset.x, position.y + c.offset.y));
    char name[32];
    std::snprintf(name, sizeof name, "##scroll%d", id);
    ImGui::BeginChild(name, size, false, flags);
    kind = ContainerKind::ScrollChild;
  }
  ImGui::PopStyleVar(3);
  ImGui::SetWindowFontScale(kDefaultSize / kAtlasSize);
  // The caller's offset wins when it moved since the last answer (it scrolled by code).
  Vector2 result(ImGui::GetScrollX(), ImGui::GetScrollY());
  auto last = s.scrollOffsets.find(id);
  // If the last answer was 40 and the caller passes 40 while ImGui now stands at 60, the user
  // scrolled and 60 is returned. If the caller passes 0 instead, 0 is set and returned. A view
  // with no earlier answer is compared with ImGui's own offset.
  if (last == s.scrollOffsets.end() ? scrollPosition != result : scrollPosition != last->second) {
    ImGui::SetScrollX(scrollPosition.x);
    ImGui::SetScrollY(scrollPosition.y);
    result = scrollPosition;
  }
  s.scrollOffsets[id] = result;
  s.stack.push_back({kind, ImVec2(-viewRect.x, -viewRect.y)});
  return result;
}

void DebugGui::EndScrollView() {
  auto& s = S();
  if (!s.ready || s.stack.empty() || s.stack.back().kind == ContainerKind::Window) {
    Debug::LogError("DebugGui::EndScrollView without a scroll view open");
    return;
  }
  CloseContainer();
}

float DebugGui::DefaultFontSize() { return kDefaultSize; }
float DebugGui::LineHeight(const GuiStyle& style) { return SizeOf(style); }
bool DebugGui::WantsPointer() { return S().ready && ImGui::GetIO().WantCaptureMouse; }

void DebugGui::InjectPointer(const Vector2& position, bool down) {
  auto& s = S();
  // Takes effect in the next BeginFrame and holds until Teardown, so releasing the button needs
  // another call with `down` false.
  s.injected = true;
  s.pointer = position;
  s.pointerDown = down;
}

void GuiEvent::Add(Action<> handler) {
  // Creating the context also installs the frame hooks that run the handlers. Before Engine::Init
  // that does not happen yet, but the handler is stored all the same.
  Ensure();
  event_.Add(std::move(handler));
}

namespace detail {

void DebugGuiEndFrame(bool draw) {
  auto& s = S();
  // The renderer and the Render hook can both call this in one frame; the second call finds no
  // open frame and does nothing.
  if (!s.inFrame) return;
  // Handlers run while the frame is still open, so they can make controls.
  DebugGui::onGUI.Invoke();
  if (!s.stack.empty()) {
    Debug::LogError("DebugGui: a window or scroll view was left open this frame");
    while (!s.stack.empty()) CloseContainer();
  }
  // Needed even when nothing is drawn, because it finishes the frame for ImGui.
  ImGui::Render();
  s.inFrame = false;
  if (draw && s.glBackend && s.frameOnGl) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugGuiContextCreated() {
  if (S().ready) StartBackends();
}

// The backends delete their OpenGL objects here, so this has to run while the context still
// exists.
void DebugGuiContextClosing() { StopBackends(); }

void DebugGuiContextLost() {
  // The flags are dropped without a shutdown, whose OpenGL calls would need the context that is
  // gone.
  S().glBackend = false;
  S().frameOnGl = false;
  S().contextLost = true;
}

}  // namespace detail

}  // namespace engine
