// The import's checks, its workbook and sheets and the choice of the
// reading path, over workbooks written by the spreadsheet facade and by the
// register export; the workbook read back unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "core/app/clock.h"
#include "modules/register_import/import_run.h"
#include "platform/profile/profile.h"
#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel::regimport {
namespace {

namespace fs = std::filesystem;

// Drives whole imports through the public run object and watches which of its two reading
// callbacks fires, where None means that neither did. The fixture sets up a program folder with
// its ini file, a stored import path and a workbook on disk; a test then spoils or varies one of
// these and calls Run. Messages gather in the scripted prompt, which tests replace between cases
// so that each case sees its own messages.
enum class Road { None, Record, Direct };

// The starting state is one in which the import's checks pass once a workbook is written: the ini
// names the working key, and the import path is stored in the profile under that same key. The
// constructor does not create the workbook, so a test that needs one calls WriteWorkbook first.
class ImportRun : public ::testing::Test {
 public:
  ImportRun() : factory(shell, UserLocale{}) {
    host.folder = programFolder.path();
    WriteIni("[RegPath]\nWorkingKey=" + std::string(regexport::kWorkingKey) + "\n");
    workbook = files.path() / "Register.xlsx";
    SetImportPath(workbook.string());
  }
  // Opening the stream truncates the file, so a call replaces the whole ini rather than adding to
  // it.
  void WriteIni(const std::string& text) { std::ofstream(programFolder.path() / "quellarion.ini") << text; }
  void SetImportPath(const std::string& path) {
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", path);
  }
  // A workbook of the named sheets; `options` fills B4 of "Options".
  void WriteWorkbook(const std::vector<std::string>& names, const CellValue& b4 = {}) {
    // The workbook is built with its own application object, apart from the one the import gets
    // from the factory, so the two share just the file on disk.
    ExcelApplication application(shell, UserLocale{});
    ExcelWorkbook& book = application.Workbooks().Add();
    ExcelSheets sheets = book.Sheets();
    while (sheets.Count() < static_cast<int>(names.size())) sheets.Add();
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(static_cast<int>(i) + 1);
      sheet->SetName(names[i]);
      if (names[i] == "Options" && b4.type != CellType::Empty) sheet->Cells(4, 2).SetValue(b4);
    }
    // A failed ASSERT leaves this helper but not the calling test, which would go on to import
    // whatever lies at the path.
    ASSERT_TRUE(book.SaveAs(workbook)) << application.LastError();
  }
  Road Run() {
    // The callbacks stand in for the two reading paths and do no reading; they note which was
    // chosen. Both write to this local by reference, which works because they run before
    // StartImport returns.
    Road road = Road::None;
    RegisterImportRun run({host, prompt, factory, locale, clock, shell},
                          {[&road](RegisterImportRun&) { road = Road::Record; },
                           [&road](RegisterImportRun&) { road = Road::Direct; }});
    run.StartImport();
    return road;
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    // Copies the texts in the order shown, so comparing with a list checks order and number as
    // well as wording.
    for (const PromptRequest& request : prompt.Shown()) texts.push_back(request.text);
    return texts;
  }

  ScopedConfigHome home;
  TempDir programFolder;
  TempDir files;
  fs::path workbook;
  regexport::PlanHost host;
  ScriptedPrompt prompt;
  RecordingShell shell;
  // Built from the shell, so the shell must stay declared above it: members are initialised in the
  // order of their declaration, whatever the constructor's list says.
  WorkbookExcelFactory factory;
  UserLocale locale;
  // A fixed moment, 1 June 2024 at 12:00 UTC, so that results do not depend on the day the tests
  // run.
  FixedClock clock{std::chrono::system_clock::from_time_t(1717243200)};
};

// Text must equal "2.2" exactly, so a trailing blank or "2.20" leads to the direct path. A number
// has no such spelling: 2.20 and 2.2 are the same double, and both take the record path.
TEST_F(ImportRun, TheVersionInB4ChoosesTheReadingPath) {
  const struct {
    const char* name;
    CellValue b4;
    bool options;
    Road road;
  } cases[] = {
      {"text 2.2", CellValue::OfText("2.2"), true, Road::Record},
      {"number 2.2", CellValue::OfNumber(2.2), true, Road::Record},
      {"number 2.20", CellValue::OfNumber(2.20), true, Road::Record},
      {"text with a blank", CellValue::OfText("2.2 "), true, Road::Direct},
      {"text 2.20", CellValue::OfText("2.20"), true, Road::Direct},
      {"empty", CellValue(), true, Road::Direct},
      {"no options sheet", CellValue::OfText("2.2"), false, Road::Direct},
  };
  for (const auto& c : cases) {
    prompt = ScriptedPrompt();
    // This sheet is in all the workbooks, so one without "Options" still counts as a register
    // workbook and reaches the choice of path.
    std::vector<std::string> names = {"Qualitative Risks"};
    if (c.options) names.push_back("Options");
    WriteWorkbook(names, c.b4);
    EXPECT_EQ(Run(), c.road) << c.name;
    // The streamed part is evaluated only when the expectation fails, and then the list has an
    // entry; front() on an empty list would be undefined.
    EXPECT_TRUE(prompt.Shown().empty()) << c.name << ": " << ShownTexts().front();
  }
}

