#pragma once
// Packer: builds what the game loads as remote content from a layout of packs
// (assets/ContentLayout.json):
//
//   <packs>/catalog.json    every key with its pack and type, every pack with its file,
//                           size and SHA-256
//   <packs>/catalog.hash    the SHA-256 of catalog.json (the catalogue's update check)
//   <packs>/config.json     the answer of a content host's check request
//   <packs>/<pack>.pack     one content archive per pack
//
// and the framework's language sound bundles, one folder per platform folder name:
//
//   <bundles>/<Platform>/<language>.locale    the sounds of one language
//   <bundles>/<Platform>/nonlanguage.locale   the sounds every language shares
//   <bundles>/<Platform>/<Platform>           the manifest bundle: every bundle's name,
//                                             version hash, size and SHA-256
//
// Files of the layout are looked up in the assets folder, then in the folder of made
// assets. The same inputs always give the same bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace tools::packer {

struct Options {
  std::filesystem::path layout;
  std::vector<std::filesystem::path> roots;  // assets, then made assets
  std::filesystem::path packsOut;
  std::filesystem::path bundlesOut;          // empty: no bundles
  std::vector<std::string> platformFolders;  // "AndroidBundles", "LinuxPlayerBundles"
  std::string contentVersion = "330";
};

// False, with the reason on standard error, when an input is missing or malformed.
bool BuildPacks(const Options& options);
bool BuildBundles(const Options& options);

}  // namespace tools::packer
