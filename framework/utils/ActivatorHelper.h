#pragma once
// ActivatorHelper: objects made by their type's full name. The types that can be made
// as a T are those registered for T, each under its full name:
//
//   ActivatorHelper::Register<IQuestTracker, DriftTracker>("quests::DriftTracker");
//   auto tracker = ActivatorHelper::CreateInstance<IQuestTracker>("quests::DriftTracker");
//
// Registration is for the whole process; main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace framework {

class ActivatorHelper {
 public:
  template <typename T, typename Derived>
  static void Register(const std::string& fullName) {
    Types<T>()[fullName] = [] { return std::static_pointer_cast<T>(std::make_shared<Derived>()); };
  }

  // A new object of the named type, made by its parameterless constructor; null when
  // the name is empty or not registered for T.
  template <typename T>
  static std::shared_ptr<T> CreateInstance(const std::string& typeName) {
    return CreateInstance<T>(typeName, [] { return std::shared_ptr<T>(); });
  }
  // The same, answering what `defaultConstructor` makes when the name is not known.
  template <typename T>
  static std::shared_ptr<T> CreateInstance(const std::string& typeName,
                                           const std::function<std::shared_ptr<T>()>& defaultConstructor) {
    auto& types = Types<T>();
    auto it = typeName.empty() ? types.end() : types.find(typeName);
    if (it != types.end()) return it->second();
    return defaultConstructor ? defaultConstructor() : nullptr;
  }

 private:
  template <typename T>
  static std::map<std::string, std::function<std::shared_ptr<T>()>>& Types() {
    static std::map<std::string, std::function<std::shared_ptr<T>()>> types;
    return types;
  }
};

}  // namespace framework
