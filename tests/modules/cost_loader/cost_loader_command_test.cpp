// "Create Cost Loading Matrix" over a real headless plan: the refusals
// before anything starts, the template's checks, the workbook saved as a
// new file in the user's documents and handed to the desktop, the help page
// and the about box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "modules/cost_loader/cost_loader_command.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "tests/modules/cost_loader/cost_loader_plan_fixture.h"
#include "tests/modules/cost_loader/cost_matrix_readback.h"

namespace quel::costload {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shown after a workbook has been written and opened. Tests of refusals expect another text in its
// place.
constexpr const char* kDoneMessage =
    "The cost loading matrix for this plan will now show in Excel.\r\nAdd costs using the Cost Estimate sheet and "
    "matrix, and use the buttons to load them back into this plan.";

// Reads in binary mode, so two results are equal only when the files are the same byte for byte. A
// file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds a costed plan to the fixture for the one test that follows values into the workbook. The
// other tests make a task or two of their own, enough to reach the refusal or file name they
// check.
class CostLoaderCommandTest : public CostLoaderPlanTest {
 protected:
  // S1 over 007 and B2; 007 takes 2 of Crane_COST and 3 of Fuel; B2 takes
  // 5 of Fuel. Crane is made of one Crane_COST, whose amount has a
  // distribution; Crane_COST costs 50 a unit (of "_NONLABOR"), Fuel 10 (of
  // "_MATERIALS").
  void BuildCranePlan() {
    summary_ = AddTask("S1", "Works", 0);
    dig_ = AddTask("007", "Dig", 4);
    pour_ = AddTask("B2", "Pour", 6);
    SetParent(*dig_, summary_);
    SetParent(*pour_, summary_);
    const Ref<Dispatch> crane = AddResource("Crane", "Mobile crane");
    const Ref<Dispatch> craneCost = AddResource("Crane_COST", "Crane costs");
    PutValue(*AddPart(*craneCost, "_NONLABOR"), "Amount", {Variant::R8(50)});
    // Loading 1 is the one named "Back", which the test expects in the estimate's F4.
    PutValue(*craneCost, "DefaultLoading", {Variant::I4(1)});
    // The distribution sits on Crane's part, not on Crane_COST itself. Its values 40, 50 and 80
    // over the unit cost of 50 give the factors 0.8, 1 and 1.6.
    craneRisk_ = GetObjectValue(*AddPart(*crane, "Crane_COST"), "RiskAmount", {Variant::I4(-1)});
    PutValue(*craneRisk_, "Max", {Variant::R8(80)});
    PutValue(*craneRisk_, "MostLikely", {Variant::R8(50)});
    PutValue(*craneRisk_, "Min", {Variant::R8(40)});
    PutValue(*AddPart(*AddResource("Fuel", "Diesel"), "_MATERIALS"), "Amount", {Variant::R8(10)});
    Assign(*dig_, "Crane_COST", 2);
    Assign(*dig_, "Fuel", 3);
    Assign(*pour_, "Fuel", 5);
    // The analysis runs last, once durations, parents and assignments are in, as the test then
    // reads demands and remaining costs from the plan.
    CallMethod(*plan_, "TimeAnalyse");
  }
  // Works out an item's expected cost from the plan apart from the command: the resource's cost
  // per unit times the demand summed over the tasks. BuildCranePlan must have run, since the task
  // references are empty before it.
  double RemainingCostOf(const std::string& resource) {
    double demand = 0;
    for (Dispatch* task : {summary_.Get(), dig_.Get(), pour_.Get()}) {
      // Tasks with a summary level are passed over, so that a summary's demand is not added to
      // that of the tasks under it.
      if (GetLong(*task, "SummaryLevel") != 0) continue;
      demand += GetReal(*task, "GetResourceDemand", {Variant::Text(resource), Variant::I4(2), Variant::Date(0),
                                                     Variant::Date(0), Variant::Bool(true), Variant::I4(0)});
    }
    return GetReal(*GetObjectValue(*GetObjectValue(*plan_, "Resources"), "Item", {Variant::Text(resource)}), "Cost") *
           demand;
  }

