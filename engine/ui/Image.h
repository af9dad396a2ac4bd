#pragma once
// Image: a graphic showing a sprite (or plain colour without one), tinted by its
// colour. Filled images show only a part of the sprite: FillAmount (0..1) of it,
// growing from the fill origin horizontally, vertically or as a clock hand
// (Radial360, clockwise unless told otherwise).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType : int { Simple = 0, Filled = 1 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial360 Bottom 0, Right 1, Top 2, Left 3.

class Image : public Graphic, public ILayoutElement {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown instead of the sprite while set.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }

  // Sizes the rectangle to the sprite's size in texels.
  void SetNativeSize();

  // Layout: the sprite's size is the preferred size.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  void AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
};

}  // namespace engine
