// The direct build over workbooks typed in the export's layout (two impact
// columns, one user field): merges, the error log, the row scan, and what
// is stored.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/app/clock.h"
#include "modules/common/register_progress.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "tests/modules/register_export/export_run_fixture.h"

namespace quel::regimport {
namespace {

using Cells = std::map<std::pair<int, int>, CellValue>;

const char* kPid =
    "<PID><LevelTypes><LevelType Name=\"Probability\"><Levels><Level Position=\"0\"><ShortName>L</ShortName>"
    "<FullName>Low</FullName></Level><Level Position=\"1\"><ShortName>H</ShortName><FullName>High</FullName></Level>"
    "</Levels></LevelType></LevelTypes></PID>";

// The plan as the object model gives it, but refusing to take data: its
// refused call throws, as the program's own host does.
class RefusingPlanHost final : public RegisterPlanHost {
 public:
  explicit RefusingPlanHost(RegisterPlanHost& plan) : plan_(plan) {}
  std::filesystem::path ExePath() override { return plan_.ExePath(); }
  bool HasActivePlan() override { return plan_.HasActivePlan(); }
  std::string PlanPath() override { return plan_.PlanPath(); }
  void SavePlan() override { plan_.SavePlan(); }
  std::string GetCustomData(std::string_view name) override { return plan_.GetCustomData(name); }
  void SaveCustomData(std::string_view, std::string_view) override {
    throw std::runtime_error("Method 'SaveCustomData' failed: The plan is read-only.");
  }
  void MouseWaitPointer(bool on) override { plan_.MouseWaitPointer(on); }

