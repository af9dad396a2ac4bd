#include "economy/popups/ReturnRewarded.h"

namespace economy {

void ReturnRewarded::Show() { Close(); }

void ReturnRewarded::Close() { Closed.Invoke(); }

}  // namespace economy
