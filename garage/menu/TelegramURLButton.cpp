/*
 * Opens one of two configured addresses on a click; only the exact language "ru" selects ruUrl.
 */
#include "garage/menu/TelegramURLButton.h"

#include "engine/core/Application.h"

namespace garage {

void TelegramURLButton::Click(engine::PointerEventData& /*data*/) {
  engine::Application::OpenURL(engine::Application::SystemLanguage() == "ru" ? ruUrl : enUrl);
}

}  // namespace garage
