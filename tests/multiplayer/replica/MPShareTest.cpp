// A replica follows its owner's stream: smoothing, snaps, wheels, lights and sounds,
// the owner's look, the blink of reset mode and the name tag.

#include "multiplayer/replica/MPShare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "driving/car/Flare.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestEngine.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/utils/TextureUtils.h"
#include "multiplayer/replica/PlayerPointerView.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "platform/network/NetworkView.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {
namespace {

using engine::Quaternion;
using engine::Vector3;
using platform::rooms::Quat;
using platform::rooms::RoomArray;
using platform::rooms::Vec3;

// Builds replicas from the registered templates and feeds them hand-made stream messages. Tests
// then call Update, FixedUpdate or LateUpdate directly for a single exact step, or step the engine
// when elapsed time matters.
class MPShareTest : public ::testing::Test {
 protected:
  // The engine member is constructed before this body runs, so the templates are registered with
  // the engine already up.
  MPShareTest() { ReplicaCarTemplates::Register(); }

  // A replica of another player's object (actor 1 owns ids 1001..1999).
  MPShare* Replica(const std::string& key, int viewId = 1001) {
    engine::GameObject* go = engine::Resources::Instantiate(std::string("Replicas/") + key);
    // The id decides whose object this is, so it has to belong to another actor. A test that keeps
    // two replicas alive passes a different id for the second.
    go->GetComponent<platform::NetworkView>()->SetViewID(viewId);
    return go->GetComponent<MPShare>();
  }
  // One stream message of a player car, sent `ageMs` before now by the server's clock.
  void Receive(MPShare& share, const Vector3& velocity, const Vector3& predicted,
               const Quaternion& rotation = Quaternion::Identity(), std::uint32_t ageMs = 0) {
    // The order is fixed: velocity, rotation, predicted position. A bot's message ends here with
    // three values.
    RoomArray values = {Vec3{velocity.x, velocity.y, velocity.z}, Quat{rotation.x, rotation.y, rotation.z, rotation.w},
                        Vec3{predicted.x, predicted.y, predicted.z}};
    if (share.player) {
      // A player car adds four numbers and four flags, eleven values in all. The fourth number,
      // 250, arrives as closestDistance.
      values.insert(values.end(), {3000.0f, 0.0f, 0.0f, 250.0f, true, false, false, false});
    }
    platform::NetworkStream stream(values);
    // Dating the message back by ageMs is what gives the replica its lag, as the lag comes from
    // the sending time.
    share.OnNetworkSerialize(stream, {1, platform::RoomNetwork::ServerTimestamp() - ageMs, nullptr});
  }

