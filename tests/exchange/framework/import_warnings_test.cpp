/*
 * Checks what becomes of an import's warnings: when a log file appears, who may enter its folder,
 * and what happens when something else stands in the folder's place. Most runs live in a block of
 * their own and the results are looked at after it closes, so that whatever the run does at its
 * end is included. An ImportTestContext gives each test its own temporary folders.
 */
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "model/plan_texts.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

// A folder that is missing or cannot be opened counts as 0, the same as an empty one, because the
// error code ends the loop instead of throwing.
std::size_t CountFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
       it.increment(error))
    ++count;
  return count;
}

TEST(ImportWarnings, RunWithoutWarningsWritesNothing) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  { CImport run(test.Context(), *plan); }
  { CImport run(test.Context(), test.Host(), test.Readers()); }
  EXPECT_EQ(CountFiles(CImport::GetLogFolder()), 0U);
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("ImportWarnings"), "");
}

TEST(ImportWarnings, RunForAnExistingPlanWritesNoFile) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  {
    CImport run(test.Context(), *plan);
    run.AddWarning("not kept");
  }
  EXPECT_EQ(CountFiles(CImport::GetLogFolder()), 0U);
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("ImportWarnings"), "");
}

TEST(ImportWarnings, LogFolderIsPrivateAndEmptiedByEachRun) {
  ImportTestContext test;
  {
    CImport run(test.Context(), test.Host(), test.Readers());
    run.SetWarningsFileName("First");
    run.AddWarning("w");
  }
  const std::filesystem::path folder = CImport::GetLogFolder();
  ASSERT_TRUE(std::filesystem::exists(folder / "First.txt"));
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700U);
  // Starting a run is enough to empty the folder; this one is still alive when the files are
  // counted.
  CImport next(test.Context(), test.Host(), test.Readers());
  EXPECT_EQ(CountFiles(folder), 0U);
}

TEST(ImportWarnings, LinkInPlaceOfTheLogFolderIsRemovedNotFollowed) {
  ImportTestContext test;
  const std::filesystem::path folder = CImport::GetLogFolder();
  { CImport run(test.Context(), test.Host(), test.Readers()); }
  // Works only because the run before left the folder empty; remove does not delete a folder with
  // files in it.
  std::filesystem::remove(folder);
  const std::filesystem::path elsewhere = test.Files() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere / "precious.txt") << "keep";
  std::filesystem::create_directory_symlink(elsewhere, folder);
  { CImport run(test.Context(), test.Host(), test.Readers()); }
  // Emptying the folder through the link would have deleted this file.
  EXPECT_EQ(ReadImportTestFile(elsewhere / "precious.txt"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ImportWarnings, UnwritableLogFolderLeavesTheImportAsItWas) {
  ImportTestContext test;
  test.Readers().Register(ImportReaderKind::Xer, [](CImport& run, const ImportReaderCall&) {
    run.AddWarning("WARNING - lost");
    // Something that is not a folder now stands where the log folder was.
    std::filesystem::remove_all(CImport::GetLogFolder());
    std::ofstream(CImport::GetLogFolder()) << "not a folder";
    return 1;
  });
  CBrenmoDoc* plan = nullptr;
  {
    CImport run(test.Context(), test.Host(), test.Readers());
    EXPECT_EQ(run.Import(test.WriteFile("x.xer"), false), 1);
    // The host keeps the plans it made, so the pointer outlives the run.
    plan = run.GetDocument();
  }
  ASSERT_NE(plan, nullptr);
  // The import still counts as successful; only the warnings are lost.
  EXPECT_EQ(test.GetProfile().GetProfileString("Import", "ImportSuccessful"), "true");
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("ImportWarnings"), "");
  EXPECT_EQ(ReadImportTestFile(CImport::GetLogFolder()), "not a folder");
}

}  // namespace
}  // namespace quel
