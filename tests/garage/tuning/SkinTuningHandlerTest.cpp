/*
 * Walks the skin screen from preview to keeping or buying, and checks the buttons, coins, stored
 * record and the texture on the car. OnSkinShown only previews a skin; SelectSkin keeps a free or
 * already bought one, and TryPurchaseShownSkin pays for one that is not yet owned. Textures and
 * thumbnails arrive some frames after they are asked for, so a test steps the engine with Settle
 * before it looks at them. A picture that arrives late must still match the skin and the car on
 * the screen.
 */
#include <gtest/gtest.h>


#include "engine/core/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "tests/garage/tuning/TuningScreenFixture.h"
#include "tests/garage/PictureContent.h"

namespace garage::test {
namespace {

using driving::CarSkin;
using engine::Color;

// Skins of the car "street": a free skin with its own colours (0), a priced one (1),
// one whose pack is not on the device (2), and a free one whose thumbnail is not (3).
class SkinTuningHandlerTest : public TuningScreenFixture {
 protected:
  void SetUp() override {
    // The first list holds the pictures on the device and the second those that are known but not
    // downloaded. Skin c lacks both of its pictures, skin d only its thumbnail.
    UsePictures(t, host,
                {{"Skins/a", "texture"}, {"Skins/a_preview", "sprite"}, {"Skins/b", "texture"},
                 {"Skins/b_preview", "sprite"}, {"Skins/d", "texture"}},
                {{"Skins/c", "texture"}, {"Skins/c_preview", "sprite"}, {"Skins/d_preview", "sprite"}});
  }

  // The id always begins with "street_", even for tests that later rename the car. The overriding
  // colours are filled in for every skin, but only count where overrides is set. Awake comes last,
  // once all fields have their values.
  static CarSkin Skin(const std::string& name, int price, bool overrides = false) {
    CarSkin skin;
    skin.m_id = "street_" + name;
    skin.m_displayName = "Skin " + name;
    skin.m_price = price;
    skin.m_skinReference = "Skins/" + name;
    skin.m_skinPreviewReference = "Skins/" + name + "_preview";
    skin.m_overrideColors = overrides;
    skin.m_mainColor = Color(0.1f, 0.6f, 0.2f, 0.8f);
    skin.m_secondaryColor = Color(0.9f, 0.9f, 0.1f, 1.0f);
    skin.Awake();
    return skin;
  }
  PreviewCar* Street() {
    PreviewCar* car = Car("street");
    // The order here gives the indices used throughout the tests: 0 is a, 1 is b, 2 is c and 3 is
    // d. The hash is updated after the list is replaced, so it belongs to the new skins.
    car->m_customizationConfig.m_skins = {Skin("a", 0, true), Skin("b", 500), Skin("c", 300), Skin("d", 0)};
    car->m_customizationConfig.UpdateHash();
    return car;
  }
  bool Active(int index) const { return skinView->m_viewInstances[static_cast<std::size_t>(index)]->gameObject()->ActiveSelf(); }
  std::shared_ptr<engine::Sprite> Thumbnail(int index) const {
    return skinView->m_viewInstances[static_cast<std::size_t>(index)]->m_image->sprite();
  }
  bool BuyShown() const { return skinView->m_buyButton->ActiveSelf(); }
  bool KeepShown() const { return skinView->m_applyButton->ActiveSelf(); }
  // An empty name means that the car has no skin texture, which lets a test tell "nothing yet"
  // from the wrong picture.
  std::string TextureOn(const PreviewCar* car) const {
    auto texture = car->m_carPaintMaterial->MainTexture();
    return texture ? texture->Name() : std::string();
  }
  // Pictures arrive over the next frames.
  void Settle() { t.Step(4); }

