// The record path end to end: version-2.2 workbooks written by python3
// (.xls through xlwt, .xlsx as raw XML) imported into the older register
// text, which the register window then reads; and the failures that leave
// the plan's register as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "core/app/clock.h"
#include "model/plan_texts.h"
#include "modules/common/register_progress.h"
#include "modules/register_import/import_run.h"
#include "modules/register_import/record/record_path.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/register_format.h"
#include "register/window/risk_register_dlg.h"
#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/source_tree.h"

namespace quel::regimport {
namespace {

namespace fs = std::filesystem;

// The progress as the window would show it: every step's label.
class RecordingProgressView final : public RegisterProgressView {
 public:
  // Hooks into the progress before running the body, then notes whether it was completed. Repeated
  // reports under one label are stored once, so the list holds the sequence of steps rather than
  // of changes. The handler keeps references to this view and to the progress, so both must be
  // alive whenever it is called.
  void Run(RegisterProgress& progress, const std::function<void()>& body) override {
    progress.onChanged = [this, &progress] {
      if (labels.empty() || labels.back() != progress.State().stepLabel) labels.push_back(progress.State().stepLabel);
      lastValue = progress.State().stepValue;
    };
    ++runs;
    body();
    completed = progress.Completed();
  }
  int runs = 0;
  bool completed = false;
  double lastValue = 0;
  std::vector<std::string> labels;
};

// A file that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RecordPath : public regexport::ExportRunFixture {
 protected:
  // Imports the workbook; the texts stored, by name.
  std::vector<std::pair<std::string, std::string>> Import(const fs::path& workbook) {
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", workbook.string());
    // The host gathers texts over all imports; clearing first makes the result that of this import
    // alone.
    host.saved.clear();
    // The real record path is paired with an empty direct one, so these tests need workbooks whose
    // version is 2.2.
    RegisterImportRun run({host, prompt, factory, locale, clock, shell, &view}, {RunRecordPath, {}});
    run.StartImport();
    return host.saved;
  }
  // The fixture workbook with one cell changed, saved as a new workbook.
  fs::path Changed(std::uint32_t sheet, std::uint32_t row, std::uint32_t column, const CellValue& value) {
    ExcelApplication application(shell, UserLocale{});
    ExcelWorkbook* book = application.Workbooks().Open(Fixture("version22.xlsx"));
    EXPECT_NE(book, nullptr);
    // Sheet, row and column count from 1. The fixture's first risk, R1, stands in row 3 of sheet
    // 2, which is where most of the changed cells lie.
    book->Sheets().Item(static_cast<int>(sheet))->Cells(row, column).SetValue(value);
    const fs::path file = files.path() / "changed.xlsx";
    EXPECT_TRUE(book->SaveAs(file));
    return file;
  }
  static fs::path Fixture(const char* name) { return SourceTreePath(std::string("tests/data/register_import/") + name); }
  std::string Golden() { return ReadFile(Fixture("version22.rr2")); }

