// The loader's start and its choice of workbook: the plan checks, the
// working key, the open dialog, the kinds of workbook, and the register
// workbook path with its golden register text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text/ini_text.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/window/risk_register_dlg.h"
#include "tests/companions/arm_risk_loader/loader_fixture.h"
#include "tests/register/register_test_plan.h"

namespace quel::armloader {
namespace {

namespace fs = std::filesystem;

class LoaderRun : public LoaderTest {
 protected:
  // The version-2.2 fixture with its sheets renamed, removed or a cell changed.
  fs::path Workbook(const std::function<void(ExcelWorkbook&)>& change) {
    ExcelApplication application(excel.shell, UserLocale{});
    ExcelWorkbook* book = application.Workbooks().Open(Data("register_import/version22.xlsx"));
    EXPECT_NE(book, nullptr);
    change(*book);
    // The changed workbook is saved in the test's own folder, so the shared fixture file stays as
    // it is.
    const fs::path file = folder_ / "register book.xlsx";
    EXPECT_TRUE(book->SaveAs(file));
    return file;
  }
  static std::string ReadText(const fs::path& file) {
    // Binary mode keeps the CRLF line ends, which the comparison with the stored register needs on
    // every platform.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(LoaderRun, TheRegisterWorkbookGivesTheGoldenTextAndLeavesTheWindowShut) {
  // An old register is in place first, so the golden text also proves that it is replaced, not
  // merged.
  SetRR2("[Details]\r\nVersion=old");
  Start(Data("register_import/version22.xlsx").string());
  ASSERT_TRUE(prompt.Shown().empty()) << Shown().front();
  EXPECT_EQ(RR2(), ReadText(Data("arm_risk_loader/register_workbook.rr2")));
  // Unlike an ARM export, a register workbook sends no command after a successful load.
  EXPECT_TRUE(commands.empty());

  // The window, reopened by hand, reads it.
  RegisterTestPlan plan;
  plan.Doc().GetPlanTexts().SetPlanData("RR2", RR2());
  CRiskRegisterDlg window(&plan.Doc(), false);
  window.LoadRegister();
  ASSERT_EQ(window.m_listRisks.size(), 2u);
  EXPECT_EQ(window.m_listRisks[0]->Actions.size(), 2u);
}

TEST_F(LoaderRun, AnActionScoreIsRoundedToAWholeNumber) {
  Start(Workbook([](ExcelWorkbook& book) {
          // The score is given as text, and 12.6 must become 13: rounded, not cut to 12. It is the
          // last tab-separated field of the action's entry.
          book.Sheets().Item("Qualitative Actions")->Cells(3, 13).SetValue(CellValue::OfText("12.6"));
        }).string());
  ASSERT_TRUE(prompt.Shown().empty()) << Shown().front();
  const std::string action = GetIniTextValue(RR2(), "RiskActions", "1", "");
  EXPECT_EQ(action.substr(action.rfind('\t') + 1), "13");
}

TEST_F(LoaderRun, TheKindOfWorkbookIsToldByItsSheets) {
  const std::string before = "[Details]\r\nVersion=2.2\r\nTitle=Before";
  // The first case shows that the sheet name "Options" is matched with its case: "options" makes
  // the file neither kind, which is only an Information. The other three are still recognised as
  // register workbooks and fail while loading, which is an Error with a different text.
  const struct {
    const char* name;
    std::function<void(ExcelWorkbook&)> change;
    const char* message;
    PromptIcon icon;
  } cases[] = {
      {"options in small letters", [](ExcelWorkbook& b) { b.Sheets().Item("Options")->SetName("options"); },
       "The Excel file you are trying to import is not in the correct format.", PromptIcon::Information},
      {"no Risk History", [](ExcelWorkbook& b) { b.Sheets().Item("Risk History")->SetName("History"); },
       "Quellarion was unable to load the risks from Excel.", PromptIcon::Error},
      {"a quantitative risk without probability",
       [](ExcelWorkbook& b) { b.Sheets().Item("Quantitative Risks")->Cells(3, 4).SetValue(CellValue()); },
       "Quellarion was unable to load the risks from Excel.", PromptIcon::Error},
      {"an empty B19", [](ExcelWorkbook& b) { b.Sheets().Item("Options")->Cells(19, 2).SetValue(CellValue()); },
       "Quellarion was unable to load the risks from Excel.", PromptIcon::Error},
  };
  for (const auto& c : cases) {
    // Shown() keeps earlier messages, so each case starts with a new prompt and the same register.
    prompt = ScriptedPrompt();
    SetRR2(before);
    Start(Workbook(c.change).string());
    ASSERT_EQ(prompt.Shown().size(), 1u) << c.name;
    EXPECT_EQ(prompt.Shown()[0].text, c.message) << c.name;
    EXPECT_EQ(prompt.Shown()[0].icon, c.icon) << c.name;
    // Also holds for the cases that fail during the load: the old register stays whole.
    EXPECT_EQ(RR2(), before) << c.name;
    EXPECT_TRUE(commands.empty());
  }
}

TEST_F(LoaderRun, WithoutACommandLineTheDialogChoosesAndCancelOpensNothing) {
  // chosen is still empty, so the dialog counts as cancelled: no message appears and no Excel
  // application is made.
  Start("");
  ASSERT_EQ(openRequests.size(), 1u);
  EXPECT_EQ(openRequests[0].title, "Load ARM Risks");
  EXPECT_EQ(openRequests[0].filter, "Excel (*.xls;*.xlsx)");
  // The folder offered while no DefaultXLSFolder setting has been saved.
  EXPECT_EQ(openRequests[0].folder, folder_ / "Modules" / "ARM");
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_EQ(excel.created, 0);

  // The folder the register's module settings name.
  CallMember(*app_, "SaveModuleSetting", InvokeKind::Method,
             {Variant::Text("Register"), Variant::Text("ARM"), Variant::Text("DefaultXLSFolder"), Variant::Text("/arm")});
  chosen = Data("arm_risk_loader/arm_export.xlsx").string();
  Start("");
  // Index 1, because the request of the cancelled start is still in the list. The saved folder is
  // handed on as it stands.
  EXPECT_EQ(openRequests[1].folder, "/arm");
  EXPECT_EQ(commands, std::vector<int>{33573});
}

TEST_F(LoaderRun, StartChecksThePlanAndTheWorkingKey) {
  // A missing file is told and nothing is opened.
  Start((folder_ / "gone.xls").string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "The file '" + (folder_ / "gone.xls").string() + "' does not exist.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::None);
  // The file is looked for before Excel is started.
  EXPECT_EQ(excel.created, 0);

  // An empty working key is a warning, and the load goes on.
  prompt = ScriptedPrompt();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // Start reads it.
  std::ofstream(folder_ / "quellarion.ini") << "[RegPath]\nWorkingKey=\n";
  Start(Data("arm_risk_loader/arm_export.xls").string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "No working key in 'Quellarion.ini' file.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Warning);
  EXPECT_EQ(commands, std::vector<int>{33573});

  // A damaged workbook: the general message with the reason below it.
  prompt = ScriptedPrompt();
  // The working key is put back, or its warning would be a second message beside the one expected
  // here.
  std::ofstream(folder_ / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n";
  std::ofstream(folder_ / "damaged.xlsx") << "no workbook";
  Start((folder_ / "damaged.xlsx").string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  // The 69 characters are the general sentence and its line break. Anything beyond them is the
  // reason.
  EXPECT_EQ(prompt.Shown()[0].text.substr(0, 69),
            "An error occured Loading ARM Risks and so the operation is cancelled\n");
  EXPECT_GT(prompt.Shown()[0].text.size(), 69u);
}

TEST_F(LoaderRun, APlanNeverSavedOrNoneIsRefusedAtTheStart) {
  // The saved plan_ stays open, yet the load is refused: the check goes by the newly added plan,
  // not by whether some saved plan is open.
  const Ref<Dispatch> fresh(CallMember(*plans_, "Add", InvokeKind::Method).value.ObjectValue());
  ASSERT_TRUE(fresh);
  Start(Data("arm_risk_loader/arm_export.xlsx").string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "Please save the plan before loading in your ARM risks.");
  EXPECT_EQ(excel.created, 0);

  // No plan at all.
  for (const Ref<Dispatch>& open : {fresh, plan_})
    CallMember(*open, "Close", InvokeKind::Method, {Variant::Bool(false)});
  // Both plans are closed by now. With only the new one closed, the saved plan_ would still be
  // open and this wouldn't be the case without a plan.
  prompt = ScriptedPrompt();
  Start(Data("arm_risk_loader/arm_export.xlsx").string());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "No plan is loaded.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Information);
  EXPECT_EQ(excel.created, 0);
}

}  // namespace
}  // namespace quel::armloader
