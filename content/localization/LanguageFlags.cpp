/*
 * Paints small flag textures pixel by pixel and wraps each in a sprite. Flag picks a painter by
 * language, bands or a cross, and All runs it over the languages listed in kWithFlags. The
 * sprite's name is the language's member name, which the picker later reads back into a language,
 * so it must stay in that form.
 */
#include "content/localization/LanguageFlags.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Color32;
using Language = Languages::Language;

const Color32 kWhite(255, 255, 255, 255);
const Color32 kRed(206, 17, 38, 255);
const Color32 kBlue(0, 57, 166, 255);
const Color32 kBlack(20, 20, 20, 255);
const Color32 kGold(255, 206, 0, 255);
const Color32 kYellow(255, 196, 0, 255);
const Color32 kFrenchBlue(0, 85, 164, 255);
const Color32 kFrenchRed(239, 65, 53, 255);

// Bands across the flag from the top (horizontal) or from the left (vertical), each
// with its share of the flag.
struct Band {
  Color32 color;
  int share;
};

// Each band ends at the running total of shares, so rounding leaves no gap and the last band
// reaches the edge. Three equal bands over 40 rows end at 13, 26 and 40; shares 1, 2, 1 end at 10,
// 30 and 40. The shares must not add up to zero, as the sum is a divisor.
void PaintBands(engine::Texture2D& t, const std::vector<Band>& bands, bool vertical) {
  int total = 0;
  for (const Band& b : bands) total += b.share;
  const int length = vertical ? t.Width() : t.Height();
  int start = 0;
  int done = 0;
  for (const Band& b : bands) {
    done += b.share;
    const int end = length * done / total;
    for (int i = start; i < end; ++i) {
      for (int j = 0; j < (vertical ? t.Height() : t.Width()); ++j) {
        // Texture rows run from the bottom: the first horizontal band is the top one.
        if (vertical) {
          t.SetPixel(i, j, b.color);
        } else {
          t.SetPixel(j, t.Height() - 1 - i, b.color);
        }
      }
    }
    start = end;
  }
}

void PaintCross(engine::Texture2D& t, Color32 field, Color32 cross, int thickness) {
  for (int y = 0; y < t.Height(); ++y) {
    for (int x = 0; x < t.Width(); ++x) {
      // Measures from the pixel's centre to the middle in half pixels, which keeps the cross
      // symmetrical. With width 60 and thickness 8 it covers columns 26 to 33, eight pixels.
      bool onCross = std::abs(2 * x + 1 - t.Width()) <= thickness || std::abs(2 * y + 1 - t.Height()) <= thickness;
      t.SetPixel(x, y, onCross ? cross : field);
    }
  }
}

// Keep this in step with the cases in Flag: a language listed here without a case would enter the
// picker with a grey picture.
constexpr std::array<Language, 5> kWithFlags{Language::English, Language::French, Language::German, Language::Russian,
                                             Language::Spanish};

}  // namespace

std::shared_ptr<engine::Sprite> LanguageFlags::Flag(Language language) {
  // The grey fill is the whole picture for languages that reach the default case.
  auto texture = std::make_shared<engine::Texture2D>(kWidth, kHeight, Color32(150, 150, 150, 255));
  switch (language) {
    case Language::English:
      PaintCross(*texture, kWhite, kRed, 8);
      break;
    case Language::Russian:
      PaintBands(*texture, {{kWhite, 1}, {kBlue, 1}, {kRed, 1}}, false);
      break;
    case Language::German:
      PaintBands(*texture, {{kBlack, 1}, {kRed, 1}, {kGold, 1}}, false);
      break;
    case Language::French:
      PaintBands(*texture, {{kFrenchBlue, 1}, {kWhite, 1}, {kFrenchRed, 1}}, true);
      break;
    case Language::Spanish:
      PaintBands(*texture, {{kRed, 1}, {kYellow, 2}, {kRed, 1}}, false);
      break;
    default:
      break;
  }
  texture->Apply();
  std::string name = Languages::NameOf(language);
  texture->SetName(name);
  return engine::Sprite::Create(texture, name);
}

std::vector<std::shared_ptr<engine::Sprite>> LanguageFlags::All() {
  std::vector<std::shared_ptr<engine::Sprite>> flags;
  for (Language language : kWithFlags) flags.push_back(Flag(language));
  return flags;
}

}  // namespace content
