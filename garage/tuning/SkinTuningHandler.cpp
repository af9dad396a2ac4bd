/*
 * Runs the browsing and keeping of skins on one car around two indices, the skin shown and the
 * skin kept, with -1 for none. A click moves the shown index, puts the texture on the paint
 * material and passes the skin's colours to the painting handler as a preview. Buying or keeping
 * writes the tuning record and brings the kept index up to the shown one, while Undo sets both
 * from the record again. Initialize must name a car first, since the look-ups find no skin without
 * one. Pictures load on demand into one list, and their callbacks check that the screen still
 * matches.
 */
#include "garage/tuning/SkinTuningHandler.h"

#include <algorithm>

#include "content/remote/RemoteContentUtils.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/PaintingTuningHandler.h"
#include "garage/tuning/SkinTuningView.h"
#include "garage/tuning/SkinView.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace garage {

using driving::CarSkin;

namespace {

// An empty key counts as not downloaded, so callers that test this first never create a picture
// for it.
bool Downloaded(const std::string& key) { return !key.empty() && content::RemoteContentUtils::IsResourceDownloaded(key); }

}  // namespace

// ---- look-ups ----

int SkinTuningHandler::SkinCount() const {
  const PreviewCar* car = m_currentCar.Get();
  return car ? car->customizationConfig().skinCount() : 0;
}

std::optional<CarSkin> SkinTuningHandler::SkinAt(int index) const {
  const PreviewCar* car = m_currentCar.Get();
  CarSkin skin;
  // A negative index ends here, which is how -1 in the shown or kept index turns into "no skin"
  // for callers.
  if (!car || index < 0 || !car->customizationConfig().GetSkin(index, skin)) return std::nullopt;
  return skin;
}

bool SkinTuningHandler::LoadRecord(driving::CarTuningSaveData& record) const {
  CarTuningLoader* loader = CarTuningLoader::Instance();
  const PreviewCar* car = m_currentCar.Get();
  // On false the record is left as it was passed in. True also means the loader exists, so callers
  // save through Instance() without another check inside their success branch.
  if (!loader || !car) return false;
  loader->LoadTuning(car->config(), record);
  return true;
}

bool SkinTuningHandler::IsFree(const CarSkin& skin) const {
  // The price is tested first, so a skin without one is free even when the record can't be loaded.
  // A priced skin counts as not free in that case.
  if (skin.buyPrice() <= 0) return true;
  driving::CarTuningSaveData record;
  return LoadRecord(record) && record.IsSkinBought(skin.stringId());
}

content::RemotePicture* SkinTuningHandler::FindPicture(const std::string& key) const {
  for (const auto& picture : m_loadedReferences) {
    if (picture->Key() == key) return picture.get();
  }
  return nullptr;
}

content::RemotePicture& SkinTuningHandler::Picture(const std::string& key) {
  if (content::RemotePicture* found = FindPicture(key)) return *found;
  // The list holds pointers, so a reference returned earlier stays valid when the vector grows; it
  // ends only when the picture itself is erased.
  m_loadedReferences.push_back(std::make_unique<content::RemotePicture>(key));
  return *m_loadedReferences.back();
}

// ---- the car's texture ----

void SkinTuningHandler::RemoveSkinTexture() {
  if (PreviewCar* car = m_currentCar.Get(); car && car->m_carPaintMaterial) car->m_carPaintMaterial->SetMainTexture(nullptr);
}

