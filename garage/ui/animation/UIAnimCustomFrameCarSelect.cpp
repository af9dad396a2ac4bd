/*
 * Shows and hides a frame made of four corner images and a background. Corners() pairs each image
 * with its two positions, and SetState and both tween builders loop over that table, so the
 * immediate and animated plays share the same targets. Images that are not set are skipped.
 */
#include "garage/ui/animation/UIAnimCustomFrameCarSelect.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace garage {

using engine::Tweens;

// Going through the public play rather than SetState also raises the immediate prepare event and
// OnBackDone for handlers subscribed by then.
void UIAnimCustomFrameCarSelect::Awake() { PlayBackImmediate(); }

// Built anew on each call, so positions changed at run time count from the next play.
std::array<UIAnimCustomFrameCarSelect::Corner, 4> UIAnimCustomFrameCarSelect::Corners() const {
  return {Corner{_imageLT.Get(), _LTShownPos, _LTHiddenPos}, Corner{_imageRT.Get(), _RTShownPos, _RTHiddenPos},
          Corner{_imageLB.Get(), _LBShownPos, _LBHiddenPos}, Corner{_imageRB.Get(), _RBShownPos, _RBHiddenPos}};
}

void UIAnimCustomFrameCarSelect::SetState(bool shown) {
  const engine::Color colour(1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f);
  if (_imageSelectedBG) _imageSelectedBG->SetColor(colour);
  for (const Corner& c : Corners()) {
    if (!c.image) continue;
    c.image->SetColor(colour);
    if (engine::RectTransform* rect = c.image->rectTransform()) rect->SetAnchoredPosition(shown ? c.shown : c.hidden);
  }
}

void UIAnimCustomFrameCarSelect::PlayForwardImmediateLogic() { SetState(true); }

void UIAnimCustomFrameCarSelect::PlayBackImmediateLogic() { SetState(false); }

engine::Tween UIAnimCustomFrameCarSelect::PlayForwardLogic() {
  engine::Sequence sequence = Tweens::NewSequence();
  for (const Corner& c : Corners()) {
    if (!c.image) continue;
    sequence.Insert(0.0f, Tweens::Fade(c.image, 1.0f, 0.25f));
    sequence.Insert(0.0f, Tweens::AnchorPosition(c.image->rectTransform(), c.shown, 0.5f));
  }
  // Starts at 0.5 s, just as the corners reach their places, and ends at 1.0 s.
  if (_imageSelectedBG) sequence.Insert(0.5f, Tweens::Fade(_imageSelectedBG.Get(), 1.0f, 0.5f));
  return sequence;
}

// The tweens end at 0.5 s, so the closing interval adds 0.3 s; with no image set it supplies the
// whole 0.8 s. Its lower bound of zero matters only if the tweens are made longer than 0.8 s.
engine::Tween UIAnimCustomFrameCarSelect::PlayBackLogic() {
  engine::Sequence sequence = Tweens::NewSequence();
  for (const Corner& c : Corners()) {
    if (!c.image) continue;
    sequence.Insert(0.0f, Tweens::AnchorPosition(c.image->rectTransform(), c.hidden, 0.5f));
    sequence.Insert(0.0f, Tweens::Fade(c.image, 0.0f, 0.5f));
  }
  if (_imageSelectedBG) sequence.Insert(0.0f, Tweens::Fade(_imageSelectedBG.Get(), 0.0f, 0.5f));
  // The frame holds a moment after the fade before the back play counts as done.
  sequence.AppendInterval(std::max(0.0f, 0.8f - sequence.Duration()));
  return sequence;
}

}  // namespace garage
