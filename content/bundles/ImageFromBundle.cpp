/*
 * Puts one named picture from a bundle on the object's image when the component is enabled, and
 * for a localized bundle does so again when the language-loaded event fires. OnEnable and
 * OnDisable make the same localized test, and handler_ is kept so that the handler that was added
 * can be removed.
 */
#include "content/bundles/ImageFromBundle.h"

#include "content/bundles/BundlesManager.h"
#include "content/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace content {

void ImageFromBundle::OnEnable() {
  Refresh(Languages::Language::None);
  auto managed = BundlesManager::GetBundle(bundle);
  if (managed && managed->localized) {
    engine::Ref<ImageFromBundle> self(this);
    handler_ = engine::Action<Languages::Language>([self](Languages::Language language) {
      if (self) self->Refresh(language);
    });
    LocalizationManager::OnLanguageLoaded() += handler_;
  }
}

void ImageFromBundle::OnDisable() {
  auto managed = BundlesManager::GetBundle(bundle);
  if (managed && managed->localized) LocalizationManager::OnLanguageLoaded() -= handler_;
}

void ImageFromBundle::Refresh(Languages::Language) {
  auto managed = BundlesManager::GetBundle(bundle);
  std::shared_ptr<engine::Texture2D> texture;
  // When the bundle or its picture is not there, the image keeps what it shows.
  if (!managed || !managed->TryLoadAsset(sprite_name, texture)) return;
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetSprite(engine::Sprite::Create(texture, sprite_name));
}

}  // namespace content
