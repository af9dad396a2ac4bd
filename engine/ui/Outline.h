#pragma once
// Outline: draws the graphic on its object four more times behind itself, offset
// by the effect distance diagonally, in the effect colour (a text outline).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class UiMesh;

class Outline : public Behaviour {
 public:
  const Color& EffectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c) { effectColor_ = c; }
  Vector2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d) { effectDistance_ = d; }
  // The copies take the graphic's own alpha times the effect colour's.
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  void ModifyMesh(UiMesh& mesh) const;

 private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