 private:
  RegisterPlanHost& plan_;
};

class DirectBuild : public regexport::ExportRunFixture {
 protected:
  DirectBuild() {
    options = {{{1, 1}, CellValue::OfText("<Options/>")}, {{4, 1}, CellValue::OfText(kPid)},
               {{14, 1}, CellValue::OfText("2.1")}};
    const int map[] = {4, 7, 11, 14, 13, 16, 28, 28};
    for (int row = 16; row <= 23; ++row) options[{row, 2}] = CellValue::OfText(std::to_string(map[row - 16]));
    risks = {{{2, 1}, CellValue::OfText("ID")}, {{2, 5}, CellValue::OfText("Cost")}, {{2, 6}, CellValue::OfText("Time")}};
    actions = {{{2, 2}, CellValue::OfText("Risk ID")}};
    impacts = {{{2, 2}, CellValue::OfText("Risk ID")}, {{2, 15}, CellValue::OfText("Entered Min")}};
    quantitative = {{{2, 2}, CellValue::OfText("ID")}};
    history = {{{2, 1}, CellValue::OfText("ID")}};
  }
  void Write() {
    ExcelApplication application(shell, UserLocale{});
    ExcelWorkbook& book = application.Workbooks().Add();
    ExcelSheets sheets = book.Sheets();
    const std::pair<const char*, Cells*> all[] = {{"Qualitative Risks", &risks}, {"Response Actions", &actions},
                                                  {"Quantitative Risks", &quantitative}, {"Task Impacts", &impacts},
                                                  {"Risk History", &history}, {"Options", &options}};
    while (sheets.Count() < 6) sheets.Add();
    int index = 1;
    for (const auto& [name, cells] : all) {
      std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(index++);
      sheet->SetName(name);
      for (const auto& [at, value] : *cells) {
        sheet->Cells(static_cast<std::uint32_t>(at.first), static_cast<std::uint32_t>(at.second)).SetValue(value);
      }
    }
    ASSERT_TRUE(book.SaveAs(target));
  }
  // Builds from the workbook; the stored register text ("" for none).
  std::string Build() {
    Write();
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
    host.saved.clear();
    RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {{}, [this](RegisterImportRun& r) {
                            RegisterProgress progress;
                            progress.SetProgressCounter(11);
                            progress.onChanged = [this, &progress] {
                              if (!progress.Completed()) stepBeforeCompletion = progress.State().stepValue;
                            };
                            DirectRegisterBuild build(r, progress);
                            stored = build.BuildRegisterXml();
                            stepValue = progress.State().stepValue;
                            log = build.ErrorLogText();
                            hadErrors = build.ImportHadErrors();
                          }});
    run.StartImport();
    for (const auto& [name, text] : host.saved) {
      if (name == "RR2-XML") return text;
    }
    return {};
  }
  static void Row(Cells& cells, int row, std::vector<std::pair<int, std::string>> values) {
    for (auto& [column, text] : values) cells[{row, column}] = CellValue::OfText(text);
  }
  static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  Cells options, risks, actions, impacts, quantitative, history;
  UserLocale locale;
  FixedClock clock{std::chrono::system_clock::from_time_t(1717243200)};
  bool stored = false;
  bool hadErrors = false;
  double stepValue = 0.0;
  double stepBeforeCompletion = 0.0;
  std::string log;
};

TEST_F(DirectBuild, RowsMergeIntoTheirRisksAndActionsSumTheirCosts) {
  Row(risks, 3, {{1, "R1"}, {3, "First"}, {4, "h"}, {5, "H"}});
  Row(risks, 4, {{1, "O'Brien \"x\" %x"}, {3, "Quoted"}});
  Row(risks, 5, {{1, "R1"}, {3, "Second R1"}});
  prompt.Script(PromptResult::Yes);
  Row(actions, 3, {{2, "R1"}, {3, "a"}, {9, "100"}});
  Row(actions, 4, {{2, "R1"}, {3, "b"}, {9, "250.5"}});
  Row(actions, 5, {{2, "O'Brien \"x\" %x"}, {3, "c"}});
  Row(actions, 6, {{2, "Nobody"}, {3, "d"}});
  Row(impacts, 3, {{1, "Pre-mitigation"}, {2, "R1"}, {3, "T1"}, {13, "true"}, {14, "false"}, {15, "9"}});
  Row(impacts, 4, {{2, "R1"}, {3, "T2"}});
  Row(impacts, 5, {{1, "Elsewhere"}, {2, "R1"}, {3, "T3"}});
  Row(quantitative, 3, {{1, "Pre-mitigation"}, {2, "R1"}});
  quantitative[{3, 4}] = CellValue::OfNumber(0.25);
  Row(quantitative, 4, {{1, "Post-mitigation"}});  // within the section: read with an empty ID
  Row(quantitative, 5, {{2, "R1"}});
  Row(history, 3, {{1, "X"}});
  const std::string xml = Build();
  ASSERT_TRUE(stored);
  ASSERT_FALSE(xml.empty());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "R1 already exists.  Would you like to replace this risk?");
  // Yes put the second R1 in the first one's place, before O'Brien.
  EXPECT_LT(xml.find("Second R1"), xml.find("Quoted"));
  EXPECT_FALSE(Holds(xml, "<Title>First</Title>"));
  EXPECT_TRUE(Holds(xml, "<ResponseHasActions>true</ResponseHasActions>"));
  EXPECT_TRUE(Holds(xml, "<ResponseTotalCost>350.5</ResponseTotalCost>"));
  EXPECT_TRUE(Holds(xml, "<Description>c</Description>"));
  EXPECT_TRUE(Holds(xml, "<Probability>25</Probability>"));
  EXPECT_TRUE(Holds(xml, "<CorrelateExistence>true</CorrelateExistence><LinkInSeries>false</LinkInSeries>"
                         "<EnteredDurMin>9</EnteredDurMin>"));
  EXPECT_TRUE(Holds(xml, "<TaskID>T2</TaskID>"));  // the plan name carried down
  EXPECT_FALSE(Holds(xml, "T3"));
  EXPECT_TRUE(hadErrors);
  const std::string rule(50, '-');
  const auto header = [&rule](const char* title) { return rule + "\r\n" + title + "\r\n" + rule + "\r\n"; };
  EXPECT_EQ(log, header("Options") + header("PID") + header("Risks") + header("Mitigation Actions") +
                     "Could not add Mitiagtion Action as Risk (ID -Nobody) does not exist\r\n" + header("Task Impacts") +
                     "Could not add Impact (TaskID - T3) to the risk plan 'Elsewhere' of Risk (ID -R1)\r\n" +
                     header("Quantatitive Risk Information") +
                     "Could not add additional Quantitative info to Risk as Risk (ID -) does not exist\r\n" +
                     header("Risks") + "Could not add Risk History (ID - X) as Risk (ID -X) does not exist\r\n" +
                     header("Final Calculations"));
  // Nine step texts of eleven steps, then the completion.
  EXPECT_NEAR(stepBeforeCompletion, 900.0 / 11, 1e-9);
  EXPECT_NEAR(stepValue, 100.0, 1e-9);
}

