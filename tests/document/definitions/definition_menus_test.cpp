/*
 * Checks how the definition menus are rebuilt from the user and shared folders, and how a menu ID
 * leads back to a file. User entries come first, shared ones follow with a "Global: " mark, and a
 * menu stops at its fixed size so that its IDs stay in their range. Filters and sorts have to be
 * read to get their texts, so unreadable files matter there, while quick risks are listed by file
 * name alone. Entries change only when a rebuild is called, so the tests write their files first.
 */
#include "document/definitions/definition_menus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/files/native/native_file_header.h"
#include "model/filters/filter.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

using DefinitionMenusTest = DefinitionTestFixture;

TEST_F(DefinitionMenusTest, SixtyUserFiltersGiveFiftyEntries) {
  // Adding 100 keeps the numbers at three digits, so text order equals number order: the menu
  // holds "Filter 100" to "Filter 149" and drops the rest.
  for (int i = 0; i < 60; ++i) SaveFilter(User(), "f" + std::to_string(i), "Filter " + std::to_string(100 + i));
  SaveFilter(Shared(), "late", "Late tasks");
  Plan().RebuildDefinitionMenus();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().filters;
  ASSERT_EQ(menu.Entries().size(), 50u);
  EXPECT_EQ(menu.Entries().front().id, kFilterMenuFirstId);
  // IDs run without gaps, so entry 50 has the first ID plus 49.
  EXPECT_EQ(menu.Entries().back().id, kFilterMenuFirstId + kDefinitionMenuSize - 1);
  EXPECT_EQ(menu.Entries().front().text, "Filter 100");
  // The user's filters fill the menu, which leaves no place for the shared one.
  for (const DefinitionMenuEntry& entry : menu.Entries()) EXPECT_EQ(entry.text.find("Global"), std::string::npos);
  // The first ID beyond the menu belongs to no file and gives null.
  EXPECT_EQ(menu.FindFile(kFilterMenuFirstId + kDefinitionMenuSize), nullptr);
}

TEST_F(DefinitionMenusTest, UserEntriesComeFirstSharedOnesAreMarkedAndEqualTextsKeepTheirFiles) {
  SaveFilter(Shared(), "late", "Late tasks");
  const fs::path a = SaveFilter(User(), "a", "Late tasks");
  const fs::path b = SaveFilter(User(), "b", "late tasks");
  SaveFilter(User(), "c", "Concrete");
  std::ofstream(User() / "broken.flt") << "not a filter";
  Plan().RebuildFilterMenu();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().filters;
  // Three user filters and one shared one; the broken file takes neither an entry nor an ID.
  ASSERT_EQ(menu.Entries().size(), 4u);
  EXPECT_EQ(menu.Entries()[0].text, "Concrete");
  EXPECT_EQ(menu.Entries()[3].text, "Global: Late tasks");
  // "Concrete" has ID 1125, the two equal texts 1126 and 1127, and the shared entry 1128.
  EXPECT_EQ(*menu.FindFile(1128), Shared() / "late.flt");
  const fs::path first = *menu.FindFile(1126);
  const fs::path second = *menu.FindFile(1127);
  EXPECT_NE(first, second);
  // The two texts differ only in case, so their order is left open. What counts is that each ID
  // leads to its own file.
  EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
}

TEST_F(DefinitionMenusTest, AnUnreadableFileIsReportedOnceARunAndLeftOutUntilItChanges) {
  SaveFilter(User(), "good", "Good");
  std::ofstream(User() / "broken.flt") << "not a filter";
  std::ofstream(Shared() / "broken.srt") << "not a sort";
  Plan().RebuildDefinitionMenus();
  const std::size_t reported = test_.Prompt().Shown().size();
  // One message for the broken filter and one for the broken sort.
  EXPECT_EQ(reported, 2U);
  // Every later rebuild of the run, for this plan or the next one opened,
  // is silent and lists the readable files only.
  Plan().RebuildDefinitionMenus();
  // A second plan stays silent too, so what has been reported is remembered beyond the single
  // plan.
  std::unique_ptr<CBrenmoDoc> next = test_.MakeNewPlan();
  next->RebuildDefinitionMenus();
  EXPECT_EQ(test_.Prompt().Shown().size(), reported);
  ASSERT_EQ(next->GetDefinitionMenus().filters.Entries().size(), 1U);
  EXPECT_EQ(next->GetDefinitionMenus().filters.Entries()[0].text, "Good");
  EXPECT_TRUE(next->GetDefinitionMenus().sorts.Entries().empty());
  // Changed, it is read (and reported) again; mended, it is listed.
  std::ofstream(User() / "broken.flt") << "still not a filter";
  next->RebuildFilterMenu();
  // One of the two broken files changed and only the filter menu was rebuilt, so exactly one
  // message is added.
  EXPECT_EQ(test_.Prompt().Shown().size(), reported + 1);
  SaveFilter(User(), "broken", "Mended");
  next->RebuildFilterMenu();
  EXPECT_EQ(next->GetDefinitionMenus().filters.Entries().size(), 2U);
}

