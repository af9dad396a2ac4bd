#pragma once
// The pictures the packer makes for the content that has no file of its own: a skin's
// body texture and thumbnail, a map's preview. Each is a small PNG drawn from its
// reference name alone (colours, stripes or flames), so a build always makes the same.

#include <string>

namespace tools::packer {

// PNG bytes of the picture for a content reference ("Skins/street_flames").
std::string MakePicture(const std::string& reference);

}  // namespace tools::packer
