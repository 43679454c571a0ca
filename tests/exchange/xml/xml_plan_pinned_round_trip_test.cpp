// Every XML plan file of the test data that imports, read and written out
// again, and that file read and written once more: each file written
// (field keys and the folder of the test aside) is pinned by a hash of its
// bytes, so a change to how the reader or the writer works that changes the
// plan read or the file written shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/brenmo_doc.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"
#include "tests/support/std_regex.h"

namespace quel {
namespace {

std::string ReadPinnedFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The file with every field key ("{8-4-4-4-12}" hexadecimal, new in each
// plan) written as "{GUID}" and the plan's path, in a new folder each
// time, as "PATH".
std::string MaskPinnedKeys(const std::string& text) {
  static const std::regex key("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
  static const std::regex path("<Path>[^<]*</Path>");
  return std::regex_replace(std::regex_replace(text, key, "{GUID}"), path, "<Path>PATH</Path>");
}

// FNV-1a, 64 bits.
std::uint64_t PinnedHash(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Imports the file and writes the plan read as an XML plan file; its bytes
// with the keys masked, or empty when the import failed.
std::string ReadAndWrite(const std::filesystem::path& file, const std::string& name) {
  ImportTestContext test;
  if (ImportXmlPlan(test, file) == 0 || test.Host().plans.empty()) return {};
  return MaskPinnedKeys(ReadPinnedFile(SavePlnx(test, *test.Host().plans.back(), name)));
}

struct PinnedPlan {
  const char* file;
  std::uint64_t written;
  std::uint64_t rewritten;
};

TEST(XmlPlanPinnedRoundTrip, EveryTestPlanReadsAndWritesAsPinned) {
  const PinnedPlan plans[] = {
      {"generated_golden.plnx", 10937924728380775411ULL, 10358922195512077517ULL},
      {"tasks_links.plnx", 13230980657123590907ULL, 10454767658091024025ULL},
      {"version_2_0.plnx", 8301745879600775132ULL, 1037022588671431650ULL},
      {"with_register.plnx", 5672543824636991884ULL, 2944688767145088974ULL},
  };
  for (const PinnedPlan& plan : plans) {
    const std::string written = ReadAndWrite(SourceTreePath("tests/data/xml_plan") / plan.file, "first.plnx");
    ASSERT_FALSE(written.empty()) << plan.file;
    EXPECT_EQ(PinnedHash(written), plan.written) << plan.file;
    ImportTestContext again;
    const std::filesystem::path rewritten = again.WriteFile("rewritten.plnx", written);
    const std::string second = ReadAndWrite(rewritten, "second.plnx");
    ASSERT_FALSE(second.empty()) << plan.file;
    EXPECT_EQ(PinnedHash(second), plan.rewritten) << plan.file;
  }
}

}  // namespace
}  // namespace quel