// A filter file of `count` criteria on the Description field, but the
// second, whose field text names no field.
void WriteOversizedFilterFile(const fs::path& path, int count) {
  // The values must be written in the order in which the filter reader takes them, checkpoints
  // included. A step left out or moved would make the file unreadable instead of merely too long.
  CArchive archive = CArchive::ForStoring();
  WriteFileHeader(DocTypeFilter, archive);
  CValueArchive values;
  values.Attach(archive);
  int zero = 0;
  std::string description = "Big";
  std::string blank;
  values.Checkpoint("filter", 1);
  values.SerializeInt(zero);
  values.SerializeInt(zero);
  values.SerializeString(description);
  values.SerializeInt(zero);
  values.SerializeString(blank);
  // The count goes in as given; nothing on this path holds it to the limit that the reader
  // applies.
  values.SerializeInt(count);
  values.Checkpoint("filter", 2);
  for (int i = 0; i < count; ++i) {
    double selDouble = 0;
    std::int32_t number = 0;
    std::string field = i == 1 ? "^^ab12^^" : "^^   2^^";
    std::string selection = "s" + std::to_string(i);
    values.SerializeDouble(selDouble);
    values.SerializeLong(number);
    values.SerializeLong(number);
    values.SerializeString(field);
    values.SerializeLong(number);
    values.SerializeLong(number);
    values.SerializeString(selection);
  }
  values.Checkpoint("filter", 3);
  CFileException error;
  // A failed ASSERT leaves only this helper, and the calling test goes on without the file.
  ASSERT_TRUE(WriteDefinitionFileBytes(path, archive.TakeBuffer(), error));
}

TEST_F(DefinitionMenusTest, AFilterFileOfTooManyCriteriaIsReadInPartWithOneMessageAndListed) {
  WriteOversizedFilterFile(User() / "big.flt", 53);
  std::unique_ptr<CFilter> read = ReadFilterFile(Context(), &Plan().GetTaskFields(), User() / "big.flt");
  ASSERT_NE(read, nullptr);
  // Of the 53 criteria 52 name a real field, and 50 of those are kept. Applying the limit before
  // dropping the bad one would leave 49.
  EXPECT_EQ(read->GetCriteriaCount(), 50);
  // The second criterion, s1, is the dropped one, so s2 moves up to index 1.
  EXPECT_EQ(read->GetCriterion(1).Selection, "s2");
  // The limit and the unknown field share one message, which names the file, the count and the
  // field text.
  ASSERT_EQ(test_.Prompt().Shown().size(), 1U);
  EXPECT_NE(test_.Prompt().Shown()[0].text.find("big.flt"), std::string::npos);
  EXPECT_NE(test_.Prompt().Shown()[0].text.find("53 criteria"), std::string::npos);
  EXPECT_NE(test_.Prompt().Shown()[0].text.find("^^ab12^^"), std::string::npos);
  // The menus list it, telling of it at their first rebuild only.
  Plan().RebuildFilterMenu();
  Plan().RebuildFilterMenu();
  // The direct read gave the first message and the first rebuild the second; the second rebuild
  // added none.
  EXPECT_EQ(test_.Prompt().Shown().size(), 2U);
  ASSERT_EQ(Plan().GetDefinitionMenus().filters.Entries().size(), 1U);
  EXPECT_EQ(Plan().GetDefinitionMenus().filters.Entries()[0].text, "Big");
}

TEST_F(DefinitionMenusTest, QuickRisksAreListedByFileNameAndNeverPassTheirRange) {
  for (int i = 0; i < 60; ++i) Touch(User() / ("q" + std::to_string(i) + ".qrt"));
  Touch(Shared() / "shared.qrt");
  Plan().RebuildQuickRiskMenu();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().quickRisks;
  ASSERT_EQ(menu.Entries().size(), 50u);
  // Fifty entries ending at 1276 start at 1227. One more would reach an ID outside the range of
  // this menu.
  EXPECT_EQ(menu.Entries().back().id, 1276);
  for (const DefinitionMenuEntry& entry : menu.Entries()) {
    EXPECT_LE(entry.id, 1276);
    // The text is the file name without its extension, so the path can be rebuilt from it.
    EXPECT_EQ(*menu.FindFile(entry.id), User() / (entry.text + ".qrt"));
  }
}

TEST_F(DefinitionMenusTest, SharedQuickRisksFollowTheUserOnes) {
  Touch(User() / "mine.qrt");
  Touch(Shared() / "theirs.qrt");
  Plan().RebuildDefinitionMenus();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().quickRisks;
  ASSERT_EQ(menu.Entries().size(), 2u);
  EXPECT_EQ(menu.Entries()[0].text, "mine");
  EXPECT_EQ(menu.Entries()[1].text, "Global: theirs");
  EXPECT_EQ(menu.Entries()[1].id, 1228);
  // The mark is part of the text only; the path holds the plain file name.
  EXPECT_EQ(*menu.FindFile(1228), Shared() / "theirs.qrt");
}

TEST_F(DefinitionMenusTest, EmptyFolderSettingsGiveEmptyMenus) {
  SaveFilter(User(), "a", "A");
  // The filter file still exists; only the settings that lead to it are emptied. An empty path
  // must mean no folder, not the current directory.
  Context().options.otherPath.clear();
  Context().options.globalOthersPath.clear();
  Plan().RebuildDefinitionMenus();
  EXPECT_TRUE(Plan().GetDefinitionMenus().filters.Entries().empty());
  EXPECT_TRUE(Plan().GetDefinitionMenus().sorts.Entries().empty());
}

}  // namespace
}  // namespace quel
