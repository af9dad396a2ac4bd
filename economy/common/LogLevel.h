#pragma once
// The log thresholds of the economy's services, most talkative first.

namespace economy {

enum class LogLevel : int { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5 };

}  // namespace economy