  UserLocale locale;
  FixedClock clock{std::chrono::system_clock::from_time_t(1717243200)};
  RecordingProgressView view;
};

TEST_F(RecordPath, BothFormsOfTheWorkbookGiveTheGoldenTextStoredOnce) {
  for (const char* name : {"version22.xls", "version22.xlsx"}) {
    // A date cell comes out the same under either order of the user's dates.
    for (const UserLocale::DateOrder order : {UserLocale::DateOrder::DayMonthYear, UserLocale::DateOrder::MonthDayYear}) {
      locale.dateOrder = order;
      // Pairs the month-first order with a decimal comma and the day-first order with a point.
      // Neither setting may leak into the stored text, which is compared with one and the same
      // golden file.
      locale.decimalSymbol = order == UserLocale::DateOrder::MonthDayYear ? "," : ".";
      // A fresh view per import keeps the run count at 1 and the labels free of those from the
      // round before.
      view = RecordingProgressView();
      const auto saved = Import(Fixture(name));
      // Exactly one stored text also means that nothing was written in steps or under a second
      // name.
      ASSERT_EQ(saved.size(), 1u) << name;
      EXPECT_EQ(saved[0].first, "RR2");
      EXPECT_EQ(saved[0].second, Golden()) << name;
      EXPECT_TRUE(prompt.Shown().empty()) << name << ": " << ShownTexts().front();
      EXPECT_EQ(view.runs, 1);
      EXPECT_TRUE(view.completed);
      EXPECT_DOUBLE_EQ(view.lastValue, 100);
      // The count ties the test to the steps of the record path: adding, removing or renaming one,
      // or giving two neighbours the same label, changes this list.
      ASSERT_EQ(view.labels.size(), 18u);
      EXPECT_EQ(view.labels[0], "Loading risk register quantitative settings complete.");
      EXPECT_EQ(view.labels[8], "Loading qualitative risk history complete.");
      EXPECT_EQ(view.labels[17], "Writing quantitative risks complete.");
    }
  }
  // Two files under two date orders make four imports, each of which turns the wait pointer on and
  // then off again.
  EXPECT_EQ(host.waitPointer, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

TEST_F(RecordPath, TheRegisterWindowReadsTheImportedRegister) {
  RegisterTestPlan plan;
  // The golden text goes straight into the plan, without an import. The test above has shown that
  // an import stores this same text, so the two together cover the way from workbook to window.
  plan.Doc().GetPlanTexts().SetPlanData("RR2", Golden());
  CRiskRegisterDlg window(&plan.Doc(), false);
  window.LoadRegister();
  ASSERT_EQ(window.m_listRisks.size(), 2u);
  CQualitativeRisk& first = *window.m_listRisks[0];
  EXPECT_EQ(first.ID, "R1");
  EXPECT_EQ(first.Title, "Late supply");
  EXPECT_EQ(first.Description, "Two\r\nlines");
  EXPECT_EQ(first.Actions.size(), 2u);
  EXPECT_EQ(first.History.size(), 1u);
  EXPECT_EQ(window.m_listRisks[1]->Type, kRiskOpportunity);
  ASSERT_EQ(window.m_pQuant->RiskPlanNames().size(), 2u);
  // Assessments are held per risk plan, in the order of the plan names: index 0 and index 1 are
  // the two plans counted above, with their own impacts and probabilities (30 and 10 percent for
  // this risk).
  ASSERT_EQ(first.Assessment(0).TaskImpacts.size(), 1u);
  EXPECT_EQ(first.Assessment(0).TaskImpacts[0].TaskID, "A10");
  ASSERT_EQ(first.Assessment(1).TaskImpacts.size(), 1u);
  EXPECT_EQ(window.m_listRisks[1]->Assessment(0).TaskImpacts.size(), 1u);
  EXPECT_DOUBLE_EQ(first.Assessment(0).ProbabilityPercent, 30);
  EXPECT_DOUBLE_EQ(first.Assessment(1).ProbabilityPercent, 10);

  // Its first save turns the register into the document form.
  ASSERT_TRUE(window.SaveRegister());
  EXPECT_FALSE(plan.Doc().GetPlanTexts().GetPlanData(kRiskRegisterPlanData).empty());
  // The older text must be gone after the save, or the plan would hold the register twice.
  EXPECT_TRUE(plan.Doc().GetPlanTexts().GetPlanData("RR2").empty());
}

TEST_F(RecordPath, ASecondImportLeavesNothingOfTheFirst) {
  // Puts both risks through an import first. If records outlived a run, R1 would turn up again in
  // the second result.
  ASSERT_EQ(Import(Fixture("version22.xlsx")).size(), 1u);
  // The second workbook's only risk is R2 (R1's key cell emptied).
  const auto saved = Import(Changed(2, 3, 1, CellValue()));
  ASSERT_EQ(saved.size(), 1u);
  RegisterTestPlan plan;
  // Counting the risks through the window avoids tying the test to the layout of the stored text.
  plan.Doc().GetPlanTexts().SetPlanData("RR2", saved[0].second);
  CRiskRegisterDlg window(&plan.Doc(), false);
  window.LoadRegister();
  ASSERT_EQ(window.m_listRisks.size(), 1u);
  EXPECT_EQ(window.m_listRisks[0]->ID, "R2");
}

TEST_F(RecordPath, AFailedReadOrWriteLeavesTheRegisterAndSaysSo) {
  // The first two values already fail while the workbook is read and share one general message.
  // The date passes reading as plain text and fails when the register is written, so its message
  // can name the risk and the value.
  const struct {
    const char* name;
    std::uint32_t sheet, row, column;
    CellValue value;
    const char* message;
  } cases[] = {
      {"B19 no number", 1, 19, 2, CellValue::OfText("x"), "Quellarion was unable to load the risks from Excel."},
      {"score no number", 2, 3, 8, CellValue::OfText("high"), "Quellarion was unable to load the risks from Excel."},
      {"target date no date", 2, 3, 14, CellValue::OfText("soon"),
       "The risk register could not be written: the target date of risk \"R1\" \"soon\" is no date. The plan's "
       "register was not changed."},
  };
  for (const auto& c : cases) {
    prompt = ScriptedPrompt();
    view = RecordingProgressView();
    // An empty result means the host was given no text at all, so a failure half-way cannot leave
    // part of a register in the plan.
    EXPECT_TRUE(Import(Changed(c.sheet, c.row, c.column, c.value)).empty()) << c.name;
    ASSERT_EQ(prompt.Shown().size(), 1u) << c.name;
    EXPECT_EQ(prompt.Shown()[0].text, c.message);
    EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.Shown()[0].caption, "RegisterImport");
    // The window is gone by then.
    EXPECT_TRUE(view.completed) << c.name;
  }
}

TEST_F(RecordPath, EmptyRiskSheetsImportAnEmptyRegister) {
  ExcelApplication application(shell, UserLocale{});
  ExcelWorkbook* book = application.Workbooks().Open(Fixture("version22.xlsx"));
  ASSERT_NE(book, nullptr);
  ExcelWorkbook& copy = application.Workbooks().Add();
  // Only the Options sheet, copied cell by cell from the fixture.
  ExcelWorksheet source = *book->Sheets().Item("Options");
  ExcelWorksheet options = *copy.Sheets().Item(1);
  options.SetName("Options");
  // Copies the values of A1 to Z64, formats left aside. The options are needed because the version
  // in B4 selects the record path and cells such as B19 must hold numbers.
  for (std::uint32_t row = 1; row <= 64; ++row)
    for (std::uint32_t column = 1; column <= 26; ++column) options.Cells(row, column).SetValue(source.Cells(row, column).Value());
  for (const char* name : {"Qualitative Risks", "Qualitative Actions", "Quantitative Risks", "Quantitative Impacts",
                           "Risk History"})
    copy.Sheets().Add().SetName(name);
  const fs::path file = files.path() / "empty.xlsx";
  ASSERT_TRUE(copy.SaveAs(file));
  const auto saved = Import(file);
  ASSERT_EQ(saved.size(), 1u);
  // The section for the risks is left out altogether when there are none, while the quantitative
  // data is still written. An empty register is a success, with one stored text and no message.
  EXPECT_EQ(saved[0].second.find("[QualitativeRisks]"), std::string::npos);
  EXPECT_NE(saved[0].second.find("[QuantData]"), std::string::npos);
  EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace quel::regimport
