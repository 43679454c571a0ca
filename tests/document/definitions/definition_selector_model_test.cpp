/*
 * Creates small files in the fixture's user and shared folders, opens a selector model over them
 * and checks the rows, the texts and what OK returns. The fixture must have put the folders into
 * the context before a model opens. SelectRow picks a row, and Ok then checks that pick against
 * the disk.
 */
#include "document/definitions/definition_selector_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/files/native/native_file_header.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

using DefinitionSelectorModelTest = DefinitionTestFixture;

// Puts the whole list into one vector, so a single comparison checks order, text and folder. A
// shared row gets a leading star: Plan becomes "* Plan".
std::vector<std::string> Shown(const CDocFileSelectorModel& model) {
  std::vector<std::string> names;
  for (int row = 0; row < model.GetRowCount(); ++row)
    names.push_back((model.GetRow(row).IsUser() ? "" : "* ") + model.GetRow(row).GetDisplayName());
  return names;
}

TEST_F(DefinitionSelectorModelTest, ViewsListByKindUserFolderFirst) {
  Touch(Shared() / "Big.resSheet");
  Touch(Shared() / "Plan.gantt");
  Touch(User() / "Phase 2.pertNetwork");
  Touch(User() / "Phase 1.gantt");
  Touch(User() / "Load.resGraph");
  // A workspace is not a view, so of the six files created five are expected below.
  Touch(User() / "Main.WkSpc");
  CDocFileSelectorModel model(Context(), DocTypeAnyView);
  model.Open();
  EXPECT_EQ(Shown(model), (std::vector<std::string>{"Gantt Chart: Phase 1", "Pert Network: Phase 2",
                                                    "Resource Graph: Load", "* Gantt Chart: Plan",
                                                    "* Resource Sheet: Big"}));
  EXPECT_EQ(model.GetCaption(), "Select View");
  EXPECT_EQ(model.GetHeaderText(), "Available Views");
  EXPECT_EQ(model.GetCurrentText(), "Currently selected View:");
  // Each entry knows its own row of the list.
  for (int row = 0; row < model.GetRowCount(); ++row) EXPECT_EQ(model.GetRow(row).GetRow(), row);

  // With one kind in the list the names come without the kind in front.
  CDocFileSelectorModel gantt(Context(), DocTypeGanttView);
  gantt.Open();
  EXPECT_EQ(Shown(gantt), (std::vector<std::string>{"Phase 1", "* Plan"}));
}

TEST_F(DefinitionSelectorModelTest, TheBoxIsOfferedForViewsOnlyWhenAsked) {
  struct Case {
    int type;
    bool asked;
    bool shown;
  };
  // The box needs both a view type and the request; the request alone does nothing for sheets and
  // workspaces.
  for (const Case& c : {Case{DocTypeAnyView, true, true}, Case{DocTypeAnyView, false, false},
                        Case{DocTypeSheet, true, false}, Case{DocTypeWorkspace, true, false}}) {
    CDocFileSelectorModel model(Context(), c.type);
    model.SetShowBox(c.asked);
    EXPECT_EQ(model.IsBoxShown(), c.shown) << c.type << " " << c.asked;
  }
}

TEST_F(DefinitionSelectorModelTest, OkNeedsAChoiceThatStillExists) {
  Touch(User() / "Main.WkSpc");
  Touch(User() / "Other.WkSpc");
  CDocFileSelectorModel model(Context(), DocTypeWorkspace);
  model.Open();
  EXPECT_FALSE(model.Ok(false));
  EXPECT_EQ(test_.Prompt().Shown().back().text, "No Workspace selected.");
  EXPECT_EQ(test_.Prompt().Shown().back().icon, PromptIcon::Information);

  // The order of the two rows is not assumed: if Main is not row 0, it is row 1.
  const int main = model.GetRow(0).GetName() == "Main" ? 0 : 1;
  model.SelectRow(main);
  EXPECT_EQ(model.GetCurrentText(), "Currently selected Workspace:Main");
  // Deleting the file after Open leaves a stale row, which Ok must find out from the disk. The
  // refusal also refreshes the list, so Main is gone without another Open.
  fs::remove(User() / "Main.WkSpc");
  EXPECT_FALSE(model.Ok(false));
  EXPECT_EQ(test_.Prompt().Shown().back().text,
            "The file '" + (User() / "Main.WkSpc").string() + "' does not exist anymore.");
  EXPECT_EQ(Shown(model), std::vector<std::string>{"Other"});

  model.SelectRow(0);
  EXPECT_TRUE(model.Ok(true));
  EXPECT_EQ(model.GetSelectedPath(), User() / "Other.WkSpc");
  EXPECT_FALSE(model.GetCheckResult());  // no box for workspaces
}

TEST_F(DefinitionSelectorModelTest, TheTickedBoxComesBackForViews) {
  Touch(User() / "Phase 1.gantt");
  CDocFileSelectorModel model(Context(), DocTypeAnyView);
  // Here the box is shown, so the tick given to Ok is returned; the workspace test above passes
  // true as well and gets false.
  model.SetShowBox(true);
  model.Open();
  model.SelectRow(0);
  EXPECT_TRUE(model.Ok(true));
  EXPECT_TRUE(model.GetCheckResult());
  EXPECT_EQ(model.GetSelectedPath(), User() / "Phase 1.gantt");
}

}  // namespace
}  // namespace quel
