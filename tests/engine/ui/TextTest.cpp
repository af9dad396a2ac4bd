/*
 * Covers rich text as a string and then as laid-out text. The parsing tests need neither an engine
 * nor a font: they check which tags count as markup and how a range of visible characters is cut
 * out. The layout tests put a label of known size on the canvas and read back its size, lines and
 * glyphs. The typing tween joins the two, since each partly typed text must itself be valid
 * markup.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"

namespace engine::test {
namespace {

TEST(RichTextTest, ParsesTagsAndShowsBrokenOnesAsText) {
  auto runs = RichText::Parse("Scene: <b>Menu</b> <color=#FF000080>x</color><color=orange>y</color><sprite=2>");
  // The space between the bold word and the colour tag is a run of its own, number 2, which makes
  // six with the sprite.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, "Scene: ");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].text, "Menu");
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_EQ(runs[3].color, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(runs[4].color, Color(1, 165 / 255.0f, 0, 1));
  EXPECT_EQ(runs[5].sprite, 2);

  struct Case {
    const char* text;
    const char* visible;
  };
  // Tags without a partner and unknown colours stay visible as typed. With crossed tags the bold
  // pair matches, and the italic tags it cuts across are left as text.
  for (const Case& c : {Case{"<b>open", "<b>open"}, Case{"a</b>", "a</b>"}, Case{"<color=nope>x</color>", "<color=nope>x</color>"},
                        Case{"<b><i>x</b></i>", "<i>x</i>"}, Case{"1 < 2 > 0", "1 < 2 > 0"},
                        Case{"<size=20>big</size>", "big"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::StripTags(c.text), c.visible);
  }
  // Characters are counted and not bytes: the word has five, although two of them take two bytes
  // each in UTF-8, and the sprite counts as one more.
  EXPECT_EQ(RichText::VisibleLength("<b>Grüße</b><sprite=0>"), 6);
}

// Positions count visible characters, here "abcdefg", and the end is exclusive, so 3 to 5 is "de".
// Tags open at the start of the slice are opened again, and those open at its end are closed. An
// end past the text is cut to its length.
TEST(RichTextTest, SlicesStayWellFormed) {
  const std::string text = "ab<b>cd<color=red>ef</color></b>g";
  EXPECT_EQ(RichText::Slice(text, 0, 3), "ab<b>c</b>");
  EXPECT_EQ(RichText::Slice(text, 3, 5), "<b>d<color=red>e</color></b>");
  EXPECT_EQ(RichText::Slice(text, 5, 7), "<b><color=red>f</color></b>g");
  EXPECT_EQ(RichText::Slice(text, 0, 99), "ab<b>cd<color=red>ef</color></b>g");
  // With the last argument false, tags are ordinary characters, and the first five are taken as
  // they stand.
  EXPECT_EQ(RichText::Slice("<b>x</b>", 0, 5, false), "<b>x<");
}

// Skips each test when the default font cannot be used, since there is then nothing to measure.
// The engine and canvas are built by the base class's constructor, so this SetUp does not have to
// prepare them.
class TextTest : public UiFixture {
 protected:
  void SetUp() override {
    if (!Font::Default()->IsValid()) GTEST_SKIP() << "DejaVu fonts are not installed";
  }
  Text* MakeText(Vector2 size, std::string s) {
    RectTransform* rt = Box("Label", Root(), Vector2(0, 0), size);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText(std::move(s));
    return text;
  }
};

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* text = MakeText(Vector2(300, 60), "Please update the game to keep playing online");
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(8);
  text->SetResizeTextMaxSize(30);
  const TextLayout& fitted = text->Layout();
  // The size is kept as a plain number, so the settings changed further down cannot alter it.
  const int size = fitted.fontSize;
  // A result strictly between the two limits shows that the box decided the size and not the
  // minimum or the maximum.
  EXPECT_GT(size, 8);
  EXPECT_LT(size, 30);
  EXPECT_TRUE(fitted.fits);
  EXPECT_GE(fitted.lineCount, 2);

  // One size larger no longer fits.
  text->SetResizeTextForBestFit(false);
  text->SetFontSize(size + 1);
  EXPECT_FALSE(text->Layout().fits);
  text->SetFontSize(size);
  EXPECT_TRUE(text->Layout().fits);

  // A short word in a roomy box gets the maximum.
  Text* shortText = MakeText(Vector2(300, 60), "OK");
  shortText->SetResizeTextForBestFit(true);
  shortText->SetResizeTextMaxSize(30);
  EXPECT_EQ(shortText->Layout().fontSize, 30);
}

TEST_F(TextTest, AlignsWrapsAndMeasuresHeadless) {
  Text* text = MakeText(Vector2(400, 200), "one two three four five six seven eight nine ten");
  text->SetFontSize(20);
  const float wide = text->PreferredWidth();
  // The preferred width is that of the text on one line, so it may exceed the 400 of the box. The
  // preferred height, in contrast, takes wrapping into account.
  EXPECT_GT(wide, 400.0f);
  EXPECT_GT(text->PreferredHeight(), 20.0f);  // wrapped onto several lines
  EXPECT_GE(text->Layout().lineCount, 2);

  text->SetText("<b>Hi</b>");
  text->SetAlignment(TextAnchor::MiddleCenter);
  const TextLayout& centred = text->Layout();
  // Only the two letters produce glyphs; the tags produce none.
  ASSERT_EQ(centred.glyphs.size(), 2u);
  EXPECT_EQ(centred.glyphs[0].style, FontStyle::Bold);
  const float left = centred.glyphs[0].pen.x;
  // The free space on the right is measured from the end of the last glyph, its pen position plus
  // its advance. Centred text leaves the same space on both sides.
  const float right = 400.0f - (centred.glyphs[1].pen.x + centred.glyphs[1].advance);
  EXPECT_NEAR(left, right, 1.0f);

  // Lines below the rectangle are truncated.
  text->SetText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl");
  // The font size is still 20. Even at 20 units a line, twelve lines would need 240 of the 200
  // available.
  EXPECT_LT(text->Layout().lineCount, 12);
  EXPECT_FALSE(text->Layout().fits);
}

TEST_F(TextTest, TypingTweenRevealsRichTextWellFormed) {
  Text* text = MakeText(Vector2(400, 100), "");
  Tween t = Tweens::Type(text, "ab<color=red>cd</color>", 1.0f).SetEase(Ease::Linear);
  // Three quarters of the four visible characters are three, so the text stops after "c" with the
  // colour tag closed.
  engine_.Step(1 + 45);  // 3/4 of one second at 60 frames per second
  EXPECT_EQ(text->text(), "ab<color=red>c</color>");
  // The first tween has to end before the next one starts, as both write the same label. The limit
  // of 200 steps keeps a tween that never ends from hanging the test.
  engine_.StepUntil([&] { return !t.IsActive(); }, 200);
  EXPECT_EQ(text->text(), "ab<color=red>cd</color>");
  // Typed back to nothing, the text is erased from its end.
  Tweens::Type(text, "", 1.0f).SetEase(Ease::Linear);
  // A quarter of the way through, one of four characters is gone, which gives the same text as
  // three quarters of the way forward.
  engine_.Step(1 + 15);
  EXPECT_EQ(text->text(), "ab<color=red>c</color>");
}

}  // namespace
}  // namespace engine::test