  Ref<Dispatch> summary_, dig_, pour_, craneRisk_;
};

TEST_F(CostLoaderCommandTest, TheMatrixIsANewWorkbookInTheDocumentsFolderShownOnTheDesktop) {
  BuildCranePlan();
  // The workbook is named after the plan's file: "Tower.plan" gives "Tower Cost Loading
  // Matrix.xlsx". The tests that never save their plan get "Plan Cost Loading Matrix.xlsx".
  CallMethod(*plan_, "SaveAs", {Variant::Text((home_.path() / "Tower.plan").string())});
  // Taken before the command runs, to be compared with the bytes after it.
  const std::string templateBefore = FileBytes(TemplateFile());
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre(kDoneMessage));
  EXPECT_EQ(prompt_.Shown()[0].caption, "Cost loading matrix");
  const std::filesystem::path matrix = Documents() / "Tower Cost Loading Matrix.xlsx";
  EXPECT_EQ(shell_.OpenedFiles(), std::vector<std::filesystem::path>{matrix});
  EXPECT_EQ(FileBytes(TemplateFile()), templateBefore) << "the template is only read";

  // The saved file is read in two ways: as text facts with formats and fills, and further down
  // through the program's own reader, where numbers are compared as doubles.
  const std::vector<std::string> facts = CostMatrixFacts(matrix);
  // The expected cost type is the description the plan itself gives _NONLABOR, the part Crane_COST
  // is made of, so the test does not depend on its wording.
  const std::string costType = GetText(*GetObjectValue(*GetObjectValue(*plan_, "Resources"), "Item",
                                                       {Variant::Text("_NONLABOR")}),
                                       "Description");
  const std::string estimate = "cell\tCost Estimate\t";
  EXPECT_THAT(facts, Contains("active\tCost Estimate"));
  // The plan keeps resource names in capitals.
  EXPECT_THAT(facts, Contains(estimate + "B4\t\"CRANE\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(estimate + "D4\t\"" + costType + "\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(estimate + "C4\t\"Mobile crane\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(estimate + "F4\t\"Back\"\tGeneral\t-\t0"));
  // The test sets no distribution type, so the name expected is that of whatever type the plan
  // reports.
  EXPECT_THAT(facts, Contains(estimate + "G4\t\"" + DistributionName(GetLong(*craneRisk_, "DistributionType")) +
                                  "\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(estimate + "H4\t0.8\tGeneral\t-\t0")) << "40 / 50";
  EXPECT_THAT(facts, Contains(estimate + "I4\t1\tGeneral\t-\t0")) << "50 / 50";
  EXPECT_THAT(facts, Contains(estimate + "J4\t1.6\tGeneral\t-\t0")) << "80 / 50";
  EXPECT_THAT(facts, Contains(estimate + "B5\t\"FUEL\"\tGeneral\t-\t0"));
  ExcelApplication reader(shell_, UserLocale{});
  ExcelWorkbook* book = reader.Workbooks().Open(matrix);
  ASSERT_NE(book, nullptr);
  const std::unique_ptr<ExcelWorksheet> sheet = book->Sheets().Item("Cost Estimate");
  // The lookup uses the companion's name, as Crane's row takes its cost from there.
  const double craneCost = RemainingCostOf("CRANE_COST");
  const double fuelCost = RemainingCostOf("FUEL");
  // Both costs must be above zero, or the comparisons below could pass with empty figures and
  // Fuel's share would divide by zero.
  EXPECT_GT(craneCost, 0);
  EXPECT_GT(fuelCost, 0);
  // Cells takes the row first, then the column, counted from 1: (4, 5) is E4, the cost of the
  // first estimate row.
  EXPECT_DOUBLE_EQ(sheet->Cells(4, 5).Value().number, craneCost);
  EXPECT_DOUBLE_EQ(sheet->Cells(5, 5).Value().number, fuelCost);
  // The plan's own cost resources are no items; the tasks keep the plan's order.
  EXPECT_EQ(sheet->Cells(6, 2).Value().type, CellType::Empty);
  const std::string at = "cell\tTask-Cost Matrix\t";
  EXPECT_THAT(facts, Contains(at + "B1\t\"" + (home_.path() / "Tower.plan").string() + "\"\tGeneral\t-\t0"));
  // S1 is a top summary, so it has the colour of level 0, index 20. The tasks under it have no
  // fill and are set in by two spaces.
  EXPECT_THAT(facts, Contains(at + "B8\t\"S1\"\t@\t" + PaletteFill(20) + "\t0"));
  EXPECT_THAT(facts, Contains(at + "B9\t\"007\"\t@\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "C10\t\"  Pour\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains("row\tTask-Cost Matrix\t10\t1"));
  // Fuel's shares: each assignment's remaining cost over the item's total;
  // Crane's are those of Crane_COST, which is no item of its own.
  const std::unique_ptr<ExcelWorksheet> shares = book->Sheets().Item("Task-Cost Matrix");
  const double digFuel = GetReal(*GetObjectValue(*GetObjectValue(*dig_, "ResourceAssignments"), "Item",
                                                 {Variant::Text("FUEL")}),
                                 "RemainingCost");
  // Items run across from column F in the estimate's order, so Crane is column 6 and Fuel column
  // 7. Row 9 is task 007, the second one below the headings.
  EXPECT_DOUBLE_EQ(shares->Cells(9, 7).Value().number, digFuel / fuelCost);
  EXPECT_GT(shares->Cells(10, 7).Value().number, 0);
  // Task 007 is assigned Crane_COST, not Crane, so Crane's column stays empty here.
  EXPECT_EQ(shares->Cells(9, 6).Value().type, CellType::Empty);
}

TEST_F(CostLoaderCommandTest, AnEarlierMatrixOfThePlanIsNeverReplaced) {
  AddTask("A", "Only", 1);
  // The file already bears the name the command would choose for an unsaved plan. Its content is
  // no workbook, so any rewriting would show in the comparison below.
  std::ofstream(Documents() / "Plan Cost Loading Matrix.xlsx") << "edited by the user";
  createCostLoaderMatrix(*app_);
  EXPECT_EQ(FileBytes(Documents() / "Plan Cost Loading Matrix.xlsx"), "edited by the user");
  // A number in brackets is added to the name, and it is this second file that gets opened.
  EXPECT_EQ(shell_.OpenedFiles(), std::vector<std::filesystem::path>{Documents() / "Plan Cost Loading Matrix (2).xlsx"});
}

TEST_F(CostLoaderCommandTest, AnImpactedRiskPlanIsRefusedBeforeAnythingStarts) {
  AddTask("A", "Only", 1);
  // This setting alone makes the plan count as impacted; the task in it is an ordinary one.
  CallMethod(*plan_, "SaveCustomSetting", {Variant::Text("RR2BUILTPLAN"), Variant::Text("RR2"),
                                           Variant::Text("SourcePlan"), Variant::Text("Original.plan")});
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre("You cannot create a cost loading matrix for an impacted risk plan.\r\n"
                                   "Close the impacted risk plan, and try again on the original plan."));
  EXPECT_EQ(prompt_.Shown()[0].caption, "Cost loading matrix");
  // The factory counts its calls, so zero shows that the refusal came before the spreadsheet
  // application was made.
  EXPECT_EQ(excel_.made, 0);
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

// Runs the command twice on one plan, first answering No and then Yes. The second run also shows
// that the first left nothing behind, since the workbook gets the plain name without a number.
TEST_F(CostLoaderCommandTest, ACollapsedSummaryAsksAndNoEndsWithNothingStartedYesTakesTheVisibleTasks) {
  const Ref<Dispatch> summary = AddTask("S1", "Works", 0);
  SetParent(*AddTask("A1", "Hidden", 2), summary);
  AddTask("B1", "Shown", 3);
  int index = -1;
  ASSERT_TRUE(Document().FindTaskIndexById("S1", index));
  // Collapsing S1 hides A1 and leaves S1 and B1 visible. The rows are rebuilt afterwards so that
  // the chart matches the task list before the command looks at it.
  Chart().GetTaskList()->CollapseTask(index, true);
  Chart().RebuildRows();
  // The answer is set before the command runs, because the command asks during the call.
  prompt_.Script(PromptResult::No);
  createCostLoaderMatrix(*app_);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_TRUE(prompt_.Shown()[0].text.starts_with(
      "This view does not include all the tasks in the plan as it has a filter applied or some summaries are "
      "collapsed.\r\nDo you want to continue?\r\n\r\nIf you press Yes,"));
  EXPECT_EQ(excel_.made, 0);
  EXPECT_THAT(DocumentsFiles(), IsEmpty());

  prompt_.Script(PromptResult::Yes);
  createCostLoaderMatrix(*app_);
  // The prompt keeps its earlier requests, both questions among them, so the closing message is
  // the last entry.
  EXPECT_EQ(prompt_.Shown().back().text, kDoneMessage);
  ExcelApplication reader(shell_, UserLocale{});
  ExcelWorkbook* book = reader.Workbooks().Open(Documents() / "Plan Cost Loading Matrix.xlsx");
  ASSERT_NE(book, nullptr);
  const std::unique_ptr<ExcelWorksheet> matrix = book->Sheets().Item("Task-Cost Matrix");
  // The matrix holds the visible tasks without a gap: S1 in row 8 and B1 directly below it, with
  // no row for the hidden A1.
  EXPECT_EQ(matrix->Cells(8, 2).Value(), CellValue::OfText("S1"));
  EXPECT_EQ(matrix->Cells(9, 2).Value(), CellValue::OfText("B1"));
  EXPECT_EQ(matrix->Cells(10, 2).Value().type, CellType::Empty);
}

TEST_F(CostLoaderCommandTest, ATemplateAlreadyHoldingTheMatrixIsRefusedAndShownAsItIs) {
  AddTask("A", "Only", 1);
  Workbook model;
  std::string error;
  ASSERT_TRUE(OpenWorkbook(TemplateFile(), model, error)) << error;
  // An empty sheet of that name is enough: the refusal goes by the name, not by what the sheet
  // holds.
  model.AddSheet("Task-Cost Matrix");
  ASSERT_TRUE(SaveWorkbook(model, TemplateFile(), error)) << error;
  // Read after the sheet has been added, so the comparison covers the command's run and not the
  // test's own change.
  const std::string before = FileBytes(TemplateFile());
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre("The cost loading matrix sheet (called Task-Cost Matrix) already exists in the "
                                   "cost loading template.\r\nTo start again, please delete or rename the sheet."));
  // The template itself is opened, so the user can see the sheet the message speaks of, and no
  // copy goes to the documents folder.
  EXPECT_EQ(shell_.OpenedFiles(), std::vector<std::filesystem::path>{TemplateFile()});
  EXPECT_EQ(FileBytes(TemplateFile()), before);
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, AMissingTemplateIsNamedWithTheErrorIconAndNothingIsShown) {
  AddTask("A", "Only", 1);
  std::filesystem::remove(TemplateFile());
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre("The file " + TemplateFile().string() + " does not exist or can't be opened"));
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Error);
  // Unlike the refusals over the plan, this one comes after the application was made, since it
  // takes the application to open the template.
  EXPECT_EQ(excel_.made, 1);
  EXPECT_THAT(shell_.OpenedFiles(), IsEmpty());
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, AnUnreadableTemplateIsNamedAsAMissingOne) {
  AddTask("A", "Only", 1);
  // The file exists but cannot be read as a workbook. The stream is a temporary, so it is closed
  // and its text written before the command starts.
  std::ofstream(TemplateFile(), std::ios::trunc) << "not a workbook";
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre("The file " + TemplateFile().string() + " does not exist or can't be opened"));
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, ATemplateWithoutItsNameIsRefusedUnderTheTemplatesTitle) {
  AddTask("A", "Only", 1);
  Workbook model;
  // The sheet has the expected name but the workbook defines no names, so this shows that the
  // sheet's name does not replace the defined one.
  model.AddSheet("Cost Estimate");
  std::string error;
  ASSERT_TRUE(SaveWorkbook(model, TemplateFile(), error)) << error;
  createCostLoaderMatrix(*app_);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  // The caption is not the module's own, which the other refusals use. Checking it tells the two
  // kinds of message apart.
  EXPECT_EQ(prompt_.Shown()[0].caption, "Quellarion Hazard Adept");
  EXPECT_TRUE(prompt_.Shown()[0].text.starts_with("The report template must contain the name CostEstimateTopLeft.\r\n"))
      << prompt_.Shown()[0].text;
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, WithoutAPlanOrAGanttChartNothingIsWritten) {
  CallMethod(*plan_, "Close", {Variant::Bool(false)});
  // The test's reference is dropped after closing, so that it does not hold on to the closed plan.
  plan_ = Ref<Dispatch>();
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre("The cost loading matrix needs a plan shown in a Gantt chart."));
  EXPECT_EQ(excel_.made, 0);
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, WithoutTheSpreadsheetProgramTheCommandSaysWhoToContact) {
  AddTask("A", "Only", 1);
  MissingExcelFactory missing;
  // The host holds a plain pointer to the factory, so the local object must live until the command
  // has returned.
  moduleHost_.excel = &missing;
  createCostLoaderMatrix(*app_);
  EXPECT_THAT(Texts(), ElementsAre("Either Microsoft Excel is not installed or there is a problem starting it.\r\n\r\n"
                                   "Please contact Quellarion (support@quellarion.com) for support."));
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, AWorkbookThatCannotBeWrittenNamesTheFileAndShowsNothing) {
  // A cell holds at most 32767 characters: the writer refuses the workbook.
  AddTask("A", std::string(40000, 'x'), 1);
  // Makes sure the plan kept the long description. Had it been cut to 32767 characters or fewer,
  // the workbook could be written and the test would no longer reach the failure.
  ASSERT_GT(GetText(*GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::I4(1)}), "Description").size(),
            32767u);
  createCostLoaderMatrix(*app_);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  // The test asks for the full path within the message and leaves the rest of the wording open.
  EXPECT_NE(prompt_.Shown()[0].text.find((Documents() / "Plan Cost Loading Matrix.xlsx").string()), std::string::npos)
      << prompt_.Shown()[0].text;
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Error);
  EXPECT_THAT(shell_.OpenedFiles(), IsEmpty());
  // The failed save must leave no partial file under the workbook's name.
  EXPECT_THAT(DocumentsFiles(), IsEmpty());
}

