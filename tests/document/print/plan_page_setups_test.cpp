/*
 * Tests the five page setups that a plan keeps for its graph windows, as a list of their own and
 * as a part of the plan file. The fixture makes plans with or without a PlanPageSetups object,
 * saves them to numbered files and opens raw bytes as a plan. The file tests compare the list
 * before and after saving, or look at its bytes through the plan's offsets table. The last tests
 * call StorePageSetups and LoadPageSetups directly, with lists that are too long, empty or cut
 * short.
 */
#include "document/print/plan_page_setups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_blocks.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/plan_file_open.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/archive_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class PlanPageSetupsTest : public ::testing::Test {
 protected:
  // Passing null takes the page setups away from the plan, which then saves an empty list. With
  // newPlan false the document is a bare one, ready for a file to be opened into it.
  std::unique_ptr<CBrenmoDoc> MakePlan(bool withPageSetups, bool newPlan = true) {
    auto plan = newPlan ? context_.MakeNewPlan() : context_.MakeDocument();
    if (!withPageSetups) plan->SetPlanPageSetups(nullptr);
    return plan;
  }
  std::string Save(CBrenmoDoc& plan) {
    const fs::path file = folder_.path() / ("saved" + std::to_string(++saves_) + ".plan");
    // An EXPECT is used because a fatal assertion returns without a value and cannot stand in a
    // function that returns a string. If the file cannot be read back, the caller gets an empty
    // string.
    EXPECT_TRUE(plan.OnSaveDocument(file));
    CFileException error;
    std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
    return archive ? archive->GetBuffer() : std::string();
  }
  std::unique_ptr<CBrenmoDoc> Open(const std::string& bytes, bool withPageSetups) {
    // Save and Open draw from one counter, so no two files in the folder get the same number.
    const fs::path file = folder_.path() / ("open" + std::to_string(++saves_) + ".plan");
    std::ofstream(file, std::ios::binary) << bytes;
    auto plan = MakePlan(withPageSetups, false);
    // Opening can fail by its return value or by the flag for a failed load; callers see null for
    // both.
    if (!plan->OnOpenDocument(file) || plan->IsLoadFailed()) return nullptr;
    return plan;
  }
  static PlanPageSetups& PageSetupsOf(CBrenmoDoc& plan) {
    // Valid only for a plan that has its page setups: after MakePlan(false) the pointer is null
    // and must not be dereferenced.
    return *static_cast<PlanPageSetups*>(plan.GetPlanPageSetups());
  }
  static std::string Stored(PlanPageSetups& pageSetups) {
    CArchive archive = CArchive::ForStoring();
    pageSetups.StorePageSetups(archive);
    return archive.GetBuffer();
  }
  // The plan file from its page-setup list on.
  static std::string PageSetupList(const std::string& bytes) {
    CArchive raw = CArchive::ForLoading(bytes);
    // The offsets table is read from the current position, so the archive has to be moved there
    // first. The offsets in it count from the start of the file, which is why they can index the
    // bytes directly.
    raw.Seek(73);
    const PlanOffsetsTable offsets = ReadPlanOffsetsTable(raw);
    return bytes.substr(static_cast<std::size_t>(offsets[kOffsetPageSetups]));
  }

  DocumentTestContext context_;
  TempDir folder_;
  int saves_ = 0;
};

TEST_F(PlanPageSetupsTest, ThePlansFivePageSetupsHaveKindsFiveToNineAndKnowThePlan) {
  auto plan = MakePlan(true);
  PlanPageSetups& pageSetups = PageSetupsOf(*plan);
  // Walks the kinds 5 to 9 in order; a kind outside that range, such as the PERT one below, yields
  // null.
  for (int kind = kPageSetupDistributionGraph; kind <= kPageSetupDistributionAnalyzer; ++kind) {
    CPageSetup* pageSetup = pageSetups.Find(static_cast<PageSetupKind>(kind));
    ASSERT_NE(pageSetup, nullptr);
    EXPECT_EQ(pageSetup->pageSetupKind, kind);
    EXPECT_EQ(pageSetup->document, plan.get());
  }
  EXPECT_EQ(pageSetups.Find(kPageSetupPert), nullptr);
}

TEST_F(PlanPageSetupsTest, PageSetupsGoThroughThePlanFileAndBackByteForByte) {
  auto plan = MakePlan(true);
  CPageSetup& tornado = *PageSetupsOf(*plan).Find(kPageSetupTornado);
  tornado.orientation = CPageSetup::kPortrait;
  tornado.leftMargin = 25;
  tornado.header.rowCount = 1;
  tornado.header.columnCount = 2;
  // Two cells for 1 x 2, two column widths and one row height fit together. Loading would correct
  // a block that did not, and the header comparison below would fail.
  tornado.header.cells.resize(2);
  tornado.header.cells[1].content = "Risk";
  tornado.header.columnWidths = "1#1";
  tornado.header.rowHeights = "1";
  tornado.header.blockHeight = 150;
  // A second changed page setup shows that each one returns to its own kind and not merely that
  // one of them was read.
  PageSetupsOf(*plan).Find(kPageSetupCashFlow)->pagesWide = 4;
  const std::string saved = Save(*plan);

  auto reopened = Open(saved, true);
  ASSERT_NE(reopened, nullptr);
  const CPageSetup& read = *PageSetupsOf(*reopened).Find(kPageSetupTornado);
  EXPECT_EQ(read.orientation, CPageSetup::kPortrait);
  EXPECT_EQ(read.leftMargin, 25);
  EXPECT_EQ(read.header, tornado.header);
  // The back pointer has to lead to the reopened plan, not to the one that was saved.
  EXPECT_EQ(read.document, reopened.get());
  EXPECT_EQ(PageSetupsOf(*reopened).Find(kPageSetupCashFlow)->pagesWide, 4);
  EXPECT_EQ(Stored(PageSetupsOf(*reopened)), Stored(PageSetupsOf(*plan)));
  // The list starts with its count stored as text, which fills these six characters.
  EXPECT_EQ(PageSetupList(saved).substr(0, 6), ArchiveText("5"));
}

