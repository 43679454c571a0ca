/*
 * Checks the column chooser on an open register: ticking groups and columns, saving and loading a
 * set, and a load that fails. A chooser takes its ticks from the register's m_Columns when it is
 * built, and OnOK writes them back. Saving and loading go through a definitions object, which here
 * answers with a fixed file, so a set saved by one chooser can be loaded by the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/resource_strings.h"
#include "document/definitions/definition_dialogs.h"
#include "register/qualitative/risk_columns_chooser.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/string_ids.h"
#include "tests/register/window/register_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Save... and Load... both answered with one file.
class OneFileDefinitions final : public IDefinitionDialogs {
 public:
  explicit OneFileDefinitions(std::filesystem::path file) : file_(std::move(file)) {}
  // Each request adds its type to the shared list in call order, so a test can check afterwards
  // what was asked for.
  std::optional<Choice> SelectDefinition(int type, bool) override {
    types.push_back(type);
    return Choice{file_, false};
  }
  std::optional<std::filesystem::path> NameDefinition(int type) override {
    types.push_back(type);
    return file_;
  }
  std::vector<int> types;

 private:
  std::filesystem::path file_;
};

class ColumnChooserTest : public RegisterWindowTest {
 protected:
  ColumnChooserTest() {
    SkipLoadOptions();
    dlg_ = OpenRegister();
  }
  // Returns a reference into the chooser's own tree, so that SetChecked acts on the real item and
  // its children. A missing title is reported without stopping the test, so something must still
  // be returned; the first group serves, which needs a tree that is not empty.
  RiskColumnTreeItem& Group(CRiskRegisterColumns& chooser, unsigned int title) {
    for (RiskColumnTreeItem& item : chooser.Tree())
      if (item.text == LoadResString(title)) return item;
    ADD_FAILURE() << title;
    return chooser.Tree().front();
  }
  std::unique_ptr<CRiskRegisterDlg> dlg_;
};

TEST_F(ColumnChooserTest, GroupsTickTheirColumnsAndUntickedColumnsAreHidden) {
  CRiskRegisterColumns chooser(*dlg_);
  ASSERT_EQ(chooser.Tree().size(), 6u);
  RiskColumnTreeItem& pre = Group(chooser, kStrColumnTreePre);
  // The group has one column for each impact type and two more. The first child is the probability
  // column, which is hidden below.
  ASSERT_EQ(pre.children.size(), dlg_->m_PID.impactTypes.size() + 2);
  chooser.SetChecked(pre, false);
  for (const RiskColumnTreeItem& child : pre.children) EXPECT_FALSE(child.checked);
  chooser.SetChecked(pre, true);
  for (const RiskColumnTreeItem& child : pre.children) EXPECT_TRUE(child.checked);
  // One column off: its group stays ticked.
  chooser.SetChecked(pre.children.front(), false);
  EXPECT_TRUE(pre.checked);
  chooser.OnOK();
  // Only hidden columns get an entry: the one unticked column leaves a single "hide", and the
  // ticked ones leave nothing.
  EXPECT_EQ(dlg_->m_Columns.ColumnStates.size(), 1u);
  EXPECT_FALSE(dlg_->m_Columns.IsColumnShown(risk_column::kPreProbability, pre.children.front().text));
  EXPECT_EQ(dlg_->m_Columns.ColumnStates.begin()->second, "hide");
}

TEST_F(ColumnChooserTest, ASavedSetLoadsBackWithItsColumnsUnticked) {
  TempDir dir;
  OneFileDefinitions definitions(dir.path() / "mine.rrcx");
  {
    CRiskRegisterColumns chooser(*dlg_);
    chooser.SetChecked(Group(chooser, kStrColumnTreeDetails), false);
    chooser.m_Columns.SetName = "Lean";
    ASSERT_TRUE(chooser.OnSave(definitions));
  }
  CRiskRegisterColumns chooser(*dlg_);
  // The first chooser was saved but never confirmed with OnOK, so the register is unchanged and a
  // new chooser starts with the group ticked. The unticked state seen after OnLoad must therefore
  // come from the file.
  EXPECT_TRUE(Group(chooser, kStrColumnTreeDetails).checked);
  ASSERT_TRUE(chooser.OnLoad(definitions));
  EXPECT_EQ(chooser.m_Columns.SetName, "Lean");
  const RiskColumnTreeItem& details = Group(chooser, kStrColumnTreeDetails);
  EXPECT_FALSE(details.checked);
  for (const RiskColumnTreeItem& child : details.children) EXPECT_FALSE(child.checked) << child.text;
  EXPECT_TRUE(Group(chooser, kStrColumnTreeGeneral).checked);
  // One entry comes from the save and one from the load, both for the same type.
  EXPECT_EQ(definitions.types, (std::vector<int>{32, 32}));
}

TEST_F(ColumnChooserTest, AFileThatCannotBeReadShowsEveryColumn) {
  TempDir dir;
  const std::filesystem::path broken = dir.path() / "broken.rrcx";
  std::ofstream(broken) << "not a column set";
  // Without a hide entry every column would be ticked from the start, and the last loop would
  // prove nothing about the failed load.
  dlg_->m_Columns.ColumnStates["2-Title"] = "hide";
  CRiskRegisterColumns chooser(*dlg_);
  OneFileDefinitions definitions(broken);
  EXPECT_FALSE(chooser.OnLoad(definitions));
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text, LoadResString(kStrColumnsNotLoaded));
  for (const RiskColumnTreeItem& group : chooser.Tree())
    for (const RiskColumnTreeItem& child : group.children) EXPECT_TRUE(child.checked) << child.text;
}

}  // namespace
}  // namespace quel
