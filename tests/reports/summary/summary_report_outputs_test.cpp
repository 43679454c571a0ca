// The report's risk outputs drawn from a real risk run: which elements and
// pictures each option asks for, the picture names, the single-task
// graphs and the plan's sensitivity settings around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/risk/sensitivity_settings.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_outputs.h"
#include "reports/summary/summary_report_progress.h"
#include "reports/summary/summary_report_writer.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/reports/summary/html_report_reader.h"
#include "tests/reports/summary/recording_pictures.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Names of the child elements in document order; the XPath star passes over text and comments.
std::vector<std::string> OutputChildNames(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  CXmlNodeListWrapper children = node.SelectNodes("*");
  for (int i = 0; i < children.GetCount(); ++i) names.push_back(children.GetItem(i).GetBaseName());
  return names;
}

// Packs the plan's sensitivity settings into one line: duration task, measure, duration scope,
// cost task, cost scope. A100 with measure 0 and both scopes 1 gives "A100/0,1/A100,1".
std::string SensitivityNote(CBrenmoDoc& plan) {
  const TaskSensitivitySettings s = LoadTaskSensitivitySettings(plan);
  return s.durationTask + "/" + std::to_string(s.measure) + "," + std::to_string(s.durationScope) + "/" +
         s.costTask + "," + std::to_string(s.costScope);
}

// Gives each test a plan with finished risk results and a port that records pictures, so the tests
// can see what was asked for and in which order.
class SummaryOutputsTest : public RiskRunFixture {
 protected:
  SummaryOutputsTest() {
    context.Context().SetPictures(pictures);
    int previous = -1;
    // Three tasks in a chain, each with a uniform risk from 10 to 20 around its duration of 15.
    // The middle id holds a backslash and a colon, which a Windows file name cannot contain.
    for (const char* id : {"A100", "A\\1:2", "B7"}) {
      const int task = Add(id, 15);
      UniformRisk(task, 10, 20);
      // The first task has no predecessor, hence the -1.
      if (previous >= 0) Link(previous, task);
      previous = task;
    }
    doc->RunTimeAnalysis(0, 0);
    EXPECT_TRUE(Run(40));
    // Currency of the results is an input, not something worked out from the plan, so a test can
    // make them stale by clearing this flag.
    inputs.resultsCurrent = true;
    inputs.reportFolder = folder.path() / "report";
    std::filesystem::create_directories(inputs.reportFolder);
  }

  // Only turns options on; those not named keep the state they had.
  void Check(std::initializer_list<int> checks) {
    for (int check : checks) inputs.options.checks[static_cast<std::size_t>(check)] = true;
  }

  // Builds the frame into a new document and then lets the outputs writer fill the graph sections
  // under the same root. The document is kept in a member so that it lives as long as the nodes
  // the tests look at.
  CXmlNodeWrapper Build() {
    report = std::make_unique<CXmlDocumentWrapper>(&context.Context());
    BuildSummaryReportDocument(*doc, inputs, *report);
    CXmlNodeWrapper root = report->GetRoot();
    WriteSummaryRiskOutputs(*doc, inputs, root);
    return root;
  }

  std::string InFolder(const std::string& name) const { return (inputs.reportFolder / name).string(); }

  std::shared_ptr<RecordingPicturePort> pictures = std::make_shared<RecordingPicturePort>();
  SummaryReportInputs inputs;
  std::unique_ptr<CXmlDocumentWrapper> report;
};

TEST_F(SummaryOutputsTest, StaleResultsLeaveTheOutputsEmptyAndDrawNothing) {
  // Graphs and a task are asked for, so only the stale flag can be the reason that nothing is
  // drawn.
  Check({kChkDgFinish, kChkDgCost, kChkTgDurSen, kChkTgCost});
  inputs.outputTasks = {SummaryTaskRow{"A100"}};
  inputs.resultsCurrent = false;
  const CXmlNodeWrapper root = Build();
  for (const char* section : {"DistributionGraph", "TornadoGraph", "SingleTaskGraphs"})
    EXPECT_TRUE(OutputChildNames(root.FindNode(section)).empty()) << section;
  EXPECT_TRUE(pictures->pictures.empty());
}

