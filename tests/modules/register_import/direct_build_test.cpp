// The direct build over workbooks typed in the export's layout (two impact
// columns, one user field): merges, the error log, the row scan, and what
// is stored.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/app/clock.h"
#include "core/program_version.h"
#include "modules/common/register_progress.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/modules/register_import/register_schema_check.h"
#include "tests/support/source_tree.h"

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
  // A reference and not a copy: the wrapped host must outlive this object, and whatever the
  // wrapper passes on lands in the same host that the tests look into afterwards.
  RegisterPlanHost& plan_;
};

// Tests fill the cell maps, one for each sheet, and call Build or RunImport, which save them as a
// workbook at target and import it. Build runs DirectRegisterBuild itself and keeps its log, error
// flag and progress in the fields below; RunImport goes through RunDirectBuild and leaves the
// prompts, opened files and saved plan data to check.
class DirectBuild : public regexport::ExportRunFixture {
 protected:
  DirectBuild() {
    options = {{{1, 1}, CellValue::OfText("<Options/>")}, {{4, 1}, CellValue::OfText(kPid)},
               {{14, 1}, CellValue::OfText("2.1")}};
    // Cells B16 to B23 hold the column layout, as text: B16 gets 4 and B23 gets 28. Without it the
    // import stops before it reads a risk.
    const int map[] = {4, 7, 11, 14, 13, 16, 28, 28};
    for (int row = 16; row <= 23; ++row) options[{row, 2}] = CellValue::OfText(std::to_string(map[row - 16]));
    // The headings stand in row 2, so the tests' data mostly starts in row 3. Cost and Time in E2
    // and F2 also name the impact types, which the row scan test checks.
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
    // ASSERT_TRUE returns from the function without a value, so it compiles only in a void
    // function; Build returns a string and cannot hold it.
    ASSERT_TRUE(book.SaveAs(target));
  }
  // Builds from the workbook; the stored register text ("" for none).
  std::string Build() {
    Write();
    // The import finds its workbook through this profile entry, so it has to be written before
    // StartImport.
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
    // A test may build twice; what the first build saved would otherwise be returned as the result
    // of a second one that stored nothing.
    host.saved.clear();
    // This lambda stands where RunImport passes RunDirectBuild. It keeps the build object at hand
    // after BuildRegisterXml, so its log and error flag can be copied out before it is destroyed
    // with the lambda's scope.
    RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {{}, [this](RegisterImportRun& r) {
                            RegisterProgress progress;
                            progress.SetProgressCounter(11);
                            progress.onChanged = [this, &progress] {
                              // A later change overwrites an earlier one until completion, so what
                              // remains is the step value just before the bar jumps to its end.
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
  // The whole direct path as the program runs it, the error log offered.
  void RunImport(RegisterPlanHost& plan) {
    Write();
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
    RegisterImportRun run({plan, prompt, factory, locale, clock, shell}, {{}, RunDirectBuild});
    run.StartImport();
  }
  // The values go in as text cells, even "100" or "true"; a test that needs a number cell sets
  // OfNumber itself. A column already filled is overwritten, and the rest of the row stays.
  static void Row(Cells& cells, int row, std::vector<std::pair<int, std::string>> values) {
    for (auto& [column, text] : values) cells[{row, column}] = CellValue::OfText(text);
  }
  static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  Cells options, risks, actions, impacts, quantitative, history;
  UserLocale locale;
  // Noon UTC on 1 June 2024. The date filled in for an empty audit date comes from this clock, so
  // the golden comparison doesn't depend on the day of the run.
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
  // No plan name here, so the row belongs to Pre-mitigation from the row above. Row 5 names a plan
  // that R1 doesn't have, so its T3 is logged and left out.
  Row(impacts, 4, {{2, "R1"}, {3, "T2"}});
  Row(impacts, 5, {{1, "Elsewhere"}, {2, "R1"}, {3, "T3"}});
  Row(quantitative, 3, {{1, "Pre-mitigation"}, {2, "R1"}});
  // A number cell holding a fraction, as a percent cell does: 0.25 comes out as 25 in the
  // register.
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
  // The whole log is compared, so the order of the sections counts too. A section's header is
  // written even when it has no entries, as for PID; Risks appears a second time above the history
  // entry.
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
  // R6 has nothing wrong with it, yet it isn't stored either: one unreadable row gives up the
  // whole register.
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
  // With A2 gone, the first ID heading in column A is in row 5, so the scan has to look for it
  // further down.
  risks.erase({2, 1});
  Row(risks, 5, {{1, "ID"}});
  Row(risks, 6, {{1, "R6"}});
  // Rows 7 and 8 are empty, two in a row, so the scan goes on to R9. Rows 10 to 12 make three, so
  // it ends before R13.
  Row(risks, 9, {{1, "R9"}});
  Row(risks, 13, {{1, "R13"}});
  const std::string xml = Build();
  EXPECT_TRUE(Holds(xml, "ID=\"R6\"") && Holds(xml, "ID=\"R9\""));
  EXPECT_FALSE(Holds(xml, "R13"));
  EXPECT_TRUE(Holds(xml, "<Name>Cost</Name>"));  // names from row 2 even with the header in row 5

  // Column 1 holding numbers only: no header row.
  risks.clear();
  risks[{3, 1}] = CellValue::OfNumber(1);
  // A fresh prompt has no earlier questions, so index 0 below is the first one of the second
  // build.
  prompt = ScriptedPrompt();
  EXPECT_EQ(Build(), "");
  ASSERT_FALSE(prompt.Shown().empty());
  EXPECT_EQ(prompt.Shown()[0].text, "There was a problem reading and writing the risks from the Microsoft Excel file.");
}

TEST_F(DirectBuild, WithoutOptionsNothingIsImportedAndTheLogSaysWhy) {
  // This removes the PID text as well as the layout, so the log gets these two sections and ends
  // there: no Risks header follows, so R1 in row 3 was not reached.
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
  // Only SaveCustomData fails; the other calls go through to the fixture's host, so the run gets
  // as far as storing the register before it throws.
  RefusingPlanHost refusing(host);
  prompt.Script(PromptResult::Ok);
  prompt.Script(PromptResult::Yes);  // view the errors
  RunImport(refusing);
  ASSERT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(prompt.Shown()[0].text, "The risk register was not changed.");
  EXPECT_EQ(prompt.Shown()[1].text, "There were errors during your import.  Do you wish to view these errors?");
  EXPECT_TRUE(host.saved.empty());
  ASSERT_EQ(shell.OpenedFiles().size(), 1u);
  std::ifstream in(shell.OpenedFiles()[0]);
  std::ostringstream text;
  text << in.rdbuf();
  // The entry stands under Final Calculations, the last section, which shows that the sheets were
  // read before the failure and that the log written so far still reaches the opened file.
  EXPECT_TRUE(Holds(text.str(), "Final Calculations\r\n" + std::string(50, '-') +
                                    "\r\nThe import stopped because of an unexpected error: Method 'SaveCustomData' "
                                    "failed: The plan is read-only.\r\n"));
}

TEST_F(DirectBuild, EachDuplicateIsAskedAboutOnceByItsIdAsItStands) {
  const std::string odd = "O'Brien \"x\" %x";
  Row(risks, 3, {{1, odd}, {3, "First"}});
  Row(risks, 4, {{1, odd}, {3, "Second"}});
  Row(impacts, 3, {{1, "Pre-mitigation"}, {2, odd}, {3, "T1"}, {5, "2"}});
  // No plan name, so this T1 falls under Pre-mitigation of the same risk as the row above and
  // counts as its duplicate.
  Row(impacts, 4, {{2, odd}, {3, "T1"}, {5, "7"}});
  // Both questions of a build get the same answer. With No the first rows stay (First, 2); with
  // Yes the second rows win (Second, 7).
  for (const PromptResult answer : {PromptResult::No, PromptResult::Yes}) {
    prompt = ScriptedPrompt();
    prompt.Script(answer);
    prompt.Script(answer);
    const std::string xml = Build();
    ASSERT_EQ(prompt.Shown().size(), 2u);
    EXPECT_EQ(prompt.Shown()[0].text, odd + " already exists.  Would you like to replace this risk?");
    EXPECT_EQ(prompt.Shown()[1].text, "T1 already exists.  Would you like to replace this task impact?");
    const bool replaced = answer == PromptResult::Yes;
    EXPECT_EQ(Holds(xml, "<Title>Second</Title>"), replaced);
    EXPECT_EQ(Holds(xml, "<Title>First</Title>"), !replaced);
    EXPECT_EQ(Holds(xml, "<DurMin>7</DurMin>"), replaced);
    EXPECT_EQ(Holds(xml, "<DurMin>2</DurMin>"), !replaced);
  }
}

TEST_F(DirectBuild, ACleanImportAfterAFailedOneAsksNothing) {
  Row(risks, 3, {{1, "R1"}});
  // There is no such risk, so this row is an error that is only logged. The percent sign would
  // garble the message if the ID were used as a format string.
  Row(history, 3, {{1, "N%x"}});
  prompt.Script(PromptResult::No);  // not viewing the errors
  RunImport(host);
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "There were errors during your import.  Do you wish to view these errors?");
  EXPECT_TRUE(shell.OpenedFiles().empty());
  // Logged errors alone store the register all the same.
  ASSERT_FALSE(host.saved.empty());

  // Without the row the second import has no errors, so a question now could only come from
  // entries left over from the first run.
  history.erase({3, 1});
  prompt = ScriptedPrompt();
  host.saved.clear();
  RunImport(host);
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_FALSE(host.saved.empty());
}

TEST_F(DirectBuild, RowsOfMissingRisksAreLoggedWithTheirIdsAsTheyStand) {
  Row(risks, 3, {{1, "R1"}});
  Row(actions, 3, {{2, "A'%x\""}, {3, "d"}});
  Row(impacts, 3, {{1, "Pre-mitigation"}, {2, "I%x"}, {3, "T%x"}});
  Row(history, 3, {{1, "H%x"}});
  Build();
  EXPECT_TRUE(stored);
  EXPECT_TRUE(Holds(log, "Could not add Mitiagtion Action as Risk (ID -A'%x\") does not exist\r\n"));
  EXPECT_TRUE(Holds(log, "Could not add Impact (TaskID - T%x) as Risk (ID -I%x) does not exist\r\n"));
  EXPECT_TRUE(Holds(log, "Could not add Risk History (ID - H%x) as Risk (ID -H%x) does not exist\r\n"));
}

std::string SourceText(const char* path) {
  std::ifstream in(SourceTreePath(path));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(DirectBuild, ATypedWorkbookGivesTheGoldenRegister) {
  // Every column of the layout filled once, with the scheme of a new
  // register (impact types "Cost" and "Time") and one user field.
  options[{4, 1}] = CellValue::OfText(SourceText("tests/data/register_import/scheme_cost_time.xml"));
  options[{3, 1}] = CellValue::OfText(
      "<UserFieldDefinitions><UserFieldDefinition ID=\"U0\"><ID>U0</ID><Name>Due</Name><Type>Finish Date</Type>"
      "</UserFieldDefinition></UserFieldDefinitions>");
  options[{5, 1}] = CellValue::OfText("<SourceProjectID>7</SourceProjectID>");
  options[{7, 1}] = CellValue::OfText(
      "<RBS><RBSItem><RBSGUID>G1</RBSGUID><RBSPARENTGUID/><RBSDescription>Site</RBSDescription></RBSItem>"
      "<RBSItem><RBSGUID>G2</RBSGUID><RBSPARENTGUID>G1</RBSPARENTGUID><RBSDescription>Pit</RBSDescription></RBSItem></RBS>");
  Row(risks, 2, {{12, "Cost"}, {13, "Time"}, {28, "Due"}});
  // The title looks like a formula but is written as text and must come back as text. Dates are
  // day first: 05/03/2024 could be read either way, 30/09/2024 only as 30 September.
  Row(risks, 3, {{1, "R1"},          {2, "Threat"},   {3, "=SUM(A1)"}, {4, "H"},        {5, "M"},    {6, "L"},
                 {7, "12"},          {8, "Reduce"},   {9, "Pump"},     {10, "99"},      {11, "L"},   {12, "L"},
                 {13, "VL"},         {14, "2"},       {15, "Ann"},     {16, "Rain"},    {17, "Wet"}, {18, "Delay"},
                 {19, "Site.Pit"},   {20, "Open"},    {21, "Moderate"}, {22, "Imminent"},       {23, "05/03/2024"},
                 {24, "30/09/2024"}, {25, "1500.5"},  {26, "false"},   {27, "true"},    {28, "01/12/2024"},
                 {29, "Line one<CRLF>Line two"}});
  // R2 has only an ID and a title, so the golden text also fixes what empty cells turn into.
  Row(risks, 4, {{1, "R2"}, {3, "Second"}});
  Row(actions, 2, {{14, "Cost"}, {15, "Time"}});
  Row(actions, 3, {{2, "R1"},  {3, "Drain"},  {4, "Bo"},    {5, "10/03/2024"}, {6, "20/03/2024"}, {7, "01/03/2024"},
                   {8, "01/04/2024"}, {9, "100"}, {10, "90.25"}, {11, "T1"}, {12, "InProgress"}, {13, "L"}, {14, "L"},
                   {15, "N"}, {16, "3"}, {17, "u1"}, {21, "u5"}});
  Row(impacts, 3, {{1, "Pre-mitigation"}, {2, "R1"}, {3, "T1"}, {4, "Triangle"}, {5, "2"}, {6, "3"}, {7, "5"},
                   {8, "Uniform"}, {9, "100"}, {10, "150"}, {11, "200"}, {12, "true"}, {13, "false"}, {14, "true"},
                   {15, "20"}, {16, "30"}, {17, "50"}, {18, "1000"}, {19, "1500"}, {20, "2000"}});
  Row(impacts, 4, {{1, "Post-mitigation"}, {2, "R1"}, {3, "T2"}, {4, "None"}, {8, "None"}});
  Row(quantitative, 3, {{1, "Pre-mitigation"}, {2, "R1"}});
  quantitative[{3, 4}] = CellValue::OfNumber(0.35);
  Row(history, 2, {{5, "Cost"}, {6, "Time"}, {12, "Cost"}, {13, "Time"}, {28, "Due"}});
  Row(history, 3, {{1, "R1"}, {3, "R1 as it was"}, {4, "M"}});  // no audit date: today
  const std::string xml = Build();
  ASSERT_TRUE(stored) << log;
  EXPECT_FALSE(hadErrors) << log;
  EXPECT_TRUE(OfTheRegisterSchema(xml));
  // The program's version is the root's and the empty dates are the
  // user's today; the rest is the golden text.
  std::string golden = SourceText("tests/data/register_import/typed_workbook.register.xml");
  // Nine is the length of @VERSION@. The marker must be in the golden file: find would otherwise
  // give npos and replace would throw std::out_of_range.
  golden.replace(golden.find("@VERSION@"), 9, kProgramVersionText);
  const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  // Seven is the length of @TODAY@. The search can start over each time because the date put in
  // holds no marker, so a pass leaves one fewer and the loop ends.
  for (std::size_t at = golden.find("@TODAY@"); at != std::string::npos; at = golden.find("@TODAY@")) golden.replace(at, 7, today);
  EXPECT_EQ(xml, golden);
  // Setting QUEL_DUMP_GOLDEN to a path writes the built text there, also when the comparison
  // failed, since EXPECT_EQ goes on. It holds the actual version and date where the golden file
  // has its markers.
  if (const char* dump = std::getenv("QUEL_DUMP_GOLDEN")) std::ofstream(dump) << xml;
}

}  // namespace
}  // namespace quel::regimport
