// Every undo step of a Gantt view's own state and of the plan-wide nudge
// records, run the same way on a real plan and view: the command, Undo,
// Redo. After Undo the plan stream and the view's settings stream equal
// those of before the command, after Redo those of after it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/keyboard_nudge_undo.h"
#include "document/editing/tasks/task_nudge_date_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/editing/undo/view_state_undo.h"
#include "document/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "tests/document/scripted_choice_prompt.h"
#include "views/barchart/commands/barchart_layout_undo.h"
#include "views/barchart/commands/text_box_undo.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/timescale/timescale_dialog_fields.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// Only the text is set; everything else keeps the defaults of CFreeTextItem.
CFreeTextItem MakeUndoTextBox(const std::string& text) {
  CFreeTextItem item;
  item.text = text;
  return item;
}

// A text box inserted as the Insert Text Box command does it.
void InsertUndoTextBox(ViewUndoPlanTest& t, const std::string& text) {
  CViewBarchart& view = t.View();
  const CFreeTextItem item = MakeUndoTextBox(text);
  auto record = std::make_unique<CUndoTextBoxAdd>(t.Plan(), view, item);
  // The placed copy goes into the view while the record was built from the unplaced item. Redo
  // must therefore arrive at the same position, or the settings stream after it would differ.
  CFreeTextItem placed = item;
  PlaceNewFreeTextItem(placed, view.Geometry().m_firstVisibleRow, view.Settings().m_firstVisibleTime);
  view.Settings().m_freeTextItems.insert(view.Settings().m_freeTextItems.begin(), placed);
  t.Plan().AddUndo(std::move(record));
}

// One row of the table. The test calls setUp, clears the undo list, takes the streams and then
// calls command. An empty setUp is allowed and skipped.
struct ViewUndoCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Runs before the streams of "before" are taken; leaves no step.
  std::function<void(ViewUndoPlanTest&)> setUp;
  // Must leave exactly one step and change the plan stream or the view stream, or the test fails
  // before or at the comparison.
  std::function<void(ViewUndoPlanTest&)> command;
  // The expected menu text up to its tab.
  const char* undoText;
};

