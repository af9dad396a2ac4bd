/*
 * Turns a caught exception into a message and a tidied stack trace. The constructor builds both,
 * through Describe and CleanStack, and Log writes them to the engine log.
 */
#include "framework/logging/CatchedException.h"

#include <typeinfo>

#include "engine/core/Debug.h"
#include "framework/logging/TypeName.h"

namespace framework {
namespace {

constexpr std::string_view kEmptyLocation = " (at <00000000000000000000000000000000>:0)";

std::string Describe(const std::exception_ptr& e) {
  // Rethrowing a null exception_ptr is undefined behaviour, so null is answered first.
  if (!e) return "null - no exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    // Caught by reference, so typeid gives the thrown class and not std::exception.
    return ShortTypeName(typeid(ex)) + " - " + ex.what();
  } catch (...) {
    return "unknown - an exception of an unknown type";
  }
}

std::string CleanStack(std::string stack) {
  // The search resumes at the erased spot, where the following text has moved up.
  for (auto at = stack.find(kEmptyLocation); at != std::string::npos; at = stack.find(kEmptyLocation, at)) {
    stack.erase(at, kEmptyLocation.size());
  }
  if (!stack.empty() && stack.back() == '\n') stack.pop_back();
  return stack + "\n^^^";
}

}  // namespace

// The message reads e_, not the moved-from parameter; this relies on e_ being declared first.
CatchedException::CatchedException(std::string_view prefix, std::exception_ptr e, std::string_view stackTrace)
    : e_(std::move(e)),
      message_(std::string(prefix) + " " + Describe(e_)),
      stackTrace_(CleanStack(stackTrace.empty() ? engine::Debug::StackTrace(2) : std::string(stackTrace))) {}

void CatchedException::Log(std::string_view prefix, std::exception_ptr e) {
  CatchedException wrapper(prefix, std::move(e), engine::Debug::StackTrace(2));
  engine::Debug::Write(engine::LogType::Exception, "CatchedException: " + wrapper.Message(), wrapper.StackTrace());
}

}  // namespace framework