  // Being a member of the derived class, the host is built after the fixture's engine, whose data
  // path it takes, and is destroyed before it.
  platform::test::ContentHost host{t.DataPath()};
};

TEST_F(SkinTuningHandlerTest, OnlySkinsOnTheDeviceAreOfferedWithTheirThumbnails) {
  PreviewCar* car = Street();
  skins->Initialize(car);
  EXPECT_TRUE(skinView->m_enterButton->ActiveSelf());
  EXPECT_TRUE(Active(0));
  EXPECT_TRUE(Active(1));
  EXPECT_FALSE(Active(2)) << "its texture is not downloaded";
  EXPECT_TRUE(Active(3)) << "offered without a thumbnail";
  // The view has more entries than this car has skins, and the surplus ones must stay hidden.
  for (int i = 4; i < skinView->viewInstanceCount(); ++i) EXPECT_FALSE(Active(i)) << i;
  EXPECT_FALSE(BuyShown());
  EXPECT_FALSE(KeepShown());
  EXPECT_EQ(skinView->m_defaultView->m_background->color(), skinView->m_activeColor) << "no skin is highlighted";
  Settle();
  EXPECT_TRUE(Thumbnail(0));
  EXPECT_TRUE(Thumbnail(1));
  // Checked after the pictures have had time to arrive, so the empty thumbnail is due to the
  // missing picture and not to a load still running.
  EXPECT_FALSE(Thumbnail(3));

  // A car without skins has no entry.
  skins->Initialize(Car("plain"));
  EXPECT_FALSE(skinView->m_enterButton->ActiveSelf());
}

TEST_F(SkinTuningHandlerTest, ABoughtSkinStaysBoughtAndOnlyChangeSkinIsPublished) {
  PreviewCar* car = Street();
  skins->UseSkinColors(false);
  skins->Initialize(car);
  skins->OnSkinShown(1);
  EXPECT_TRUE(BuyShown());
  EXPECT_FALSE(KeepShown());
  EXPECT_EQ(skinView->m_priceText->text(), "500");
  log.clear();
  ASSERT_TRUE(skins->TryPurchaseShownSkin());
  EXPECT_EQ(Coins(), 9500);
  // Unlike the paint screen, a purchase here sends no typed currency event, only the analytics
  // entry and the skin change.
  EXPECT_EQ(log, (std::vector<std::string>{"analytics:LessMoney", "bus:ChangeSkin"}));
  EXPECT_EQ(Record(car).skinId, "street_b");
  EXPECT_EQ(Record(car).boughtSkins, std::vector<std::string>{"street_b"});
  EXPECT_FALSE(skins->TryPurchaseShownSkin()) << "already the kept skin";

  // Another skin, then the bought one again: kept without coins.
  skins->OnSkinShown(0);
  // The free skin replaces b as the kept one, but b must stay in the bought list. The checks below
  // rely on that when b is kept again at 9500 coins.
  skins->SelectSkin();
  EXPECT_EQ(Record(car).skinId, "street_a");
  skins->OnSkinShown(1);
  EXPECT_FALSE(BuyShown());
  EXPECT_TRUE(KeepShown());
  log.clear();
  skins->SelectSkin();
  EXPECT_EQ(Coins(), 9500);
  EXPECT_EQ(Record(car).skinId, "street_b");
  EXPECT_EQ(log, std::vector<std::string>{"bus:ChangeSkin"});
}

TEST_F(SkinTuningHandlerTest, ShortCoinsKeepThePreviewAndAPricedSkinIsNotKeptForFree) {
  PreviewCar* car = Street();
  // Skin b costs 500, so 100 coins are too few, and neither the purchase nor the keep may change
  // the record.
  coins->SetCurrency(economy::CurrencyType::Coins, 100);
  skins->Initialize(car);
  skins->OnSkinShown(1);
  EXPECT_FALSE(skins->TryPurchaseShownSkin());
  skins->SelectSkin();  // the keep button is hidden for it; a stray call changes nothing
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Record(car).skinId, "");
  EXPECT_TRUE(BuyShown());
  EXPECT_EQ(skins->ShownSkinIndex(), 1);
}

TEST_F(SkinTuningHandlerTest, KeepingASkinWithItsOwnColoursStoresThemOnlyWithTheOption) {
  for (bool useColors : {true, false}) {
    SCOPED_TRACE(useColors);
    PreviewCar* car = Street();
    // The id is changed before the screens see the car, so each pass has its own record and the
    // colours stored by the first cannot leak into the second.
    car->m_config.m_id = useColors ? "with" : "without";
    // The paint screen is opened on the car first, so it already holds the old colours when the
    // skin stores new ones. It has to follow them, or it would offer them as a pending change.
    painting->Initialize(car);
    skins->UseSkinColors(useColors);
    skins->Initialize(car);
    skins->OnSkinShown(0);
    skins->SelectSkin();
    const driving::CarTuningSaveData record = Record(car);
    EXPECT_EQ(record.skinId, "street_a");
    const Color expected = useColors ? Color(0.1f, 0.6f, 0.2f, 0.8f) : Color(1, 1, 1, 1);
    EXPECT_TRUE(framework::ColorUtils::Approximately(record.paintColor(), expected));
    EXPECT_FALSE(painting->isDirty()) << "the paint screen shows no pending change";
    EXPECT_FALSE(ApplyShown());
  }
}

TEST_F(SkinTuningHandlerTest, KeepingNoSkinClearsTheStoredSkin) {
  PreviewCar* car = Street();
  skins->Initialize(car);
  skins->OnSkinShown(3);
  skins->SelectSkin();
  ASSERT_EQ(Record(car).skinId, "street_d");
  // An index of -1 shows the car without a skin. As d is the kept one, going without is a change
  // and the keep button appears.
  skins->OnSkinShown(-1);
  EXPECT_TRUE(KeepShown());
  skins->SelectSkin();
  EXPECT_EQ(Record(car).skinId, "");
  EXPECT_FALSE(car->m_carPaintMaterial->MainTexture());
}

TEST_F(SkinTuningHandlerTest, ALatePictureGoesOnlyWhereItsSkinAndCarAreStillShown) {
  PreviewCar* car = Street();
  skins->Initialize(car);
  skins->OnSkinShown(0);  // starts loading a
  skins->OnSkinShown(3);  // d, before a has arrived
  // Showing a skin does not put its texture on the car at once; the car stays bare until the
  // picture has loaded.
  EXPECT_EQ(TextureOn(car), "");
  Settle();
  EXPECT_EQ(TextureOn(car), "d");

  // Another car before the thumbnails and a texture of this one arrive.
  PreviewCar* first = Street();
  first->m_config.m_id = "first";
  PreviewCar* second = Street();
  second->m_config.m_id = "second";
  // The second car keeps only skin 0, so its entry 1 has no skin. Any thumbnail found there could
  // only have come from the first car's load.
  second->m_customizationConfig.m_skins.resize(1);
  skins->Initialize(first);
  skins->OnSkinShown(1);
  skins->Initialize(second);
  Settle();
  EXPECT_EQ(TextureOn(first), "") << "the first car was left before its texture came";
  EXPECT_TRUE(Thumbnail(0));
  EXPECT_FALSE(Thumbnail(1)) << "the first car's thumbnail did not land on the second car's screen";

  // A load still on its way when the screen goes away is dropped with it.
  skins->OnSkinShown(0);
  // The texture is requested and the screen destroyed with no step between, so the load is
  // certainly unfinished. The car must stay bare, and the handle must still be given back.
  engine::Object::DestroyImmediate(skins->gameObject());
  Settle();
  EXPECT_EQ(TextureOn(second), "");
  EXPECT_EQ(platform::RemoteContentCatalog::Instance().LiveHandles(), 0) << "every picture handle was released";
}

TEST_F(SkinTuningHandlerTest, ACarLeftBehindKeepsOnlyItsKeptTexture) {
  PreviewCar* car = Street();
  skins->Initialize(car);
  skins->OnSkinShown(3);
  skins->SelectSkin();
  skins->OnSkinShown(1);
  Settle();
  // Skins d and b bring the two textures, and a and b the two thumbnails. The check asks for at
  // least four, so further references are allowed.
  EXPECT_GE(skins->LoadedReferenceCount(), 4) << "two textures and two thumbnails";
  PreviewCar* next = Car("plain");
  skins->Initialize(next);
  // Leaving the car releases everything but the texture it wears. That one has to stay loaded
  // because the old car still draws with it.
  EXPECT_EQ(skins->LoadedReferenceCount(), 1) << "the kept skin's texture, still on the car";
  EXPECT_EQ(TextureOn(car), "d") << "going back to the kept skin";
}

}  // namespace
}  // namespace garage::test
