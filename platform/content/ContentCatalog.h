#pragma once
// ContentCatalog: the content catalogue the game loads scenes and assets
// through, by address. The catalogue in use answers for the scenes and templates
// built into the game and the content packs of the remote content catalogue
// (PackedContentCatalog) unless another is set.
//
// An operation completes over later frames; a failed one completes with status
// Failed and the exception that says why (an address nobody knows, a scene that
// cannot load). Main thread only; the catalogue in use lives for one engine run.

#include <exception>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"

namespace platform {

enum class ContentOperationStatus : int { None = 0, Succeeded = 1, Failed = 2 };

// An address the catalogue has no location for.
class InvalidContentKey : public std::runtime_error {
 public:
  explicit InvalidContentKey(const std::string& key)
      : std::runtime_error("No location found for the content address '" + key + "'"), key_(key) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

class ContentOperation : public engine::AsyncOperation {
 public:
  ContentOperationStatus Status() const { return status_; }
  std::exception_ptr OperationException() const { return error_; }
  float PercentComplete() const { return Progress(); }

  void Succeed() {
    status_ = ContentOperationStatus::Succeeded;
    Finish();
  }
  void Fail(std::exception_ptr error) {
    status_ = ContentOperationStatus::Failed;
    error_ = std::move(error);
    Finish();
  }

 private:
  ContentOperationStatus status_ = ContentOperationStatus::None;
  std::exception_ptr error_;
};

class ContentCatalog {
 public:
  virtual ~ContentCatalog() = default;

  // Loads the scene at the address; single loads replace every loaded scene (the
  // persistent objects stay).
  virtual std::shared_ptr<ContentOperation> LoadSceneAsync(const std::string& address, engine::LoadSceneMode mode,
                                                           bool activateOnLoad, int priority) = 0;
  // Loads the asset at the address as an object template.
  virtual std::shared_ptr<ContentOperation> LoadAssetAsync(const std::string& address) = 0;
  virtual void ReleaseAsset(const std::string& address) = 0;

  static ContentCatalog& Current();
  static void SetCurrent(std::unique_ptr<ContentCatalog> catalog);
};

}  // namespace platform
