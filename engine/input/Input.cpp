/*
 * Turns SDL events into one steady picture of the input per frame. HandleEvent only updates the
 * device side of the shared state; once a frame Latch copies that into a new Frame, lets the
 * sources add to it, works out the named axes and buttons, and moves the old frame to previous.
 * Apart from GamepadCount, the queries take their values from those two frames, so answers hold
 * still between latches. The first use of the state loads the settings and registers the hooks, so
 * no frame is latched before that.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#if __has_include("engine/window/Window.h")
#include "engine/window/Window.h"
#define LANESHIFT_INPUT_FROM_WINDOW 1
#endif

namespace engine {
namespace {

constexpr int kLatchOrder = -500;  // after the window's event pump (-1000)
constexpr int kMouseButtons = 3;

// A key or button as the events leave it between two latches.
struct Switch {
  bool down = false;     // held now
  bool pressed = false;  // went down since the last latch
  bool latched = false;  // held in the last latched frame

  void Press() {
    if (!down) pressed = true;
    down = true;
  }
  void Release() { down = false; }
  // Held this frame; a press released before the latch still holds for one frame.
  bool Latch() {
    // Tapped and let go between two latches, pressed is true and down false, so it holds for this
    // frame and is off in the next. If it was already held last frame, the same tap reads as
    // released, so the release is not lost.
    latched = down || (pressed && !latched);
    pressed = false;
    return latched;
  }
};

// One finger from touch down until its end has been reported. finger is SDL's id; fingerId is the
// small number the game sees.
struct DeviceTouch {
  SDL_FingerID finger = 0;
  int fingerId = 0;
  Vector2 position;
  Vector2 reported;         // position in the last latched frame
  bool reportedOnce = false;
  bool lifted = false;
  bool canceled = false;
  bool finished = false;    // its end has been reported
};

// controller stays null when an axis or button event creates the entry before the device-added
// event does.
struct Pad {
  SDL_GameController* controller = nullptr;
  std::array<float, kGamepadAxisCount> axes{};
  std::array<Switch, kGamepadButtonCount> buttons{};
};

// raw is the target before smoothing; value is the smoothed one, carried over to the next frame.
struct AxisState {
  float raw = 0.0f;
  float value = 0.0f;
};

// One latched frame: held keys and buttons and the worked-out named values.
struct Frame {
  InputFeed feed;
  std::unordered_set<std::string> buttons;
  std::unordered_map<std::string, float> axes;
  std::unordered_map<std::string, float> rawAxes;
};

struct InputState {
  // Devices, as the events leave them.
  std::array<Switch, kKeyCodeLimit> keys{};
  std::array<Switch, kMouseButtons> mouse{};
  Vector2 mousePosition;
  std::vector<DeviceTouch> touches;
  std::unordered_map<SDL_JoystickID, Pad> pads;
  std::unordered_set<SDL_SensorID> accelerometers;
  std::vector<SDL_Sensor*> openSensors;
  Vector3 acceleration;
  bool sdlSubsystems = false;

  // Not owned: a source must be removed before it is destroyed.
  std::vector<IInputSource*> sources;
  InputSettings settings;
  // Matched to the settings by index, so it must be resized whenever settings.axes changes.
  std::vector<AxisState> axisStates;  // one per settings axis
  std::unordered_set<std::string> reportedNames;

  Frame current;
  Frame previous;
};

std::optional<InputState>& Slot() {
  static std::optional<InputState> state;
  return state;
}

void Latch();
void CloseDevices(InputState& s);

// Creates the state on first use, and again on the first use after shut-down has emptied the slot.
// The settings asset is optional: when it does not load, a default InputSettings stays in place.
InputState& S() {
  auto& state = Slot();
  if (!state) {
    state.emplace();
    if (auto settings = Resources::Load<InputSettings>("InputSettings")) {
      state->settings = std::move(*settings);
    }
    state->axisStates.assign(state->settings.axes.size(), {});
    Engine::AddFrameHook(FramePhase::Input, [] { Latch(); }, kLatchOrder);
    Engine::AddShutdownHook([] {
      if (Slot()) CloseDevices(*Slot());
      Slot().reset();
    });
#ifdef LANESHIFT_INPUT_FROM_WINDOW
    Window::AddEventListener([](const SDL_Event& event) { Input::HandleEvent(event); });
#endif
  }
  return *state;
}

// ---- devices ----

void OpenAccelerometers(InputState& s) {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
      s.openSensors.push_back(sensor);
      s.accelerometers.insert(SDL_SensorGetInstanceID(sensor));
    }
  }
}

// With a window, the controllers and sensors come up too; their hot-plug events then
// arrive through the window's pump.
void StartSdlDevices(InputState& s) {
  // Video may come up after the state is created, so this is tried at each latch until it does.
  if (s.sdlSubsystems || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Set before the attempt, so a failure is logged once and not retried each frame.
  s.sdlSubsystems = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Debug::LogWarning(Str("Input: no game controllers or sensors: ", SDL_GetError()));
    return;
  }
  OpenAccelerometers(s);
}

void CloseDevices(InputState& s) {
  for (auto& [id, pad] : s.pads) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  for (SDL_Sensor* sensor : s.openSensors) SDL_SensorClose(sensor);
  if (s.sdlSubsystems && SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR)) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  }
}

std::optional<KeyCode> FromSdl(SDL_Keycode key) {
  // SDL's key codes for letters and digits are their lower-case ASCII codes, and the cast needs
  // KeyCode to use the same numbers.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  // SDL numbers the keypad 1 to 9 and then 0, so 0 is handled apart below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
  }
  switch (key) {
    case SDLK_ESCAPE:
    // The back key of Android devices acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RGUI: return KeyCode::RightMeta;
    case SDLK_LGUI: return KeyCode::LeftMeta;
    default: return std::nullopt;
  }
}

// Window coordinates (y down) to screen pixels (y up).
Vector2 ToScreen(Uint32 windowId, float x, float y) {
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int w = 0, h = 0, pw = 0, ph = 0;
      SDL_GetWindowSize(window, &w, &h);
      SDL_GetWindowSizeInPixels(window, &pw, &ph);
      // On a high-density display a window of 800 x 600 may have 1600 x 1200 pixels: the scale is
      // 2, and with a screen height of 1200, y = 100 becomes 1200 - 200 = 1000. A zero size keeps
      // the scale at 1.
      if (w > 0 && h > 0) {
        scaleX = static_cast<float>(pw) / static_cast<float>(w);
        scaleY = static_cast<float>(ph) / static_cast<float>(h);
      }
    }
  }
  return {x * scaleX, static_cast<float>(Screen::Height()) - y * scaleY};
}

Vector2 FingerToScreen(float x, float y) {
  // Finger positions come as fractions of the window, y down: on a 1920 x 1080 screen (0.5, 0.25)
  // becomes (960, 810).
  return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// Gives the lowest number that no tracked touch uses: with 0 and 2 taken it is 1. Lifted touches
// count until their end has been reported, so two touches in one frame get different numbers.
int FreeFingerId(const InputState& s) {
  for (int id = 0;; ++id) {
    bool used = std::any_of(s.touches.begin(), s.touches.end(), [id](const DeviceTouch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

// Skips touches that have ended, so a finger id that SDL uses again starts a new touch.
DeviceTouch* FindTouch(InputState& s, SDL_FingerID finger) {
  for (auto& t : s.touches) {
    if (t.finger == finger && !t.lifted && !t.canceled) return &t;
  }
  return nullptr;
}

void HandleFinger(InputState& s, const SDL_TouchFingerEvent& e) {
  Vector2 position = FingerToScreen(e.x, e.y);
  DeviceTouch* touch = FindTouch(s, e.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    if (touch) return;
    DeviceTouch t;
    t.finger = e.fingerId;
    t.fingerId = FreeFingerId(s);
    t.position = t.reported = position;
    s.touches.push_back(t);
    return;
  }
  // A move or lift of a finger already canceled by focus loss finds no touch and is ignored.
  if (!touch) return;
  touch->position = position;
  if (e.type == SDL_FINGERUP) touch->lifted = true;
}

// Called when the window loses focus, because the release events may then not arrive and would
// leave keys stuck. A finger already lifted keeps its normal end.
void ReleaseEverything(InputState& s) {
  for (auto& key : s.keys) key.Release();
  for (auto& button : s.mouse) button.Release();
  for (auto& [id, pad] : s.pads) {
    for (auto& button : pad.buttons) button.Release();
  }
  for (auto& touch : s.touches) touch.canceled = !touch.lifted;
}

float StickValue(Sint16 value, bool flip) {
  float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  return flip ? -v : v;
}

// ---- latching ----

std::vector<Touch> LatchTouches(InputState& s) {
  std::vector<Touch> out;
  for (auto& t : s.touches) {
    Touch touch;
    touch.fingerId = t.fingerId;
    touch.position = t.position;
    if (!t.reportedOnce) {
      // A finger that lifted before its first frame still begins first and ends in the next.
      touch.phase = TouchPhase::Began;
      t.reportedOnce = true;
    } else {
      // Movement since the last latch, however many events came in between: from (100, 200) to
      // (130, 190) is (30, -10).
      touch.deltaPosition = t.position - t.reported;
      // Began went out in an earlier frame, so the end can go out now; finished lets the touch be
      // erased once this frame has it.
      if (t.canceled || t.lifted) {
        touch.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        t.finished = true;
      } else {
        touch.phase = touch.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    t.reported = t.position;
    out.push_back(touch);
  }
  std::erase_if(s.touches, [](const DeviceTouch& t) { return t.finished; });
  return out;
}

void LatchDevices(InputState& s, InputFeed& feed) {
  for (int k = 1; k < kKeyCodeLimit; ++k) {
    // Each switch is latched once per frame, whatever the others hold, because Latch also clears
    // the pending press.
    if (s.keys[k].Latch()) feed.HoldKey(static_cast<KeyCode>(k));
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    if (s.mouse[b].Latch()) feed.HoldMouseButton(b);
  }
  feed.SetMousePosition(s.mousePosition);
  for (auto& touch : LatchTouches(s)) feed.AddTouch(touch);
  feed.SetAcceleration(s.acceleration);
  auto& pads = feed.Gamepad();
  for (auto& [id, pad] : s.pads) {
    for (int a = 0; a < kGamepadAxisCount; ++a) {
      // The strongest push wins by size and keeps its sign: -0.8 on one pad beats 0.5 on another.
      if (std::fabs(pad.axes[a]) > std::fabs(pads.axes[a])) pads.axes[a] = pad.axes[a];
    }
    for (int b = 0; b < kGamepadButtonCount; ++b) {
      if (pad.buttons[b].Latch()) pads.buttons[b] = true;
    }
  }
}

float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float AxisTarget(const InputAxis& axis, const InputFeed& feed) {
  float target = 0.0f;
  if (axis.kind == InputAxisKind::Keys) {
    bool positive = feed.Key(axis.positive) || feed.Key(axis.altPositive);
    bool negative = feed.Key(axis.negative) || feed.Key(axis.altNegative);
    target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
  } else if (axis.axis) {
    float v = feed.Gamepad().axes[static_cast<int>(*axis.axis)];
    float dead = std::clamp(axis.dead, 0.0f, 0.99f);
    // Rescales what lies beyond the dead zone so the value starts from 0 there: with dead 0.2, 0.6
    // gives 0.4 / 0.8 = 0.5, and a full push still gives 1.
    target = std::fabs(v) <= dead ? 0.0f : Mathf::Sign(v) * (std::fabs(v) - dead) / (1.0f - dead);
  }
  return axis.invert ? -target : target;
}

float Smooth(const InputAxis& axis, float value, float target, float dt) {
  // A stick is already gradual, so it follows the target at once and the old value is not used.
  if (axis.kind == InputAxisKind::Gamepad) return target * axis.sensitivity;
  // With snap, a change of direction starts from 0 and not from the old side: value 0.8 with
  // target -1 continues from 0.
  if (axis.snap && target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;
  // Sensitivity and gravity are speeds per second: with sensitivity 3, a frame of 0.1 s moves 0 to
  // 0.3; gravity sets the pace back to 0 after letting go.
  if (target != 0.0f) return Mathf::MoveTowards(value, target, axis.sensitivity * dt);
  return Mathf::MoveTowards(value, 0.0f, axis.gravity * dt);
}

void EvaluateNamed(InputState& s, Frame& frame) {
  const auto& feed = frame.feed;
  float dt = Time::UnscaledDeltaTime();
  std::unordered_set<std::string> fedByFirst;
  for (std::size_t i = 0; i < s.settings.axes.size(); ++i) {
    const auto& axis = s.settings.axes[i];
    auto& state = s.axisStates[i];
    state.raw = AxisTarget(axis, feed);
    // Settings may list a name twice, for instance once for keys and once for a stick. A source's
    // value goes to the first entry only, so it is not applied by both.
    if (fedByFirst.insert(axis.name).second) {
      float fed = feed.Axis(axis.name);
      // The target is already inverted, so the source's value is inverted to match before the two
      // are compared.
      state.raw = Strongest(state.raw, axis.invert ? -fed : fed);
    }
    state.value = Smooth(axis, state.value, state.raw, dt);
    // operator[] creates a missing name at 0, so the first entry registers the name even at rest,
    // and later entries win only if stronger.
    frame.rawAxes[axis.name] = Strongest(frame.rawAxes[axis.name], state.raw);
    frame.axes[axis.name] = Strongest(frame.axes[axis.name], state.value);
  }
  for (const auto& button : s.settings.buttons) {
    bool held = feed.Button(button.name) ||
                std::any_of(button.keys.begin(), button.keys.end(), [&](KeyCode k) { return feed.Key(k); }) ||
                std::any_of(button.gamepad.begin(), button.gamepad.end(),
                            [&](GamepadButton b) { return feed.Gamepad().buttons[static_cast<int>(b)]; });
    if (held) frame.buttons.insert(button.name);
  }
}

void Latch() {
  auto& s = S();
  StartSdlDevices(s);
  // The new frame is built on the side and moved in at the end, so a source that queries Input
  // while feeding still sees the last complete frame.
  Frame frame;
  LatchDevices(s, frame.feed);
  auto sources = s.sources;  // a source may remove itself
  for (IInputSource* source : sources) {
    try {
      source->Feed(frame.feed);
    } catch (const std::exception& e) {
      // One failing source must not cost the frame: what it wrote before throwing stays, and the
      // others still feed.
      Debug::LogError(Str("Input: an input source failed: ", e.what()));
    }
  }
  // Runs after the sources, since named values depend on the keys and pads they hold too.
  EvaluateNamed(s, frame);
  s.previous = std::move(s.current);
  s.current = std::move(frame);
}

// ---- queries ----

bool KnownAxis(InputState& s, std::string_view name) {
  std::string key(name);
  // The last frame holds the axes it was latched with, so this usually answers without a search;
  // the settings are searched before the first latch or for names new since then.
  if (s.current.axes.contains(key)) return true;
  bool known = std::any_of(s.settings.axes.begin(), s.settings.axes.end(), [&](const InputAxis& a) { return a.name == name; });
  // insert reports true only for a new name, so a mistyped name is logged once and not on each
  // query.
  if (!known && s.reportedNames.insert(key).second) Debug::LogError(Str("Input axis '", name, "' is not set up"));
  return known;
}

bool KnownButton(InputState& s, std::string_view name) {
  // A frame lists held buttons only, so the settings must be searched to know whether a name
  // exists.
  bool known =
      std::any_of(s.settings.buttons.begin(), s.settings.buttons.end(), [&](const InputButton& b) { return b.name == name; });
  if (!known && s.reportedNames.insert(std::string(name)).second) {
    Debug::LogError(Str("Input button '", name, "' is not set up"));
  }
  return known;
}

bool Held(const Frame& frame, std::string_view name) { return frame.buttons.contains(std::string(name)); }

float Lookup(const std::unordered_map<std::string, float>& values, std::string_view name) {
  auto it = values.find(std::string(name));
  return it == values.end() ? 0.0f : it->second;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return S().current.feed.Key(key); }
bool Input::GetKeyDown(KeyCode key) { auto& s = S(); return s.current.feed.Key(key) && !s.previous.feed.Key(key); }
bool Input::GetKeyUp(KeyCode key) { auto& s = S(); return !s.current.feed.Key(key) && s.previous.feed.Key(key); }

float Input::GetAxis(std::string_view name) {
  auto& s = S();
  return KnownAxis(s, name) ? Lookup(s.current.axes, name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
  auto& s = S();
  return KnownAxis(s, name) ? Lookup(s.current.rawAxes, name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
  auto& s = S();
  return KnownButton(s, name) && Held(s.current, name);
}

bool Input::GetButtonDown(std::string_view name) {
  auto& s = S();
  return KnownButton(s, name) && Held(s.current, name) && !Held(s.previous, name);
}

bool Input::GetButtonUp(std::string_view name) {
  auto& s = S();
  return KnownButton(s, name) && !Held(s.current, name) && Held(s.previous, name);
}

Vector3 Input::MousePosition() {
  auto p = S().current.feed.MousePosition();
  return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) { return S().current.feed.MouseButton(button); }
bool Input::GetMouseButtonDown(int button) {
  auto& s = S();
  return s.current.feed.MouseButton(button) && !s.previous.feed.MouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
  auto& s = S();
  return !s.current.feed.MouseButton(button) && s.previous.feed.MouseButton(button);
}

int Input::TouchCount() { return static_cast<int>(S().current.feed.Touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().current.feed.Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Debug::LogError(Str("Input: no touch ", index, " (", touches.size(), " touches this frame)"));
    return Touch{};
  }
  return touches[static_cast<std::size_t>(index)];
}

// Refers to the current frame, whose touches are replaced at the next latch; copy them to keep
// them.
const std::vector<Touch>& Input::Touches() { return S().current.feed.Touches(); }

Vector3 Input::Acceleration() { return S().current.feed.Acceleration(); }

int Input::GamepadCount() { return static_cast<int>(S().pads.size()); }
float Input::GetGamepadAxis(GamepadAxis axis) { return S().current.feed.Gamepad().axes[static_cast<int>(axis)]; }
bool Input::GetGamepadButton(GamepadButton button) {
  return S().current.feed.Gamepad().buttons[static_cast<int>(button)];
}

void Input::AddSource(IInputSource* source) {
  auto& sources = S().sources;
  // Null and a source already added are ignored, so a source feeds once per frame.
  if (source && std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void Input::RemoveSource(IInputSource* source) { std::erase(S().sources, source); }

void Input::SetSettings(InputSettings settings) {
  auto& s = S();
  s.settings = std::move(settings);
  // Sized to the new axes, as EvaluateNamed indexes both lists together; smoothing restarts from
  // 0.
  s.axisStates.assign(s.settings.axes.size(), {});
  s.reportedNames.clear();
}

void Input::HandleEvent(const SDL_Event& event) {
  auto& s = S();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      auto key = FromSdl(event.key.keysym.sym);
      if (!key) break;
      auto& k = s.keys[static_cast<int>(*key)];
      event.type == SDL_KEYDOWN ? k.Press() : k.Release();
      break;
    }
    case SDL_MOUSEMOTION:
      s.mousePosition = ToScreen(event.motion.windowID, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL numbers left, middle and right 1, 2 and 3; here left is 0, right 1 and middle 2. Other
      // buttons only update the pointer position.
      int index = event.button.button == SDL_BUTTON_LEFT    ? 0
                  : event.button.button == SDL_BUTTON_RIGHT ? 1
                  : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
      s.mousePosition = ToScreen(event.button.windowID, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (index < 0) break;
      event.type == SDL_MOUSEBUTTONDOWN ? s.mouse[index].Press() : s.mouse[index].Release();
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(s, event.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // Here which is a device index, while the other controller events carry the instance id,
      // which is the key of pads.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) break;
      auto& pad = s.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))];
      if (pad.controller) {
        SDL_GameControllerClose(controller);  // already open: drop the extra reference
      } else {
        pad.controller = controller;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = s.pads.find(event.cdevice.which);
      if (it == s.pads.end()) break;
      if (it->second.controller) SDL_GameControllerClose(it->second.controller);
      s.pads.erase(it);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int axis = event.caxis.axis;
      if (axis < 0 || axis >= kGamepadAxisCount) break;
      // SDL's stick y grows downward, so it is flipped to make up positive; triggers are left
      // alone.
      bool stickY = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
      // Indexed with SDL's own axis number, so GamepadAxis must keep SDL's order.
      s.pads[event.caxis.which].axes[axis] = StickValue(event.caxis.value, stickY);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int button = event.cbutton.button;
      // Buttons past DpadRight, such as paddles, have no place in the array and are ignored.
      if (button < 0 || button >= kGamepadButtonCount) break;
      auto& b = s.pads[event.cbutton.which].buttons[button];
      event.type == SDL_CONTROLLERBUTTONDOWN ? b.Press() : b.Release();
      break;
    }
    case SDL_SENSORUPDATE:
      if (s.accelerometers.contains(event.sensor.which)) {
        const float values[3] = {event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]};
        s.acceleration = detail::TiltFromAccelerometer(values, Screen::Orientation());
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything(s);
      break;
    default:
      break;
  }
}

namespace detail {

// Gives the tilt in units of gravity along the screen's axes. A device standing upright in
// portrait reads about (0, 9.8, 0) and gives (0, -1, 0).
Vector3 TiltFromAccelerometer(const float (&metresPerSecond2)[3], ScreenOrientation orientation) {
  // The sensor reports the push that holds the device up; gravity is the opposite.
  float x = -metresPerSecond2[0] / SDL_STANDARD_GRAVITY;
  float y = -metresPerSecond2[1] / SDL_STANDARD_GRAVITY;
  float z = -metresPerSecond2[2] / SDL_STANDARD_GRAVITY;
  switch (orientation) {
    // The device's right edge points up here: a reading of (9.8, 0, 0) makes x = -1 and the result
    // (0, -1, 0), which is down on the screen.
    case ScreenOrientation::LandscapeLeft: return {-y, x, z};   // turned a quarter counter-clockwise
    case ScreenOrientation::LandscapeRight: return {y, -x, z};  // turned a quarter clockwise
    case ScreenOrientation::PortraitUpsideDown: return {-x, -y, z};
    default: return {x, y, z};
  }
}

}  // namespace detail

}  // namespace engine