void SkinTuningHandler::ApplySkin(const CarSkin& skin) {
  PreviewCar* car = m_currentCar.Get();
  if (!car || !car->m_carPaintMaterial) return;
  const std::string key = skin.skinReference();
  // Without its texture on the device the skin can't be drawn, and clearing the material keeps the
  // previous skin's texture from standing in for it.
  if (!Downloaded(key)) {
    car->m_carPaintMaterial->SetMainTexture(nullptr);
    return;
  }
  content::RemotePicture& picture = Picture(key);
  if (picture.IsLoaded()) {
    car->m_carPaintMaterial->SetMainTexture(picture.Texture());
    return;
  }
  // A texture that arrives late goes on only while its car and skin are on screen.
  engine::Ref<SkinTuningHandler> self(this);
  engine::Ref<PreviewCar> target(car);
  // The key is captured by value because the skin passed in may be gone when the load ends. The
  // callback asks ShownSkin again, so callers set m_shownSkin before they call ApplySkin.
  picture.LoadAsync([self, target, key](content::RemotePicture& loaded) {
    if (!self || !target || self->m_currentCar.Get() != target.Get()) return;
    const auto shown = self->ShownSkin();
    if (!shown || shown->skinReference() != key || !target->m_carPaintMaterial) return;
    target->m_carPaintMaterial->SetMainTexture(loaded.Texture());
  });
}

// ---- starting ----

void SkinTuningHandler::Initialize(PreviewCar* car) {
  // Null is let through even when no car is set, so that a null car still resets the indices and
  // hides the enter button.
  if (car == m_currentCar.Get() && car) return;
  if (m_currentCar) {
    // Both calls work on the old car and must run before m_currentCar changes. Undo comes first
    // because it resets the kept index from the record, and the unloading uses that index to
    // decide which texture stays.
    Undo();
    UnloadCurrentReferences();
  }
  m_currentCar = car;
  m_shownSkin = m_selectedSkin = -1;
  SkinTuningView* view = m_view.Get();
  if (!car || car->customizationConfig().skinCount() == 0 || !CarTuningLoader::Instance()) {
    if (view) view->SetEnterButtonState(false);
    return;
  }
  if (view) view->SetEnterButtonState(true);
  driving::CarTuningSaveData record;
  LoadRecord(record);
  CarSkin stored;
  int index = -1;
  // The record stores the skin's id, while this screen works with positions, so the look-up also
  // returns the index. An id the car doesn't have leads to the no-skin branch.
  if (car->customizationConfig().GetSkin(record.skinId, stored, index)) {
    m_shownSkin = m_selectedSkin = index;
    ApplySkin(stored);
    if (view) view->SetSkinNameText(stored.displayName());
  } else {
    RemoveSkinTexture();
    if (view) view->SetSkinNameText("");
  }
  if (view) {
    view->SelectSkinView(m_selectedSkin);
    view->SetApplyButtonState(false);
    view->SetBuyButtonState(false);
  }
  // Runs last, with the new car already set, because SkinAt and the callbacks' car check both read
  // m_currentCar.
  ShowThumbnails();
}

void SkinTuningHandler::ShowThumbnails() {
  SkinTuningView* view = m_view.Get();
  if (!view) return;
  const int skins = SkinCount();
  // Button i stands for skin i, so skins beyond the number of buttons get none.
  const int count = std::min(skins, view->viewInstanceCount());
  int offered = 0;
  engine::Ref<SkinTuningHandler> self(this);
  engine::Ref<PreviewCar> car(m_currentCar.Get());
  for (int i = 0; i < count; ++i) {
    const std::optional<CarSkin> skin = SkinAt(i);
    // A skin that isn't offered hides its own button instead of moving later ones up; the click
    // index would otherwise no longer match the skin's position.
    if (!skin || !Downloaded(skin->skinReference())) {
      view->SetSkinViewSprite(i, nullptr);
      view->SetSkinViewState(i, false);
      continue;
    }
    view->SetSkinViewState(i, true);
    ++offered;
    const std::string& thumbnail = skin->skinPreviewReference();
    if (!Downloaded(thumbnail)) {
      view->SetSkinViewSprite(i, nullptr);
      continue;
    }
    content::RemotePicture& picture = Picture(thumbnail);
    if (picture.IsLoaded()) {
      view->SetSkinViewSprite(i, picture.Sprite());
      continue;
    }
    // Clears the sprite a previous car may have left on this button while the new one loads.
    view->SetSkinViewSprite(i, nullptr);
    // A thumbnail that arrives late shows only while its car is still the one dressed.
    picture.LoadAsync([self, car, i](content::RemotePicture& loaded) {
      if (!self || !car || self->m_currentCar.Get() != car.Get() || !self->m_view) return;
      self->m_view->SetSkinViewSprite(i, loaded.Sprite());
    });
  }
  // Hides the buttons past the car's skins: with 5 skins and 16 buttons, 5 to 15. If no skin was
  // offered, hiding starts at button 0.
  for (int i = offered == 0 ? 0 : skins; i < view->viewInstanceCount(); ++i) view->SetSkinViewState(i, false);
}

