// Stored version-7 view blocks: the block read whole, the view of its kind
// in a new sheet, the checks that refuse a damaged block, and version-7
// workspace and view files opening in a window of their own.
#include "views/common/version7/view_load7.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/native_file_header.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/barchart/view_barchart.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/stored_view_placeholder.h"
#include "views/common/view_base.h"
#include "views/common/version7/view_block7.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The sheets of a new plan's window. Tests compare with them to show that a failed load added
// nothing.
const std::vector<std::string> kStartingSheets{"Default Gantt", "Default Gantt 2"};

class ViewLoad7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), EveryViewKind()));
  }
  // Looked up through plan_ on each call, so a test that puts in another plan gets that plan's
  // windows.
  PlanWorkspaces& Windows() { return *GetPlanWorkspaces(*plan_); }
  CQuelTabView& Window() { return *Windows().Window(0); }
  // The block in a file of the folder, so an options file can sit beside it.
  fs::path WriteBlockFile(const std::string& name, const std::string& bytes) {
    const fs::path file = folder_.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  CArchive ArchiveOver(const fs::path& file) {
    CFileException error;
    std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
    EXPECT_TRUE(archive.has_value());
    // The context has to be set before the archive goes to a reader; LoadView7BlockFile does the
    // same.
    archive->SetContext(&context_.Context());
    return std::move(*archive);
  }
  // A version-7 file of the type: the native header, then the block.
  fs::path WriteVersion7File(const std::string& name, int type, const std::string& block) {
    CArchive archive = CArchive::ForStoring();
    // The 7 is the version that sends the file to the version-7 reader, and the type is the
    // document type the test asks for.
    NativeFileHeader header{1, type, 7};
    SerializeFileHeader(header, archive);
    archive.WriteBytes(block);
    return WriteBlockFile(name, archive.TakeBuffer());
  }
  // The prompts pile up over a whole test, oldest first, so a test compares the count before and
  // after a step.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context_.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  TempDir folder_;
  // Declared before the plan, so that the plan is destroyed while its context still exists.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(ViewLoad7Test, TheKindByteMakesItsViewInANewSheetTitledWithItsStoredTitle) {
  const struct {
    char kind;
    StoredViewKind made;
    const char* title;
  } cases[] = {{'b', StoredViewKind::Barchart, "Stored Gantt"},
               {'g', StoredViewKind::ResourceGraph, "Stored Graph"},
               {'s', StoredViewKind::ResourceSheet, "Stored Sheet"},
               {'p', StoredViewKind::Pert, "Stored Network"}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.kind);
    View7BlockSample sample;
    sample.kind = entry.kind;
    const std::string block = WriteView7Block(sample);
    // The extra bytes give the reader something to overrun; the position check below would then be
    // past the block's size.
    const fs::path file = WriteBlockFile("block.pln", block + "after");
    CArchive archive = ArchiveOver(file);
    // The count before the load is also the index of the new sheet, as it is added at the end.
    const int sheets = Window().GetTabsNum();
    CViewLoad7 reader(*plan_);
    ASSERT_TRUE(reader.Load(archive, Window(), -1, false)) << reader.Refusal();
    // The whole block was read, nothing after it.
    EXPECT_EQ(archive.GetPosition(), block.size());
    ASSERT_EQ(Window().GetTabsNum(), sheets + 1);
    const CQuelSplitterView& sheet = *Window().GetTabWnd(sheets);
    EXPECT_EQ(sheet.m_strTitle, entry.title);
    ASSERT_EQ(sheet.GetPaneCount(), 1);
    EXPECT_EQ(sheet.GetPane(0), reader.NewView());
    EXPECT_EQ(reader.NewView()->GetViewType(), static_cast<int>(entry.made));
    // The placeholder would also fill a pane, so this makes sure that a real view of the kind was
    // built.
    EXPECT_EQ(dynamic_cast<const CStoredViewPlaceholder*>(reader.NewView()), nullptr);
    EXPECT_EQ(Window().GetActiveTab(), sheets);
    EXPECT_EQ(Window().GetFrameActiveView(), reader.NewView());
    EXPECT_TRUE(plan_->IsModified());
  }
}