TEST_F(CostLoaderCommandTest, HelpOpensTheModulesPageAndSaysSoWhenItCannot) {
  std::vector<std::string> pages;
  // Records the path in place of opening a page, and returns true to report success. The list is
  // captured by reference, so it has to outlive the calls.
  moduleHost_.openPage = [&pages](const std::string& path) {
    pages.push_back(path);
    return true;
  };
  macroCostLoaderHelp(*app_);
  EXPECT_EQ(pages, std::vector<std::string>{(ProgramFolder() / "Help" / "cost_loading_matrix.html").string()});
  EXPECT_THAT(Texts(), IsEmpty());
  // An empty function leaves the module no way to open a page. The command must then show its
  // message and not call it.
  moduleHost_.openPage = {};
  macroCostLoaderHelp(*app_);
  EXPECT_THAT(Texts(), ElementsAre("There was a problem opening the Cost Loading on-line help."));
}

TEST_F(CostLoaderCommandTest, AboutNamesTheModulesVersion) {
  // Takes no application, unlike the other commands, so it needs no plan.
  macroAboutCLM();
  EXPECT_THAT(Texts(), ElementsAre("Quellarion Cost loading matrix module v1.9."));
  EXPECT_EQ(prompt_.Shown()[0].caption, "Cost loading matrix");
}

}  // namespace
}  // namespace quel::costload
