#pragma once
// RemoteCarDataLoader: the remote car list ("remoteCarDataList"), sorted by order
// ascending unless it comes sorted.

#include "economy/remoteconfig/RemoteDataList.h"
#include "economy/remoteconfig/RemoteDataLoader.h"

namespace economy {

class RemoteCarDataLoader : public RemoteListLoader<RemoteCarDataList> {
 public:
  RemoteCarDataLoader() { m_remoteConfigKey = "remoteCarDataList"; }

 protected:
  void Prepare(RemoteCarDataList& list) override {
    if (!list.m_sorted) list.Sort(false);
  }
};

}  // namespace economy