TEST_F(ImportRun, SheetsAreFoundByNameTheLaterMatchWinning) {
  HeadlessShell desk;
  ExcelApplication application(desk, UserLocale{});
  ExcelWorkbook& book = application.Workbooks().Add();
  ExcelSheets sheets = book.Sheets();
  // Two names compete for the impacts and two for the actions. The names also vary in case, to
  // show where case matters.
  const std::vector<std::string> names = {"qualitative risks", "options", "Task Impacts", "Quantitative Impacts",
                                          "response actions", "Qualitative Actions", "RISK HISTORY", "Quantitative risks"};
  while (sheets.Count() < static_cast<int>(names.size())) sheets.Add();
  for (std::size_t i = 0; i < names.size(); ++i) sheets.Item(static_cast<int>(i) + 1)->SetName(names[i]);
  const ImportSheets found = FindRegisterSheets(book);
  // The lower-case name is not accepted for this sheet, although "options" and "RISK HISTORY" are
  // found in their unusual case.
  EXPECT_FALSE(found.qualitativeRisks);
  ASSERT_TRUE(found.options);
  EXPECT_EQ(found.options->Name(), "options");
  ASSERT_TRUE(found.impacts);
  EXPECT_EQ(found.impacts->Name(), "Quantitative Impacts");
  ASSERT_TRUE(found.actions);
  EXPECT_EQ(found.actions->Name(), "Qualitative Actions");
  ASSERT_TRUE(found.riskHistory);
  ASSERT_TRUE(found.quantitativeRisks);
}

TEST_F(ImportRun, AnExportedWorkbookTakesTheDirectPathAndIsLeftUnchanged) {
  // The export of a small register writes the workbook.
  regexport::PlanHost exportHost;
  // Both hosts use the same program folder, and the export path set below is the workbook the
  // fixture already stored as import path, so the import reads what the export wrote.
  exportHost.folder = programFolder.path();
  exportHost.registerText =
      "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister><Risks><Risk><ID>R1</ID></Risk>"
      "</Risks><Options/></RiskRegister></qlrr:Quellarion>";
  Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
      .WriteProfileString("RiskRegister", "ExcelExportPath", workbook.string());
  {
    // The scope ends the export run before the file is read, so the bytes and time taken below
    // belong to the finished workbook.
    regexport::HeadlessProgressView view;
    regexport::RegisterExportRun exportRun({exportHost, prompt, factory, view});
    exportRun.StartExport();
  }
  ASSERT_TRUE(prompt.Shown().empty());
  std::ifstream before(workbook, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  // Kept besides the bytes, because a save that writes identical content would show up in the time
  // alone.
  const fs::file_time_type written = fs::last_write_time(workbook);

  // Starts with a value the workbook cannot yield here, so the empty version expected below also
  // proves that the direct callback ran.
  std::string version = "unread";
  RegisterImportRun run({host, prompt, factory, locale, clock, shell},
                        {{}, [&version](RegisterImportRun& r) {
                           version = r.WorkbookVersion();
                           // ASSERT_TRUE returns from the lambda alone; the test itself goes on
                           // after StartImport.
                           ASSERT_TRUE(r.Sheets().qualitativeRisks);
                           EXPECT_TRUE(r.Sheets().actions && r.Sheets().impacts && r.Sheets().riskHistory);
                         }});
  run.StartImport();
  EXPECT_EQ(version, "");
  EXPECT_TRUE(prompt.Shown().empty());
  std::ifstream after(workbook, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), bytes);
  EXPECT_EQ(fs::last_write_time(workbook), written);
  EXPECT_EQ(run.SchemaPath(), programFolder.path() / "RiskRegister" / "RiskRegister.xsd");
}

