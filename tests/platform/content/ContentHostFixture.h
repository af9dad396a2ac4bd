#pragma once
// ContentHost: a small content catalogue with its packs for tests, served by a
// loopback HTTPS server in the content host's layout, with the client trusting the
// server's certificate authority. Packs are made with ContentArchive::Build.
//
//   ContentHost host(engine.DataPath());
//   host.AddPack("cars", {{"Cars/a.json", "{}"}}, {{"Test/Car", "template"}});
//   host.Publish();                   // catalog.json, catalog.hash and the packs
//   catalog.Configure(host.Settings()); // remote, with an empty local pack folder

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentArchive.h"
#include "platform/content/RemoteContentCatalog.h"
#include "platform/web/WebClient.h"
#include "tools/testserver/LocalHttpsServer.h"

namespace platform::test {

class ContentHost {
 public:
  static constexpr const char* kRoot = "/AssetBundles/Laneshift/330/Android";

  explicit ContentHost(std::filesystem::path dataPath)
      : dataPath_(std::move(dataPath)), server_(ca_.Issue({"localhost"}, {"127.0.0.1"})) {
    std::filesystem::create_directories(LocalFolder());
    ca_.WriteCertificate(dataPath_ / "content-ca.pem");
    WebClient::SetTestTrustedCaFile(dataPath_ / "content-ca.pem");
  }
  ~ContentHost() { WebClient::SetTestTrustedCaFile({}); }

  struct Pack {
    std::string name;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> keys;  // key, type
  };

  void AddPack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries,
               std::vector<std::pair<std::string, std::string>> keys) {
    packs_.push_back({name, *ContentArchive::Build(name, entries), std::move(keys)});
  }
  // A pack of the given bytes as they stand (the catalogue lists their size and SHA-256).
  void AddRawPack(const std::string& name, std::string bytes, std::vector<std::pair<std::string, std::string>> keys) {
    packs_.push_back({name, std::move(bytes), std::move(keys)});
  }
  const Pack& GetPack(const std::string& name) const {
    for (const Pack& pack : packs_) {
      if (pack.name == name) return pack;
    }
    return packs_.front();
  }

  std::string CatalogText() const {
    nlohmann::ordered_json catalog{{"catalog", "test-content"}, {"format", 1}};
    catalog["packs"] = nlohmann::ordered_json::array();
    catalog["keys"] = nlohmann::ordered_json::array();
    for (const Pack& pack : packs_) {
      catalog["packs"].push_back({{"name", pack.name},
                                  {"file", pack.name + ".pack"},
                                  {"size", pack.bytes.size()},
                                  {"sha256", ContentArchive::Sha256Hex(pack.bytes)}});
      for (const auto& [key, type] : pack.keys) catalog["keys"].push_back({{"key", key}, {"pack", pack.name}, {"type", type}});
    }
    return catalog.dump(1);
  }

  // Serves the catalogue and every pack; the shipped folder gets the catalogue only
  // (shipPacks: the packs too).
  void Publish(bool shipPacks = false) {
    const std::string text = CatalogText();
    server_.Serve(std::string(kRoot) + "/catalog.json", text, "application/json");
    server_.Serve(std::string(kRoot) + "/catalog.hash", ContentArchive::Sha256Hex(text), "text/plain");
    for (const Pack& pack : packs_) server_.Serve(PackPath(pack.name), pack.bytes);
    Write(LocalFolder() / "catalog.json", text);
    if (shipPacks) {
      for (const Pack& pack : packs_) Write(LocalFolder() / (pack.name + ".pack"), pack.bytes);
    }
  }

  std::string PackPath(const std::string& name) const { return std::string(kRoot) + "/" + name + ".pack"; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(server_.Port()); }

  RemoteContentCatalog::Settings Settings(bool remote = true) const {
    RemoteContentCatalog::Settings settings;
    settings.localPackFolder = LocalFolder();
    settings.cacheFolder = CacheFolder();
    if (remote) settings.remoteLoadPath = "https://" + Host() + kRoot;
    settings.timeoutSeconds = 20;
    return settings;
  }
  std::filesystem::path LocalFolder() const { return dataPath_ / "shipped"; }
  std::filesystem::path CacheFolder() const { return dataPath_ / "cache"; }

  // Every file under the data folder, relative, for "nothing written outside" checks.
  std::vector<std::string> FilesUnder(const std::filesystem::path& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
      if (entry.is_regular_file()) out.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    return out;
  }

  tools::LocalHttpsServer& Server() { return server_; }
  tools::TestCertificateAuthority& Authority() { return ca_; }

  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path dataPath_;
  tools::TestCertificateAuthority ca_;
  tools::LocalHttpsServer server_;
  std::vector<Pack> packs_;
};

}  // namespace platform::test
