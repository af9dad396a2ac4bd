#pragma once
// LoadableObject: the base of the framework's loadable work items. A subclass gives
// the routine that does the work (GetInstruction) and its progress; the base starts it
// early (LoadAsync, LoadOnZeroScene outside "InitScene") or leaves it to the next
// transition (LoadForNextScene), and can tie it to scenes: as a scene offer it joins
// the transition whose target is one of them (SetNecessaryFor).
//
// Whoever runs the work, it runs once: the default loader marks the item done when
// the work routine ends, also when it failed (the failure is logged with "Loadable"),
// and a transition that reaches an item already started only waits for it. Items are
// held through std::shared_ptr (make them with std::make_shared). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/wyn/ILoadable.h"
#include "content/scenes/wyn/ISceneOffer.h"

namespace content::wyn {

class LoadableObject : public ILoadable, public ISceneOffer, public std::enable_shared_from_this<LoadableObject> {
 public:
  // How the item was last started (loadMode).
  static constexpr std::uint8_t modeNotLoad = 0;
  static constexpr std::uint8_t modeLoadAsync = 1;
  static constexpr std::uint8_t modeLoadForNextScene = 2;

  class LoadableEnumerator;

  explicit LoadableObject(std::string identifier);

  // Registers the item; outside "InitScene" it also starts at once.
  void LoadOnZeroScene();
  // Registers the item, so the next transition runs it.
  void LoadForNextScene();
  void Preload() { LoadForNextScene(); }
  void SetNecessaryAll() { LoadForNextScene(); }
  // Starts the work in a routine of its own, unless done or started.
  void LoadAsync();
  // Ties the item to scenes: a transition to one of them (any, for an empty list) waits for it.
  LoadableObject& SetNecessaryFor(std::vector<std::string> scenes);
  // Unties it: no longer an offer nor registered.
  void ClearNecessaryAll();

  // "current/total unit" of the downloaded bytes; empty while content_length is 0.
  std::string GetProgressBytesString() const override;
  // 1,572,864 of 12,845,056 bytes read "1.5/12.25 Mb".
  static std::string BytesToString(std::int64_t current, std::int64_t total);
  // True for an absolute, well-formed https address (the identifier); never throws.
  bool IsValidURL() const noexcept;
  static bool IsValidURL(const std::string& address) noexcept;

  // ILoadable
  std::string identifier() const override { return m_identifier; }
  bool isDone() const override { return m_isDone; }
  engine::Routine GetEnumerator() override;
  void Dispose() override { m_isDone = true; }

  // ISceneOffer
  bool IsEmpty() override { return false; }
  bool IsValid() override { return !m_isDone && dependent_scenes.has_value(); }
  int priority() const override { return 40; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::vector<std::string> ScenesList() override { return dependent_scenes.value_or(std::vector<std::string>{}); }
  std::string OfferScene() override { return {}; }

  std::uint8_t LoadMode() const { return loadMode; }
  bool LoadPrepared() const { return loadPrepared; }
  const std::optional<std::vector<std::string>>& DependentScenes() const { return dependent_scenes; }

  // A step sequence that waits (a frame at a time) until the item is done.
  static engine::Routine WaitUntilDone(const ILoadable& item);

 protected:
  // The routine that does the work.
  virtual engine::Routine GetInstruction() = 0;

  std::string m_identifier;
  bool m_isDone = false;
  std::uint8_t loadMode = modeNotLoad;
  // The default loader has started the work; a subclass clears it (and m_isDone) to run it again.
  bool loadPrepared = false;
  std::optional<std::vector<std::string>> dependent_scenes;
  std::int64_t content_length = 0;  // bytes the item downloads; 0 when unknown

 private:
  engine::Routine DefaultLoader();
  bool Needs(const std::string& scene) const;
};

// Any routine as a work item; its progress is a saw tooth (0 to 1 every 10/3 s of game
// time), since a plain routine reports none.
class LoadableObject::LoadableEnumerator : public LoadableObject {
 public:
  LoadableEnumerator(std::string identifier, engine::Routine routine);
  float progress() const override;

 protected:
  engine::Routine GetInstruction() override { return std::move(routine); }

 private:
  engine::Routine routine;
};

}  // namespace content::wyn
