// View > Columns > Simple, Advanced and All of the register window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "register/window/register_menu.h"
#include "tests/register/window/register_window_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Runs the column commands of the register window against a program folder built for the test, and
// checks the column states, the mode and the menu ticks they leave. The class sets that folder in
// the plan's context before a window opens, because the shipped sets are looked up below it. The
// tests then send commands through OnCommand and read m_Columns, where an empty state map means
// that no column is hidden.
class RegisterColumnSetTest : public RegisterWindowTest {
 protected:
  RegisterColumnSetTest() {
    SkipLoadOptions();
    plan_.Context().m_strProgramFolder = BuildProgramFolder();
  }
};

TEST_F(RegisterColumnSetTest, TheShippedSetsHideColumnsAndAllShowsEveryOne) {
  auto dlg = OpenRegister();
  EXPECT_TRUE(dlg->OnCommand(register_cmd::kColumnsSimple));
  EXPECT_EQ(dlg->m_Columns.ColumnMode, kRiskColumnsSimple);
  EXPECT_FALSE(dlg->m_Columns.ColumnStates.empty());
  EXPECT_TRUE(dlg->IsModified());
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kColumnsSimple).checked, 1);
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kColumnsAll).checked, 0);
  // A copy, because the next command replaces the states in place. The comparison below also shows
  // that the two shipped sets differ, which the test of the user's copy relies on.
  const auto simple = dlg->m_Columns.ColumnStates;
  EXPECT_TRUE(dlg->OnCommand(register_cmd::kColumnsAdvanced));
  EXPECT_EQ(dlg->m_Columns.ColumnMode, kRiskColumnsAdvanced);
  EXPECT_NE(dlg->m_Columns.ColumnStates, simple);
  EXPECT_TRUE(dlg->OnCommand(register_cmd::kColumnsAll));
  EXPECT_TRUE(dlg->m_Columns.ColumnStates.empty());
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kColumnsAll).checked, 1);
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(RegisterColumnSetTest, TheUsersCopyComesBeforeTheInstalledSet) {
  TempDir data;
  ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.path().c_str());
  const std::filesystem::path program = BuildProgramFolder();
  EXPECT_EQ(RegisterColumnSetFile(program, "SimpleColumns.xml"), program / "RiskRegister" / "SimpleColumns.xml");
  const std::filesystem::path own = data.path() / "Quellarion8" / "RiskRegister";
  std::filesystem::create_directories(own);
  // The advanced set is stored under the simple set's name. Equal states at the end therefore
  // prove that Simple read the user's copy, since the installed simple set gives different ones.
  std::filesystem::copy_file(program / "RiskRegister" / "AdvancedColumns.xml", own / "SimpleColumns.xml");
  EXPECT_EQ(RegisterColumnSetFile(program, "SimpleColumns.xml"), own / "SimpleColumns.xml");
  auto dlg = OpenRegister();
  dlg->OnCommand(register_cmd::kColumnsSimple);
  const auto fromCopy = dlg->m_Columns.ColumnStates;
  dlg->OnCommand(register_cmd::kColumnsAdvanced);
  EXPECT_EQ(dlg->m_Columns.ColumnStates, fromCopy);
}

TEST_F(RegisterColumnSetTest, AMissingSetSaysSoAndShowsEveryColumn) {
  TempDir empty;
  plan_.Context().m_strProgramFolder = empty.path();
  auto dlg = OpenRegister();
  // Hides one column first, so that the empty map at the end must come from the failed command and
  // not from a window that started empty.
  dlg->m_Columns.ColumnStates["3-Title"] = "hide";
  dlg->OnCommand(register_cmd::kColumnsAdvanced);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Failed to load columns.");
  EXPECT_TRUE(dlg->m_Columns.ColumnStates.empty());
}

}  // namespace
}  // namespace quel