// ---- showing ----

void SkinTuningHandler::OnSkinShown(int index) {
  const std::optional<CarSkin> skin = SkinAt(index);
  if (!skin) {
    ShowDefaultSkin();
    return;
  }
  // A second click on the shown skin stops here, so its texture and colour tweens don't start
  // again.
  if (index == m_shownSkin) return;
  // Set before ApplySkin, whose callback compares the arriving texture's key with the skin shown.
  m_shownSkin = index;
  ApplySkin(*skin);
  SkinTuningView* view = m_view.Get();
  if (view) {
    view->SetSkinNameText(skin->displayName());
    view->SelectSkinView(index);
  }
  PaintingTuningHandler* painting = m_paintingHandler.Get();
  // Returning to the kept skin leaves nothing to buy or apply. The painting handler tweens back to
  // its applied colours, dropping the preview of the skin browsed before.
  if (index == m_selectedSkin) {
    HideBuyAndApply();
    if (painting) painting->Undo();
    return;
  }
  if (view) {
    const bool free = IsFree(*skin);
    view->SetBuyButtonState(!free);
    view->SetApplyButtonState(free);
    if (!free) view->SetPriceText(std::to_string(skin->buyPrice()));
  }
  // This is a preview alone: the record gets these colours in KeepShownSkin.
  ShowSkinColors(*skin);
}

void SkinTuningHandler::ShowSkinColors(const CarSkin& skin) {
  PaintingTuningHandler* painting = m_paintingHandler.Get();
  if (!painting) return;
  if (m_useSkinColors && skin.overrideColors()) {
    painting->SetPaintColorWithAnimation(skin.mainColor());
    painting->SetAttenuationColorWithAnimation(skin.secondaryColor());
  } else {
    // Needed when the skin shown before had its own colours; without it they would stay on the car
    // under a skin that brings none.
    painting->Undo();
  }
}

void SkinTuningHandler::ShowDefaultSkin() {
  RemoveSkinTexture();
  if (PaintingTuningHandler* painting = m_paintingHandler.Get()) painting->Undo();
  m_shownSkin = -1;
  if (SkinTuningView* view = m_view.Get()) {
    // Having no skin is a change to apply only if one is kept: with kept index 2 the button shows,
    // with -1 it doesn't.
    view->SetApplyButtonState(m_selectedSkin >= 0);
    view->SetBuyButtonState(false);
    view->SetSkinNameText("");
    view->SelectSkinView(-1);
  }
}

void SkinTuningHandler::HideBuyAndApply() {
  if (SkinTuningView* view = m_view.Get()) {
    view->SetApplyButtonState(false);
    view->SetBuyButtonState(false);
  }
}

// ---- keeping ----

void SkinTuningHandler::KeepShownSkin(driving::CarTuningSaveData& record) {
  const std::optional<CarSkin> shown = ShownSkin();
  // Only the record in memory changes here; both callers save it afterwards. With no skin shown
  // the id becomes empty.
  record.skinId = shown ? shown->stringId() : std::string();
  if (shown && m_useSkinColors && shown->overrideColors()) {
    record.SetPaintColor(shown->mainColor());
    record.SetAttenuationColor(shown->secondaryColor());
    // Makes the skin's colours the painting handler's applied ones, after they were put in the
    // record. Otherwise its next Undo would tween back to the colours from before the skin.
    if (PaintingTuningHandler* painting = m_paintingHandler.Get()) painting->UpdateData(record);
  }
}