TEST_F(SummaryOutputsTest, OptionsOffGiveOnlyTheirFlags) {
  const CXmlNodeWrapper root = Build();
  EXPECT_EQ(OutputChildNames(root.FindNode("DistributionGraph")),
            (std::vector<std::string>{"Finish", "Cost", "NPV", "IRR"}));
  EXPECT_EQ(OutputChildNames(root.FindNode("TornadoGraph")),
            (std::vector<std::string>{"DurSen", "CostSen", "SSI", "DurCruc", "DurCrit"}));
  // Four distribution graphs and five tornado graphs each say 0, and the next query finds no other
  // element beside those flags in the distribution section.
  EXPECT_EQ(root.SelectNodes("DistributionGraph/*/Checked[.='0']").GetCount(), 4);
  EXPECT_EQ(root.SelectNodes("TornadoGraph/*/Checked[.='0']").GetCount(), 5);
  EXPECT_EQ(root.SelectNodes("DistributionGraph/*/*[local-name()!='Checked']").GetCount(), 0);
  EXPECT_TRUE(OutputChildNames(root.FindNode("SingleTaskGraphs")).empty());
  EXPECT_TRUE(pictures->pictures.empty());
}

TEST_F(SummaryOutputsTest, EveryPlanGraphIsDrawnUnderTheNameItsSourceGives) {
  Check({kChkDgFinish, kChkDgCost, kChkDgNpv, kChkDgIrr, kChkTgDurSen, kChkTgCost, kChkTgSsi, kChkTgCrit,
         kChkTgCruc});
  const CXmlNodeWrapper root = Build();
  // The results hold no NPV values: the pictures are drawn all the same.
  EXPECT_EQ(root.FindNode("DistributionGraph/NPV/Source").GetText(), "NODATA");
  EXPECT_EQ(root.FindNode("DistributionGraph/IRR/Source").GetText(), "NODATA");
  EXPECT_TRUE(root.FindNode("DistributionGraph/NPV/Values").IsValid());
  // CostSen and SSI each appear twice. For the cost graph the first element holds the picture's
  // path as its own text and the second holds it in Source, and both name the same file.
  EXPECT_EQ(OutputChildNames(root.FindNode("TornadoGraph")),
            (std::vector<std::string>{"DurSen", "CostSen", "CostSen", "SSI", "SSI", "DurCruc", "DurCrit"}));
  EXPECT_EQ(root.FindNode("TornadoGraph/CostSen[1]").GetText(), InFolder("costsens.gif"));
  EXPECT_EQ(root.FindNode("TornadoGraph/CostSen[2]/Source").GetText(), InFolder("costsens.gif"));

  std::vector<std::string> drawn;
  for (const RecordedPicture& picture : pictures->pictures) {
    drawn.push_back(picture.request.file.string());
    // Something must have been drawn in each picture, including NPV and IRR, which have no data.
    EXPECT_GT(picture.commands, 0u) << picture.request.file;
    EXPECT_DOUBLE_EQ(picture.request.scale, 0.25);
  }
  // The order of drawing is fixed: the distributions first, then the tornado graphs, with durcruc
  // ahead of durcrit although the options were named the other way round.
  const std::vector<std::string> expected = {
      InFolder("finish.gif"), InFolder("cost.gif"),     InFolder("npv.gif"),     InFolder("irr.gif"),
      InFolder("dursen.gif"), InFolder("costsens.gif"), InFolder("ssi.gif"),     InFolder("durcruc.gif"),
      InFolder("durcrit.gif")};
  // An exact match also shows that no picture is drawn twice, even where two elements refer to it.
  EXPECT_EQ(drawn, expected);
  // Leaves out the NODATA entries, which are not paths; every other Source must name a picture
  // that was drawn.
  CXmlNodeListWrapper sources = root.SelectNodes("DistributionGraph/*/Source[.!='NODATA'] | TornadoGraph/*/Source");
  for (int i = 0; i < sources.GetCount(); ++i) {
    const std::string source = sources.GetItem(i).GetText();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), source), drawn.end()) << source;
  }
}

// The pictures are written at a quarter of the size they are drawn at: their
// texts are drawn large enough to read on the report's page.
TEST_F(SummaryOutputsTest, EveryPicturesTextsKeepAReadableSize) {
  Check({kChkDgFinish, kChkDgCost, kChkTgDurSen, kChkTgCrit});
  Build();
  // One picture for each option; without this check the loop below would pass on an empty list.
  ASSERT_EQ(pictures->pictures.size(), 4u);
  for (const RecordedPicture& picture : pictures->pictures) {
    EXPECT_GE(picture.smallestTextPixels, 8.0) << picture.request.file;
    EXPECT_DOUBLE_EQ(picture.request.scale, 0.25);
  }
}

