/*
 * Drives the resource graph's commands against a three-task plan, with scripted objects answering
 * in place of its dialogs and its filter selector. MakeGraph comes first in every test and leaves
 * the plan unmodified, so a later IsModified speaks for the command under test. Undo counts are
 * compared with a count taken just before the action. That separates style changes, which mark the
 * plan but add no step, from filter picks, which add one.
 */
#include "views/resgraph/res_graph_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/file_exception.h"
#include "document/definitions/definition_dialogs.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_menus.h"
#include "document/editing/undo/undo_list.h"
#include "model/filters/filter.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/views/common/scripted_definition_selector.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/common/definition_picks/view_filter_picks.h"
#include "views/resgraph/res_graph_style_dialogs.h"

namespace quel {
namespace {

// Dialogs that change the fields as a test says and answer OK or Cancel.
class ScriptedResGraphDialogs final : public IResGraphDialogs {
 public:
  bool RunStyles(ResStylesFields& fields) override {
    // Counted before the answer is given, so a cancelled dialog can be told from one that never
    // opened.
    ++stylesRuns;
    // Calling an empty std::function throws, so a test that scripts no edit has to skip this.
    if (editStyles) editStyles(fields);
    return ok;
  }
  bool RunContents(ResContentsFields& fields) override {
    ++contentsRuns;
    if (editContents) editContents(fields);
    return ok;
  }

  // One answer serves both dialogs; the edits are made even when it is false.
  bool ok = true;
  int stylesRuns = 0;
  int contentsRuns = 0;
  std::function<void(ResStylesFields&)> editStyles;
  std::function<void(ResContentsFields&)> editContents;
};

class ResGraphCommandsTest : public ResGraphTestPlan {
 protected:
  // Builds the plan before the view and paints once, because the header height is only known after
  // a paint. The modified flag is cleared last so that nothing done during setup counts as a
  // change.
  CViewResGraph& MakeGraph() {
    MakeThreeTasks(true);
    CViewResGraph& graph = MakeView();
    // The view gets a pointer to the fixture's member, so edits scripted after this call still
    // reach it.
    graph.SetDialogs(&dialogs);
    Paint();  // header metrics
    document->SetModifiedFlag(false);
    return graph;
  }
  int UndoSteps() { return document->GetUndoHistory().GetUndoCount(); }
  // Writes a filter with a single criterion on the task ID and hands the path back, so a selector
  // can be built from the result. The description, such as "Only B", is the name the graph later
  // reports. The target folder has to exist first.
  std::filesystem::path SaveIdFilter(const std::filesystem::path& file, const std::string& id) {
    CFilter filter(&document->GetTaskFields());
    filter.SetDescription("Only " + id);
    filter.GetCriterion(filter.AppendCriterion()).Selection = id;
    CFileException error;
    // ASSERT_TRUE would not compile here, as it needs a function returning void; after a failure
    // the path is still returned.
    EXPECT_TRUE(WriteFilterFile(file, filter, error));
    return file;
  }

