#pragma once
// ServiceContainer: the persistent scene object "ServiceContainer" that carries the
// framework's agents, and under it "ServiceCanvas", the parent of the user-interface
// agents: a screen-overlay canvas drawn above every other canvas. Both are made on
// first need and survive scene loads. Main thread only.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace framework {

class ServiceContainer {
 public:
  static constexpr const char* kContainerName = "ServiceContainer";
  static constexpr const char* kCanvasName = "ServiceCanvas";
  static constexpr int kCanvasSortingOrder = 32766;
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;

  static engine::GameObject* Container();
  // The service canvas; makes the container first when needed.
  static engine::RectTransform* Canvas();
  // Whether the object is the container itself.
  static bool IsContainer(const engine::Object* object);

  template <typename T>
  static T* AddComponent() {
    return Container()->AddComponent<T>();
  }
  template <typename T>
  static T* AddComponentUI() {
    return Canvas()->gameObject()->AddComponent<T>();
  }

  // Builds the template as a child of the container; null when it is missing or fails.
  static engine::GameObject* Instantiate(const std::string& templatePath);
  // Builds the template on the service canvas, keeping the template's own placement.
  // With firstChild it goes behind the service elements already there.
  static engine::GameObject* InstantiateUI(const std::string& templatePath, bool firstChild = false);
};

}  // namespace framework