TEST_F(SummaryOutputsTest, TheGraphsAreTheOutputStageOfTheProgress) {
  Check({kChkDgFinish, kChkDgCost, kChkTgDurSen});
  inputs.outputTasks = {SummaryTaskRow{"A100"}, SummaryTaskRow{"Gone"}};
  // A100 wants two of its four graphs. With the three plan graphs that makes 5 steps; the task
  // Gone is not in the plan and adds none, although it asks for all four.
  inputs.outputTasks[0].graphs = {true, false, true, false};
  inputs.outputTasks[1].graphs = {true, true, true, true};
  RecordingProgressWindow window;
  CRiskSummaryDlgProgress progress(window, 2, 3);
  progress.StepOverall();
  // The inputs keep the address of a local object, so it serves only for a Build within this test.
  inputs.progress = &progress;
  Build();
  EXPECT_EQ(window.Position(), 2);
  EXPECT_EQ(window.DetailUpper(), 5);
  // The steps taken equal the upper limit: the detail bar ends full, and the number of pictures
  // agrees with it.
  EXPECT_EQ(progress.DetailCount(), 5);
  EXPECT_EQ(pictures->pictures.size(), 5u);
}

TEST_F(SummaryOutputsTest, DistributionValuesAreTheShownStatisticsInOrder) {
  Check({kChkDgFinish});
  const CXmlNodeWrapper root = Build();
  CXmlNodeListWrapper titles = root.SelectNodes("DistributionGraph/Finish/Values/Value/Title");
  // Checked first because the next line reads item 0.
  ASSERT_GT(titles.GetCount(), 0);
  EXPECT_EQ(titles.GetItem(0).GetText(), "Minimum");
  CXmlNodeListWrapper values = root.SelectNodes("DistributionGraph/Finish/Values/Value/Value");
  // Titles and values are paired by position, so the title at the same index names the statistic
  // that came out empty.
  for (int i = 0; i < values.GetCount(); ++i)
    EXPECT_FALSE(values.GetItem(i).GetText().empty()) << titles.GetItem(i).GetText();
}

TEST_F(SummaryOutputsTest, SingleTaskGraphsKeepPicturesInTheFolderAndThePlanSettings) {
  // The plan gets settings of its own, for B7 with measure 2, which differ from those used for
  // drawing. If they were not put back afterwards, the comparison at the end would show it.
  TaskSensitivitySettings planSettings = LoadTaskSensitivitySettings(*doc);
  planSettings.durationTask = "B7";
  planSettings.measure = 2;
  StoreTaskSensitivitySettings(*doc, planSettings);
  // Cleared after the settings are stored, so that a flag found set at the end could only come
  // from the build.
  doc->SetModifiedFlag(false);
  // Called for each recorded picture; its result becomes the picture's note, which catches the
  // settings that hold at that moment and are gone after the build.
  pictures->observe = [this] { return SensitivityNote(*doc); };
  SummaryTaskRow none{"B7"};
  // A listed task with no graphs still gets its element, with id and description only.
  none.graphs = {false, false, false, false};
  inputs.outputTasks = {SummaryTaskRow{"A100"}, SummaryTaskRow{"A\\1:2"}, none, SummaryTaskRow{"gone"}};
  const CXmlNodeWrapper root = Build();

  // The three rows whose tasks exist; the row for gone is dropped.
  EXPECT_EQ(root.SelectNodes("SingleTaskGraphs/Task").GetCount(), 3);
  EXPECT_EQ(OutputChildNames(root.FindNode("SingleTaskGraphs/Task[ID='A100']")),
            (std::vector<std::string>{"ID", "Description", "Finish", "Cost", "DurSen", "CostSen"}));
  EXPECT_EQ(OutputChildNames(root.FindNode("SingleTaskGraphs/Task[ID='B7']")),
            (std::vector<std::string>{"ID", "Description"}));
  EXPECT_EQ(root.FindNode("SingleTaskGraphs/Task[1]/Finish/Source").GetText(), InFolder("A100_finish.gif"));
  // The backslash and the colon become underscores in the file name, while the ID element keeps
  // the id as it is.
  EXPECT_EQ(root.FindNode("SingleTaskGraphs/Task[2]/CostSen/Source").GetText(), InFolder("A_1_2_costsen.gif"));
  // Two tasks with four graphs each; the other two rows draw nothing.
  ASSERT_EQ(pictures->pictures.size(), 8u);
  for (const RecordedPicture& picture : pictures->pictures)
    EXPECT_EQ(picture.request.file.parent_path(), inputs.reportFolder) << picture.request.file;
  // The tornado graphs were drawn against each task's own settings.
  EXPECT_EQ(pictures->pictures[2].note, "A100/0,1/A100,1");
  EXPECT_EQ(pictures->pictures[7].note, "A\\1:2/0,1/A\\1:2,1");
  // The settings were changed for each task while drawing, yet the plan ends with its own again
  // and is not marked as modified.
  EXPECT_EQ(LoadTaskSensitivitySettings(*doc), planSettings);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(SummaryOutputsTest, ThePageShowsEveryPictureItNames) {
  Check({kChkDgFinish, kChkDgNpv, kChkTgDurSen, kChkTgCost});
  // A new row has all four graphs on, so this task adds four pictures to the page.
  inputs.outputTasks = {SummaryTaskRow{"A\\1:2"}};
  std::filesystem::create_directories(folder.path() / "reports");
  const std::filesystem::path page = WriteSummaryRiskReport(
      *doc, context.Context(), inputs, folder.path() / "reports", SourceTreePath("resources/Others/SummaryRiskReport.xsl"));
  ASSERT_FALSE(page.empty());
  const HtmlReportReader html(page);
  ASSERT_TRUE(html.Loaded());
  std::vector<std::string> drawn;
  // The NPV picture is drawn but has no data, so its Source is not a path and the page does not
  // show it.
  for (const RecordedPicture& picture : pictures->pictures)
    if (picture.request.file.stem() != "npv") drawn.push_back(picture.request.file.string());
  const std::vector<std::string> shown = html.Texts("//img/@src");
  // Compared as lists: the page shows the pictures in the order they were drawn, none left out and
  // none repeated.
  EXPECT_EQ(shown, drawn);
  for (const std::string& source : shown) {
    EXPECT_TRUE(std::filesystem::is_regular_file(source)) << source;
    // The pictures lie in the same folder as the page that refers to them.
    EXPECT_EQ(std::filesystem::path(source).parent_path(), page.parent_path()) << source;
  }
  const std::vector<std::string> titles = html.Texts("//table[@id='DistributionGraph-Finish']//th");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.front(), "Minimum");
  // One cell for each heading, so values and titles stay lined up in the table.
  EXPECT_EQ(static_cast<std::size_t>(html.Count("//table[@id='DistributionGraph-Finish']//td")), titles.size());
  EXPECT_EQ(html.Texts("//table[@id='TornadoGraph-CostSen']//td").size(), 1u);
  // The table's id carries the task id unchanged, unlike the picture names, which replace some
  // characters.
  EXPECT_EQ(html.Count("//table[@id='SingleTask-A\\1:2']"), 1);
}

