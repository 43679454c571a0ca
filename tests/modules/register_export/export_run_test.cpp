// The export run from its start-up checks to the finished workbook, which
// is read back from the file by the workbook reader.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/support/source_tree.h"

namespace quel::regexport {
namespace {

namespace fs = std::filesystem;

// Each case drives a whole RegisterExportRun with the plan host, prompt and shell replaced by
// recording doubles, then judges it by the messages shown, the files opened and the workbook on
// disk. The fixture starts from a state in which the export succeeds, using this register with a
// single risk, and a case changes what it needs before calling Run(). Replaced sheet writers let a
// case fail or cancel partway through. The last two tests check progress arithmetic and line
// breaks without a run.
constexpr std::string_view kRegister =
    "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><PlanData><PrefCurrencySymbol>$</PrefCurrencySymbol>"
    "</PlanData><RiskRegister><Options/><Risks><Risk><ID>R1</ID></Risk></Risks></RiskRegister></qlrr:Quellarion>";

class ExportRun : public ExportRunFixture {
 public:
  ExportRun() { host.registerText = kRegister; }
};

TEST_F(ExportRun, WritesTheSixSheetsSavesTheWorkbookAndOpensItOnce) {
  Run();
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(prompt.Shown().empty()) << ShownTexts().front();
  ASSERT_EQ(shell.OpenedFiles(), std::vector<fs::path>{target});
  const Workbook book = ReadBack(target);
  ASSERT_EQ(book.SheetCount(), 6u);
  const char* names[] = {"Qualitative Risks", "Response Actions", "Quantitative Risks",
                         "Task Impacts",      "Risk History",     "Options"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(book.SheetAt(i).Name(), names[i]);
    EXPECT_EQ(book.SheetAt(i).Hidden(), i == 5) << names[i];
  }
  EXPECT_EQ(book.ActiveSheet(), 0u);
  // Exactly one switch on and one off: a run that finishes must give the normal pointer back.
  EXPECT_EQ(host.waitPointer, (std::vector<bool>{true, false}));
}

TEST_F(ExportRun, StartUpFailuresEndBeforeAnyWorkbook) {
  struct Case {
    const char* name;
    std::function<void(ExportRun&)> arrange;
    std::vector<std::string> shown;
  };
  // Each arrange step breaks one thing in an otherwise working set-up. An unparsable register ends
  // the run without any message, so its expected list is empty.
  const Case cases[] = {
      {"no working key", [](ExportRun& t) { t.WriteIni("[RegPath]\n"); }, {"No working key in 'Quellarion.ini' file."}},
      {"no plan", [](ExportRun& t) { t.host.hasPlan = false; }, {"No plan is loaded up in Quellarion."}},
      {"no register", [](ExportRun& t) { t.host.registerText.clear(); },
       {"A xml version of the risk register does not currently exist."}},
      {"unparsable register", [](ExportRun& t) { t.host.registerText = "<Quellarion"; }, {}},
  };
  for (const Case& c : cases) {
    ExportRun& t = *this;
    t.prompt = ScriptedPrompt();
    t.shell.opened.clear();
    // The first case strips the key from the ini file on disk, so the file is rewritten on each
    // pass.
    WriteIni("[RegPath]\nWorkingKey=" + std::string(kWorkingKey) + "\n");
    // A fresh host also drops the folder and register set by the constructors. Both must be
    // restored before arrange runs, or a case could stop at the wrong check.
    host = PlanHost();
    host.folder = programFolder.path();
    host.registerText = kRegister;
    c.arrange(t);
    Run();
    EXPECT_EQ(ShownTexts(), c.shown) << c.name;
    EXPECT_TRUE(shell.opened.empty()) << c.name;
    EXPECT_FALSE(fs::exists(target)) << c.name;
    // The wait pointer is untouched because these checks come before it is switched on.
    EXPECT_TRUE(host.waitPointer.empty()) << c.name;
  }
}

TEST_F(ExportRun, OnlyTheExactFalseSwitchesTheSchemaCheckOff) {
  const std::string key = "[RegPath]\nWorkingKey=" + std::string(kWorkingKey) + "\n[XML]\n";
  WriteIni(key + "SchemaValidationOn=FALSE\n");
  Run();
  EXPECT_TRUE(prompt.Shown().empty());

  // On, and no schema in the program folder.
  prompt = ScriptedPrompt();
  // Lower case does not count as the off value, so validation runs and fails for want of a schema
  // file.
  WriteIni(key + "SchemaValidationOn=false\n");
  Run();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error in ValidateXMLDocumentWithSchema"});

  // On, with the register's schema: the small register breaks it.
  prompt = ScriptedPrompt();
  fs::create_directories(programFolder.path() / "RiskRegister");
  fs::copy_file(SourceTreePath("resources/RiskRegister/RiskRegister.xsd"),
                programFolder.path() / "RiskRegister/RiskRegister.xsd");
  // The first run of this test opened its workbook; without clearing that record, the last
  // expectation would fail.
  shell.opened.clear();
  // The ini file still says lower-case false, so the check stays on for this run.
  Run();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].caption, "MSXMLParser");
  // rfind from position 0 tests for a prefix, leaving the rest of the parser's message open.
  EXPECT_EQ(prompt.Shown()[0].text.rfind("Your XML Document failed to load due to the following error.", 0), 0u);
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(ExportRun, ANeverSavedPlanIsSavedAndTheExportGoesOn) {
  // pathAfterSave stays empty, so SavePlan only counts the call and the plan still has no path
  // afterwards. The export goes on all the same.
  host.path.clear();
  Run();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Please save the plan before continuing."});
  EXPECT_EQ(host.saves, 1);
  EXPECT_TRUE(fs::exists(target));
}

TEST_F(ExportRun, AnExistingReadOnlyWorkbookIsReplaced) {
  // This content is no workbook, so reading back six sheets proves that the file was replaced.
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms::owner_read);
  Run();
  EXPECT_EQ(ReadBack(target).SheetCount(), 6u);
}

