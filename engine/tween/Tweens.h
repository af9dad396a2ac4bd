#pragma once
// Tweens: the factories of the tweening module and its library-wide control.
//
//   Tweens::Fade(canvasGroup, 0.0f, 0.35f).SetEase(Ease::InOutSine).OnComplete([this] { Hidden(); });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(icon, 1.2f, 0.2f)).Join(Tweens::Fade(label, 1.0f, 0.2f)).AppendInterval(1.0f);
//
// Defaults (TweenSettings, changed through Init): a tween that names no ease uses
// OutQuad, a sequence Linear; a tween that names no clock runs on the scaled game
// clock, so it stands still while the time scale is 0 (SetClock(TweenClock::Unscaled)
// for real time); safe mode is on. The shortcuts below target the element they
// change, so they end with it (safe mode) and Kill(target) finds them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;

class Tweens {
 public:
  // Library settings; the framework sets them once at start-up.
  static void Init(const TweenSettings& settings);
  static const TweenSettings& Settings();

  // A value through a getter and a setter; the start is read when the tween starts.
  static Tweener<float> To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tweener<Vector2> To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                             float duration);
  static Tweener<Vector3> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                             float duration);
  static Tweener<engine::Color> To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                                   engine::Color end, float duration);
  // A plain number from `from` to `to`, handed to onUpdate each step.
  static Tweener<float> Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);
  // Calls `callback` after `delay` seconds (real time unless told otherwise).
  static Tween DelayedCall(float delay, Action<> callback, bool ignoreTimeScale = true);
  static Sequence NewSequence();

  // UI and transform shortcuts.
  static Tweener<engine::Color> Tint(Graphic* graphic, engine::Color end, float duration);
  // Alpha only; the other channels of the colour stay as they are at each step.
  static Tweener<float> Fade(Graphic* graphic, float alpha, float duration);
  static Tweener<float> Fade(CanvasGroup* group, float alpha, float duration);
  static Tweener<float> Fill(Image* image, float fillAmount, float duration);
  // Sets the slider's value with notification each step.
  static Tweener<float> SliderValue(Slider* slider, float value, float duration);
  static Tweener<Vector3> Move(Transform* transform, Vector3 localPosition, float duration);
  static Tweener<Vector2> AnchorPosition(RectTransform* rect, Vector2 anchoredPosition, float duration);
  // Local rotation to the Euler angles, turning the shortest way.
  static Tweener<Quaternion> Rotate(Transform* transform, Vector3 localEulerAngles, float duration);
  static Tweener<Vector3> Scale(Transform* transform, Vector3 localScale, float duration);
  static Tweener<Vector3> Scale(Transform* transform, float uniformScale, float duration);
  static Tweener<Vector2> ScrollPosition(ScrollRect* scroll, Vector2 normalizedPosition, float duration);
  static Tweener<float> HorizontalScroll(ScrollRect* scroll, float normalizedPosition, float duration);
  static Tweener<float> VerticalScroll(ScrollRect* scroll, float normalizedPosition, float duration);
  // Types the text from what it shows at the start to `text`, one character at a time;
  // with richText the tags count as nothing and stay well-formed along the way.
  static Tweener<float> Type(Text* label, std::string text, float duration, bool richText = true);
  // Shakes the local scale around its start: `vibrato` swings per second, each turning
  // up to `randomness` degrees from the last; the swings die down when fadeOut. Ends
  // on the start scale.
  static Tweener<float> ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  // Any component with FieldOfView()/SetFieldOfView(float) (the camera).
  template <typename CameraT>
  static Tweener<float> FieldOfView(CameraT* camera, float fieldOfView, float duration) {
    auto t = To([camera] { return camera->FieldOfView(); }, [camera](float v) { camera->SetFieldOfView(v); },
                fieldOfView, duration);
    t.SetTarget(camera);
    return t;
  }

  // Library-wide control (top-level tweens; nested ones follow their sequence).
  // Kills every tween whose target is `target`; answers how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Pauses every playing tween and answers exactly those.
  static std::vector<Tween> PauseAll();
  static void Play(const std::vector<Tween>& tweens);
  static std::vector<Tween> PausedTweens();
  static std::vector<Tween> PlayingTweens();
  static int ActiveCount();
};

}  // namespace engine
