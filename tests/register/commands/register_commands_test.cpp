// The register window's menu commands: the scheme lock, purge, options,
// copy and paste, module calls and the commands that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/commands/register_commands.h"
#include "register/commands/risk_id_dialog.h"
#include "register/fields/user_fields_dialog.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/rbs/risk_register_rbs.h"
#include "tests/register/commands/register_command_fixture.h"

namespace quel {
namespace {

// The name is appended to the test's name by the generator below, so it must be unique and hold
// only letters, digits or underscores. The id is the command sent to the window.
struct LockedCommandCase {
  const char* name;
  int id;
};

// The register fixture already derives from the gtest base class, so the parameter comes in
// through WithParamInterface; TestWithParam would bring in a second base.
class RegisterSchemeLockTest : public RegisterCommandTest, public ::testing::WithParamInterface<LockedCommandCase> {};

// One setup serves the three commands, so each would leave a trace if the lock let it through: a
// risk marked as deleted for the purge, an editor that inserts an entry for the breakdown, and one
// that removes a field for the user fields.
TEST_P(RegisterSchemeLockTest, ASchemeFromElsewhereLocksTheCommand) {
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R1").Status = kRiskDeleted;
  // Differs from the accepted "7.82" only by its ending, so a comparison of the beginning alone
  // would not lock the command.
  dlg->m_PID.source = "7.82 site";
  host_.breakdown = [](CRiskRegisterRBS& editor) {
    editor.OnInsert();
    editor.OnOK();
    return true;
  };
  host_.userFields = [](CRiskRegisterUserFieldsDlg& editor) {
    editor.OnDeleteField(1);
    editor.OnOK();
    return true;
  };
  // Queued so that a purge that got as far as its question would go through and lose R1. The
  // single message expected below also shows that the question is not asked.
  prompt_->Script(PromptResult::Yes);
  const std::size_t entries = dlg->m_listRBS.size();
  const std::size_t fields = dlg->m_listUserFields.size();
  // A locked command still counts as handled, so the result is true although nothing was changed.
  EXPECT_TRUE(dlg->OnCommand(GetParam().id));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"This function has been disabled by an administrator."});
  EXPECT_EQ(host_.dialogs, 0);
  EXPECT_EQ(dlg->m_listRisks.size(), 1u);
  EXPECT_EQ(dlg->m_listRBS.size(), entries);
  EXPECT_EQ(dlg->m_listUserFields.size(), fields);
  EXPECT_FALSE(dlg->IsModified());

  // The program's own source opens the command.
  dlg->m_PID.source = "7.82";
  EXPECT_TRUE(dlg->CheckSchemeEditable());
}