// With the titles switched off (or too few stored) the sheet is named after
// its view kind.
TEST_F(ViewLoad7Test, WithoutTheStoredTitlesTheSheetIsNamedAfterItsKind) {
  View7BlockSample sample;
  sample.kind = 'g';
  const fs::path file = WriteBlockFile("graph.pln", WriteView7Block(sample));
  // The options file carries the block file's whole name plus .vro. Its key is in lower case,
  // which the reader accepts.
  std::ofstream(folder_.path() / "graph.pln.vro", std::ios::binary) << "titles=0\r\n";
  CArchive archive = ArchiveOver(file);
  CViewLoad7 reader(*plan_);
  ASSERT_TRUE(reader.Load(archive, Window(), -1, false));
  EXPECT_EQ(Window().GetTabLabel(Window().GetTabsNum() - 1), "Resource Graph");

  sample.kind = 'p';
  sample.titles = {"Only one"};
  // No options file lies beside network.pln, so the titles are switched on here. The network's
  // title would be the fourth of the list, and with one stored the sheet falls back to the name of
  // its kind.
  CArchive shortList = ArchiveOver(WriteBlockFile("network.pln", WriteView7Block(sample)));
  ASSERT_TRUE(reader.Load(shortList, Window(), -1, false));
  EXPECT_EQ(Window().GetTabLabel(Window().GetTabsNum() - 1), "Precence Network");
}

TEST_F(ViewLoad7Test, ABlockBreakingACheckIsReadWholeAndRefusedWithNothingAdded) {
  // The column list is as long as the two counts say, so the block is well formed and only the
  // total can break a check: 60 + 41 = 101 is refused, 60 + 40 = 100 is taken below.
  const auto withColumns = [](int left, int right) {
    View7BlockSample sample;
    sample.leftColumns = static_cast<std::uint8_t>(left);
    sample.rightColumns = static_cast<std::uint8_t>(right);
    sample.columns.resize(static_cast<std::size_t>(left + right));
    return sample;
  };
  struct Case {
    const char* what;
    View7BlockSample sample;
  };
  // Each case breaks one check and leaves the rest of the sample at its defaults, so a refusal can
  // be traced to that one value.
  std::vector<Case> cases;
  cases.push_back({"101 columns", withColumns(60, 41)});
  cases.push_back({"a kind letter of no view", [] {
                     View7BlockSample sample;
                     sample.kind = 'x';
                     return sample;
                   }()});
  cases.push_back({"a default style colour 16", [] {
                     View7BlockSample sample;
                     sample.defaultStyles[2][3] = 16;
                     return sample;
                   }()});
  // Shifted colours run one higher than plain ones: 16 is still accepted for them and 17 is not,
  // while a plain colour ends at 15. The next case shows that byte 16 of the time scale is a plain
  // one.
  cases.push_back({"a shifted tier colour 17", [] {
                     View7BlockSample sample;
                     sample.timescale[12] = 17;
                     return sample;
                   }()});
  cases.push_back({"the last tier colour 16", [] {
                     View7BlockSample sample;
                     sample.timescale[16] = 16;
                     return sample;
                   }()});
  // The last of the 24 style bytes, so a check that stops one byte early would miss it.
  cases.push_back({"a graph style colour 16", [] {
                     View7BlockSample sample;
                     sample.graphStyles[23] = 16;
                     return sample;
                   }()});
  cases.push_back({"a box colour 16", [] {
                     View7BlockSample sample;
                     sample.pert[50] = 16;
                     return sample;
                   }()});
  cases.push_back({"a network colour 16", [] {
                     View7BlockSample sample;
                     sample.pert[82] = 16;
                     return sample;
                   }()});
  // The 17 stands behind fourteen # signs in the settings text.
  cases.push_back({"a shifted bar colour 17", [] {
                     View7BlockSample sample;
                     sample.settings = "0" + std::string(13, '#') + "#17";
                     return sample;
                   }()});
  // Behind 31 # signs follow 99 letters, one fewer than the 100 that the edge block below gets
  // accepted with.
  cases.push_back({"a short outline indents text", [] {
                     View7BlockSample sample;
                     sample.settings = "0" + std::string(31, '#') + std::string(99, '4');
                     return sample;
                   }()});
  cases.push_back({"8 sheet columns", [] {
                     View7BlockSample sample;
                     sample.sheetColumns = 8;
                     return sample;
                   }()});
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.what);
    const std::string block = WriteView7Block(refused.sample);
    CArchive archive = ArchiveOver(WriteBlockFile("refused.pln", block));
    CViewLoad7 reader(*plan_);
    EXPECT_FALSE(reader.Load(archive, Window(), -1, false));
    EXPECT_FALSE(reader.Refusal().empty());
    EXPECT_EQ(reader.NewView(), nullptr);
    // A refusal still leaves the archive at the end of the block. The checks may not break off the
    // reading halfway, or whatever follows in the file would be read from the wrong place.
    EXPECT_EQ(archive.GetPosition(), block.size());
    // This comparison needs the refused blocks to come before the accepted edge block, which adds
    // a sheet to the same window.
    EXPECT_EQ(Titles(Window()), kStartingSheets);
    EXPECT_FALSE(plan_->IsModified());
  }
  // At the limits: 100 columns, colour 15, shifted 16, a 100-letter text.
  View7BlockSample edge = withColumns(60, 40);
  // The highest values that pass: the plain colour here and the shifted one in the next line each
  // lie one below a value refused above.
  edge.defaultStyles[0][2] = 15;
  edge.timescale[11] = 16;
  edge.settings = "0" + std::string(31, '#') + std::string(100, '4');
  CArchive archive = ArchiveOver(WriteBlockFile("edge.pln", WriteView7Block(edge)));
  CViewLoad7 reader(*plan_);
  EXPECT_TRUE(reader.Load(archive, Window(), -1, false)) << reader.Refusal();
}