  engine::test::TestEngine t;
};

// Both distance and speed decide, and the speed that still allows a snap grows with the distance:
// 5 prevents it at 8 units, while 14 does not at 30. At 7 units even a standing car is left to
// smoothing.
TEST_F(MPShareTest, AReplicaSnapsOnlyWhenFarOffAndSlow) {
  struct Case {
    float distance, speed;
    bool snaps;
  };
  for (const Case& c : {Case{8, 3, true}, Case{8, 5, false}, Case{7, 0, false}, Case{30, 14, true}}) {
    MPShare* share = Replica("rookie");
    share->rig->SetPosition(Vector3::Zero());
    Receive(*share, {0, 0, c.speed}, {c.distance, 0, 0});
    const float x = share->rig->Position().x;
    // No physics step has run since the message, so the body sits exactly on the prediction only
    // if receiving it caused a snap.
    EXPECT_EQ(x == c.distance, c.snaps) << c.distance << " units away at " << c.speed;
    EXPECT_FLOAT_EQ(share->dist, c.distance);
    // The next case builds a replica with the same view id, so this one has to be gone at once.
    engine::Object::DestroyImmediate(share->gameObject());
  }
}

TEST_F(MPShareTest, TheBodyCoversAFifthOfItsTurnPerStepAndTheDriftYawATenthPerFrame) {
  // The expected fifth presumes ten messages a second. If the rate changes, the test stops here
  // instead of failing on angles that are hard to explain.
  ASSERT_EQ(platform::RoomNetwork::SerializationRate(), 10);
  MPShare* share = Replica("rookie");
  Receive(*share, Vector3::Zero(), Vector3::Zero(), Quaternion::Euler(0, 50, 0));
  share->FixedUpdate();
  // Each step covers a fifth of what is left, not of the whole turn: 50 degrees give 10, then a
  // fifth of the remaining 40 adds 8 for a total of 18.
  EXPECT_NEAR(Quaternion::Angle(share->rig->Rotation(), Quaternion::Identity()), 10.0f, 0.05f);
  share->FixedUpdate();
  EXPECT_NEAR(Quaternion::Angle(share->rig->Rotation(), Quaternion::Identity()), 18.0f, 0.05f);

  share->driftBodyRot = 30.0f;
  share->Update();
  // The drift yaw turns the car's own transform and not the rigidbody, a tenth of 30 degrees in
  // one frame.
  EXPECT_NEAR(Quaternion::Angle(share->car->LocalRotation(), Quaternion::Identity()), 3.0f, 0.05f);
}

TEST_F(MPShareTest, TheMoveTowardsThePredictionScalesWithTheLagWhichIsHeldToASecond) {
  MPShare* share = Replica("rookie");
  // The message is five seconds old, which would be a lag of 5 without the limit.
  Receive(*share, Vector3::Zero(), {5, 0, 0}, Quaternion::Identity(), 5000);
  EXPECT_FLOAT_EQ(share->lag, MPShare::kMaxLag);
  const float dt = engine::Time::FixedDeltaTime();
  share->FixedUpdate();
  // The gap of 5 units is multiplied by the fixed step and by 2, the factor that the full second
  // of lag gives.
  EXPECT_NEAR(share->rig->Position().x, dt * 5.0f * 2.0f, 1e-4f);
  Receive(*share, Vector3::Zero(), {5, 0, 0});
  // A fresh message replaces the old lag; nothing of the earlier second carries over.
  EXPECT_LT(share->lag, 0.1f);
}

TEST_F(MPShareTest, BrokenOrNonFiniteMessagesAreDroppedWhole) {
  MPShare* share = Replica("rookie");
  // This valid message sets the values that have to survive everything below: velocity 10,
  // prediction 3 and, from the helper, a closest distance of 250.
  Receive(*share, {0, 0, 10}, {3, 0, 0});
  ASSERT_TRUE(share->HasReceivedState());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The readable values differ from the valid message too, so applying even part of a broken one
  // would show. The faults after the first are a NaN velocity, an infinite prediction, a rotation
  // of zero length, a NaN in the closest distance, and text in place of the velocity.
  const std::vector<RoomArray> broken = {
      {Vec3{0, 0, 1}, Quat{0, 0, 0, 1}, Vec3{1, 0, 0}},  // a bot's length for a player car
      {Vec3{nan, 0, 1}, Quat{0, 0, 0, 1}, Vec3{1, 0, 0}, 1.0f, 0.0f, 0.0f, 1.0f, true, true, true, true},
      {Vec3{0, 0, 1}, Quat{0, 0, 0, 1}, Vec3{inf, 0, 0}, 1.0f, 0.0f, 0.0f, 1.0f, true, true, true, true},
      {Vec3{0, 0, 1}, Quat{0, 0, 0, 0}, Vec3{1, 0, 0}, 1.0f, 0.0f, 0.0f, 1.0f, true, true, true, true},
      {Vec3{0, 0, 1}, Quat{0, 0, 0, 1}, Vec3{1, 0, 0}, 1.0f, 0.0f, 0.0f, nan, true, true, true, true},
      {std::string("x"), Quat{0, 0, 0, 1}, Vec3{1, 0, 0}},
  };
  for (const RoomArray& values : broken) {
    platform::NetworkStream stream(values);
    share->OnNetworkSerialize(stream, {1, platform::RoomNetwork::ServerTimestamp(), nullptr});
    EXPECT_EQ(share->rigVel, Vector3(0, 0, 10));
    EXPECT_EQ(share->predictedRigPos, Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(share->closestDistance, 250.0f);
  }
  // One warning for each broken message and none for the valid one.
  EXPECT_EQ(t.CountLogs(engine::LogType::Warning), static_cast<int>(broken.size()));
}

TEST_F(MPShareTest, FrontWheelsFollowTheSteeringAtThirtyDegreesASecond) {
  MPShare* share = Replica("rookie");
  share->currentTurning = 20.0f;
  // Thirty degrees a second is half a degree per frame at sixty frames, so 39 frames reach 19.5
  // degrees and the fortieth arrives at 20.
  t.Step(39);
  EXPECT_LT(share->nextWheelsTurningAngle, 20.0f);
  t.Step(1);
  EXPECT_FLOAT_EQ(share->nextWheelsTurningAngle, 20.0f);
  EXPECT_NEAR(share->FL->Rotation().EulerAngles().y, 20.0f, 0.1f);
}

TEST_F(MPShareTest, ABotReplicaBlinksWhenStoppedAndSoundsWithItsSpeed) {
  MPShare* bot = Replica("3", 1002);
  // A logged message of this kind would mean that the template lacks a part the replica looks up.
  EXPECT_FALSE(t.HasLog("no part at"));
  bot->speed = 4.0f;
  bot->Update();
  EXPECT_EQ(bot->RLight->GetColor(), engine::Color(1, 1, 0, 1));
  // The blink may be in its lit or its dark phase at this moment, so either intensity is right.
  EXPECT_TRUE(bot->RLight->Intensity() == 1.1f || bot->RLight->Intensity() == 0.0f);
  // At speed the same lights turn from yellow to red, and volume and pitch follow the speed.
  bot->speed = 60.0f;
  bot->Update();
  EXPECT_FLOAT_EQ(bot->sound->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(bot->sound->Pitch(), 0.7f);
  EXPECT_EQ(bot->LLight->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(MPShareTest, TheOwnersLookShowsOnTheReplica) {
  MPShare* share = Replica("rookie");
  // Each colour is a different pure channel, so swapped arguments cannot pass: red goes to the
  // body, green to the rims and blue to the second paint colour. The 0.3 becomes the height of the
  // outer body.
  share->LoadTuning(0.3f, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, "rookie", "");
  engine::MaterialPropertyBlock paint, wheel;
  share->carPaint->GetPropertyBlock(paint);
  EXPECT_EQ(paint.GetColor("_Color"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(paint.GetColor("_FreshnelColor"), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(paint.GetTexture("_MainTex"), framework::TextureUtils::EmptyTexture());
  share->FL->Find("rim")->gameObject()->GetComponent<engine::Renderer>()->GetPropertyBlock(wheel);
  EXPECT_EQ(wheel.GetColor("_Color"), engine::Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(share->extBody->LocalPosition().y, 0.3f);

  // A skin the car does not know leaves the material's own texture.
  MPShare* other = Replica("rookie", 1003);
  other->LoadTuning(0.0f, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, "rookie", "no-such-skin");
  // The block still holds the first replica's values, so a null texture also shows that reading
  // replaces its content.
  other->carPaint->GetPropertyBlock(paint);
  EXPECT_EQ(paint.GetTexture("_MainTex"), nullptr);
}

TEST_F(MPShareTest, ResetModeBlinksTheReplicaAndEndsAtTheEndOfAHalf) {
  MPShare* share = Replica("rookie");
  engine::Renderer* paint = share->carPaint.Get();
  const int player = engine::LayerMask::NameToLayer("player");
  const int ghost = engine::LayerMask::NameToLayer("ResetOpponent");

  // Off during a shown half: one more hidden half follows, then it stays shown.
  share->RPC_PlayerResetMode(true);
  // The collider changes layer as soon as the mode begins, before the first hidden half.
  EXPECT_EQ(share->_mainBodyCollider->Layer(), ghost);
  t.StepSeconds(0.1);
  share->RPC_PlayerResetMode(false);
  t.StepSeconds(0.2);
  // Now 0.3 seconds after the start, the hidden half is running although the mode ended at 0.1. By
  // 0.55 that half is over, and the collider is back on the player layer.
  EXPECT_FALSE(paint->Enabled());
  t.StepSeconds(0.25);
  EXPECT_TRUE(paint->Enabled());
  EXPECT_EQ(share->_mainBodyCollider->Layer(), player);

  // Off during a hidden half: shown when that half ends.
  share->RPC_PlayerResetMode(true);
  t.StepSeconds(0.35);
  EXPECT_FALSE(paint->Enabled());
  share->RPC_PlayerResetMode(false);
  t.StepSeconds(0.2);
  EXPECT_TRUE(paint->Enabled());
  t.StepSeconds(0.5);
  EXPECT_TRUE(paint->Enabled());
  EXPECT_EQ(share->_mainBodyCollider->Layer(), player);
}

TEST_F(MPShareTest, ARemotePlayerCarCarriesANameTagThatFadesAndGrowsWithDistance) {
  MPShare* share = Replica("rookie");
  t.Step(1);
  PlayerPointerView* tag = share->GetComponentInChildren<PlayerPointerView>(true);
  ASSERT_NE(tag, nullptr);
  EXPECT_FLOAT_EQ(tag->transform()->Position().y - share->transform()->Position().y, 3.5f);

  engine::GameObject* camera = engine::GameObject::Create("camera");
  // The tag measures from its target, so a plain object placed at chosen offsets can act as the
  // camera.
  tag->SetTarget(camera->transform());
  struct Case {
    float distance, alpha, scale;
  };
  // The scale is 1 plus twice the distance over 60, held to 3: 30 units give 2, while 70 would
  // give 3.33 and stay at 3. The tag is opaque at 30, half faded at 55 and gone at 70.
  for (const Case& c : {Case{55, 0.5f, 1 + 2 * 55.0f / 60.0f}, Case{30, 1, 2}, Case{70, 0, 3}}) {
    camera->transform()->SetPosition(tag->m_referenceTransform->Position() + Vector3(0, 0, c.distance));
    tag->LateUpdate();
    EXPECT_NEAR(tag->m_canvasGroup->Alpha(), c.alpha, 1e-4f) << c.distance;
    EXPECT_NEAR(tag->m_holder->LocalScale().x, c.scale, 1e-4f) << c.distance;
  }
  // Its face is turned to the camera whichever way the camera looks at it (readable, not mirrored).
  for (const Vector3& from : {Vector3(0, 2, -20), Vector3(20, 2, 0), Vector3(-14, 2, 14), Vector3(5, 2, 30)}) {
    camera->transform()->SetPosition(tag->m_referenceTransform->Position() + from);
    tag->LateUpdate();
    const Vector3 away = (tag->m_referenceTransform->Position() - camera->transform()->Position()).Normalized();
    // The tag's forward axis points away from the camera, within about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(tag->transform()->Forward(), away), 0.999f) << from.x << "," << from.z;
  }
  // Nicknames are plain text, cut to 16 characters.
  tag->SetPlayerName("<color=red>ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // The markup counts towards the limit: its 11 characters leave room for five letters. With rich
  // text off it is shown as typed and cannot colour the name.
  EXPECT_EQ(tag->m_playerNameText->text(), "<color=red>ABCDE");
  EXPECT_FALSE(tag->m_playerNameText->SupportRichText());
}

}  // namespace
}  // namespace multiplayer
