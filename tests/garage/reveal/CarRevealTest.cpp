// The new car's reveal: the combustion effect's values and material slot, and the
// cover controller's one-time burn with its record.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ObjectLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestEngine.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/reveal/CarCoverController.h"
#include "garage/reveal/CombustionEffect.h"
#include "garage/reveal/CombustionShader.h"

namespace garage {
namespace {

using engine::GameObject;

// Register runs on every call, before the material is built from the shader's name, so a caller
// needs no setup of its own. Each call returns a new material, so two slots filled from here never
// share one.
std::shared_ptr<engine::Material> Combustion() {
  CombustionShader::Register();
  return std::make_shared<engine::Material>(CombustionShader::kName);
}

// Slot 0 is the plain "Lit" material and combustion materials start at slot 1. With materials = 2
// the list is Lit, combustion, combustion, and with 0 the mesh has nothing an effect could take.
GameObject* CoverMesh(const char* name, engine::Transform* parent, int materials) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box());
  engine::Renderer::MaterialList list;
  list.push_back(std::make_shared<engine::Material>("Lit"));
  for (int i = 0; i < materials; ++i) list.push_back(Combustion());
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(list);
  return go;
}

TEST(CombustionEffectTest, SettersClampAndOnlyChangesMarkTheBlock) {
  engine::test::TestEngine t;
  auto* effect = CoverMesh("Cover", nullptr, 1)->AddComponent<CombustionEffect>();
  ASSERT_EQ(effect->MaterialIndex(), 1) << "the combustion material, not the first one";
  // The first step uploads the starting values, which gives the loop below a block with nothing
  // pending.
  t.Step();
  EXPECT_FALSE(effect->RequiresUpdate());
  struct Case {
    void (CombustionEffect::*set)(float);
    float (CombustionEffect::*get)() const;
    float value, stored;
  };
  // The rows run in order on one effect. Progress 1.5 is stored as 1.0, then -1.0 as 0.0, so the
  // second row is a real change and not a repeat of the value already held.
  const Case cases[] = {
      {&CombustionEffect::SetProgress, &CombustionEffect::progress, 1.5f, 1.0f},
      {&CombustionEffect::SetProgress, &CombustionEffect::progress, -1.0f, 0.0f},
      {&CombustionEffect::SetEdgeSize, &CombustionEffect::edgeSize, 0.5f, 0.2f},
      {&CombustionEffect::SetBurnoutThickness, &CombustionEffect::burnoutThickness, 11.0f, 10.0f},
      {&CombustionEffect::SetBurnoutStrength, &CombustionEffect::burnoutStrength, 40.0f, 32.0f},
  };
  for (const Case& c : cases) {
    (effect->*c.set)(c.value);
    EXPECT_FLOAT_EQ((effect->*c.get)(), c.stored);
    // The step has to come before the second set. Without it the mark from the first set would
    // still be there, and the repeat could not be shown to add none.
    t.Step();
    EXPECT_FALSE(effect->RequiresUpdate()) << "uploaded";
    (effect->*c.set)(c.stored);
    EXPECT_FALSE(effect->RequiresUpdate()) << "an unchanged value marks nothing";
  }
  // The loop left progress at 0, so 0.25 differs from the stored value and marks the block again.
  effect->SetProgress(0.25f);
  EXPECT_TRUE(effect->RequiresUpdate());
  t.Step();
  engine::MaterialPropertyBlock uploaded;
  effect->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(uploaded, 1);
  EXPECT_FLOAT_EQ(uploaded.GetFloat(CombustionEffect::kProgress), 0.25f);
  // The bound comes from the mesh and not from a setter: the box reaches 0.5 on each axis, and w
  // stays 0.
  EXPECT_EQ(uploaded.GetVector(CombustionEffect::kMaxBound), engine::Vector4(0.5f, 0.5f, 0.5f, 0.0f));
}

TEST(CombustionEffectTest, TwoEffectsOnOneObjectTakeTheirOwnMaterialsAndNoneWithoutOne) {
  engine::test::TestEngine t;
  GameObject* cover = CoverMesh("Cover", nullptr, 2);
  auto* a = cover->AddComponent<CombustionEffect>();
  auto* b = cover->AddComponent<CombustionEffect>();
  EXPECT_EQ(a->MaterialIndex(), 1);
  EXPECT_EQ(b->MaterialIndex(), 2);
  // Two different values are used so that a swapped slot, or one block shared by both effects,
  // would show up in the reads below.
  a->SetProgress(0.3f);
  b->SetProgress(0.7f);
  t.Step();
  auto* renderer = cover->GetComponent<engine::MeshRenderer>();
  EXPECT_FLOAT_EQ(renderer->PropertyBlockFor(1)->GetFloat(CombustionEffect::kProgress), 0.3f);
  EXPECT_FLOAT_EQ(renderer->PropertyBlockFor(2)->GetFloat(CombustionEffect::kProgress), 0.7f);

  // Without a combustion material the values are kept and nothing reaches the renderer.
  GameObject* plain = CoverMesh("Plain", nullptr, 0);
  auto* none = plain->AddComponent<CombustionEffect>();
  none->SetProgress(0.5f);
  t.Step();
  // An index of -1 stands for no combustion material, and slot 0 keeps having no property block at
  // all.
  EXPECT_EQ(none->MaterialIndex(), -1);
  EXPECT_FLOAT_EQ(none->progress(), 0.5f);
  EXPECT_EQ(plain->GetComponent<engine::MeshRenderer>()->PropertyBlockFor(0), nullptr);
}