TEST_F(ViewLoad7Test, ABlockCutAnywhereEndsInTheArchivesReadError) {
  View7BlockSample sample;
  // One column, one criterion, one free text and one sheet column give the cuts some items of
  // varying length to fall into, besides the fixed ones.
  sample.leftColumns = 1;
  sample.columns.push_back({2, "Description", "Task", "Description"});
  sample.criteria.push_back({'a', 3, 0, 1, "x"});
  sample.freeTexts = {"a note"};
  sample.sheetColumns = 1;
  const std::string block = WriteView7Block(sample);
  // Cuts at 0, 7, 14 and so on, short of the full size, so the block is incomplete each time.
  for (std::size_t length = 0; length < block.size(); length += 7) {
    SCOPED_TRACE(length);
    CArchive archive = ArchiveOver(WriteBlockFile("cut.pln", block.substr(0, length)));
    CViewLoad7 reader(*plan_);
    // Missing bytes end in an exception, unlike a complete block with a bad value, for which Load
    // returns false and gives a refusal text.
    EXPECT_THROW(reader.Load(archive, Window(), -1, false), CArchiveException);
    EXPECT_EQ(Titles(Window()), kStartingSheets);
  }
  // A free-text count past what the block can hold is no allocation.
  sample.freeTextCount = 0x7fffffff;
  // The block announces 2147483647 texts and holds one. The load has to end in the same read error
  // as a cut block.
  CArchive archive = ArchiveOver(WriteBlockFile("count.pln", WriteView7Block(sample)));
  CViewLoad7 reader(*plan_);
  EXPECT_THROW(reader.Load(archive, Window(), -1, false), CArchiveException);
}

TEST_F(ViewLoad7Test, StoredRowsAfterThePlansBlockAreReadOver) {
  const std::string block = WriteView7Block({});
  CArchive rows = CArchive::ForStoring();
  rows.WriteInt32(2);
  rows.WriteInt32(5);
  // Two rows of four bytes, one byte for each of three tasks, then two rows again. The task count
  // is not stored with the rows, so Load has to be told the 3.
  rows.WriteBytes(std::string(8 + 3 + 8, '\x01'));
  CArchive archive = ArchiveOver(WriteBlockFile("rows.pln", block + rows.TakeBuffer() + "next"));
  CViewLoad7 reader(*plan_);
  ASSERT_TRUE(reader.Load(archive, Window(), 3, true));
  // Reading "next" shows that the rows were passed over to the byte; one byte off would give other
  // letters.
  EXPECT_EQ(archive.ReadBytes(4), "next");
}

