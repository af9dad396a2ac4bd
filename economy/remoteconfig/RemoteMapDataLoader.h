#pragma once
// RemoteMapDataLoader: the remote map list ("remoteMapDataList"), in its text's order.

#include "economy/remoteconfig/RemoteDataList.h"
#include "economy/remoteconfig/RemoteDataLoader.h"

namespace economy {

class RemoteMapDataLoader : public RemoteListLoader<RemoteMapDataList> {
 public:
  RemoteMapDataLoader() { m_remoteConfigKey = "remoteMapDataList"; }
};

}  // namespace economy
