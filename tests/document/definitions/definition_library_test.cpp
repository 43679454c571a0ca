/*
 * Exercises the functions that check, list, read, write, copy and delete definition files such as
 * filters and sorts, on real files in a user folder and a shared folder. The fixture supplies both
 * folders, a plan whose task fields the definitions need, and a prompt that records messages and
 * gives scripted answers. Most tests look at the return value, the message shown and the state of
 * the folder together, since a refused operation must also leave the files alone.
 */
#include "document/definitions/definition_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/files/native/native_file_header.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

using DefinitionLibraryTest = DefinitionTestFixture;

TEST_F(DefinitionLibraryTest, NameChecksAnswerInOrder) {
  struct Case {
    std::string name;
    fs::path folder;
    bool user;
    std::string message;
  };
  // Each row breaks one rule only: the bad names come with a usable folder and the bad folders
  // with a usable name. The user flag decides whether the message speaks of the Local or the
  // Global path.
  const Case cases[] = {
      {"", User(), true, "Name can not be empty."},
      {"/Late", User(), true, "invalid characters"},
      {"\\Late", User(), true, "invalid characters"},
      {"a:b", User(), true, "invalid characters"},
      {"Late", fs::path(), true, "There is no Local path set."},
      {"Late", Shared() / "missing", false, "There is no Global path set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompt keeps its messages over the whole loop, so each case is measured against the
    // count before it.
    const std::size_t before = test_.Prompt().Shown().size();
    EXPECT_FALSE(CheckDefinitionName(Context(), c.folder, c.name, DocTypeFilter, c.user, true));
    ASSERT_EQ(test_.Prompt().Shown().size(), before + 1);
    EXPECT_NE(test_.Prompt().Shown().back().text.find(c.message), std::string::npos);
  }
}

// "Priority" has to find priority.flt in spite of the capital. "A.B" has to find A.B.flt, which
// fails if the part after the first dot is taken for an extension and cut off.
TEST_F(DefinitionLibraryTest, ExistingNameAsksToOverwriteIgnoringCaseAndDots) {
  Touch(User() / "priority.flt");
  Touch(User() / "A.B.flt");
  // The answer must be queued before the call that asks the question.
  test_.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(CheckDefinitionName(Context(), User(), "Priority", DocTypeFilter, true, true));
  EXPECT_EQ(test_.Prompt().Shown().back().text, "The Filter already exists, do you want to overwrite it?");
  test_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(CheckDefinitionName(Context(), User(), "A.B", DocTypeFilter, true, true));
  // Without the question the name is free to use.
  const std::size_t shown = test_.Prompt().Shown().size();
  // The last argument turns the question off; the file exists all the same.
  EXPECT_TRUE(CheckDefinitionName(Context(), User(), "Priority", DocTypeFilter, true, false));
  EXPECT_EQ(test_.Prompt().Shown().size(), shown);
}

TEST_F(DefinitionLibraryTest, ProtectedFileIsRefusedWithoutTheQuestionAndNeverDeleted) {
  const fs::path file = User() / "priority.flt";
  Touch(file);
  // Without write permission the file counts as protected.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(IsProtectedDefinitionFile(file));
  EXPECT_FALSE(CheckDefinitionName(Context(), User(), "Priority", DocTypeFilter, true, true));
  // A lone Ok button shows that this was a notice and not the overwrite question.
  EXPECT_EQ(test_.Prompt().Shown().back().buttons, PromptButtons::Ok);
  EXPECT_FALSE(DeleteDefinitionFile(Context(), file));
  EXPECT_TRUE(fs::exists(file));
  CFilter filter(&Plan().GetTaskFields());
  CFileException error;
  EXPECT_FALSE(WriteFilterFile(file, filter, error));
  // The file still has the one byte that Touch left, so the refused write did not truncate it
  // first.
  EXPECT_EQ(fs::file_size(file), 1u);
}

TEST_F(DefinitionLibraryTest, DeleteRemovesAFileAndAcceptsAMissingOne) {
  const fs::path file = User() / "x.srt";
  Touch(file);
  EXPECT_TRUE(DeleteDefinitionFile(Context(), file));
  EXPECT_FALSE(fs::exists(file));
  // Deleting a file that is already gone succeeds, because the wanted state is reached.
  EXPECT_TRUE(DeleteDefinitionFile(Context(), file));
}

// The user folder holds no Critical.flt at first, yet the first copy is numbered 1 and the second
// takes the next free number. The description read from the second copy shows that the content
// came along unchanged.
TEST_F(DefinitionLibraryTest, CopiesGoToTheUserFolderNumberedAndUnchanged) {
  const fs::path source = SaveFilter(Shared(), "Critical", "Critical tasks");
  fs::path first;
  fs::path second;
  ASSERT_TRUE(CopyDefinitionFile(Context(), source, "Critical", "flt", first));
  ASSERT_TRUE(CopyDefinitionFile(Context(), source, "Critical", "flt", second));
  EXPECT_EQ(first, User() / "Critical_1.flt");
  EXPECT_EQ(second, User() / "Critical_2.flt");
  std::unique_ptr<CFilter> copy = ReadFilterFile(Context(), &Plan().GetTaskFields(), second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDescription(), "Critical tasks");

  fs::path none;
  // A missing source is reported to the user, not just returned as false.
  EXPECT_FALSE(CopyDefinitionFile(Context(), User() / "gone.flt", "gone", "flt", none));
  EXPECT_EQ(test_.Prompt().Shown().back().text, "File does not exist.");
}

TEST_F(DefinitionLibraryTest, FilterFileReadsBackEqualOnlyFromTheSameFile) {
  const fs::path a = SaveFilter(User(), "Late", "Late tasks");
  std::unique_ptr<CFilter> first = ReadFilterFile(Context(), &Plan().GetTaskFields(), a);
  std::unique_ptr<CFilter> second = ReadFilterFile(Context(), &Plan().GetTaskFields(), a);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A filter read from a file carries the full path as its name.
  EXPECT_EQ(first->GetName(), a.string());
  EXPECT_EQ(*first, *second);
  fs::copy_file(a, User() / "Other.flt");
  std::unique_ptr<CFilter> other = ReadFilterFile(Context(), &Plan().GetTaskFields(), User() / "Other.flt");
  ASSERT_NE(other, nullptr);
  // The bytes are identical, but the path kept as the name differs, and that makes the filters
  // unequal. The definition manager needs this to tell which of several like files a filter came
  // from.
  EXPECT_NE(*first, *other);
}

TEST_F(DefinitionLibraryTest, WrongKindBrokenAndMissingFilesAreReportedAndLeaveNothingBehind) {
  CSortSpec sort(&Plan().GetTaskFields());
  sort.SetName("By start");
  CFileException error;
  // A sound sort file: reading it as a filter must fail on its kind and not on damage.
  ASSERT_TRUE(WriteSortFile(User() / "s.srt", sort, error));
  EXPECT_EQ(ReadFilterFile(Context(), &Plan().GetTaskFields(), User() / "s.srt"), nullptr);
  EXPECT_NE(test_.Prompt().Shown().back().text.find("not a valid Varendel Risk Analysis filter file"), std::string::npos);

  const fs::path good = SaveFilter(User(), "Late", "Late tasks");
  const std::uintmax_t size = fs::file_size(good);
  // Cutting five bytes off the end leaves the beginning intact, so the file still looks like a
  // filter and the read fails further in.
  fs::resize_file(good, size - 5);
  EXPECT_EQ(ReadFilterFile(Context(), &Plan().GetTaskFields(), good), nullptr);
  EXPECT_FALSE(test_.Prompt().Shown().back().text.empty());
  // The failed read neither repaired nor removed the damaged file.
  EXPECT_EQ(fs::file_size(good), size - 5);

  const std::size_t shown = test_.Prompt().Shown().size();
  EXPECT_EQ(ReadSortFile(Context(), &Plan().GetTaskFields(), User() / "none.srt"), nullptr);
  EXPECT_EQ(test_.Prompt().Shown().size(), shown + 1);
}

TEST_F(DefinitionLibraryTest, SortFileReadsBackEqual) {
  CSortSpec sort(&Plan().GetTaskFields());
  sort.SetName("By start");
  // AddKey returns the index by which GetKey reaches the new key.
  CSortKey& key = sort.GetKey(sort.AddKey());
  key.Field = CFieldName(Plan().GetTaskFields(), 14);
  key.Descending = true;
  CFileException error;
  // The writer chooses the file name itself and returns the path; an empty path means failure.
  const fs::path written = WriteNewSortFile(User(), "By start", sort, error);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.extension(), ".srt");
  // rfind with position 0 tests for a prefix. The rest of the name is left open, since the writer
  // makes it unique.
  EXPECT_EQ(written.filename().string().rfind("By start_srt", 0), 0u);
  std::unique_ptr<CSortSpec> read = ReadSortFile(Context(), &Plan().GetTaskFields(), written);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, sort);
  EXPECT_EQ(read->GetFilePath(), written.string());
}

