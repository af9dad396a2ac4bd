/*
 * Ties a loader to the provider's fetch answers: Start subscribes, OnDestroy unsubscribes, and
 * each successful answer in between calls the subclass's Load, which can get its text from
 * ReadText.
 */
#include "economy/remoteconfig/RemoteDataLoader.h"

#include "framework/context/GameContext.h"

namespace economy {

void RemoteDataLoader::Start() {
  m_provider = framework::GameContext::RemoteConfigProvider();
  RemoteConfigProvider* provider = m_provider.Get();
  if (!provider) return;
  provider->fetchCompleted += framework::SafeEvent<const platform::ConfigResponse&>::Handler::Bind(
      this, &RemoteDataLoader::OnFetchCompleted);
  // A fetch that succeeded before the subscription is not announced again, so its values are
  // loaded here.
  if (provider->LastRequestStatus() == platform::ConfigRequestStatus::Success) Load();
}

void RemoteDataLoader::OnDestroy() {
  // The Ref is null here when the provider was destroyed first.
  if (RemoteConfigProvider* provider = m_provider.Get()) {
    provider->fetchCompleted -= framework::SafeEvent<const platform::ConfigResponse&>::Handler::Bind(
        this, &RemoteDataLoader::OnFetchCompleted);
  }
  m_provider.Reset();
}

void RemoteDataLoader::OnFetchCompleted(const platform::ConfigResponse& response) {
  if (response.status == platform::ConfigRequestStatus::Success) Load();
}

std::string RemoteDataLoader::ReadText() const {
  RemoteConfigProvider* provider = m_provider.Get();
  return provider ? provider->GetJson(m_remoteConfigKey) : std::string();
}

}  // namespace economy