const ViewUndoCase kViewUndoCases[] = {
    {"ContractSummary", {}, [](ViewUndoPlanTest& t) {
       t.SelectRow("S1");
       t.View().OnContractSummary();
     }, "Undo contract task"},
    {"ExpandSummary",
     [](ViewUndoPlanTest& t) {
       // Contracted through the task list, without a step, so that the command has something to
       // expand.
       t.View().GetTaskList()->CollapseTask(t.Index("S3"), true);
       t.View().RebuildRows();
     },
     [](ViewUndoPlanTest& t) {
       t.SelectRow("S3");
       t.View().OnExpandSummary();
     },
     "Undo expand task"},
    {"ContractToTopLevel",
     // The current task stays shown, so the chart does not scroll to it.
     [](ViewUndoPlanTest& t) {
       t.View().MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, t.RowOf("S3"), false,
                           CellMove::New);
     },
     [](ViewUndoPlanTest& t) { t.View().OnContractToTopLevel(); }, "Undo contract all"},
    {"ExpandOneLevel", [](ViewUndoPlanTest& t) { t.View().OnContractToTopLevel(); },
     [](ViewUndoPlanTest& t) { t.View().OnExpandOneLevel(); }, "Undo expand all"},
    {"Timescale", {},
     [](ViewUndoPlanTest& t) {
       // Starts from the view's current fields and changes three unrelated ones, so restoring the
       // zoom level alone would not pass.
       TimescaleDialogFields fields = t.View().GetTimescaleFields();
       fields.zoomLevel = 4;
       fields.displayCode = u'd';
       fields.lines[kTimescaleLineMonth].style = 3;
       t.View().ApplyTimescale(fields);
     },
     "Undo Timescale"},
    {"Zoom", [](ViewUndoPlanTest& t) { t.View().SetZoomLevel(3); },
     [](ViewUndoPlanTest& t) { t.View().SetZoomLevel(4); }, "Undo zoom"},
    {"TextBoxAdd", {}, [](ViewUndoPlanTest& t) { InsertUndoTextBox(t, "note"); }, "Undo add text box"},
    {"TextBoxDelete",
     [](ViewUndoPlanTest& t) {
       t.View().Settings().m_freeTextItems = {MakeUndoTextBox("first"), MakeUndoTextBox("second")};
     },
     [](ViewUndoPlanTest& t) {
       auto& items = t.View().Settings().m_freeTextItems;
       // Built before the erase, while items[1] still refers to the box being deleted. The index
       // tells Undo where to put it back.
       auto record = std::make_unique<CUndoTextBoxDelete>(t.Plan(), t.View(), items[1]);
       record->SetItemIndex(1);
       items.erase(items.begin() + 1);
       t.Plan().AddUndo(std::move(record));
     },
     "Undo delete text box"},
    {"TextBoxEdit", [](ViewUndoPlanTest& t) { t.View().Settings().m_freeTextItems = {MakeUndoTextBox("old")}; },
     [](ViewUndoPlanTest& t) {
       auto& items = t.View().Settings().m_freeTextItems;
       // The constructor gets the item as it was, so it has to run before the edits; SetItemAfter
       // then supplies what Redo needs.
       auto record = std::make_unique<CUndoTextBoxEdit>(t.Plan(), t.View(), items[0], 0);
       items[0].text = "new";
       items[0].timePos += 25;
       record->SetItemAfter(items[0]);
       t.Plan().AddUndo(std::move(record));
     },
     "Undo modify text box"},
    {"CustomBars", [](ViewUndoPlanTest& t) { t.View().Settings().m_customBars.assign(1, CCustomBars()); },
     [](ViewUndoPlanTest& t) {
       // One bar grows to three and the first is altered as well, so Undo has to both shorten the
       // list and restore a description. The record is made before the first change and told the
       // result after the last.
       auto record = std::make_unique<CUndoCustomBars>(t.Plan(), t.View());
       auto& bars = t.View().Settings().m_customBars;
       bars[0].description = "changed";
       bars.emplace_back();
       bars.back().description = "added one";
       bars.emplace_back();
       bars.back().description = "added two";
       record->SaveAfterState();
       t.Plan().AddUndo(std::move(record));
     },
     "Undo custom bars"},
    {"RowHeight", {},
     [](ViewUndoPlanTest& t) {
       const int before = t.View().Settings().m_rowSpacing;
       t.View().SetRowSpacing(before + 3);
       // SetRowSpacing leaves no step of its own, so the record is added by hand. The new spacing
       // comes first and the former one second.
       t.Plan().AddUndo(std::make_unique<CUndoRowHeight>(t.Plan(), t.View(), before + 3, before));
     },
     "Undo row height"},
    {"NudgeSummary", {}, [](ViewUndoPlanTest& t) { EXPECT_TRUE(NudgeTaskWithUndo(t.Plan(), t.Index("S3"), 3)); },
     "Undo nudge right"},
    {"NudgeLeft", [](ViewUndoPlanTest& t) { t.Plan().NudgeTask(t.Index("D"), 0, 6, true); },
     [](ViewUndoPlanTest& t) { EXPECT_TRUE(NudgeTaskWithUndo(t.Plan(), t.Index("D"), -2)); }, "Undo nudge left"},
    {"ResetRemovingPeriods",
     [](ViewUndoPlanTest& t) {
       t.Plan().NudgeTask(t.Index("A"), 0, 5, true);
       const int dataDate = t.Plan().PlanInfo().TimeNow;
       // A failed ASSERT here leaves only the lambda and the test goes on, so a refused split
       // would show up again in the checks that follow.
       ASSERT_EQ(t.Plan().InsertTaskSplit(t.Index("B"), dataDate + 2, dataDate + 3), 0);
       t.Plan().RunTimeAnalysis(0, 0);
     },
     [](ViewUndoPlanTest& t) {
       t.Prompt().ScriptChoice({0, 0}, {true});
       t.Plan().ResetNudgedStarts(nullptr, {});
     },
     "Undo reset"},
    {"Leveling", {},
     [](ViewUndoPlanTest& t) {
       // What levelling writes: later nudge dates.
       auto record = std::make_unique<CUndoTaskPS>(t.Plan(), LoadResString(kStrLevelingUndo));
       // Two tasks under one record: the step covers the plan's nudge dates together, not one task
       // at a time.
       t.Plan().NudgeTask(t.Index("C"), 0, 4, false);
       t.Plan().NudgeTask(t.Index("D"), 0, 2, true);
       record->SaveAfterState();
       // Adding the record is skipped if it sees no change, and the test then stops at its count
       // of steps.
       ASSERT_TRUE(record->HasChanged());
       t.Plan().AddUndo(std::move(record));
     },
     "Undo leveling"},
    {"BookmarkedOnly", {},
     [](ViewUndoPlanTest& t) {
       // Made before the flag and the filter change, so one step covers both. The description set
       // next replaces the record's own in the menu text.
       auto record = std::make_unique<CUndoFilter>(t.Plan(), t.View());
       record->SetDescription("show only bookmarked tasks");
       // The view's filter standing in for the bookmarks.
       t.View().SetBookmarkedOnlyUnrecorded(true);
       CFilter filter(&t.Plan().GetTaskFields());
       filter.SetDescription("Only D");
       filter.GetCriterion(filter.AppendCriterion()).Selection = "D";
       t.View().GetTaskList()->GetFilter() = filter;
       // The filter has to be applied to the rows before the after state is saved, and the record
       // joins the list last.
       t.View().RefilterTasks();
       record->SaveAfterState();
       t.Plan().AddUndo(std::move(record));
     },
     "Undo show only bookmarked tasks"},
};