TEST_F(ExportRun, AFolderThatRefusesTheFileKeepsTheOldOneAndSaysSo) {
  // The parent folder does not exist, so the file cannot be created there.
  const fs::path missing = files.path() / "missing" / "Register.xlsx";
  SetExportPath(missing.string());
  Run();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            "There was a problem replacing the existing Excel file.  The problem may be caused by this file still "
            "being open in Excel.\r\nPlease close this file or select a different file name.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Error);
  EXPECT_TRUE(shell.opened.empty());

  // A folder where the file should be.
  prompt = ScriptedPrompt();
  // Nothing has been written to target yet, since the run above used the missing path, so a
  // directory can take its name. It must still be a directory afterwards.
  fs::create_directory(target);
  SetExportPath(target.string());
  Run();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_TRUE(fs::is_directory(target));
}

TEST_F(ExportRun, WithoutTheSpreadsheetProgramNothingIsWritten) {
  MissingExcelFactory missing;
  // Built by hand because Run() always passes the fixture's working factory.
  RegisterExportRun run({host, prompt, missing, view});
  run.StartExport();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"There was a problem with loading up Microsoft Excel."});
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(ExportRun, WithoutAPathTheWorkbookGoesToATemporaryFileThatIsOpened) {
  SetExportPath("");
  Run();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(ReadBack(shell.opened[0].target).SheetCount(), 6u);
  // The file's name is known only from the shell's record, and the test has to delete the file
  // itself.
  fs::remove(shell.opened[0].target);
}

TEST_F(ExportRun, AFailingWriterIsToldAndTheSheetsBeforeItAreKept) {
  SheetWriters writers = StandardSheetWriters();
  // Facade cell (1, 1) is Value(0, 0) when the file is read back.
  writers.qualitativeRisks = [](ExportContext& context) {
    context.workbook.Sheet(ExportSheet::QualitativeRisks).Cells(1, 1).SetValue(CellValue::OfText("Risks"));
  };
  int later = 0;
  // The throw stops the writers that follow, so later stays 0, but not the finishing steps: the
  // workbook is still saved and opened, with its options sheet hidden.
  writers.quantitativeRisks = [](ExportContext&) { throw std::runtime_error("Subscript out of range"); };
  writers.taskImpacts = [&later](ExportContext&) { ++later; };
  Run(writers);
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            "An error occurred saving risks to an excel file and so the export\r\nhas been cancelled.\r\n\r\nError - "
            "Subscript out of range");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Error);
  EXPECT_EQ(later, 0);
  ASSERT_EQ(shell.opened.size(), 1u);
  const Workbook book = ReadBack(target);
  EXPECT_EQ(book.SheetAt(0).Value(0, 0), CellValue::OfText("Risks"));
  EXPECT_TRUE(book.SheetAt(5).Hidden());
}

