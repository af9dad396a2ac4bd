/*
 * Runs the pack archive through a round trip in memory: Build turns a name and entries into bytes,
 * Open parses and checks those bytes, and Read hands out one entry by its name. Build rejects
 * unsafe entry names itself, so the refusal tests take bytes it accepted and alter them
 * afterwards. Refusal comes at two stages: entry names and the manifest are settled by Open, while
 * a damaged entry body may show up as late as Read.
 */
#include "platform/content/ContentArchive.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// The search resumes behind the inserted text, so a replacement containing the searched text is
// not replaced again. The searched text must not be empty, since an empty match is found at every
// position and the loop would not end.
std::string Replace(std::string bytes, const std::string& from, const std::string& to) {
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

TEST(ContentArchiveTest, EntriesComeBackCheckedAndTheSameEntriesGiveTheSameBytes) {
  std::vector<std::pair<std::string, std::string>> entries{{"Cars/rookie.json", R"({"m_id":"rookie"})"},
                                                           {"Sounds/horn.wav", std::string(3000, '\x7f')}};
  auto bytes = ContentArchive::Build("cars", entries);
  ASSERT_TRUE(bytes);
  // The catalogue's cache names a pack by the hash of its bytes, so equal content has to give
  // equal bytes.
  EXPECT_EQ(*bytes, *ContentArchive::Build("cars", entries));

  std::string error;
  auto archive = ContentArchive::Open(*bytes, &error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ(archive->Name(), "cars");
  ASSERT_EQ(archive->Entries().size(), 2u);
  // This is the unpacked length, not the room the entry takes in the archive.
  EXPECT_EQ(archive->Entries()[1].size, 3000);
  EXPECT_EQ(archive->Entries()[0].sha256, ContentArchive::Sha256Hex(entries[0].second));
  EXPECT_EQ(archive->Read("Cars/rookie.json"), entries[0].second);
  EXPECT_FALSE(archive->Read("Cars/missing.json", &error));
}

TEST(ContentArchiveTest, NamesThatCouldEscapeAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"Cars/rookie.json", true}, {"a", true},         {"../evil", false},  {"/etc/passwd", false},
               {"a/../b", false},          {"a//b", false},     {"a\\b", false},     {"C:/x", false},
               {".", false},               {"a/./b", false},    {"", false},         {"a/", false},
               {"line\nbreak", false}};
  for (const Case& c : cases) EXPECT_EQ(ContentArchive::IsSafeEntryName(c.name), c.safe) << c.name;
  // Stricter than an entry name: one path component, without folders.
  EXPECT_TRUE(ContentArchive::IsPlainName("cars.pack"));
  EXPECT_FALSE(ContentArchive::IsPlainName("packs/cars.pack"));
  EXPECT_FALSE(ContentArchive::IsPlainName(".."));
  EXPECT_FALSE(ContentArchive::Build("x", {{"../evil", "boom"}}));
}

TEST(ContentArchiveTest, AnArchiveWithAnEscapingEntryIsRefusedWhole) {
  // The same length as "../evil.json": the archive stays well formed, only its names change.
  auto bytes = ContentArchive::Build("x", {{"aa/evil.json", "{}"}});
  ASSERT_TRUE(bytes);
  std::string error;
  EXPECT_FALSE(ContentArchive::Open(Replace(*bytes, "aa/evil.json", "../evil.json"), &error));
  EXPECT_NE(error.find("unsafe"), std::string::npos) << error;
  // An entry that the manifest does not list.
  EXPECT_FALSE(ContentArchive::Open(Replace(*bytes, "aa/evil.json", "bb/evil.json"), &error));
  EXPECT_NE(error.find("does not list"), std::string::npos) << error;
}

TEST(ContentArchiveTest, TamperedOrForeignBytesAreRefused) {
  const std::string body(4096, 'a');
  auto bytes = ContentArchive::Build("x", {{"data.bin", body}});
  ASSERT_TRUE(bytes);
  std::string error;
  EXPECT_FALSE(ContentArchive::Open("not an archive", &error));
  EXPECT_FALSE(ContentArchive::Open(std::string(), &error));
  // A changed byte of the compressed entry: its read fails, it is never handed out.
  std::string tampered = *bytes;
  // The name has 8 characters, so this lands 12 bytes behind its first occurrence.
  const std::size_t at = tampered.find("data.bin") + 20;
  tampered[at] = static_cast<char>(tampered[at] ^ 0x55);
  // Open may refuse the bytes already; the test rules out a successful Read.
  if (auto archive = ContentArchive::Open(tampered, &error)) {
    EXPECT_FALSE(archive->Read("data.bin", &error));
  }
}

}  // namespace
}  // namespace platform