  ScriptedResGraphDialogs dialogs;
  TempDir folder;
};

TEST_F(ResGraphCommandsTest, OkOnTheStylesDialogChangesTheGraphMarksThePlanAndMakesNoUndoStep) {
  CViewResGraph& graph = MakeGraph();
  const int steps = UndoSteps();
  dialogs.editStyles = [](ResStylesFields& fields) {
    // Selecting comes first, since SetType takes no series and works on the selected one.
    fields.SelectStyle(kSeriesOverDemand);
    fields.SetType(2);
    fields.SetFixedScale(true);
    fields.scaleMaximum = 100.0;
    fields.contents.showBudget = 1;
  };
  ASSERT_TRUE(graph.RunCommand(kResGraphStylesCommand));
  EXPECT_EQ(dialogs.stylesRuns, 1);
  // The type was set with the over-demand series selected, yet it is expected on the remaining
  // series too.
  EXPECT_EQ(graph.Settings().styles[kSeriesRemaining].type, 2);
  EXPECT_EQ(graph.Settings().scaleMode, u'v');
  EXPECT_DOUBLE_EQ(graph.Settings().scaleMaximum, 100.0);
  EXPECT_EQ(graph.Settings().showBudget, 1u);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(UndoSteps(), steps);
  // The next paint shows the fixed scale: its top label is the maximum.
  Paint();
  EXPECT_NE(Text("100"), nullptr);
}

TEST_F(ResGraphCommandsTest, CancelLeavesTheSettingsEvenAfterTheAttributesWereConfirmed) {
  CViewResGraph& graph = MakeGraph();
  // A copy by value, so later changes to the graph cannot alter what it is compared with.
  const ResGraphSettings before = graph.Settings();
  dialogs.ok = false;
  // The fields really are changed before Cancel is answered, which shows that the graph discards
  // them rather than that nothing was edited.
  dialogs.editStyles = [](ResStylesFields& fields) {
    fields.contents.showActual = 1;  // as an Attributes... sub-dialog confirmed
    fields.SetFill(0);
  };
  dialogs.editContents = [](ResContentsFields& fields) { fields.SetAccumulating(true); };
  graph.OnResourceGraphStyles();
  graph.OnGraphAttributes();
  EXPECT_EQ(dialogs.stylesRuns, 1);
  EXPECT_EQ(dialogs.contentsRuns, 1);
  EXPECT_EQ(graph.Settings(), before);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ResGraphCommandsTest, TheAttributesCommandChangesTheSeriesSettings) {
  CViewResGraph& graph = MakeGraph();
  dialogs.editContents = [](ResContentsFields& fields) {
    // Accumulation is switched on before its starting point is picked; the pair is expected to end
    // as code W.
    fields.SetAccumulating(true);
    fields.ClickPlanStart(true);
    fields.SetShowUnits(false);
  };
  ASSERT_TRUE(graph.RunCommand(kResGraphAttributesCommand));
  EXPECT_EQ(graph.Settings().accumulateCode, u'W');
  EXPECT_EQ(graph.Settings().valueKind, u'c');
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ResGraphCommandsTest, ADoubleClickOpensTheStylesOnlyInTheGraphBody) {
  CViewResGraph& graph = MakeGraph();
  const int left = graph.Settings().leftPaneWidth;
  const int header = graph.Metrics().headerHeight;
  // With a zero height the header case below would click at y = -1 and prove nothing.
  ASSERT_GT(header, 0);
  struct Case {
    int x, y, runs;
  };
  // The border takes a few pixels right of leftPaneWidth: an offset of 2 still hits it, 5 is
  // already body. Likewise header - 1 is the last header row.
  const Case cases[] = {{left + 5, header + 10, 1},   // body, just right of the border
                        {700, 300, 1},                // body
                        {700, header - 1, 0},         // header: the timescale
                        {left + 2, header + 10, 0},   // on the border
                        {left - 10, header + 10, 0},  // left pane: the resources
                        {20, 5, 0}};
  for (const Case& c : cases) {
    // The counter is shared by all cases, so each one starts again from zero.
    dialogs.stylesRuns = 0;
    graph.OnLButtonDblClk(c.x, c.y);
    EXPECT_EQ(dialogs.stylesRuns, c.runs) << c.x << "," << c.y;
  }
}

TEST_F(ResGraphCommandsTest, WithoutAWindowForDialogsTheCommandsDoNothing) {
  CViewResGraph& graph = MakeGraph();
  // Takes back the pointer set by MakeGraph; both handlers must then return without opening
  // anything.
  graph.SetDialogs(nullptr);
  const ResGraphSettings before = graph.Settings();
  graph.OnLButtonDblClk(700, 300);
  graph.OnGraphAttributes();
  EXPECT_EQ(graph.Settings(), before);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ResGraphCommandsTest, TheGraphAnswersItsMenuCommands) {
  CViewResGraph& graph = MakeGraph();
  CommandTarget& commands = graph.Commands();
  CommandState editing(kResGraphStylesCommand, true);
  // RunUpdate returns true because the graph handles the command, even though it reports it as
  // disabled.
  ASSERT_TRUE(commands.RunUpdate(editing));
  EXPECT_FALSE(editing.enabled);

  EXPECT_TRUE(graph.RunCommand(33014));  // accumulate
  EXPECT_TRUE(graph.Settings().Accumulating());
  EXPECT_TRUE(graph.RunCommand(33018));  // costs
  EXPECT_TRUE(graph.Settings().ShowsCosts());
  CommandState costs(33018);
  commands.RunUpdate(costs);
  EXPECT_TRUE(costs.radio);
  // The zoom steps build on each other: Months sets level 4, Zoom Out moves to 5, and the next
  // Zoom Out is refused because 5 is the last level.
  EXPECT_TRUE(graph.RunCommand(33301));  // Months
  EXPECT_EQ(graph.Settings().zoomLevel, 4);
  EXPECT_TRUE(graph.RunCommand(33103));  // Zoom Out
  EXPECT_EQ(graph.Settings().zoomLevel, 5);
  EXPECT_FALSE(graph.RunCommand(33103));  // no further out
  EXPECT_TRUE(graph.RunCommand(33199));  // Ignore Filter
  CommandState ignore(33199);
  commands.RunUpdate(ignore);
  EXPECT_EQ(ignore.checked, 1);
}

TEST_F(ResGraphCommandsTest, AFilterPickNarrowsTheGraphsTasksAndOneUndoRestoresThem) {
  CViewResGraph& graph = MakeGraph();
  std::filesystem::create_directories(folder.path() / "user");
  // The path option and the filter file must both be in place before the menus are rebuilt, or the
  // first filter id would have no entry.
  context.Context().options.otherPath = (folder.path() / "user").string();
  SaveIdFilter(folder.path() / "user" / "only_b.flt", "B");
  document->RebuildDefinitionMenus();
  ASSERT_FALSE(document->GetDefinitionMenus().filters.Entries().empty());
  const int all = graph.GetTaskList()->GetCount();
  ASSERT_EQ(all, 3);
  const int steps = UndoSteps();

  ASSERT_TRUE(ApplyFilterMenuPick(graph, kFilterMenuFirstId));
  EXPECT_EQ(graph.GetTaskList()->GetCount(), 1);
  EXPECT_EQ(document->GetTask(graph.GetTaskList()->GetTaskAt(0))->ID, "B");
  std::string name;
  EXPECT_EQ(*graph.GetFilterName(&name), "Only B");
  EXPECT_EQ(UndoSteps(), steps + 1);
  EXPECT_TRUE(document->IsModified());

  document->OnUndo();
  EXPECT_EQ(graph.GetTaskList()->GetCount(), all);
  // An id the menu does not hold changes nothing.
  EXPECT_FALSE(ApplyFilterMenuPick(graph, kFilterMenuFirstId + 1));
  EXPECT_EQ(graph.GetTaskList()->GetCount(), all);
}

TEST_F(ResGraphCommandsTest, AFilterChosenInTheSelectorIsAppliedAndCancelOrABrokenFileChangesNothing) {
  CViewResGraph& graph = MakeGraph();
  const std::filesystem::path file = SaveIdFilter(folder.path() / "only_c.flt", "C");
  ScriptedDefinitionSelector chosen(file);
  ASSERT_TRUE(ChooseAndApplyFilter(graph, chosen));
  EXPECT_EQ(chosen.askedType, 2);
  EXPECT_EQ(graph.GetTaskList()->GetCount(), 1);
  // Taken after the first filter was applied, so only steps from the two failing choices would
  // show.
  const int steps = UndoSteps();

  ScriptedDefinitionSelector cancelled(std::nullopt);
  EXPECT_FALSE(ChooseAndApplyFilter(graph, cancelled));
  const std::filesystem::path broken = folder.path() / "broken.flt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // selector's file is read.
  std::ofstream(broken) << "not a filter";
  ScriptedDefinitionSelector brokenChoice(broken);
  EXPECT_FALSE(ChooseAndApplyFilter(graph, brokenChoice));
  // Still 1 and not 3: the failed choices keep the earlier filter instead of clearing it.
  EXPECT_EQ(graph.GetTaskList()->GetCount(), 1);
  EXPECT_EQ(UndoSteps(), steps);
}

}  // namespace
}  // namespace quel