TEST_F(ExportRun, ACancelConfirmedDuringTheFirstSheetFinishesTheWorkbookOnce) {
  for (const bool confirm : {true, false}) {
    prompt = ScriptedPrompt();
    // The answer has to be queued before the run, which asks its question from inside the first
    // writer.
    prompt.Script(confirm ? PromptResult::Yes : PromptResult::No);
    shell.opened.clear();
    int cellsAfter = 0;
    SheetWriters writers = StandardSheetWriters();
    writers.qualitativeRisks = [&cellsAfter](ExportContext& context) {
      ExcelWorksheet& sheet = context.workbook.Sheet(ExportSheet::QualitativeRisks);
      sheet.Cells(1, 1).SetValue(CellValue::OfText("first"));
      // The close request is made between two cell writes. After a Yes, control leaves the writer
      // before the second cell and the count; after a No, the writer carries on as if nothing had
      // happened.
      context.progress.RequestClose();
      context.Report(1, "R1");
      sheet.Cells(2, 1).SetValue(CellValue::OfText("second"));
      ++cellsAfter;
    };
    writers.riskActions = [&cellsAfter](ExportContext&) { ++cellsAfter; };
    Run(writers);
    // One prompt either way: a refused cancel is not asked about again, and a confirmed one is not
    // reported as an error.
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(prompt.Shown()[0].text, "Are you sure you wish to cancel the export to Microsoft Excel?");
    EXPECT_EQ(prompt.Shown()[0].buttons, PromptButtons::YesNo);
    ASSERT_EQ(shell.opened.size(), 1u);
    const Workbook book = ReadBack(target);
    EXPECT_EQ(book.SheetAt(0).Value(0, 0), CellValue::OfText("first"));
    if (confirm) {
      EXPECT_EQ(cellsAfter, 0);
      EXPECT_EQ(book.SheetAt(0).Value(1, 0).type, CellType::Empty);
    } else {
      // One count from the first writer and one from riskActions, which shows that the run went on
      // to the next sheet.
      EXPECT_EQ(cellsAfter, 2);
      EXPECT_EQ(book.SheetAt(0).Value(1, 0), CellValue::OfText("second"));
    }
    EXPECT_TRUE(book.SheetAt(5).Hidden());
  }
}

TEST(ExportProgressModel, NineStepsOfWhichEightAreShownBeforeCompletion) {
  ExportProgress progress;
  progress.SetProgressCounter(9);
  for (int i = 0; i < 8; ++i) progress.UpdateProgressBar("step");
  // Each step adds 100 / 9, so eight steps reach about 88.9 and the bar stays short of full until
  // CompleteProgressBar sets it to exactly 100.
  EXPECT_NEAR(progress.State().stepValue, 800.0 / 9, 1e-9);
  progress.SetMaxValue(10);
  progress.UpdateProgress(3, "R3");
  EXPECT_EQ(progress.State().itemMaximum, 10);
  EXPECT_EQ(progress.State().itemValue, 3);
  progress.CompleteProgressBar();
  EXPECT_EQ(progress.State().stepValue, 100.0);

  // With no step count set there is nothing to divide by: the value stays 0 while the label still
  // changes.
  ExportProgress none;
  none.UpdateProgressBar("no steps");
  EXPECT_EQ(none.State().stepValue, 0.0);
  EXPECT_EQ(none.State().stepLabel, "no steps");
}

TEST(ExportLineBreaks, MarkersBecomeLineFeeds) {
  // Matching is case-sensitive, so the lower-case marker stays as text, while the one at the very
  // end is still replaced.
  std::string text = "A<CRLF>B<crlf>C<CRLF>";
  EXPECT_EQ(ExpandLineBreaks(text), "A\nB<crlf>C\n");
  std::string empty;
  EXPECT_EQ(ExpandLineBreaks(empty), "");
}

}  // namespace
}  // namespace quel::regexport
