#pragma once
// CarTreeDescription: a car's object tree as data: one entry per object, depth first,
// with its path below the root ("" for the root), its tag, its layer and the names of
// its components. The car tree program writes it; tests compare trees with it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace devtools {

struct CarTreeNode {
  std::string path;
  std::string tag;
  int layer = 0;
  std::vector<std::string> components;
};

std::vector<CarTreeNode> DescribeCarTree(engine::GameObject* root);
nlohmann::json CarTreeToJson(const std::vector<CarTreeNode>& nodes);

}  // namespace devtools