void SkinTuningHandler::SelectSkin() {
  // Going back to no skin also passes through here: shown -1 differs from kept 2, and the price
  // check below is skipped because there is no skin.
  if (m_shownSkin == m_selectedSkin || !m_currentCar) return;
  // A priced skin is kept here only once it is bought.
  if (const auto shown = ShownSkin(); shown && !IsFree(*shown)) return;
  driving::CarTuningSaveData record;
  if (LoadRecord(record)) {
    KeepShownSkin(record);
    CarTuningLoader::Instance()->SaveTuning(record);
  }
  m_selectedSkin = m_shownSkin;
  HideBuyAndApply();
  quests::QuestsContext::EventBus().Invoke(quests::ChangeSkinEvent{});
}

bool SkinTuningHandler::TryPurchaseShownSkin() {
  if (m_shownSkin == m_selectedSkin || !m_currentCar) return false;
  const std::optional<CarSkin> shown = ShownSkin();
  if (!shown) return false;
  // SelectSkin saves the record, hides the buttons and raises the quest event itself, so this path
  // returns without repeating them.
  if (IsFree(*shown)) {
    SelectSkin();
    return true;
  }
  const int price = shown->buyPrice();
  economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
  // The payment is the last condition, so no coins are asked for without a currency manager, and a
  // refusal leaves the record and both indices untouched.
  if (!coins || !coins->RemoveCurrency(economy::CurrencyType::Coins, price)) return false;
  economy::PlayerAnalytics::LessMoney("skin", price);
  if (SkinTuningView* view = m_view.Get()) view->SetBuyButtonState(false);
  driving::CarTuningSaveData record;
  if (LoadRecord(record)) {
    // The purchase goes into the same record as the kept skin, so one save stores both. From then
    // on IsFree answers true for this skin.
    record.AddBoughtSkin(shown->stringId());
    KeepShownSkin(record);
    CarTuningLoader::Instance()->SaveTuning(record);
  }
  m_selectedSkin = m_shownSkin;
  quests::QuestsContext::EventBus().Invoke(quests::ChangeSkinEvent{});
  return true;
}

void SkinTuningHandler::SetDefaultSkin() {
  RemoveSkinTexture();
  driving::CarTuningSaveData record;
  if (LoadRecord(record)) {
    record.skinId.clear();
    CarTuningLoader::Instance()->SaveTuning(record);
  }
  m_shownSkin = m_selectedSkin = -1;
}

void SkinTuningHandler::UseSkinColors(bool state) {
  // Stored before ShowSkinColors reads it. The choice also decides whether KeepShownSkin later
  // writes the skin's colours, even if the skin shown now has none.
  m_useSkinColors = state;
  const std::optional<CarSkin> shown = ShownSkin();
  if (!shown || !shown->overrideColors()) return;
  if (state) {
    ShowSkinColors(*shown);
  } else if (PaintingTuningHandler* painting = m_paintingHandler.Get()) {
    painting->Undo();
  }
}

void SkinTuningHandler::Undo() {
  PreviewCar* car = m_currentCar.Get();
  if (!car) return;
  // A texture still on its way for the skin shown is no longer wanted.
  if (const auto shown = ShownSkin()) {
    // FindPicture is used because Picture would create an entry just to stop it. This comes before
    // ApplySkin, which may start listening again if the stored skin is the same one.
    if (content::RemotePicture* pending = FindPicture(shown->skinReference()); pending && pending->IsLoading()) {
      pending->StopListening();
    }
  }
  driving::CarTuningSaveData record;
  LoadRecord(record);
  RemoveSkinTexture();
  SkinTuningView* view = m_view.Get();
  CarSkin stored;
  int index = -1;
  // GetSkin fills index while the condition is evaluated, so the value is ready when it is chosen.
  // Both indices are set before ApplySkin runs.
  m_shownSkin = m_selectedSkin =
      car->customizationConfig().GetSkin(record.skinId, stored, index) ? index : -1;
  if (m_selectedSkin >= 0) {
    if (view) view->SetSkinNameText(stored.displayName());
    ApplySkin(stored);
  } else if (view) {
    view->SetSkinNameText("");
  }
  if (view) view->SelectSkinView(m_selectedSkin);
  HideBuyAndApply();
  if (PaintingTuningHandler* painting = m_paintingHandler.Get()) painting->Undo();
}

