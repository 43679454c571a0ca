// Edit > Risk Scoring... over a register: the edited scheme taken on OK with
// renamed impact types carried into the risks, nothing taken on Cancel, and
// a scheme made outside the program locked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "register/scoring/risk_scores_dlg.h"
#include "register/scoring/risk_scoring_command.h"
#include "register/window/register_menu.h"
#include "tests/register/window/register_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Runs the Risk Scoring command on a register with one risk whose Performance impact is 4 before
// mitigation and 2 after it. Each command test replaces m_runScoringDialog with a function that
// edits or loads through the dialog, and its result plays the part of OK (true) or Cancel (false).
// OnCommand then either takes the dialog's scheme into the register and its risks or drops it. The
// last test calls the renaming step directly.
class RiskScoringCommandTest : public RegisterWindowTest {
 protected:
  RiskScoringCommandTest() {
    SkipLoadOptions();
    reg = OpenRegister();
    CQualitativeRisk& risk = reg->AddRisk("R1");
    risk.PreMitigation.ImpactLevels["Performance"] = 4;
    risk.PostMitigation.ImpactLevels["Performance"] = 2;
  }
  // Looks the risk up in the register at each call, so it shows the state after the command has
  // run.
  const CQualitativeRisk& Risk() const { return *reg->m_listRisks.front(); }

  std::unique_ptr<CRiskRegisterDlg> reg;
};

TEST_F(RiskScoringCommandTest, ARenamedImpactTypeKeepsEveryRisksLevelUnderBothNames) {
  reg->m_runScoringDialog = [](CRiskScoresDlg& dialog) {
    // The third row is the third impact type, "Performance".
    return dialog.ImpactGrid().CommitText(3, 1, "Quality");
  };
  ASSERT_TRUE(reg->OnCommand(register_cmd::kRiskScoring));
  EXPECT_EQ(reg->m_PID.impactTypes[2].name, "Quality");
  EXPECT_EQ(Risk().PreMitigation.GetImpactLevel("Quality"), 4);
  // The level is copied to the new name and the old entry stays, so both names answer 4.
  EXPECT_EQ(Risk().PreMitigation.GetImpactLevel("Performance"), 4);
  // Counts entries in the map itself, which shows that the after-mitigation side received the new
  // name too.
  EXPECT_EQ(Risk().PostMitigation.ImpactLevels.count("Quality"), 1u);
  EXPECT_TRUE(reg->IsModified());
  // The register's scales point at its own level sets, not the dialog's.
  EXPECT_EQ(reg->m_PID.impactTypes[2].GetLevels(), &reg->m_PID.impactLevels);
  EXPECT_EQ(reg->m_PID.probability.GetLevels(), &reg->m_PID.probabilityLevels);
}

TEST_F(RiskScoringCommandTest, TheTakenSchemeRescoresTheRisks) {
  const int before = Risk().PreMitigation.Score;
  reg->m_runScoringDialog = [](CRiskScoresDlg& dialog) {
    // With 500 in every cell, the new score is 500 whatever levels the risk has.
    for (int p = 1; p <= kRiskMaxLevels; ++p)
      for (int i = 1; i <= kRiskMaxLevels; ++i) dialog.m_PID.SetMatrixScore(p, i, 500);
    return true;
  };
  reg->OnCommand(register_cmd::kRiskScoring);
  EXPECT_NE(Risk().PreMitigation.Score, before);
  EXPECT_EQ(Risk().PreMitigation.Score, 500);
}

TEST_F(RiskScoringCommandTest, ALoadThatFailedThenCancelLeavesTheRegistersScheme) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "nopid.rrsx";
  // The register element is there but holds no scheme, so the load inside the dialog fails.
  std::ofstream(file) << "<?xml version=\"1.0\"?><Root><RiskRegister><Other/></RiskRegister></Root>";
  const int score = reg->m_PID.GetMatrixScore(3, 3);
  reg->m_runScoringDialog = [&](CRiskScoresDlg& dialog) {
    // Changes the dialog's working scheme before the failed load. With Cancel, none of it may
    // reach the register or mark it as modified.
    dialog.ScoreGrid().CommitText(2, 1, "77");
    dialog.LoadScheme(file, plan_.Prompt());
    return false;
  };
  reg->OnCommand(register_cmd::kRiskScoring);
  EXPECT_EQ(reg->m_PID.GetMatrixScore(3, 3), score);
  EXPECT_EQ(reg->m_PID.impactTypes[2].name, "Performance");
  EXPECT_FALSE(reg->IsModified());
}

TEST_F(RiskScoringCommandTest, ASchemeFromElsewhereIsLocked) {
  // A scheme that names an outside source may not be edited, so the command has to stop with a
  // message.
  reg->m_PID.source = "company 1";
  bool shown = false;
  // The assignment is also the return value. If the dialog did run, the flag would become true and
  // the check below would fail.
  reg->m_runScoringDialog = [&](CRiskScoresDlg&) { return shown = true; };
  reg->OnCommand(register_cmd::kRiskScoring);
  EXPECT_FALSE(shown);
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text, "This function has been disabled by an administrator.");
}

TEST_F(RiskScoringCommandTest, RenamesPairTypesByPositionUntilEitherListEnds) {
  CRiskPID before(&Doc());
  CRiskPID after(&Doc());
  after.impactTypes[0].name = "Time";
  // Leaves two types against three. Index 0 pairs the old first name with Time, index 1 is
  // unchanged, and Performance at index 2 has no partner, so its level stays 4.
  after.impactTypes.pop_back();
  CarryImpactTypeRenames(before, after, reg->m_listRisks);
  EXPECT_EQ(Risk().PreMitigation.GetImpactLevel("Time"), Risk().PreMitigation.GetImpactLevel(before.impactTypes[0].name));
  // Confirms that an entry for Time was really stored, beyond the two lookups giving equal levels.
  EXPECT_EQ(Risk().PreMitigation.ImpactLevels.count("Time"), 1u);
  EXPECT_EQ(Risk().PreMitigation.GetImpactLevel("Performance"), 4);
}

}  // namespace
}  // namespace quel
