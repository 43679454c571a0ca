/*
 * Writes page setups to files in a temporary folder and reads them back through WritePageSetupFile
 * and ReadPageSetupFile. One test covers a good file read into a setup of another kind; the other
 * covers files that must be refused with a message and leave the target as it was.
 */
#include "document/print/page_setup_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/file_exception.h"
#include "document/files/native/native_file_header.h"
#include "document/print/page_setup.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class PageSetupFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File(const char* name) const { return folder.path() / name; }

  TempDir folder;
  DocumentTestContext test;
};

TEST_F(PageSetupFileTest, ALoadedSetupKeepsTheOwnersKind) {
  CPageSetupResGraph saved;
  saved.pageSetupKind = kPageSetupResGraph;
  saved.leftMargin = 22;
  saved.pagesWide = 3;
  saved.timeRange = CPageSetupTimeRange::kDateRange;
  CFileException error;
  ASSERT_TRUE(WritePageSetupFile(File("wide.pge"), saved, error));

  CPageSetupResSheet target;
  // The file carries the kind of the setup that was saved, so the target needs its own kind before
  // reading and must still have it afterwards.
  target.pageSetupKind = kPageSetupResSheet;
  ASSERT_TRUE(ReadPageSetupFile(test.Context(), File("wide.pge"), target));
  EXPECT_EQ(target.pageSetupKind, kPageSetupResSheet);
  EXPECT_EQ(target.leftMargin, 22);
  EXPECT_EQ(target.pagesWide, 3);
  EXPECT_EQ(target.timeRange, CPageSetupTimeRange::kDateRange);
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

TEST_F(PageSetupFileTest, AFileOfAnotherTypeOrABrokenOneChangesNothing) {
  {
    CArchive archive = CArchive::ForStoring();
    WriteFileHeader(DocTypeFilter, archive);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(File("filter.pge"), std::ios::binary) << archive.TakeBuffer();
  }
  CPageSetupPERT saved;
  saved.leftMargin = 40;
  CFileException error;
  ASSERT_TRUE(WritePageSetupFile(File("whole.pge"), saved, error));
  std::filesystem::copy_file(File("whole.pge"), File("cut.pge"));
  // Half a file starts correctly and ends too early, so reading can fail after some fields have
  // already been taken from it.
  std::filesystem::resize_file(File("cut.pge"), std::filesystem::file_size(File("whole.pge")) / 2);

  for (const char* name : {"filter.pge", "cut.pge", "missing.pge"}) {
    CPageSetupPERT target;
    target.pageSetupKind = kPageSetupPert;
    // The prompt is shared by all three passes, so a new message shows only as growth over this
    // count.
    const std::size_t shown = test.Prompt().Shown().size();
    EXPECT_FALSE(ReadPageSetupFile(test.Context(), File(name), target)) << name;
    // The saved file holds 40; the default 10 proves that no partly read value reached the target.
    EXPECT_EQ(target.leftMargin, 10) << name;
    EXPECT_EQ(target.pageSetupKind, kPageSetupPert) << name;
    EXPECT_EQ(target.header, CPageSetupPERT().header) << name;
    EXPECT_GT(test.Prompt().Shown().size(), shown) << name << " is refused with a message";
  }
}

}  // namespace
}  // namespace quel