// Found by GoogleTest through the argument's type. Without it a failing case would be printed as
// raw bytes.
void PrintTo(const ViewUndoCase& c, std::ostream* out) { *out << c.name; }

// Where two streams first differ, with the bytes around it (control
// characters as dots), for a short failure message.
std::string UndoStreamExcerpt(const std::string& stream, std::size_t at) {
  // Up to 40 bytes before the difference and 80 in all: a difference at byte 100 shows bytes 60 to
  // 139, one at byte 10 shows bytes 0 to 79. The position never exceeds the stream's length, so
  // substr does not throw.
  std::string excerpt = stream.substr(at > 40 ? at - 40 : 0, 80);
  for (char& ch : excerpt) {
    // The cast matters where char is signed: bytes from 128 up would be negative there and turn
    // into dots as well.
    if (static_cast<unsigned char>(ch) < 32) ch = '.';
  }
  return excerpt;
}

::testing::AssertionResult SameUndoStream(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // Stops at the first unequal byte or at the end of the shorter stream. If one stream is the
  // beginning of the other, the position is the shorter length and the sizes in the message tell
  // the rest.
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << "streams of " << actual.size() << " and " << expected.size()
                                       << " bytes differ from byte " << at << "\n"
                                       << UndoStreamExcerpt(actual, at) << "\n"
                                       << UndoStreamExcerpt(expected, at);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class ViewUndoTableTest : public ViewUndoPlanTest, public ::testing::WithParamInterface<ViewUndoCase> {};

TEST_P(ViewUndoTableTest, UndoGivesBackTheStreamsOfBeforeAndRedoThoseOfAfter) {
  const ViewUndoCase& c = GetParam();
  if (c.setUp) c.setUp(*this);
  // After the setup, whose commands may have recorded steps, and before the streams are taken, so
  // the count of one below belongs to the command alone.
  Plan().ClearUndoList();
  const std::string planBefore = PlanStream();
  const std::string viewBefore = ViewStream();
  const std::vector<std::string> shownBefore = Shown();

  c.command(*this);
  // Stops the case here, since Undo and Redo would otherwise act on nothing or on the wrong step.
  ASSERT_EQ(UndoCount(), 1) << "one step";
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), c.undoText);
  const std::string planAfter = PlanStream();
  const std::string viewAfter = ViewStream();
  const std::vector<std::string> shownAfter = Shown();
  // Without a real change the comparisons below would pass even if Undo did nothing.
  EXPECT_TRUE(planAfter != planBefore || viewAfter != viewBefore) << "the command changed something";

  Plan().OnUndo();
  EXPECT_TRUE(SameUndoStream(PlanStream(), planBefore));
  EXPECT_TRUE(SameUndoStream(ViewStream(), viewBefore));
  // The rows are compared separately from the streams, so a record that restores the settings but
  // forgets to rebuild the view is caught.
  EXPECT_EQ(Shown(), shownBefore);

  Plan().OnRedo();
  EXPECT_TRUE(SameUndoStream(PlanStream(), planAfter));
  EXPECT_TRUE(SameUndoStream(ViewStream(), viewAfter));
  EXPECT_EQ(Shown(), shownAfter);
  // The step moves back to the undo side. A command run again by Redo could add a second one, and
  // this count would show it.
  EXPECT_EQ(UndoCount(), 1) << "Redo records nothing of its own";
  EXPECT_FALSE(Plan().GetUndoHistory().CanRedo());

  // Runs from the state Redo produced, so it catches a record that used up or overwrote its before
  // state in the first round.
  Plan().OnUndo();
  EXPECT_TRUE(SameUndoStream(PlanStream(), planBefore)) << "a second Undo replays the same";
  EXPECT_TRUE(Prompt().Messages().empty());
}

// Each case appears under its own name instead of an index, so a single record can be run by a
// filter.
INSTANTIATE_TEST_SUITE_P(Records, ViewUndoTableTest, ::testing::ValuesIn(kViewUndoCases),
                         [](const ::testing::TestParamInfo<ViewUndoCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quel
