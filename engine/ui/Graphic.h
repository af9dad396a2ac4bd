#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has a colour,
// takes part in pointer hits when it is a raycast target, is clipped by the masks
// above it when maskable, and may render with its own material. Selectables tint
// it through CrossFadeColor, on top of its colour.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
 public:
  const engine::Color& color() const { return color_; }
  void SetColor(const engine::Color& c) { color_ = c; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  bool Maskable() const { return maskable_; }
  void SetMaskable(bool value) { maskable_ = value; }
  // The renderer's material; null draws with the built-in UI material.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object, or null.
  Canvas* canvas() const;

  // Fades the tint (multiplied with the colour) to `target` over `duration`
  // seconds of real or game time; useAlpha false keeps the tint's alpha.
  void CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The current tint.
  engine::Color Tint() const;

  // Whether a screen point hits this graphic (inside its rectangle).
  virtual bool Raycast(Vector2 screenPoint) const;
  // This frame's geometry in local space: PopulateMesh, then an Outline on the object.
  void BuildMesh(UiMesh& mesh);

  void Awake() override;

 protected:
  // Default: one untextured quad over the rectangle in the graphic's colour.
  virtual void PopulateMesh(UiMesh& mesh);

 private:
  double Now(bool unscaled) const;

  engine::Color color_ = engine::Color::White();
  bool raycastTarget_ = true;
  bool maskable_ = true;
  std::shared_ptr<Material> material_;
  engine::Color tintFrom_ = engine::Color::White();
  engine::Color tintTo_ = engine::Color::White();
  double fadeStart_ = 0.0;
  float fadeDuration_ = 0.0f;
  bool fadeUnscaled_ = true;
};

}  // namespace engine
