// contentserver: the local HTTPS content host. It serves the packer's output on
// 127.0.0.1 with a certificate made at start (its authority written to --ca), in the
// layout the game asks a content host for:
//
//   /AssetBundles/Laneshift/<version>/Android/<file>        the packs, their catalogue
//                                                           and the host check answer
//   /Bundles/<platform folder>/[<bundle version>/]<file>    the language sound bundles
//
//   contentserver [--packs DIR] [--bundles DIR] [--port N] [--seconds S] [--ca FILE]
//                 [--version V] [--bundle-version V]
//
// It prints the host to configure ("127.0.0.1:<port>") and stops after --seconds
// (default 3600) or on Ctrl-C.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "tools/testserver/LocalHttpsServer.h"
#include "tools/testserver/TestCertificates.h"

namespace fs = std::filesystem;

namespace {

tools::LocalHttpsServer* running = nullptr;

void OnSignal(int) {
  // Stop only flags the server and wakes its threads.
  if (running) running->Stop();
}

int ServeFolder(tools::LocalHttpsServer& server, const fs::path& folder, const std::string& prefix) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.empty() || name[0] == '.') continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = prefix + fs::relative(entry.path(), folder).generic_string();
    server.Serve(path, std::move(bytes), entry.path().extension() == ".json" ? "application/json" : "application/octet-stream");
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path packs = LANESHIFT_DEFAULT_PACKS_DIR;
  fs::path bundles = LANESHIFT_DEFAULT_BUNDLES_DIR;
  fs::path caFile;
  std::string version = "330";
  std::string bundleVersion;
  int port = 0;
  int seconds = 3600;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "contentserver: " << arg << " needs a value\n";
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--packs") {
      packs = value;
    } else if (arg == "--bundles") {
      bundles = value;
    } else if (arg == "--ca") {
      caFile = value;
    } else if (arg == "--version") {
      version = value;
    } else if (arg == "--bundle-version") {
      bundleVersion = value;
    } else if (arg == "--port") {
      port = std::stoi(value);
    } else if (arg == "--seconds") {
      seconds = std::stoi(value);
    } else {
      std::cerr << "contentserver: unknown argument " << arg << "\n";
      return 2;
    }
  }
  tools::TestCertificateAuthority ca("Laneshift Content Host CA");
  if (!caFile.empty() && !ca.WriteCertificate(caFile)) {
    std::cerr << "contentserver: cannot write " << caFile << "\n";
    return 1;
  }
  tools::LocalHttpsServer server(ca.Issue({"localhost"}, {"127.0.0.1"}), std::chrono::seconds(seconds), port);
  if (server.Port() <= 0) {
    std::cerr << "contentserver: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  int files = ServeFolder(server, packs, "/AssetBundles/Laneshift/" + version + "/Android/");
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(bundles, ec)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    files += ServeFolder(server, entry.path(),
                         "/Bundles/" + folder + "/" + (bundleVersion.empty() ? "" : bundleVersion + "/"));
  }
  if (files == 0) {
    std::cerr << "contentserver: nothing to serve under " << packs << "\n";
    return 1;
  }
  running = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "127.0.0.1:" << server.Port() << std::endl;
  server.Wait();
  running = nullptr;
  return 0;
}
