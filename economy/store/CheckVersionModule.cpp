/*
 * Gives the version-check event its one definition, shared by its listeners.
 */
#include "economy/store/CheckVersionModule.h"

namespace economy {

engine::Event<const std::string&> CheckVersionModule::OnVersionChecked;

}  // namespace economy