INSTANTIATE_TEST_SUITE_P(Commands, RegisterSchemeLockTest,
                         ::testing::Values(LockedCommandCase{"BreakdownStructure", 33684},
                                           LockedCommandCase{"UserFields", 33606},
                                           LockedCommandCase{"PurgeDeleted", 33655}),
                         [](const ::testing::TestParamInfo<LockedCommandCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(RegisterCommandTest, ANewSchemeCarriesTheSourceThatLeavesItEditable) {
  auto dlg = OpenCommandRegister();
  EXPECT_TRUE(dlg->CheckSchemeEditable());
  EXPECT_TRUE(prompt_->Messages().empty());
}

// Three purges run on one register: refused, accepted with two risks to remove, and accepted with
// none left. The message and refresh counts add up over all three.
TEST_F(RegisterCommandTest, PurgeRemovesOnlyDeletedRisksAndRefillsTheGridEvenWithoutAny) {
  auto dlg = OpenCommandRegister();
  // The statuses 3 and 4 are there to show that only kRiskDeleted is removed: of five risks B and
  // D go, and A, C and E stay in their order.
  for (const auto& [id, status] : std::vector<std::pair<std::string, int>>{
           {"A", kRiskOpen}, {"B", kRiskDeleted}, {"C", 3}, {"D", kRiskDeleted}, {"E", 4}})
    dlg->AddRisk(id).Status = status;

  prompt_->Script(PromptResult::No);
  dlg->OnCommand(33655);
  EXPECT_EQ(dlg->m_listRisks.size(), 5u);
  // A refused purge does not touch the grid either.
  EXPECT_EQ(host_.refreshes, 0);

  prompt_->Script(PromptResult::Yes);
  dlg->OnCommand(33655);
  std::vector<std::string> left;
  for (const auto& risk : dlg->m_listRisks) left.push_back(risk->ID);
  EXPECT_EQ(left, (std::vector<std::string>{"A", "C", "E"}));
  EXPECT_EQ(host_.refreshes, 1);
  ASSERT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_EQ(prompt_->Messages()[1].text, "Are you sure you want to permanently remove deleted risks?");

  // No deleted risk is left, so the count stays 3, yet the refresh count still goes from 1 to 2.
  prompt_->Script(PromptResult::Yes);
  dlg->OnCommand(33655);
  EXPECT_EQ(dlg->m_listRisks.size(), 3u);
  EXPECT_EQ(host_.refreshes, 2);
}

// The risk grid holds the risks it lists: after a purge it lists the
// register again and holds none of the removed ones.
TEST_F(RegisterCommandTest, PurgeListsTheSurvivorsInTheRiskGrid) {
  auto dlg = OpenCommandRegister();
  // With every status bit set the deleted risk B is listed too. The grid then really holds a risk
  // that the purge takes away, which the count of 3 checks first.
  dlg->m_nStatusFilter = ~0;
  for (const auto& [id, status] : std::vector<std::pair<std::string, int>>{
           {"A", kRiskOpen}, {"B", kRiskDeleted}, {"C", kRiskOpen}})
    dlg->AddRisk(id).Status = status;
  CRiskRegisterQual page(*dlg);
  dlg->SetQualitativePage(&page);
  page.LoadRisks();
  ASSERT_EQ(page.RiskOrder().size(), 3u);
  prompt_->Script(PromptResult::Yes);
  dlg->OnCommand(33655);
  std::vector<std::string> listed;
  // Reads the ID through the grid's own pointers, so a pointer kept to a purged risk would show up
  // here.
  for (const CQualitativeRisk* risk : page.RiskOrder()) listed.push_back(risk->ID);
  EXPECT_EQ(listed, (std::vector<std::string>{"A", "C"}));
  // The page is declared after the register and so is destroyed before it; detaching it keeps the
  // register from holding a pointer to a page that is gone.
  dlg->SetQualitativePage(nullptr);
}

TEST_F(RegisterCommandTest, OptionsTakeTheDialogsCopyOnOkAndMarkTheIncludedRisks) {
  auto dlg = OpenCommandRegister();
  CQualitativeRisk& low = dlg->AddRisk("LOW");
  low.PreMitigation.Score = 4;
  CQualitativeRisk& high = dlg->AddRisk("HIGH");
  high.PreMitigation.Score = 30;
  const RR2Options before = dlg->m_Options;

  // Changes the options and then returns false, as a cancelled dialog does. The register must
  // equal its earlier copy, so the dialog cannot be working on the register's own options.
  host_.options_ = [](RR2Options& options) {
    options.IncludeRisksWithScore = true;
    options.IncludeRisksWithScoreNum = 10;
    return false;
  };
  dlg->OnCommand(33070);
  EXPECT_EQ(dlg->m_Options, before);
  EXPECT_FALSE(dlg->IsModified());

  host_.options_ = [](RR2Options& options) {
    options.IncludeRisksWithScore = true;
    options.IncludeRisksWithScoreNum = 10;
    options.rgbThreat = 0x123456;
    return true;
  };
  dlg->OnCommand(33070);
  EXPECT_TRUE(dlg->m_Options.IncludeRisksWithScore);
  EXPECT_EQ(dlg->m_Options.rgbThreat, 0x123456u);
  // With the limit at 10, the score 4 stays below it and 30 passes. Accepting the dialog marks the
  // risks at once, without a separate call.
  EXPECT_FALSE(low.MeetsScoreThreshold);
  EXPECT_TRUE(high.MeetsScoreThreshold);
  EXPECT_TRUE(dlg->IsModified());
  // Counted over both dialogs, so the cancelled one caused no refresh.
  EXPECT_EQ(host_.refreshes, 1);
}

// One copy and two pastes: the counts differ so that swapped command ids would fail the test.
TEST_F(RegisterCommandTest, CopyAndPasteGoToTheFocusedGrid) {
  auto dlg = OpenCommandRegister();
  EXPECT_TRUE(dlg->QueryCommandState(57634).enabled);
  dlg->OnCommand(57634);
  dlg->OnCommand(57637);
  dlg->OnCommand(57637);
  EXPECT_EQ(host_.copies, 1);
  EXPECT_EQ(host_.pastes, 2);
}

TEST_F(RegisterCommandTest, TheRiskIdDialogMarksTheRegisterOnlyOnOk) {
  auto dlg = OpenCommandRegister();
  std::string shown;
  host_.riskId = [&](CRiskRegisterRiskID& editor) {
    shown = editor.m_strFormat;
    // Splits into the prefix "q-", stored in upper case, the number 9 with one digit, and the step
    // 5. The next ID is "Q-9": the number itself comes first, and the step is not added to it.
    editor.m_strFormat = "q-9+5";
    editor.OnOK();
    return true;
  };
  dlg->OnCommand(33608);
  EXPECT_EQ(shown, "001+1");
  EXPECT_EQ(dlg->m_strRiskIDPref, "Q-");
  EXPECT_EQ(dlg->m_nRiskIDNum, 9);
  EXPECT_EQ(dlg->m_nRiskIDInc, 5);
  EXPECT_EQ(dlg->m_nRiskIDNumLen, 1);
  EXPECT_TRUE(dlg->IsModified());
  EXPECT_EQ(dlg->NextRiskID(), "Q-9");
}

TEST_F(RegisterCommandTest, CommandsWithoutBehaviourAndReportsOfTheMissingModuleShowNothing) {
  auto dlg = OpenCommandRegister();
  for (int id : {33599, 33600, 33598, 33593, 33586, 33640, 33611, 33613, 36002, 36009, 36014}) {
    SCOPED_TRACE(id);
    // Two of the ids are sent with the quantitative page in front, the others with the qualitative
    // one.
    dlg->ShowTab(id == 33593 || id == 33586 ? kRegisterQuantitativePage : kRegisterQualitativePage);
    EXPECT_TRUE(dlg->OnCommand(id));
  }
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(dlg->IsModified());
  // Eleven commands were sent and only three reached the module host. This is an ASSERT because
  // the lines below index the calls.
  ASSERT_EQ(host_.modules.calls.size(), 3u);
  EXPECT_EQ(host_.modules.calls[0].progId, "VDCrystalReports.CrystalReports");
  EXPECT_EQ(host_.modules.calls[0].method, "QualitativeReport");
  EXPECT_EQ(host_.modules.calls[1].method, "PostMitgatedAboveNReport");
  EXPECT_EQ(host_.modules.calls[2].method, "TopPreReport");
  // Ids between the report commands have none.
  EXPECT_FALSE(IsRegisterMenuCommand(36006));
}

}  // namespace
}  // namespace quel