// ---- pictures ----

void SkinTuningHandler::UnloadCurrentReferences() {
  const std::optional<CarSkin> selected = SelectedSkin();
  const std::string kept = selected ? selected->skinReference() : std::string();
  // Thumbnails go as well, since their keys are compared with the kept texture's key. With no skin
  // kept, all pictures go, as none is created with an empty key.
  std::erase_if(m_loadedReferences, [&kept](const std::unique_ptr<content::RemotePicture>& picture) {
    return picture->Key() != kept;
  });
}

// ---- lifecycle ----

void SkinTuningHandler::BindViewActions(bool on) {
  SkinTuningView* view = m_view.Get();
  if (!view) return;
  if (on) {
    if (m_actionsBound) return;
    // The action objects are kept across disabling and enabling, because removal passes the same
    // ones that were added. They are rebuilt only when the number of buttons differs from the
    // number of actions.
    if (static_cast<int>(m_viewActions.size()) != view->viewInstanceCount()) {
      m_viewActions.clear();
      engine::Ref<SkinTuningHandler> self(this);
      for (int i = 0; i < view->viewInstanceCount(); ++i) {
        m_viewActions.emplace_back([self, i] {
          if (self) self->OnSkinShown(i);
        });
      }
      m_defaultViewAction = engine::Action<>([self] {
        if (self) self->ShowDefaultSkin();
      });
      m_toggleAction = engine::Action<bool>([self](bool state) {
        if (self) self->UseSkinColors(state);
      });
    }
    for (int i = 0; i < static_cast<int>(m_viewActions.size()); ++i) view->AddSkinViewEvent(i, m_viewActions[static_cast<std::size_t>(i)]);
    if (SkinView* none = view->m_defaultView.Get()) none->AddEvent(m_defaultViewAction);
    if (engine::Toggle* toggle = view->m_useSkinColorsToggle.Get()) toggle->onValueChanged += m_toggleAction;
    // The flag pairs each binding with one removal; enabling twice would otherwise run OnSkinShown
    // twice per click.
    m_actionsBound = true;
  } else if (m_actionsBound) {
    for (int i = 0; i < static_cast<int>(m_viewActions.size()); ++i) view->RemoveSkinViewEvent(i, m_viewActions[static_cast<std::size_t>(i)]);
    if (SkinView* none = view->m_defaultView.Get()) none->RemoveEvent(m_defaultViewAction);
    if (engine::Toggle* toggle = view->m_useSkinColorsToggle.Get()) toggle->onValueChanged -= m_toggleAction;
    m_actionsBound = false;
  }
}

void SkinTuningHandler::OnEnable() { BindViewActions(true); }

void SkinTuningHandler::OnDisable() { BindViewActions(false); }

void SkinTuningHandler::Start() {
  if (SkinTuningView* view = m_view.Get()) {
    view->SetBuyButtonState(false);
    view->SetApplyButtonState(false);
    view->SetUseSkinColorsToggleState(m_useSkinColors);
    // Sets the toggle without its change event, so UseSkinColors doesn't run and start tweens
    // here.
    view->SetUseSkinColorsToggleValue(m_useSkinColors);
  }
}

void SkinTuningHandler::OnDestroy() {
  // Whatever is still on its way is dropped with its listeners; a texture on a car's
  // material stays there as long as the material holds it.
  m_loadedReferences.clear();
}

}  // namespace garage