class CarRevealTest : public ::testing::Test {
 protected:
  // A preview car of the id with a cover under it.
  CarCoverController* Car(const char* id) {
    // The batch spans the whole setup, because the config id, the settings and the effect are
    // assigned only after their components have been added.
    engine::AwakeBatch batch;
    GameObject* root = GameObject::Create(id);
    auto* preview = root->AddComponent<PreviewCar>();
    preview->m_config.m_id = id;
    auto* effect = CoverMesh("Cover", root->transform(), 1)->AddComponent<CombustionEffect>();
    auto* cover = root->AddComponent<CarCoverController>();
    cover->m_settings = preview;
    cover->m_effect = effect;
    return cover;
  }
  static GameObject* CoverOf(CarCoverController* c) { return c->m_effect->gameObject(); }

  engine::test::TestEngine t;
};

// The burn is sampled on a frame count: after 31 steps progress must lie between 0.3 and 0.7, and
// after 71 the burn must be over. Changing its length or easing means choosing these counts again.
TEST_F(CarRevealTest, ANewCarBurnsItsCoverOnceAndRecordsItWhenTheBurnStarts) {
  CarCoverController* cover = Car("street");
  EXPECT_TRUE(CoverOf(cover)->ActiveSelf());
  t.Step();  // it starts by itself
  EXPECT_TRUE(cover->IsPlaying());
  // The record is checked after a single step, long before the burn ends, so a reveal that is cut
  // short still counts as shown.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("street_CoverShown", 0), 1) << "written when the reveal starts";
  t.Step(30);
  CombustionEffect* effect = cover->m_effect.Get();
  EXPECT_GT(effect->progress(), 0.3f);
  EXPECT_LT(effect->progress(), 0.7f);
  EXPECT_FLOAT_EQ(effect->edgeSize(), 0.2f);
  t.Step(40);
  EXPECT_FALSE(cover->IsPlaying());
  EXPECT_FALSE(CoverOf(cover)->ActiveSelf()) << "burnt away";

  // A car revealed before stands uncovered and does not burn again.
  CarCoverController* again = Car("street");
  // The second car shares only the id with the first. The id forms the key "street_CoverShown", so
  // the stored 1 is what takes the cover off here.
  t.Step();
  EXPECT_FALSE(CoverOf(again)->ActiveSelf());
  EXPECT_FALSE(again->IsPlaying());
  again->PlayIfEnabled();
  EXPECT_FALSE(again->IsPlaying());
}

TEST_F(CarRevealTest, PlayingAgainResumesAPausedRevealAndDisablingEndsIt) {
  CarCoverController* cover = Car("coupe");
  // The flag is cleared after the car is built but before the first step, which works because the
  // controller decides to start during a step.
  cover->m_playOnAwake = false;
  t.Step();
  EXPECT_FALSE(cover->IsPlaying());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("coupe_CoverShown"));
  cover->PlayIfEnabled();
  t.Step(20);
  cover->PauseAnimation();
  const float paused = cover->m_effect->progress();
  t.Step(20);
  EXPECT_FLOAT_EQ(cover->m_effect->progress(), paused);
  cover->PlayAnimation();
  t.Step(5);
  EXPECT_GT(cover->m_effect->progress(), paused) << "resumed, not restarted";

  // Resetting differs from pausing: it stops the burn, puts progress back to 0 and leaves the
  // cover standing.
  cover->ResetAnimation();
  EXPECT_FALSE(cover->IsPlaying());
  EXPECT_FLOAT_EQ(cover->m_effect->progress(), 0.0f);
  EXPECT_TRUE(CoverOf(cover)->ActiveSelf());

  cover->PlayAnimation();
  t.Step(10);
  // Deactivating the car finishes the reveal instead of pausing it. The cover itself is switched
  // off, so the car would not come back with half a cloth on it.
  cover->gameObject()->SetActive(false);  // the car leaves mid-reveal
  EXPECT_FALSE(cover->IsPlaying());
  EXPECT_FALSE(CoverOf(cover)->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coupe_CoverShown", 0), 1);
}

}  // namespace
}  // namespace garage
