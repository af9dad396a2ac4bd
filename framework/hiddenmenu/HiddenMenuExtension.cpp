/*
 * Holds the registry behind the hidden menu and builds its entries. Modules register listing
 * functions, and Collect runs them anew on each call to give one list sorted by priority. Each
 * Make overload is picked by the method's signature, has Marked check it against the kind, and
 * fills the one matching function member. Failures of listings and of attached extensions end as
 * exception entries in the log.
 */
#include "framework/hiddenmenu/HiddenMenuExtension.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "framework/logging/TypeName.h"

namespace framework {
namespace {

struct Modules {
  std::vector<std::pair<std::string, HiddenMenuExtensions::Listing>> listings;
};

Modules& State() { return engine::RunState<Modules>(); }

// Checks the mark before Make stores the method; kinds holds what the signature may serve. A
// void() method marked Utility, for example, ends in std::invalid_argument and no Extension is
// made.
Extension Marked(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                 std::initializer_list<HiddenMenuExtension> kinds) {
  if (std::find(kinds.begin(), kinds.end(), mark.type) == kinds.end()) {
    throw std::invalid_argument(typeName + "." + methodName + " does not have the signature of a " +
                                std::string(HiddenMenuExtensionName(mark.type)) + " extension");
  }
  Extension e;
  e.type = mark.type;
  e.priority = mark.priority;
  e.typeName = std::move(typeName);
  e.methodName = std::move(methodName);
  return e;
}

// An exception_ptr cannot be read directly, so it is thrown again and caught by type; typeid on
// the reference gives the dynamic type, not std::exception. The pointer must not be null.
std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& inner) {
    return FullTypeName(typeid(inner)) + ": " + inner.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

std::string_view HiddenMenuExtensionName(HiddenMenuExtension kind) {
  switch (kind) {
    case HiddenMenuExtension::BuildInfo: return "BuildInfo";
    case HiddenMenuExtension::Utility: return "Utility";
    case HiddenMenuExtension::GUILine: return "GUILine";
    case HiddenMenuExtension::GUIBlock: return "GUIBlock";
    case HiddenMenuExtension::OnClosed: return "OnClosed";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return "Unknown";
}

Extension Extension::Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                          BuildInfoMethod method) {
  Extension e = Marked(mark, std::move(typeName), std::move(methodName), {HiddenMenuExtension::BuildInfo});
  e.buildInfo = method;
  return e;
}

Extension Extension::Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                          ControlMethod method) {
  // Utility and GUILine share this signature, so the mark alone tells which of the two is meant.
  Extension e = Marked(mark, std::move(typeName), std::move(methodName),
                       {HiddenMenuExtension::Utility, HiddenMenuExtension::GUILine});
  e.control = method;
  return e;
}

Extension Extension::Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                          BlockMethod method) {
  Extension e = Marked(mark, std::move(typeName), std::move(methodName), {HiddenMenuExtension::GUIBlock});
  e.block = method;
  return e;
}

Extension Extension::Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                          ClosedMethod method) {
  Extension e = Marked(mark, std::move(typeName), std::move(methodName), {HiddenMenuExtension::OnClosed});
  e.closed = method;
  return e;
}

void Extension::LogAttachFailed(std::exception_ptr failure) const {
  // Built for its message alone and not thrown; the log entry joins that message with a
  // description of the inner exception.
  HiddenMenuAttachException wrapped("Hidden menu attach " + std::string(HiddenMenuExtensionName(type)) +
                                        " extension failed. Target: " + Target(),
                                    failure);
  engine::Debug::Write(engine::LogType::Exception,
                       std::string("HiddenMenuAttachException: ") + wrapped.what() + " ---> " + Describe(failure),
                       engine::Debug::StackTrace(2));
}

void HiddenMenuExtensions::RegisterModule(std::string name, Listing listing) {
  State().listings.emplace_back(std::move(name), std::move(listing));
}

void HiddenMenuExtensions::ClearModules() { State().listings.clear(); }

std::vector<Extension> HiddenMenuExtensions::Collect() {
  std::vector<Extension> all;
  // A listing must not register or clear modules, since this loop walks the same vector.
  for (const auto& [name, listing] : State().listings) {
    try {
      // Nothing is added until the listing has returned, so one that throws, for instance through
      // a mismatched mark in Make, contributes no extension at all.
      std::vector<Extension> found = listing();
      for (Extension& e : found) all.push_back(std::move(e));
    } catch (...) {
      engine::Debug::Write(engine::LogType::Exception,
                           "Hidden menu: the extensions of module " + name + " cannot be listed ---> " +
                               Describe(std::current_exception()),
                           engine::Debug::StackTrace(2));
    }
  }
  // Stable, so equal priorities keep their registration order: A 0, B 100, C 100 becomes B, C, A.
  std::stable_sort(all.begin(), all.end(), [](const Extension& a, const Extension& b) { return a.priority > b.priority; });
  return all;
}

}  // namespace framework
