// The companions' text file writer and parameter collection.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "companions/common/cls_file.h"
#include "companions/common/cls_params.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Checks the text writer by the exact bytes it leaves on disk, and the parameter collection by its
// lookups, removals and XML. Files are read back in binary so that the CR LF line ends are
// compared as they were written. The collection cases reach items by position, counted from 1, or
// by key.
std::string WrittenFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ClsFile, TwoWritersKeepTheirOwnFilesAndEmptyLinesEndInCrLf) {
  TempDir folder;
  const auto first = folder.path() / "a.txt";
  const auto second = folder.path() / "b.txt";
  // Left over bytes would show up in the comparison below, so opening has to empty an existing
  // file.
  std::ofstream(first) << "old content that must go";
  {
    // Both writers end with this block, before the files are read, so the comparison does not
    // depend on when they flush.
    clsFile a;
    clsFile b;
    a.My_Initialize(first);
    b.My_Initialize(second);
    a.WriteMess("Zürich");
    b.WriteMess("");
    // Written after b has opened and used its own file: the line must still land in the first one.
    a.WriteMess("two");
  }
  EXPECT_EQ(WrittenFileBytes(first), "Z\xC3\xBCrich\r\ntwo\r\n");
  EXPECT_EQ(WrittenFileBytes(second), "\r\n");
}

TEST(ClsFile, OpenFailureAndWritesBeforeOpeningAreErrors) {
  TempDir folder;
  clsFile file;
  EXPECT_THROW(file.WriteMess("x"), std::runtime_error);
  // The folder is not there, and opening does not create it.
  EXPECT_THROW(file.My_Initialize(folder.path() / "missing" / "a.txt"), std::runtime_error);
}

TEST(ClsParams, KeysAreUniqueWithoutRegardToCase) {
  clsParams params;
  params.Add("Mode", "1", "Mode");
  // The name is new; the key alone causes the refusal, and the count stays at 1.
  EXPECT_THROW(params.Add("Other", "2", "MODE"), std::runtime_error);
  EXPECT_EQ(params.Count(), 1);
  // Items without a key never clash, even under one name. They take positions 2 and 3, so Item(3L)
  // is the second Same.
  params.Add("Same", "a");
  params.Add("Same", "b");
  ASSERT_EQ(params.Count(), 3);
  EXPECT_EQ(params.Item(3L)->m_strVarValue, "b");
  EXPECT_EQ(params.Item(std::string("mode"))->m_strVarValue, "1");
}

TEST(ClsParams, RemovedItemsAreGoneButHeldObjectsStay) {
  clsParams params;
  const auto held = params.Add("First", "1", "k1");
  params.Add("Second", "2", "k2");
  params.Remove(std::string("K1"));
  EXPECT_THROW(params.Item(std::string("k1")), std::out_of_range);
  // Removal closes the gap: Second moves from position 2 to 1, which leaves 2 out of range.
  EXPECT_THROW(params.Item(2L), std::out_of_range);
  EXPECT_THROW(params.Item(0L), std::out_of_range);
  EXPECT_EQ(params.Item(1L)->m_strVarName, "Second");
  EXPECT_EQ(held->m_strVarName, "First");
  ASSERT_EQ(params.NewEnum().size(), 1u);
}

TEST(ClsParam, NodeGivesNameAndValueElements) {
  clsParam param;
  param.m_strVarValue = "v";
  // An empty name still gives its element, so the node keeps both children.
  EXPECT_EQ(param.GetNode().GetXml(), "<Parameter><Name/><Value>v</Value></Parameter>");
  param.m_strVarName = "Report Title";
  EXPECT_EQ(param.GetNode().GetXml(), "<Parameter><Name>Report Title</Name><Value>v</Value></Parameter>");
}

}  // namespace
}  // namespace quel
