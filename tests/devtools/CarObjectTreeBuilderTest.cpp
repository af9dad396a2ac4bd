/*
 * Checks that the car trees laid out by the builder, and the car templates the game instantiates,
 * contain the objects the driving and multiplayer code looks up. DescribeCarTree flattens a tree
 * into a list of nodes, and small helpers search that list by last name, by tag or by full path,
 * using three shared tables of expected entries. The order of building matters: the player tree
 * comes first, and the replica tree is then made on the same root, replacing it. A description is
 * a snapshot, so a tree has to be described again after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "devtools/authoring/CarComponentTemplates.h"
#include "devtools/authoring/CarObjectTreeBuilder.h"
#include "devtools/authoring/CarTreeDescription.h"
#include "driving/car/Car.h"
#include "engine/physics/Rigidbody.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/replica/MPShare.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "tests/driving/car/CarTestRide.h"

namespace devtools {
namespace {

using driving::testing::CarTestRide;

// What the player car looks up by name and by tag in the whole scene.
const std::vector<std::string> kPlayerNames = {"body", "FL", "FR", "RL", "RR", "rAxle", "intCam", "extCam", "colExt",
                                               "colInt", "hit", "crashSound", "trafficHorn", "playerHorn",
                                               "nearMiss", "driftSound"};
// Tags are searched apart from names because a tagged object may carry a different name.
const std::vector<std::string> kPlayerTags = {"exterior", "interior", "extBody", "smokeRL", "smokeRR", "headL",
                                              "headR", "brakeL", "brakeR", "textSpeedo", "extEngineSound",
                                              "intEngineSound"};
// What a player car's replica looks up below its root.
const std::vector<std::string> kReplicaPaths = {
    "MPcar",
    "MPcar/MPbody/MPexterior/MPFL",
    "MPcar/MPbody/MPexterior/MPFR",
    "MPcar/MPbody/MPexterior/MPRL",
    "MPcar/MPbody/MPexterior/MPRR",
    "MPcar/MPbody/MPexterior/MPextBody",
    "MPcar/MPbody/MPexterior/MPextBody/MPcolExt",
    "MPcar/MPbody/MPexterior/MPextBody/headL",
    "MPcar/MPbody/MPexterior/MPextBody/headR",
    "MPcar/MPbody/MPexterior/MPextBody/brakeL",
    "MPcar/MPbody/MPexterior/MPextBody/brakeR",
    "MPcar/MPbody/MPexterior/smokeMP",
    "Sounds/MPextEngineSound",
    "Sounds/MPplayerHorn",
    "Sounds/MPdriftSound"};

// For a path without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole string
// comes back. "car/body" gives "body".
std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Returns the first node in list order whose last path part matches, or null. The pointer leads
// into the vector passed in, so that vector must outlive it.
const CarTreeNode* ByName(const std::vector<CarTreeNode>& tree, const std::string& name) {
  for (const CarTreeNode& node : tree) {
    if (LastName(node.path) == name) return &node;
  }
  return nullptr;
}

// As with names, the first match wins and null means that no node carries the tag.
const CarTreeNode* ByTag(const std::vector<CarTreeNode>& tree, const std::string& tag) {
  for (const CarTreeNode& node : tree) {
    if (node.tag == tag) return &node;
  }
  return nullptr;
}

// Compares the whole path below the root, so a part with the right name under the wrong parent is
// not found.
const CarTreeNode* ByPath(const std::vector<CarTreeNode>& tree, const std::string& path) {
  for (const CarTreeNode& node : tree) {
    if (node.path == path) return &node;
  }
  return nullptr;
}

// Component names are compared as exact strings, as the description lists them.
bool Has(const CarTreeNode& node, const std::string& component) {
  return std::find(node.components.begin(), node.components.end(), component) != node.components.end();
}

// The builder's trees of one car, on an inactive root (laid out, never woken).
struct BuiltCar {
  // The templates are registered before the build that draws on them, and the root is made
  // inactive before the builder is added, so that no part wakes up. The player tree is described
  // here, before a test can turn it into a replica.
  explicit BuiltCar(const std::string& carId) {
    CarComponentTemplates::Register(carId);
    root = engine::GameObject::Create(carId);
    root->SetActive(false);
    builder = root->AddComponent<CarObjectTreeBuilder>();
    built = builder->BuildPlayerTree();
    player = DescribeCarTree(root);
  }
  // Not owned: the struct has no destructor, so a test that builds several cars destroys each root
  // itself.
  engine::GameObject* root = nullptr;
  CarObjectTreeBuilder* builder = nullptr;
  // Kept as a result for the test to assert, since the fatal gtest assertions cannot be used in a
  // constructor.
  bool built = false;
  // Stays a description of the player tree even after BuildReplicaTree has changed the root.
  std::vector<CarTreeNode> player;
};

TEST(CarObjectTreeBuilderTest, ThePlayerTreeAnswersEveryLookupOfTheCarAndCannotRotateByPhysics) {
  engine::test::TestEngine t;
  BuiltCar car("rookie");
  ASSERT_TRUE(car.built);
  for (const std::string& name : kPlayerNames) EXPECT_NE(ByName(car.player, name), nullptr) << name;
  for (const std::string& tag : kPlayerTags) EXPECT_NE(ByTag(car.player, tag), nullptr) << tag;
  // Node 0 is the root, which carries the tag and the main components.
  EXPECT_EQ(car.player[0].tag, "Player");
  EXPECT_TRUE(Has(car.player[0], "Car"));
  EXPECT_TRUE(Has(car.player[0], "MPShare"));
  // The visible body and its flares are expected on layer 10, the two colliders on layer 9. A part
  // that takes its parent's layer by mistake shows up here, as colExt lies below extBody.
  EXPECT_EQ(ByPath(car.player, "car/body/exterior/extBody")->layer, 10);
  EXPECT_EQ(ByPath(car.player, "car/body/exterior/extBody/headL")->layer, 10);
  EXPECT_EQ(ByPath(car.player, "car/body/exterior/extBody/colExt")->layer, 9);
  EXPECT_EQ(ByPath(car.player, "car/body/interior/colInt")->layer, 9);
  EXPECT_EQ(ByName(car.player, "col"), nullptr) << "the collision mesh moved into the colliders";
  EXPECT_TRUE(Has(*ByName(car.player, "RR"), "MeshRenderer"));
  auto* rig = car.root->GetComponent<engine::Rigidbody>();
  ASSERT_NE(rig, nullptr);
  // The test title's promise about physics rests on the constraint below; gravity is switched off
  // separately.
  EXPECT_FALSE(rig->UseGravity());
  EXPECT_EQ(rig->Constraints(), engine::RigidbodyConstraints::FreezeRotation);
}

TEST(CarObjectTreeBuilderTest, TheReplicaTreeKeepsOnlyTheOutsideUnderItsReplicaNames) {
  engine::test::TestEngine t;
  BuiltCar car("rookie");
  ASSERT_TRUE(car.builder->BuildReplicaTree());
  // A fresh description is needed, because car.player still lists the player tree.
  const std::vector<CarTreeNode> replica = DescribeCarTree(car.root);
  for (const std::string& path : kReplicaPaths) EXPECT_NE(ByPath(replica, path), nullptr) << path;
  EXPECT_FALSE(Has(replica[0], "Car"));
  EXPECT_TRUE(car.root->GetComponent<multiplayer::MPShare>()->remote);
  // Several parts are listed both under the player's name and with the MP prefix, so neither a
  // leftover nor a renamed copy passes.
  for (const char* gone : {"interior", "MPinterior", "MPint", "MPintCam", "intCam", "smokeRL", "MPSpotLight",
                           "MPextCam", "MPhit", "MPcrashSound", "MPtrafficHorn", "MPnearMiss", "MPintEngineSound"}) {
    EXPECT_EQ(ByName(replica, gone), nullptr) << gone;
  }
  // None of the player car's tag lookups finds a part of a replica; the flares keep
  // their names, untagged.
  for (const std::string& tag : kPlayerTags) EXPECT_EQ(ByTag(replica, tag), nullptr) << tag;
  for (const char* flare : {"headL", "headR", "brakeL", "brakeR"}) EXPECT_EQ(ByName(replica, flare)->tag, "Untagged");
  // Find follows the path from the root's transform. The position is checked in x and y only; z is
  // left open.
  engine::Transform* smoke = car.root->transform()->Find("MPcar/MPbody/MPexterior/smokeMP");
  ASSERT_NE(smoke, nullptr);
  EXPECT_FLOAT_EQ(smoke->LocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(smoke->LocalPosition().y, 0.0f);
  EXPECT_EQ(smoke->LocalScale(), engine::Vector3::One());
}

TEST(CarObjectTreeBuilderTest, AModelWithoutItsPartsIsRefusedWithTheMissingPartsNamed) {
  engine::test::TestEngine t;
  CarComponentTemplates::Register("rookie");
  // Registered after the real templates, so that this bare object without children takes the place
  // of the car model.
  engine::Resources::RegisterTemplate("CarComponents/car", [] { return engine::GameObject::Create("car"); });
  engine::GameObject* root = engine::GameObject::Create("rookie");
  root->SetActive(false);
  EXPECT_FALSE(root->AddComponent<CarObjectTreeBuilder>()->BuildPlayerTree());
  EXPECT_TRUE(t.HasLog("CarObjectTreeBuilder: the part exterior is missing"));
  // The replica is made from a finished player tree, so it is refused as well after the failed
  // build on this root.
  EXPECT_FALSE(root->AddComponent<CarObjectTreeBuilder>()->BuildReplicaTree());
}

// The templates the game uses answer the same lookups as the builder's trees: the
// player car's names and tags, the replica's paths.
TEST(CarObjectTreeBuilderTest, TheGamesCarTemplatesMatchTheBuiltTrees) {
  CarTestRide ride(7, 0);
  multiplayer::ReplicaCarTemplates::Register();
  const std::vector<std::string> cars = engine::Resources::List("Cars");
  // Guards against an empty list, with which the loop would check nothing and still pass.
  ASSERT_GE(cars.size(), 2u);
  for (const std::string& asset : cars) {
    auto resource = driving::CarResource::Load(asset);
    ASSERT_NE(resource, nullptr);
    // The asset name is used to load the resource, but the templates are keyed by the car's own
    // id.
    const std::string id = resource->stringId();
    BuiltCar built(id);
    ASSERT_TRUE(built.built) << id;

    engine::GameObject* game = engine::Resources::Instantiate(driving::PlayerCarTemplates::Key(id));
    ASSERT_NE(game, nullptr) << id;
    const std::vector<CarTreeNode> player = DescribeCarTree(game);
    for (const std::string& name : kPlayerNames) {
      const CarTreeNode* ours = ByName(player, name);
      ASSERT_NE(ours, nullptr) << id << ": " << name;
      // The tag must agree with the built tree too, so a part with the right name but a wrong or
      // missing tag fails.
      EXPECT_EQ(ours->tag, ByName(built.player, name)->tag) << id << ": " << name;
    }
    for (const std::string& tag : kPlayerTags) {
      const CarTreeNode* ours = ByTag(player, tag);
      ASSERT_NE(ours, nullptr) << id << ": " << tag;
      // Only the last part of the path is compared: the tag must sit on an object of the same
      // name, while the parents above it may differ.
      EXPECT_EQ(LastName(ours->path), LastName(ByTag(built.player, tag)->path)) << id << ": " << tag;
    }
    // The node list holds its own copies of the strings, so the object can go at once. No frame is
    // stepped in the loop, hence the immediate destruction.
    engine::Object::DestroyImmediate(game);

    // This rebuilds the root in place, which is fine here because the player comparisons above
    // used the snapshot.
    ASSERT_TRUE(built.builder->BuildReplicaTree()) << id;
    const std::vector<CarTreeNode> builtReplica = DescribeCarTree(built.root);
    engine::GameObject* replica =
        engine::Resources::Instantiate(std::string(multiplayer::NetworkManager::kReplicaFolder) + id);
    ASSERT_NE(replica, nullptr) << id;
    const std::vector<CarTreeNode> ours = DescribeCarTree(replica);
    // Both trees have to contain each path, but extra nodes in either are accepted.
    for (const std::string& path : kReplicaPaths) {
      EXPECT_NE(ByPath(builtReplica, path), nullptr) << id << ": " << path;
      EXPECT_NE(ByPath(ours, path), nullptr) << id << ": " << path;
    }
    engine::Object::DestroyImmediate(replica);
    // Removes this car's root before the next one is built, so that the trees do not pile up in
    // the scene.
    engine::Object::DestroyImmediate(built.root);
  }
}

}  // namespace
}  // namespace devtools
