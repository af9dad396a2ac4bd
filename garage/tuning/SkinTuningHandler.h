#pragma once
// SkinTuningHandler: the garage's skin screen. The player browses the shown car's
// skins (textures laid over its body paint as the paint material's main texture),
// previews one, buys a priced skin for coins or keeps a free one, or goes back to no
// skin. A skin may bring its own body and fresnel colours, previewed and stored while
// the use-skin-colours option is on. The kept skin is the record's skinId.
//
// A skin bought once stays bought: the record keeps the bought skins, and showing or
// keeping one of them again never asks for coins. Only skins whose texture is on the
// device are offered. A texture or thumbnail that arrives late is shown only while its
// car (and, for a texture, its skin) is still the one on screen; the pictures of a car
// left behind are released, and none outlives the handler.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/remote/RemotePicture.h"
#include "driving/cars/CarCustomization.h"
#include "driving/cars/CarTuningSaveData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace garage {

class PaintingTuningHandler;
class PreviewCar;
class SkinTuningView;

class SkinTuningHandler : public engine::Behaviour {
 public:
  engine::Ref<PaintingTuningHandler> m_paintingHandler;
  engine::Ref<SkinTuningView> m_view;
  bool m_useSkinColors = true;

  // Starts dressing the car (nothing for the car already dressed).
  void Initialize(PreviewCar* car);
  PreviewCar* CurrentCar() const { return m_currentCar.Get(); }

  // A skin button's click; an index outside the car's skins shows no skin.
  void OnSkinShown(int index);
  void ShowDefaultSkin();
  // Clears the stored skin (no event).
  void SetDefaultSkin();
  // Keeps the shown skin for its price (none again for a skin bought before); false
  // when nothing changed.
  bool TryPurchaseShownSkin();
  void TryPurchaseShownSkinVoid() { TryPurchaseShownSkin(); }
  // Keeps the shown skin (or no skin) without payment.
  void SelectSkin();
  void UseSkinColors(bool state);
  // Back to the stored skin and paint.
  void Undo();
  // Puts a skin on the car's paint material (its texture once it is here).
  void ApplySkin(const driving::CarSkin& skin);
  // Lets go of the current car's pictures but the kept skin's texture.
  void UnloadCurrentReferences();

  // Positions in the car's skins; -1 = no skin.
  int ShownSkinIndex() const { return m_shownSkin; }
  int SelectedSkinIndex() const { return m_selectedSkin; }
  std::optional<driving::CarSkin> ShownSkin() const { return SkinAt(m_shownSkin); }
  std::optional<driving::CarSkin> SelectedSkin() const { return SkinAt(m_selectedSkin); }
  int LoadedReferenceCount() const { return static_cast<int>(m_loadedReferences.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<driving::CarSkin> SkinAt(int index) const;
  int SkinCount() const;
  bool IsFree(const driving::CarSkin& skin) const;
  void RemoveSkinTexture();
  content::RemotePicture& Picture(const std::string& key);
  content::RemotePicture* FindPicture(const std::string& key) const;
  void ShowThumbnails();
  void ShowSkinColors(const driving::CarSkin& skin);
  // The record with the shown skin kept (and its colours when they are used).
  void KeepShownSkin(driving::CarTuningSaveData& record);
  bool LoadRecord(driving::CarTuningSaveData& record) const;
  void BindViewActions(bool on);
  void HideBuyAndApply();

  engine::Ref<PreviewCar> m_currentCar;
  int m_shownSkin = -1;
  int m_selectedSkin = -1;
  std::vector<engine::Action<>> m_viewActions;
  engine::Action<> m_defaultViewAction;
  engine::Action<bool> m_toggleAction;
  bool m_actionsBound = false;
  // The pictures this screen loaded and must release.
  std::vector<std::unique_ptr<content::RemotePicture>> m_loadedReferences;
};

}  // namespace garage
