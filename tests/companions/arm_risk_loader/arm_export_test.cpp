// ARM exports loaded into the plan: the register text they give, the order
// of the qualitative risks, the probability conflicts, and the register
// window reading the result.
#include <gtest/gtest.h>

#include "core/text/ini_text.h"
#include "model/plan_texts.h"
#include "register/window/risk_register_dlg.h"
#include "tests/companions/arm_risk_loader/loader_fixture.h"
#include "tests/register/register_test_plan.h"

namespace quel::armloader {
namespace {

namespace fs = std::filesystem;

// Builds small exports through an Excel application of its own on the fixture's shell. It bypasses
// the factory, so excel.created counts only the applications the loader asks for.
class ArmExport : public LoaderTest {
 protected:
  // An export of the rows (ID, task, probability) with one triangular
  // current duration each, written by the facade.
  fs::path Export(const std::vector<std::array<const char*, 3>>& rows, int extraSheets = 0) {
    ExcelApplication application(excel.shell, UserLocale{});
    ExcelWorkbook& book = application.Workbooks().Add();
    // With extraSheets 6 the added sheets are named "Options" (i = 0) and "Sheet 3" (i = 1) up to
    // "Sheet 7" (i = 5).
    for (int i = 0; i < extraSheets; ++i) book.Sheets().Add().SetName(i == 0 ? "Options" : "Sheet " + std::to_string(i + 2));
    ExcelWorksheet sheet = *book.Sheets().Item(1);
    sheet.SetName("Export");
    sheet.Cells(1, 1).SetValue(CellValue::OfText("Risk ID"));
    // Row 1 holds the heading, so the risks start in row 2. Column 2, the title, stays blank,
    // which is why the tests expect an empty title field.
    std::uint32_t row = 2;
    for (const auto& [id, task, probability] : rows) {
      sheet.Cells(row, 1).SetValue(CellValue::OfText(id));
      sheet.Cells(row, 3).SetValue(CellValue::OfText(task));
      sheet.Cells(row, 4).SetValue(CellValue::OfText(probability));
      ++row;
    }
    // Start passes this path as the command line without quotes, so the blanks in the name must
    // survive. The name is fixed: a second Export in the same test writes to the same path, so
    // load each export before making the next.
    const fs::path file = folder_ / "export with spaces.xlsx";
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // path can't do.
    EXPECT_TRUE(book.SaveAs(file));
    return file;
  }
  // Read without the fifth argument, an entry comes back without its leading tab: "R1\tA10\t"
  // here, "\tR1\tA10\t" where the tests pass "" as the fifth. The default "" makes a missing entry
  // look like an empty one.
  std::string Entry(const std::string& section, int n) { return GetIniTextValue(RR2(), section, std::to_string(n), ""); }
};

TEST_F(ArmExport, BothFormsOfTheExportGiveOneRegisterStoredOnceAndTheWindowOpens) {
  for (const char* name : {"arm_risk_loader/arm_export.xls", "arm_risk_loader/arm_export.xlsx"}) {
    // The second pass loads over the register of the first, and commands would otherwise still
    // hold the first pass's entry. The exact entry counts below then also show that a repeated
    // load adds nothing.
    commands.clear();
    Start(Data(name).string());
    // The message is evaluated only when the assertion fails, so front() isn't called on an empty
    // list.
    ASSERT_TRUE(prompt.Shown().empty()) << name << ": " << Shown().front();
    ASSERT_EQ(commands, std::vector<int>{33573}) << name;
    // The fixture copies the register while the command is being handled. Equality means the text
    // was stored before the window was asked for and wasn't changed afterwards.
    EXPECT_EQ(registerAtCommand, RR2());
    const std::string text = RR2();
    EXPECT_EQ(GetIniTextValue(text, "Details", "Currency", ""), "£");
    EXPECT_EQ(GetIniTextValue(text, "Details", "Title", ""), "Risk Register");
    EXPECT_EQ(GetIniTextValue(text, "Details", "Version", ""), "2.2");
    EXPECT_EQ(GetIniTextValue(text, "QuantData", "1", ""), "Current Risk Plan");
    EXPECT_EQ(GetIniTextValue(text, "QuantData", "2", ""), "Target Risk Plan");
    EXPECT_EQ(GetIniTextValue(text, "Scenario1", "LinkedTo", ""), "Current");
    EXPECT_EQ(GetIniTextValue(text, "Scenario2", "bImpactsLinked", ""), "1");
    // The impacts of every row, the quantitative risks once per risk.
    for (const char* section : {"S1Impacts", "S2Impacts"}) {
      EXPECT_NE(GetIniTextValue(text, section, "3", ""), "") << section;
      // The default "none" tells a missing entry from an empty one: three impact rows, and no
      // fourth.
      EXPECT_EQ(GetIniTextValue(text, section, "4", "none"), "none") << section;
    }
    // This row's means are (2 + 4 + 9) / 3 = 5 for the duration and (1000 + 3000) / 2 = 2000 for
    // the cost. The 12 that sets R1's duration level below therefore comes from another of its
    // rows.
    EXPECT_EQ(GetIniTextValue(text, "S1Impacts", "1", "", ""),
              "\tR1\tA10\tTriangle\t2\t4\t9\tUniform\t1000\t0\t3000\t1\t1\t0");
    EXPECT_EQ(GetIniTextValue(text, "S2Impacts", "2", "", ""),
              "\tR1\tA11\tSingle Value\t0\t1\t0\tNone\t0\t0\t0\t1\t1\t0");
    EXPECT_EQ(GetIniTextValue(text, "S1Mitigations", "1", "", ""), "\tR1\t30\t0.00\t\t0");
    // Blanks around the probability go; the one before "%" stays.
    EXPECT_EQ(GetIniTextValue(text, "S2Mitigations", "2", "", ""), "\tR2\t50 \t0.00\t\t0");
    EXPECT_EQ(GetIniTextValue(text, "S1Mitigations", "3", "none"), "none");
    // R1: 30 % is "L"; its largest current duration mean 12 is "L", its
    // current costs 2000 + 0 "VL"; the target means 2 and 1 "VL", costs "N".
    EXPECT_EQ(GetIniTextValue(text, "QualitativeRisks", "1", "", ""),
              "\tR1\tT\tLate supply\tL\tVL\tL\tN\t0\tL\tN\tVL\tN\t0\t\t0\t0\t\t\t\t\t\t\tOpen\t\t1");
    // The line break inside the title is stored as the literal text <CRLF>, because an entry has
    // to stay on one line. The 35 characters end right after "second line".
    EXPECT_EQ(GetIniTextValue(text, "QualitativeRisks", "2", "", "").substr(0, 35), "\tR2\tT\tEarly access<CRLF>second line");
    // Sections without entries are left out altogether, not written empty.
    EXPECT_EQ(text.find("[RiskActions]"), std::string::npos);
    EXPECT_EQ(text.find("[RiskHistory]"), std::string::npos);
  }
  // Nothing is left for the program to undo: the workbook was closed.
  EXPECT_EQ(excel.created, 2);
}

TEST_F(ArmExport, TheRegisterWindowReadsTheLoadedRegister) {
  Start(Data("arm_risk_loader/arm_export.xlsx").string());
  ASSERT_TRUE(prompt.Shown().empty()) << Shown().front();
  RegisterTestPlan plan;
  // The window reads from its own plan document, so the loaded text has to be put there before
  // LoadRegister runs.
  plan.Doc().GetPlanTexts().SetPlanData("RR2", RR2());
  CRiskRegisterDlg window(&plan.Doc(), false);
  window.LoadRegister();
  ASSERT_EQ(window.m_listRisks.size(), 2u);
  EXPECT_EQ(window.m_listRisks[0]->ID, "R1");
  // R1 has two impacts and R2 one, which together are the three impact rows of the export.
  EXPECT_EQ(window.m_listRisks[0]->Assessment(0).TaskImpacts.size(), 2u);
  EXPECT_EQ(window.m_listRisks[1]->Assessment(1).TaskImpacts.size(), 1u);
  EXPECT_DOUBLE_EQ(window.m_listRisks[0]->Assessment(0).ProbabilityPercent, 30);
}

TEST_F(ArmExport, RisksMappedWithDifferentProbabilitiesAreListedAndTheWindowStaysShut) {
  Start(Export({{{"R1", "A10", "30%"}}, {{"R1", "A11", "40%"}}}).string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            "The following risks are mapped to more than one activity with different probabilities.\n"
            "A risk can only have one probability. The probability of the first mapping will be used.\n\n"
            "Risk ID \"R1\"\n");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompt.Shown()[0].caption, "ArmRiskLoader");
  // The conflict holds back only the window command. The register is still stored, as the entries
  // below show.
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(Entry("QualitativeRisks", 2), "");
  EXPECT_EQ(Entry("QualitativeRisks", 1).substr(0, 9), "R1\tT\t\tL\tN");
  // The first mapping's 30 is kept, and the second mapping adds no entry of its own for R1.
  EXPECT_EQ(Entry("S1Mitigations", 1), "R1\t30\t0.00\t\t0");
  EXPECT_EQ(Entry("S2Mitigations", 2), "");
}

TEST_F(ArmExport, QualitativeEntriesFollowNumericIdsElseTheirRegistration) {
  // Case 1: as text the order would be 10, 100, 9; as numbers it is 9, 10, 100. Case 2: the single
  // ID "A1" is no number, so the whole list keeps the order of the rows. Case 3: "2" and "2.0" are
  // equal as numbers and keep their row order behind "1".
  const struct {
    std::vector<std::array<const char*, 3>> rows;
    std::vector<const char*> entries;
  } cases[] = {
      {{{"10", "A", "1"}, {"9", "B", "1"}, {"100", "C", "1"}}, {"9", "10", "100"}},
      {{{"10", "A", "1"}, {"A1", "B", "1"}, {"9", "C", "1"}}, {"10", "A1", "9"}},
      {{{"2", "A", "1"}, {"2.0", "B", "1"}, {"1", "C", "1"}}, {"1", "2", "2.0"}},
  };
  for (const auto& c : cases) {
    Start(Export(c.rows).string());
    // The tab after the ID is compared too, so that "2" can't pass for "2.0" or "10" for "100".
    for (std::size_t n = 0; n < c.entries.size(); ++n)
      EXPECT_EQ(Entry("QualitativeRisks", static_cast<int>(n) + 1).substr(0, std::string(c.entries[n]).size() + 1),
                std::string(c.entries[n]) + "\t")
          << n;
  }
}

TEST_F(ArmExport, SevenSheetsWithOptionsAreStillAnExport) {
  // Neither the number of sheets nor one named "Options" is enough to have the file taken for a
  // register workbook.
  Start(Export({{{"R1", "A10", "30%"}}}, 6).string());
  ASSERT_TRUE(prompt.Shown().empty()) << Shown().front();
  EXPECT_EQ(Entry("S1Impacts", 1).substr(0, 7), "R1\tA10\t");
}

TEST_F(ArmExport, AnExportWithoutRiskRowsFailsAtOnceAndLeavesTheRegister) {
  // A register is set first, so that "left alone" can be told from "never written".
  SetRR2("[Details]\r\nVersion=2.2");
  const fs::path file = folder_ / "no risks.xlsx";
  {
    ExcelApplication application(excel.shell, UserLocale{});
    ExcelWorkbook& book = application.Workbooks().Add();
    // The only filled cell lies far down in the title column. The sheet has content, but its ID
    // column is empty.
    book.Sheets().Item(1)->Cells(5000, 2).SetValue(CellValue::OfText("a title without its risk"));
    ASSERT_TRUE(book.SaveAs(file));
  }
  Start(file.string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  // Only the fixed start of the message is compared, since a reason may follow it.
  EXPECT_EQ(prompt.Shown()[0].text.substr(0, 68),
            "An error occured Loading ARM Risks and so the operation is cancelled");
  EXPECT_EQ(RR2(), "[Details]\r\nVersion=2.2");
  EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace quel::armloader