TEST_F(DirectBuild, AScoreThatIsNoNumberStoresNothing) {
  Row(risks, 3, {{1, "R6"}});
  Row(risks, 4, {{1, "R7"}, {7, "abc"}});
  EXPECT_EQ(Build(), "");
  EXPECT_FALSE(stored);
  EXPECT_TRUE(Holds(log, "An unknown error occured whilst reading risk - R7!\r\n"));
  EXPECT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(prompt.Shown()[0].text, "There was a problem reading and writing the risks from the Microsoft Excel file.");
  EXPECT_EQ(prompt.Shown()[1].text, "The risk register was not changed.");
}

TEST_F(DirectBuild, TheRowScanFindsItsHeaderAndStopsAfterThreeEmptyKeys) {
  risks.erase({2, 1});
  Row(risks, 5, {{1, "ID"}});
  Row(risks, 6, {{1, "R6"}});
  Row(risks, 9, {{1, "R9"}});
  Row(risks, 13, {{1, "R13"}});
  const std::string xml = Build();
  EXPECT_TRUE(Holds(xml, "ID=\"R6\"") && Holds(xml, "ID=\"R9\""));
  EXPECT_FALSE(Holds(xml, "R13"));
  EXPECT_TRUE(Holds(xml, "<Name>Cost</Name>"));  // names from row 2 even with the header in row 5

  // Column 1 holding numbers only: no header row.
  risks.clear();
  risks[{3, 1}] = CellValue::OfNumber(1);
  prompt = ScriptedPrompt();
  EXPECT_EQ(Build(), "");
  ASSERT_FALSE(prompt.Shown().empty());
  EXPECT_EQ(prompt.Shown()[0].text, "There was a problem reading and writing the risks from the Microsoft Excel file.");
}

TEST_F(DirectBuild, WithoutOptionsNothingIsImportedAndTheLogSaysWhy) {
  options.clear();
  Row(risks, 3, {{1, "R1"}});
  EXPECT_EQ(Build(), "");
  EXPECT_EQ(prompt.Shown().at(0).text,
            "The workbook's Options sheet has no column layout (cells B16 to B23); nothing was imported.");
  const std::string rule(50, '-');
  EXPECT_EQ(log, rule + "\r\nOptions\r\n" + rule + "\r\n\r\n" + rule + "\r\nPID\r\n" + rule +
                     "\r\nNo pid information was available.\r\n");
}

TEST_F(DirectBuild, AFailureNoStepHandlesIsToldAndLogged) {
  Row(risks, 3, {{1, "R1"}});
  Write();
  Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
      .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
  RefusingPlanHost refusing(host);
  prompt.Script(PromptResult::Ok);
  prompt.Script(PromptResult::Yes);  // view the errors
  RegisterImportRun run({refusing, prompt, factory, locale, clock, shell}, {{}, RunDirectBuild});
  run.StartImport();
  ASSERT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(prompt.Shown()[0].text, "The risk register was not changed.");
  EXPECT_EQ(prompt.Shown()[1].text, "There were errors during your import.  Do you wish to view these errors?");
  EXPECT_TRUE(host.saved.empty());
  ASSERT_EQ(shell.OpenedFiles().size(), 1u);
  std::ifstream in(shell.OpenedFiles()[0]);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(Holds(text.str(), "Final Calculations\r\n" + std::string(50, '-') +
                                    "\r\nThe import stopped because of an unexpected error: Method 'SaveCustomData' "
                                    "failed: The plan is read-only.\r\n"));
}

}  // namespace
}  // namespace quel::regimport
