/*
 * Flattens an object tree into a list, each parent before its children and siblings in child
 * order, then turns that list into a JSON array. The walk hands the path down as a string and
 * copies what it reads into each node, so the JSON step needs no live objects.
 */
#include "devtools/authoring/CarTreeDescription.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/logging/TypeName.h"

namespace devtools {
namespace {

void Walk(engine::Transform* t, const std::string& path, std::vector<CarTreeNode>& out) {
  CarTreeNode node;
  node.path = path;
  node.tag = t->gameObject()->Tag();
  node.layer = t->gameObject()->Layer();
  for (engine::Component* component : t->gameObject()->GetComponents<engine::Component>()) {
    // Dereferencing the pointer makes typeid give the component's actual class instead of the base
    // Component.
    node.components.push_back(framework::ShortTypeName(typeid(*component)));
  }
  out.push_back(std::move(node));
  for (int i = 0; i < t->ChildCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    // The root's empty path adds no slash: its child "car" gets the path "car", and that one's
    // child "body" gets "car/body". Siblings with the same name share a path.
    Walk(child, path.empty() ? child->gameObject()->Name() : path + "/" + child->gameObject()->Name(), out);
  }
}

}  // namespace

std::vector<CarTreeNode> DescribeCarTree(engine::GameObject* root) {
  std::vector<CarTreeNode> nodes;
  // A null root gives an empty list, which becomes an empty JSON array.
  if (root) Walk(root->transform(), "", nodes);
  return nodes;
}

nlohmann::json CarTreeToJson(const std::vector<CarTreeNode>& nodes) {
  nlohmann::json out = nlohmann::json::array();
  for (const CarTreeNode& node : nodes) {
    out.push_back({{"path", node.path}, {"tag", node.tag}, {"layer", node.layer}, {"components", node.components}});
  }
  return out;
}

}  // namespace devtools
