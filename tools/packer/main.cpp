// packer: makes the content packs, their catalogue and the language sound bundles.
//
//   packer --layout assets/ContentLayout.json --root assets --root build/assets
//          --packs build/assets/ContentPacks
//          [--bundles build/assets/StreamingAssets --platform AndroidBundles ...]
//          [--version 330]

#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/packer/Packer.h"

// Exits with 2 for a bad command line, 1 for a failed build and 0 otherwise. The order of the
// --root options matters, since an earlier root wins a file name.
int main(int argc, char** argv) {
  tools::packer::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the value after the current option and moves the loop index past it, so the value is
    // not read as an option. It ends the program itself because it can only return a text.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "packer: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--layout") {
      options.layout = next();
    } else if (arg == "--root") {
      options.roots.emplace_back(next());
    } else if (arg == "--packs") {
      options.packsOut = next();
    } else if (arg == "--bundles") {
      options.bundlesOut = next();
    } else if (arg == "--platform") {
      options.platformFolders.push_back(next());
    } else if (arg == "--version") {
      options.contentVersion = next();
    } else {
      std::cerr << "packer: unknown argument " << arg << "\n"
                << "usage: packer --layout FILE --root DIR... --packs DIR [--bundles DIR --platform NAME...] "
                   "[--version V]\n";
      return 2;
    }
  }
  if (options.layout.empty() || options.roots.empty() || options.packsOut.empty()) {
    std::cerr << "packer: --layout, --root and --packs are needed\n";
    return 2;
  }
  if (!tools::packer::BuildPacks(options)) return 1;
  // Bundles are made only when --bundles was given and the packs succeeded; --platform alone has
  // no effect.
  if (!options.bundlesOut.empty() && !tools::packer::BuildBundles(options)) return 1;
  return 0;
}