// A plan read without any window (automation, the headless reader) still
// reads the page setups the program saved with it.
TEST_F(PlanPageSetupsTest, AHeadlessReadTakesThePageSetupsOfAProgramSavedPlan) {
  auto plan = context_.MakeNewPlan();
  PageSetupsOf(*plan).Find(kPageSetupCashFlow)->pagesWide = 3;
  const fs::path file = folder_.path() / "saved.plan";
  ASSERT_TRUE(plan->OnSaveDocument(file));

  // Goes through OpenPlanFile instead of the fixture's Open, so the page setups are there only if
  // that path provides the object itself.
  OpenedPlan opened = OpenPlanFile(context_.Context(), file);
  ASSERT_NE(opened.document, nullptr);
  EXPECT_EQ(PageSetupsOf(*opened.document).Find(kPageSetupCashFlow)->pagesWide, 3);
}

TEST_F(PlanPageSetupsTest, WithoutThePortTheListStaysEmptyAndAFileWithPageSetupsIsRefused) {
  auto bare = MakePlan(false);
  const std::string empty = ArchiveText("0") + ArchiveText("abcdef");  // the count, then the next check
  // With a count of 0, the check text of the next part follows at once.
  EXPECT_EQ(PageSetupList(Save(*bare)).substr(0, empty.size()), empty);

  auto plan = MakePlan(true);
  // The five stored page setups have nowhere to go, and the plan is refused rather than opened
  // without them.
  EXPECT_EQ(Open(Save(*plan), false), nullptr);
}

TEST_F(PlanPageSetupsTest, ALongerListHasItsExtrasDroppedAndAShorterOneKeepsDefaults) {
  PlanPageSetups source(nullptr);
  source.Find(kPageSetupDistributionGraph)->topMargin = 33;
  CArchive stored = CArchive::ForStoring();
  source.StorePageSetups(stored);
  // Storing twice gives ten in a row, so a reader asked for seven or ten finds real data beyond
  // the five it can keep.
  source.StorePageSetups(stored);  // ten page setups in a row
  stored.WriteBytes(ArchiveText("after"));

  PlanPageSetups seven(nullptr);
  CArchive reading = CArchive::ForLoading(stored.GetBuffer());
  // Five are kept and two dropped. Had the sixth, again a distribution graph, been put on the next
  // free place, the kinds would no longer match.
  seven.LoadPageSetups(7, reading);
  EXPECT_EQ(seven.Find(kPageSetupDistributionGraph)->topMargin, 33);
  EXPECT_EQ(seven.Find(kPageSetupTornado)->pageSetupKind, kPageSetupTornado);

  PlanPageSetups ten(nullptr);
  CArchive all = CArchive::ForLoading(stored.GetBuffer());
  ten.LoadPageSetups(10, all);
  CValueArchive values;
  values.Attach(all);
  std::string after;
  values.SerializeString(after);
  // Reading arrives exactly at the text after the tenth page setup, so the extras are read through
  // in full and not left in the archive.
  EXPECT_EQ(after, "after");

  PlanPageSetups none(nullptr);
  none.Find(kPageSetupScatter)->topMargin = 40;
  CArchive empty = CArchive::ForLoading(std::string());
  none.LoadPageSetups(0, empty);
  // Nothing is read for a count of 0, yet the 40 is gone: page setups that the list does not hold
  // go back to their defaults.
  EXPECT_EQ(none.Find(kPageSetupScatter)->topMargin, CPageSetup().topMargin);
}

TEST_F(PlanPageSetupsTest, AListCutShortThrowsAndKeepsThePageSetupsAsTheyWere) {
  PlanPageSetups source(nullptr);
  CArchive stored = CArchive::ForStoring();
  source.StorePageSetups(stored);
  const std::string cut = stored.GetBuffer().substr(0, stored.GetBuffer().size() / 2);

  PlanPageSetups target(nullptr);
  target.Find(kPageSetupScatter)->leftMargin = 44;
  CArchive reading = CArchive::ForLoading(cut);
  EXPECT_THROW(target.LoadPageSetups(5, reading), CArchiveException);
  // A failed load must change nothing, so page setups may not be replaced or reset while the list
  // is still being read.
  EXPECT_EQ(target.Find(kPageSetupScatter)->leftMargin, 44);
}

}  // namespace
}  // namespace quel