TEST_F(ImportRun, EachEndingIsToldUnderTheModulesTitle) {
  // One good workbook serves all the cases; the arranging functions break a single condition each,
  // so the message can be traced to it.
  WriteWorkbook({"Qualitative Risks", "Options"});
  const struct {
    const char* name;
    std::function<void(ImportRun&)> arrange;
    std::vector<std::string> shown;
  } cases[] = {
      {"no working key", [](ImportRun& t) { t.WriteIni("[RegPath]\n"); },
       {"No working key in 'Quellarion.ini' file.", "The file '' does not exist."}},
      {"no path", [](ImportRun& t) { t.SetImportPath(""); }, {"The file '' does not exist."}},
      {"missing file", [](ImportRun& t) { t.SetImportPath("/x/y.xlsx"); }, {"The file '/x/y.xlsx' does not exist."}},
      {"a folder", [](ImportRun& t) { t.SetImportPath(t.files.path().string()); },
       {"The file '" + files.path().string() + "' does not exist."}},
      {"no plan", [](ImportRun& t) { t.host.hasPlan = false; }, {"No plan is loaded up in Quellarion."}},
  };
  for (const auto& c : cases) {
    prompt = ScriptedPrompt();
    // Undoes what the case before changed. Without this the ini lacking a key from the first case
    // would make the later ones fail for the wrong reason.
    WriteIni("[RegPath]\nWorkingKey=" + std::string(regexport::kWorkingKey) + "\n");
    SetImportPath(workbook.string());
    host.hasPlan = true;
    c.arrange(*this);
    EXPECT_EQ(Run(), Road::None) << c.name;
    // Without a working key two messages come in a row: the missing key, and then the missing file
    // with an empty name, since no path was read.
    EXPECT_EQ(ShownTexts(), c.shown) << c.name;
    for (const PromptRequest& shown : prompt.Shown()) EXPECT_EQ(shown.caption, "RegisterImport") << c.name;
  }
  prompt = ScriptedPrompt();
  SetImportPath("/x/y.xlsx");
  Run();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  // A missing file is told without an icon, unlike the failed reads of the record path, which show
  // the error icon.
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::None);
}

TEST_F(ImportRun, ANeverSavedPlanIsSavedAndTheImportGoesOnOnceItHasAFile) {
  WriteWorkbook({"Qualitative Risks", "Options"});
  // An empty path is what marks the plan as never saved. The import asks for the save, has the
  // host do it and then looks at the path again.
  host.path.clear();
  EXPECT_EQ(Run(), Road::None);  // the save gave the plan no file
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Please save the plan before continuing."});
  EXPECT_EQ(host.saves, 1);

  prompt = ScriptedPrompt();
  host.path.clear();
  host.pathAfterSave = "/plans/saved.qpl";
  EXPECT_EQ(Run(), Road::Direct);
  // The host is not reset between the two runs, so this counts the first save too. The second run
  // goes the direct way because B4 of the workbook is empty.
  EXPECT_EQ(host.saves, 2);
}

TEST_F(ImportRun, WithoutTheSpreadsheetProgramTheImportEnds) {
  WriteWorkbook({"Qualitative Risks"});
  MissingExcelFactory missing;
  // No callbacks are passed, as the run has to end at the missing program, before a reading path
  // is chosen.
  RegisterImportRun run({host, prompt, missing, locale, clock, shell});
  run.StartImport();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"You need Microsoft excel to do this."});
}

TEST_F(ImportRun, AFileThatIsNoRegisterWorkbookIsNamedAndNothingRuns) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> write;
    const char* start;
  } cases[] = {
      {"empty file", [](const fs::path& file) { std::ofstream(file, std::ios::binary); }, "The workbook '"},
      {"text file", [](const fs::path& file) { std::ofstream(file) << "ID,Title\nR1,Flood\n"; }, "The workbook '"},
      {"damaged zip", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "PK\x03\x04garbage"; },
       "The workbook '"},
  };
  for (const auto& c : cases) {
    prompt = ScriptedPrompt();
    // Writes over the same path each time, so the file of the case before is replaced and the
    // stored import path stays valid.
    c.write(workbook);
    EXPECT_EQ(Run(), Road::None) << c.name;
    ASSERT_EQ(prompt.Shown().size(), 1u) << c.name;
    const std::string& text = prompt.Shown()[0].text;
    // The message goes on with the reader's own reason, so only its beginning is compared: rfind
    // with position 0 can match nowhere but at the start.
    EXPECT_EQ(text.rfind(std::string(c.start) + workbook.string() + "' could not be read: ", 0), 0u) << text;
  }
  prompt = ScriptedPrompt();
  // A readable workbook can still be refused. One of the two sheet names is enough to pass, as the
  // workbook with just "Qualitative Risks" shows in the first test.
  WriteWorkbook({"Sheet1", "Notes"});
  EXPECT_EQ(Run(), Road::None);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"The workbook '" + workbook.string() +
                                                   "' holds no risk register: it has neither an \"Options\" nor a "
                                                   "\"Qualitative Risks\" sheet."});
}

}  // namespace
}  // namespace quel::regimport