struct SensitivityCase {
  int taskType;
  // Whether the task type has single-task settings at all; when false, the settings must be left
  // as they were.
  bool given;
  int measure, durationScope, costScope;
};

class SingleTaskSensitivityTable : public ::testing::TestWithParam<SensitivityCase> {};

TEST_P(SingleTaskSensitivityTable, SettingsFollowTheTaskType) {
  const SensitivityCase& c = GetParam();
  TaskSensitivitySettings settings;
  // No supported type gives a 9, so a 9 found afterwards means that the field was not touched.
  settings.measure = 9, settings.durationScope = 9, settings.costScope = 9;
  EXPECT_EQ(SingleTaskSensitivity(c.taskType, "T1", settings), c.given);
  EXPECT_EQ(settings.measure, c.measure);
  EXPECT_EQ(settings.durationScope, c.durationScope);
  EXPECT_EQ(settings.costScope, c.costScope);
  // The duration task is filled in only for a supported type; otherwise it stays empty.
  EXPECT_EQ(settings.durationTask, c.given ? "T1" : "");
}

// Normal tasks and both milestones share one set of values, monitor and hammock tasks another, and
// summary tasks have their own. Type 6 gets none, so its row expects the three nines back.
INSTANTIATE_TEST_SUITE_P(TaskTypes, SingleTaskSensitivityTable,
                         ::testing::Values(SensitivityCase{kTaskNormal, true, 0, 1, 1},
                                           SensitivityCase{kTaskStartMilestone, true, 0, 1, 1},
                                           SensitivityCase{kTaskFinishMilestone, true, 0, 1, 1},
                                           SensitivityCase{kTaskSummary, true, 1, 2, 2},
                                           SensitivityCase{kTaskMonitor, true, 1, 0, 0},
                                           SensitivityCase{kTaskHammock, true, 1, 0, 0},
                                           SensitivityCase{6, false, 9, 9, 9}));

struct PictureNameCase {
  const char* id;
  const char* expected;
};

class SummaryPictureNameTable : public ::testing::TestWithParam<PictureNameCase> {};

TEST_P(SummaryPictureNameTable, NamesStayInsideTheFolder) {
  EXPECT_EQ(SummaryPictureName(GetParam().id, "finish"), GetParam().expected);
}

// Each character that cannot stand in a file name becomes one underscore, so A\1:2 gives A_1_2.
// Dots are kept: ../x turns into .._x, which has no separator left and so names a file in the
// folder itself.
INSTANTIATE_TEST_SUITE_P(Ids, SummaryPictureNameTable,
                         ::testing::Values(PictureNameCase{"A100", "A100_finish"},
                                           PictureNameCase{"A\\1:2", "A_1_2_finish"},
                                           PictureNameCase{"../x", ".._x_finish"},
                                           PictureNameCase{"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g_finish"}));

}  // namespace
}  // namespace quel