// A plan's Gantt chart and network show the rows stored after the block, to
// the end of the load; rows naming tasks the plan lacks leave the view's own
// layout.
TEST_F(ViewLoad7Test, StoredRowsGiveTheGanttAndTheNetworkTheirRowsWhenTheyFitThePlan) {
  // The plan's tasks are then 0, 1 and 2. Rows of {2, 0, 7} name a task 7 that does not exist, and
  // one such row is enough for the whole stored list to be left aside.
  for (int i = 0; i < 3; ++i) plan_->AppendNewTask(false);
  struct StoredRowsCase {
    char kind;
    std::vector<std::int32_t> rows;
    bool taken;
  };
  const StoredRowsCase cases[] = {{'b', {2, 0, 1}, true}, {'b', {1, 2, 0}, true}, {'b', {2, 0, 7}, false},
                                  {'p', {2, 0, 1}, true}, {'p', {1, 2, 0}, true}, {'p', {2, 0, 7}, false}};
  int file = 0;
  for (const StoredRowsCase& c : cases) {
    SCOPED_TRACE(file);
    View7BlockSample sample;
    sample.kind = c.kind;
    CArchive rows = CArchive::ForStoring();
    rows.WriteInt32(static_cast<std::int32_t>(c.rows.size()));
    // Two of the three rows are visible, which also tells a stored layout from the view's own,
    // where all three are.
    rows.WriteInt32(2);
    for (const std::int32_t row : c.rows) rows.WriteInt32(row);
    rows.WriteBytes(std::string(3, '\0'));
    for (const std::int32_t row : c.rows) rows.WriteInt32(row);
    CArchive archive =
        ArchiveOver(WriteBlockFile("rows" + std::to_string(++file) + ".pln", WriteView7Block(sample) + rows.TakeBuffer()));
    CViewLoad7 reader(*plan_);
    ASSERT_TRUE(reader.Load(archive, Window(), 3, true));
    CTaskList* list = reader.NewView()->GetTaskList();
    ASSERT_NE(list, nullptr);
    // The load itself still succeeds when the rows do not fit: the view is there, with three
    // visible rows starting at task 0.
    if (!c.taken) {
      EXPECT_EQ(list->GetVisibleCount(), 3);
      EXPECT_EQ(list->GetVisibleTaskAt(0), 0);
      continue;
    }
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetVisibleCount(), 2);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list->GetTaskAt(row), c.rows[static_cast<std::size_t>(row)]) << row;
    // For {2, 0, 1} the second visible row is task 0, for {1, 2, 0} it is task 2.
    EXPECT_EQ(list->GetVisibleTaskAt(1), c.rows[1]);
  }
}

TEST_F(ViewLoad7Test, AVersion7WorkspaceOpensInANewWindowEvenForAReplace) {
  View7BlockSample sample;
  sample.kind = 'p';
  for (const auto& [name, type] : std::vector<std::pair<std::string, int>>{
           {"Old.WkSpc", DocTypeWorkspace}, {"Old.gantt", DocTypeGanttView}, {"Old.Sheet", DocTypeSheet}}) {
    SCOPED_TRACE(name);
    // A fresh plan for each file, so the window count starts at one again and the modified flag is
    // unset.
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), EveryViewKind()));
    ArrangementLoadRequest request;
    request.path = WriteVersion7File(name, type, WriteView7Block(sample));
    // Asks for the present window to be replaced. The checks below show that a version-7 file
    // leaves that window as it was and opens a second one.
    request.replace = true;
    ASSERT_TRUE(LoadArrangementFile(Window(), request));
    ASSERT_EQ(Windows().CountWindows(), 2);
    EXPECT_EQ(Titles(*Windows().Window(0)), kStartingSheets);
    EXPECT_EQ(Titles(*Windows().Window(1)), (std::vector<std::string>{"Stored Network"}));
    EXPECT_EQ(Windows().Window(1)->GetTabWnd(0)->GetPane(0)->GetViewType(), static_cast<int>(StoredViewKind::Pert));
    EXPECT_TRUE(plan_->IsModified());
    // The plan counts as changed, yet the opened window leaves no step to undo.
    EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
  }
}

TEST_F(ViewLoad7Test, ADamagedVersion7FileIsToldOnceByNameAndChangesNothing) {
  // Half a block is cut in the middle of its items, while the header written before it stays
  // whole, so the file is recognised and fails only in the block.
  const std::string good = WriteView7Block({});
  View7BlockSample wrongKind;
  wrongKind.kind = 'q';
  const struct {
    const char* what;
    std::string block;
    const char* message;
  } cases[] = {{"cut short", good.substr(0, good.size() / 2), "could not be read"},
               {"empty", "", "could not be read"},
               {"refused", WriteView7Block(wrongKind), "This file is not a valid Varendel Risk Analysis file."}};
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    ArrangementLoadRequest request;
    request.path = WriteVersion7File("Damaged.WkSpc", DocTypeWorkspace, damaged.block);
    // Prompts from earlier cases are still in the list, so exactly one more is expected for each
    // file.
    const std::size_t shownBefore = Shown().size();
    EXPECT_FALSE(LoadArrangementFile(Window(), request));
    ASSERT_EQ(Shown().size(), shownBefore + 1);
    EXPECT_NE(Shown().back().find(damaged.message), std::string::npos) << Shown().back();
    // Only the refusal text begins with a T. The two read errors have to contain the path of the
    // file as well.
    if (damaged.message[0] != 'T') {
      EXPECT_NE(Shown().back().find(request.path.string()), std::string::npos);
    }
    // Neither kind of failure may leave an empty window behind, change the sheets or mark the plan
    // as modified.
    EXPECT_EQ(Windows().CountWindows(), 1);
    EXPECT_EQ(Titles(Window()), kStartingSheets);
    EXPECT_FALSE(plan_->IsModified());
  }
}

}  // namespace
}  // namespace quel
