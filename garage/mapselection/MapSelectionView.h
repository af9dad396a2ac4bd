/*
 * Gives the map chooser's logic one surface to write to. The view decides nothing and remembers
 * nothing: a caller passes a text, a picture or a flag and it goes straight to the element. The
 * label setters meet in SetText and the object switches in SetActive, so the null test sits in
 * those two helpers.
 */
#pragma once
// MapSelectionView: the map chooser's elements; each setter writes one of them (the
// state setters activate or deactivate the element's object). Empty slots are skipped.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace garage {

class MapSelectionView : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> m_backgroundImage;
  engine::Ref<engine::Text> m_nameText;
  engine::Ref<engine::GameObject> m_blocker;
  // Held by its Transform, unlike the other switched elements, so SetRecordsState goes through
  // gameObject() instead of SetActive.
  engine::Ref<engine::Transform> m_recordsHolder;
  // m_highScoreText is the label that SetMaxScoreText writes.
  engine::Ref<engine::Text> m_highScoreText, m_maxDriftText, m_maxSpeedText;
  engine::Ref<engine::GameObject> m_nextButton, m_previousButton, m_selectButton, m_buyButton;
  engine::Ref<engine::Text> m_priceText;
  engine::Ref<engine::GameObject> m_mapSettings;

  // None hides the picture.
  void SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetNameText(const std::string& text) { SetText(m_nameText.Get(), text); }
  void SetPriceText(const std::string& text) { SetText(m_priceText.Get(), text); }
  void SetMaxScoreText(const std::string& text) { SetText(m_highScoreText.Get(), text); }
  void SetMaxSpeedText(const std::string& text) { SetText(m_maxSpeedText.Get(), text); }
  void SetMaxDriftText(const std::string& text) { SetText(m_maxDriftText.Get(), text); }
  void SetBlockerState(bool on) { SetActive(m_blocker.Get(), on); }
  void SetRecordsState(bool on);
  void SetNextButtonState(bool on) { SetActive(m_nextButton.Get(), on); }
  void SetPreviousButtonState(bool on) { SetActive(m_previousButton.Get(), on); }
  void SetSelectButtonState(bool on) { SetActive(m_selectButton.Get(), on); }
  void SetBuyButtonState(bool on) { SetActive(m_buyButton.Get(), on); }
  void SetMapSettingsState(bool on) { SetActive(m_mapSettings.Get(), on); }

 private:
  // Defined in the source file, where engine::Text is a complete type; SetActive can stay inline
  // because GameObject.h is included above.
  static void SetText(engine::Text* label, const std::string& text);
  static void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  }
};

}  // namespace garage
