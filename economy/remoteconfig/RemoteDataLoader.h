#pragma once
// RemoteDataLoader: base of the scene components that read one remote configuration
// text. At start it loads at once when the provider's last fetch succeeded; otherwise
// it waits for the provider's next successful fetch answer (failed ones are ignored).
// It loads again on every later successful answer and stops listening when destroyed.
//
// RemoteListLoader<List> reads the text under m_remoteConfigKey ("{}" when absent) as
// a remote list, keeps it as dataList and raises m_applySettings with it; a text that
// cannot be read is logged and the previous list stays.

#include <string>

#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "economy/remoteconfig/RemoteJson.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/events/SafeEvent.h"

namespace economy {

class RemoteDataLoader : public engine::Behaviour {
 public:
  std::string m_remoteConfigKey;

  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void Load() = 0;
  // The provider this loader listens to (GameContext's), or null.
  RemoteConfigProvider* Provider() const { return m_provider.Get(); }
  // The text under the key; empty when absent or when there is no provider.
  std::string ReadText() const;

 private:
  void OnFetchCompleted(const platform::ConfigResponse& response);

  engine::Ref<RemoteConfigProvider> m_provider;
};

template <typename List>
class RemoteListLoader : public RemoteDataLoader {
 public:
  framework::SafeEvent<const List&> m_applySettings;

  const List& dataList() const { return m_dataList; }

  // Waits while the provider's last fetch is pending, then loads.
  engine::Routine LoadAsync() {
    engine::Ref<RemoteListLoader> self(this);
    engine::WaitWhile pending([self] {
      return self && self->Provider() && self->Provider()->LastRequestStatus() == platform::ConfigRequestStatus::Pending;
    });
    co_await pending;
    if (self) self->Load();
  }

 protected:
  void Load() override {
    std::string text = ReadText();
    List list;
    if (!RemoteJson::TryRead(text.empty() ? std::string("{}") : text, list, m_remoteConfigKey)) return;
    Prepare(list);
    m_dataList = std::move(list);
    m_applySettings.Invoke(m_dataList);
  }
  virtual void Prepare(List&) {}

 private:
  List m_dataList;
};

}  // namespace economy
