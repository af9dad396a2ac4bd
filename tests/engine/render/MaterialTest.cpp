/*
 * Checks how shaders are looked up, how materials store named values, and how a renderer can
 * differ from the material it shares. Values start from the shader's defaults, are overridden on
 * the material, and can be overridden again for one renderer by a property block or by a private
 * material instance. Shader keywords are global state instead, tied to the life of the running
 * engine.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

TEST(MaterialTest, BuiltInShadersAreFoundByNameWithTheirDefaults) {
  // Runs before an engine exists, so the built-in shaders must not depend on one.
  for (const char* name : {"Unlit", "Lit", "CarPaint", "Emissive", "Skybox", "UI"}) {
    ASSERT_NE(Shader::Find(name), nullptr) << name;
  }
  test::TestEngine t;
  EXPECT_EQ(Shader::Find("Standard"), nullptr);
  EXPECT_TRUE(t.HasLog("No shader named 'Standard'", LogType::Error));

  Material paint("CarPaint");
  EXPECT_EQ(paint.MainColor(), Color::White());
  EXPECT_EQ(paint.GetColor("_FreshnelColor"), Color(1, 1, 1, 0));
  EXPECT_TRUE(paint.HasProperty("_FreshnelColor"));
  // Belongs to another shader, so this material does not report it.
  EXPECT_FALSE(paint.HasProperty("_Brightness"));
  EXPECT_FLOAT_EQ(Material("Emissive").GetFloat("_Brightness"), 1.0f);
  EXPECT_EQ(Material("UI").Blend(), BlendMode::AlphaBlend);
  // An unknown shader falls back to the plain one.
  EXPECT_EQ(Material("Nope").GetShader().Name(), "Unlit");
}

TEST(MaterialTest, NamedValuesReadBackAndColoursShareTheVectorTable) {
  Material m("Lit");
  m.SetColor("_FreshnelColor", {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(m.GetVector("_FreshnelColor"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  m.SetVector("_Tint", {1, 0, 0, 1});
  EXPECT_EQ(m.GetColor("_Tint"), Color::Red());
  m.SetFloat("_Glossiness", 0.9f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.9f);
  // Reading a name that was never set yields zero, as a missing texture below yields null.
  EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);
  auto texture = std::make_shared<Texture2D>(2, 2);
  m.SetMainTexture(texture);
  EXPECT_EQ(m.MainTexture(), texture);
  EXPECT_EQ(m.GetTexture("_Other"), nullptr);

  // The copy takes over the values set so far, such as 0.9 for the glossiness, and later changes
  // to it leave the source alone.
  Material copy(m);
  copy.SetMainColor(Color::Blue());
  EXPECT_EQ(m.MainColor(), Color::White());
  EXPECT_FLOAT_EQ(copy.GetFloat("_Glossiness"), 0.9f);
}

TEST(MaterialTest, PropertyBlocksOverrideForOneRendererAndInstancesStayPrivate) {
  test::TestEngine t;
  auto shared = std::make_shared<Material>("CarPaint");
  auto* a = Primitives::CreateObject(PrimitiveType::Cube, "a")->GetComponent<MeshRenderer>();
  auto* b = Primitives::CreateObject(PrimitiveType::Cube, "b")->GetComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Green());
  a->SetPropertyBlock(block);
  EXPECT_TRUE(a->HasPropertyBlock());
  EXPECT_FALSE(b->HasPropertyBlock());
  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_Color"), Color::Green());
  EXPECT_EQ(shared->MainColor(), Color::White());  // the material itself is untouched
  // Setting an empty block is the way to remove the override.
  a->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(a->HasPropertyBlock());

  // Recolouring the shared material shows on both; an instance only on its renderer.
  shared->SetMainColor(Color::Yellow());
  // The first call copies the shared material and makes the copy this renderer's own, so
  // SharedMaterial() on it returns the copy from then on. That is why the last two checks differ:
  // b still sees yellow, a sees cyan.
  auto own = a->Material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->Material(), own);  // made once
  own->SetMainColor(Color::Cyan());
  EXPECT_EQ(b->SharedMaterial()->MainColor(), Color::Yellow());
  EXPECT_EQ(a->SharedMaterial()->MainColor(), Color::Cyan());
}

TEST(MaterialTest, GlobalKeywordsAreIdentifiersKeptSortedForTheRun) {
  {
    test::TestEngine t;
    Shader::EnableKeyword("QUALITY_MEDIUM");
    Shader::EnableKeyword("QUALITY_HIGH");
    // Enabling a keyword twice lists it once, and the list is sorted although MEDIUM was enabled
    // first.
    Shader::EnableKeyword("QUALITY_HIGH");
    EXPECT_EQ(Shader::EnabledKeywords(), (std::vector<std::string>{"QUALITY_HIGH", "QUALITY_MEDIUM"}));
    EXPECT_TRUE(Shader::IsKeywordEnabled("QUALITY_HIGH"));
    Shader::DisableKeyword("QUALITY_HIGH");
    // Disabling a keyword that is not enabled is silent; the error count at the end covers only
    // the four refused names.
    Shader::DisableKeyword("QUALITY_LOW");
    EXPECT_FALSE(Shader::IsKeywordEnabled("QUALITY_HIGH"));
    // Names must be identifiers. A line break could otherwise carry a second directive into shader
    // source.
    for (const char* bad : {"", "1ST", "A B", "X\n#define Y"}) Shader::EnableKeyword(bad);
    EXPECT_EQ(Shader::EnabledKeywords(), (std::vector<std::string>{"QUALITY_MEDIUM"}));
    EXPECT_EQ(t.CountLogs(LogType::Error), 4);
  }
  // The first engine is gone at the end of the block above, and its remaining keyword must not
  // reach this one.
  test::TestEngine next;
  EXPECT_TRUE(Shader::EnabledKeywords().empty()) << "a new run starts without keywords";
}

}  // namespace
}  // namespace engine
