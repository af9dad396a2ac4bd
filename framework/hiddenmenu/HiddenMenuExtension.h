#pragma once
// How a subsystem adds to the hidden diagnostics menu: an operation marked with a
// kind and a priority (higher runs first). The kind fixes what the operation gets:
//
//   BuildInfo  void(std::string& text)              may append lines to the build information
//   Utility    void(engine::RectTransform* row)     adds one control to the current row
//   GUILine    void(engine::RectTransform* lines)   adds one 70-unit line to the group of rows
//   GUIBlock   float(engine::RectTransform* content, float y)   adds a block below y, answers the y below it
//   OnClosed   void()                               runs when the menu closes
//
// A subsystem lists its marked operations in one module listing, which the program
// registers at start-up (HiddenMenuExtensions::RegisterModule):
//
//   std::vector<framework::Extension> HiddenMenuModule() {
//     return {HIDDEN_MENU_EXTENSION(framework::HiddenMenuExtension::Utility, 100,
//                                   framework::WYNDebugExtensions, AddDebugToggleToHiddenMenu)};
//   }

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace framework {

enum class HiddenMenuExtension : int { BuildInfo = 0, Utility = 1, GUILine = 2, GUIBlock = 3, OnClosed = 4 };

// The kind's name as the menu's messages write it ("Utility").
std::string_view HiddenMenuExtensionName(HiddenMenuExtension kind);

// The mark of an extension operation.
struct HiddenMenuExtensionAttribute {
  HiddenMenuExtension type = HiddenMenuExtension::BuildInfo;
  int priority = 0;
};

// The failure of one extension: its message names the kind and the operation; the
// extension's own exception is kept as the inner one.
class HiddenMenuAttachException : public std::runtime_error {
 public:
  HiddenMenuAttachException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  const std::exception_ptr& Inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

// One registered operation.
struct Extension {
  using BuildInfoMethod = void (*)(std::string&);
  using ControlMethod = void (*)(engine::RectTransform*);
  using BlockMethod = float (*)(engine::RectTransform*, float);
  using ClosedMethod = void (*)();

  HiddenMenuExtension type = HiddenMenuExtension::BuildInfo;
  int priority = 0;
  // The operation's owner type, fully qualified, and its name.
  std::string typeName;
  std::string methodName;
  // The operation, in the member of its kind (Utility and GUILine share `control`).
  std::function<void(std::string&)> buildInfo;
  std::function<void(engine::RectTransform*)> control;
  std::function<float(engine::RectTransform*, float)> block;
  std::function<void()> closed;

  // Throw std::invalid_argument when the kind does not take that signature.
  static Extension Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                        BuildInfoMethod method);
  static Extension Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                        ControlMethod method);
  static Extension Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                        BlockMethod method);
  static Extension Make(HiddenMenuExtensionAttribute mark, std::string typeName, std::string methodName,
                        ClosedMethod method);

  // "Target.Method" as the failure message names it.
  std::string Target() const { return typeName + "." + methodName; }

  // Wraps the failure ("Hidden menu attach <kind> extension failed. Target: <type>.<method>")
  // and logs it as an exception.
  void LogAttachFailed(std::exception_ptr failure) const;
};

// The registered module listings. Main thread only; the registry lasts for one run.
class HiddenMenuExtensions {
 public:
  using Listing = std::function<std::vector<Extension>()>;

  static void RegisterModule(std::string name, Listing listing);
  static void ClearModules();
  // Every module's extensions, highest priority first; a listing that throws is logged
  // as an exception and skipped.
  static std::vector<Extension> Collect();
};

}  // namespace framework

// An Extension for Type::Method with its mark; Type written fully qualified.
#define HIDDEN_MENU_EXTENSION(kind, priority, Type, Method) \
  ::framework::Extension::Make(::framework::HiddenMenuExtensionAttribute{kind, priority}, #Type, #Method, &Type::Method)