TEST_F(DefinitionLibraryTest, NewNamesNeverReplaceAFileAndLeaveNoTemporaryFiles) {
  CFilter filter(&Plan().GetTaskFields());
  CFileException error;
  const fs::path a = WriteNewFilterFile(User(), "Late", filter, error);
  const fs::path b = WriteNewFilterFile(User(), "Late", filter, error);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  int files = 0;
  // A leftover temporary file would show up here by its extension or by raising the count above
  // two.
  for (const auto& entry : fs::directory_iterator(User())) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".flt") << entry.path();
  }
  EXPECT_EQ(files, 2);
}

// The kind goes before the name only when the entry is listed under the any-view type. The path is
// built from the plain name in both cases, so the display text must not be used to find the file.
TEST_F(DefinitionLibraryTest, ViewEntriesShowTheirKindInTheListOfAllViews) {
  const DefinitionEntry all(User(), "Phase 1", "gantt", true, DocTypeAnyView);
  const DefinitionEntry gantt(User(), "Phase 1", "gantt", true, DocTypeGanttView);
  EXPECT_EQ(all.GetDisplayName(), "Gantt Chart: Phase 1");
  EXPECT_EQ(gantt.GetDisplayName(), "Phase 1");
  EXPECT_EQ(all.GetPath(), User() / "Phase 1.gantt");
  EXPECT_EQ(all.GetRow(), -1);
  EXPECT_EQ(GetDefinitionTypeName(DocTypeResGraphView, true), "Resource Graph View");
  // An unknown type number gives an empty name and no failure.
  EXPECT_EQ(GetDefinitionTypeName(99, false), "");
}

TEST_F(DefinitionLibraryTest, AnEntryNamesItsFileWhateverTheCaseOfTheExtension) {
  std::ofstream(User() / "Site.wkspc") << "x";
  const std::vector<std::string> names = ListDefinitionNames(User(), "WkSpc");
  // The listing ignores the case of the extension and drops it from the name. ASSERT guards
  // names[0] below.
  ASSERT_EQ(names, (std::vector<std::string>{"Site"}));
  const DefinitionEntry entry(User(), names[0], "WkSpc", true, DocTypeWorkspace);
  // The entry was made with "WkSpc" but returns the spelling found on disk; on a case-sensitive
  // file system the other spelling would name no file.
  EXPECT_EQ(entry.GetPath(), User() / "Site.wkspc");
  // A file not there yet takes the type's own ending.
  EXPECT_EQ(DefinitionEntry(User(), "New", "WkSpc", true, DocTypeWorkspace).GetPath(), User() / "New.WkSpc");
}

}  // namespace
}  // namespace quel
