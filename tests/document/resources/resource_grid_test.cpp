// The plan's Resources dialog without its window: fill and views, the entry
// row, the edits by field code, deletion and the panels after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_error.h"
#include "document/resources/resource_dialog_state.h"
#include "document/resources/resource_grid.h"
#include "document/string_ids.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/document/resources/resource_dialog_test_plan.h"

namespace quel {
namespace {

// Drives the dialog state through its cell model, so edits take the path of a finished cell edit.
// The base class builds the plan before state is constructed on it.
class ResourceGridTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  ResourceGridTest() : state(*plan) { state.Initialise(); }
  CGridResources& Grid() { return state.Grid(); }
  GridCellModel& Cells() { return state.Grid().Cells(); }
  // Worked out anew on each call, because adding or deleting a resource moves the row. Where the
  // grid has no entry row, this is the last resource's row.
  int EntryRow() { return Cells().RowCount() - 1; }
  // Goes from the ID to the plan's index and from there to the row. Both can change after an edit,
  // a deletion or a change of view, so a stored row holds only while the order of the grid does.
  int RowOf(const std::string& id) { return Grid().RowOfResource(Index(id)); }
  // Commits a text into the column showing the field, as an ended edit.
  bool Type(int row, int field, const std::string& text) {
    // Fields are named by code and not by column, since the two views show different columns. The
    // result is that of the commit: false for a refused edit.
    return Cells().CommitText(row, Grid().ColumnOf(field), text);
  }
  // Counts rows in the grid, not records in the plan, so 0 shows that a deleted resource has left
  // the display.
  long IdCount(const std::string& id) {
    const std::vector<std::string> ids = GridIds(Grid());
    return std::count(ids.begin(), ids.end(), id);
  }
  std::string Shown(int row, int field) { return Cells().GetItemText(row, Grid().ColumnOf(field)); }

  ResourceDialogState state;
};

TEST_F(ResourceGridTest, APlanWithoutResourcesShowsTheHeaderAndTheEntryRowOnly) {
  DocumentTestContext emptyContext;
  auto empty = emptyContext.MakeDocument();
  ResourceDialogState emptyState(*empty);
  emptyState.Initialise();
  // Row 0 is the header and row 1 the entry row, which answers -1 because no resource belongs to
  // it.
  ASSERT_EQ(emptyState.Grid().Cells().RowCount(), 2);
  EXPECT_EQ(emptyState.Grid().ResourceOfRow(1), -1);
  EXPECT_EQ(emptyState.Grid().Cells().GetItemText(0, 0), "ID");
  EXPECT_EQ(emptyState.Grid().Cells().GetItemText(0, 9), "Level?");
}

TEST_F(ResourceGridTest, RowsAreSortedByIdWithTheEntryRowLastAndTheFirstSelected) {
  const std::vector<std::string> ids = GridIds(Grid());
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ(ids.back(), "");
  std::vector<std::string> sorted(ids.begin(), ids.end() - 1);
  // Sorted with the grid's own comparison, since the plain order of std::string would place upper
  // and lower case differently.
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return CompareGridTextNoCase(a, b) < 0; });
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end() - 1), sorted);
  // The selection starts at row 1, as row 0 is the header.
  EXPECT_EQ(Cells().FocusCell(), (GridCellPos{1, 0}));
  EXPECT_EQ(Grid().RememberedResource(), Grid().ResourceOfRow(1));
}

TEST_F(ResourceGridTest, TheAdvancedViewHidesTypesAndUnassignableResourcesAndKeepsTheSelection) {
  // R2 is changed directly in the record, so the grid must be filled again to know of it. The
  // advanced view then leaves it out, together with the cost types such as _LABOR.
  Resource("R2").IsSystemAssignable = false;
  state.FillResourceGrid();
  // Selecting remembers the resource. Each switch finds R1 again by that memory, as its row number
  // differs between the views.
  Grid().OnSelecting(RowOf("R1"), 0);
  state.SwitchView();
  EXPECT_EQ(GridIds(Grid()), (std::vector<std::string>{"R1", ""}));
  EXPECT_EQ(Cells().FocusCell().row, RowOf("R1"));
  EXPECT_EQ(Cells().GetItemText(0, 2), "Type");
  state.SwitchView();
  EXPECT_EQ(Cells().FocusCell().row, RowOf("R1"));
  EXPECT_NE(RowOf("_LABOR"), -1);
}

TEST_F(ResourceGridTest, NoEntryRowFromTenThousandResourcesInEitherView) {
  // Adds resources until the plan holds exactly kMaxResourcesWithEntryRow, the first count without
  // an entry row.
  for (int n = plan->GetRecords().GetResourceCount(); n < kMaxResourcesWithEntryRow; ++n)
    ASSERT_TRUE(plan->AddResource("X" + std::to_string(n), "", kLoadingNormal, 0, -1, false, true, false));
  for (int view = 0; view < 2; ++view) {
    state.FillResourceGrid();
    EXPECT_GE(Grid().ResourceOfRow(EntryRow()), 0) << view;
    // The + 1 is the header. The advanced view hides five resources and so shows fewer than the
    // limit, yet it has no entry row either: the limit counts the plan's resources, not the rows
    // shown.
    EXPECT_EQ(Cells().RowCount(), (view == 0 ? kMaxResourcesWithEntryRow : kMaxResourcesWithEntryRow - 5) + 1);
    state.SwitchView();
  }
}

TEST_F(ResourceGridTest, TheEntryRowCreatesResources) {
  // The typed ID is stored in capitals, and the new row goes to its sorted place. RowOf finds it
  // there, while the last row is an entry row again.
  ASSERT_TRUE(Type(EntryRow(), kResFieldId, "abc"));
  const CResource& abc = Resource("ABC");
  EXPECT_EQ(abc.Description, "New Resource");
  EXPECT_EQ(abc.DefaultLoading, kLoadingNormal);
  EXPECT_TRUE(abc.Level);
  EXPECT_EQ(abc.SupplyType, kSupplyInfinite);
  EXPECT_TRUE(abc.IsSystemAssignable);
  EXPECT_EQ(Shown(RowOf("ABC"), kResFieldDescription), "New Resource");
  EXPECT_EQ(Grid().ResourceOfRow(EntryRow()), -1);

  // Typing into another column of the entry row creates a resource too. Its ID is then generated,
  // RES_1 first and RES_2 next, and the typed text goes into the field edited.
  ASSERT_TRUE(Type(EntryRow(), kResFieldDescription, "x"));
  EXPECT_EQ(Resource("RES_1").Description, "x");
  ASSERT_TRUE(Type(EntryRow(), kResFieldDescription, "y"));
  EXPECT_EQ(Resource("RES_2").Description, "y");
}

TEST_F(ResourceGridTest, TheEntryRowRefusesBadAndTakenIds) {
  const int count = plan->GetRecords().GetResourceCount();
  EXPECT_FALSE(Type(EntryRow(), kResFieldId, "a,b"));
  EXPECT_EQ(context.Context().m_strLastError, "Resource name cannot contain any of the following characters [](){},");
  // "r1" clashes with R1 because case does not make IDs different. The refused edits leave the
  // count as it was and the cell empty.
  EXPECT_FALSE(Type(EntryRow(), kResFieldId, "r1"));
  EXPECT_EQ(context.Context().m_strLastError, "A resource with this name already exists.");
  EXPECT_FALSE(Type(EntryRow(), kResFieldId, ""));
  EXPECT_EQ(plan->GetRecords().GetResourceCount(), count);
  EXPECT_EQ(Cells().GetItemText(EntryRow(), 0), "");
}

TEST_F(ResourceGridTest, TheAdvancedViewStartsANewResourceTypedLabourAtNoCost) {
  state.SwitchView();
  ASSERT_TRUE(Type(EntryRow(), kResFieldId, "new"));
  const CResource& created = Resource("NEW");
  // In the advanced view a resource has one cost type, so the new one starts with an entry for
  // _LABOR. Its amount is 0 and its code constant.
  ASSERT_EQ(created.SubResources.size(), 1u);
  EXPECT_EQ(created.SubResources[0].Resource, Index("_LABOR"));
  EXPECT_EQ(created.SubResources[0].Amount, 0.0);
  EXPECT_EQ(created.SubResources[0].Code, kSubResourceConstant);
}

TEST_F(ResourceGridTest, FlagCellsTakeTheFirstLetterOfYes) {
  const struct {
    const char* typed;
    bool level;
  } cases[] = {{"y", true}, {"Yes", true}, {"yes", true}, {"n", false}, {"x", false}, {"", false}};
  for (const auto& c : cases) {
    // Set to the opposite first, so that the edit itself must bring about the expected value.
    // Anything not starting with y, even an empty text, is accepted as No.
    Resource("R1").Level = !c.level;
    ASSERT_TRUE(Type(RowOf("R1"), kResFieldLevel, c.typed)) << c.typed;
    EXPECT_EQ(Resource("R1").Level, c.level) << c.typed;
    EXPECT_EQ(Shown(RowOf("R1"), kResFieldLevel), c.level ? "Yes" : "No");
  }
}

TEST_F(ResourceGridTest, SupplyTakesWordsAndNumbers) {
  const int row = RowOf("R1");
  // Constant supply starts at 1 here, and a typed number replaces that amount.
  ASSERT_TRUE(Type(row, kResFieldSupply, "constant"));
  EXPECT_EQ(Resource("R1").SupplyType, kSupplyConstant);
  EXPECT_EQ(Resource("R1").SupplyAmount, 1.0);
  ASSERT_TRUE(Type(row, kResFieldSupply, "12.5"));
  EXPECT_EQ(Resource("R1").SupplyAmount, 12.5);
  EXPECT_EQ(Shown(row, kResFieldSupply), "12.5");
  ASSERT_TRUE(Type(row, kResFieldSupply, "p"));
  // The profile does not start empty: it takes over the constant 12.5 as one supply dated at the
  // plan's start.
  ASSERT_EQ(Resource("R1").Supplies.size(), 1u);
  EXPECT_EQ(Resource("R1").Supplies[0].Supply, 12.5);
  EXPECT_EQ(Resource("R1").Supplies[0].Date, plan->PlanInfo().StartDate);
  EXPECT_EQ(Shown(row, kResFieldSupply), "Profile");
  // Leaving the profile asks first; No keeps it.
  context.Prompt().Script(PromptResult::No);
  // On No the commit reports false and the cell shows "Profile" again, so record and display
  // agree.
  EXPECT_FALSE(Type(row, kResFieldSupply, "i"));
  EXPECT_EQ(Resource("R1").SupplyType, kSupplyProfiled);
  EXPECT_EQ(Shown(row, kResFieldSupply), "Profile");
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "You are changing a profiled resource value.\n If you continue the profile will be lost.\n\nDo you "
            "want to continue?");
  context.Prompt().Script(PromptResult::Yes);
  // On Yes the supplies are dropped along with the type; a later profile does not find them again.
  ASSERT_TRUE(Type(row, kResFieldSupply, "i"));
  EXPECT_EQ(Resource("R1").SupplyType, kSupplyInfinite);
  EXPECT_TRUE(Resource("R1").Supplies.empty());
}

TEST_F(ResourceGridTest, CalendarAndLoadingTakeTheirFirstMatch) {
  ASSERT_TRUE(plan->AddCalendar("labour"));
  ASSERT_TRUE(plan->AddCalendar("lab two"));
  const int labour = plan->FindCalendar("labour");
  const int row = RowOf("R1");
  // "lab" begins both names. The match goes to "labour", which was added first, although "lab two"
  // would come first in the alphabet.
  ASSERT_TRUE(Type(row, kResFieldCalendar, "lab"));
  EXPECT_EQ(Resource("R1").Calendar, labour);
  EXPECT_EQ(Shown(row, kResFieldCalendar), "labour");
  ASSERT_TRUE(Type(row, kResFieldCalendar, "Lab"));  // case counts: no match, kept
  EXPECT_EQ(Resource("R1").Calendar, labour);
  EXPECT_EQ(Shown(row, kResFieldCalendar), "labour");
  // "<No" matches the entry "<No Calendar>", which is stored as -1.
  ASSERT_TRUE(Type(row, kResFieldCalendar, "<No"));
  EXPECT_EQ(Resource("R1").Calendar, -1);
  EXPECT_EQ(Shown(row, kResFieldCalendar), "<No Calendar>");

  // Loading ignores case, unlike the calendar: "b" finds "Back". A text without a match, such as
  // "z", ends the edit successfully and keeps the old value.
  ASSERT_TRUE(Type(row, kResFieldLoading, "b"));
  EXPECT_EQ(Resource("R1").DefaultLoading, kLoadingBack);
  EXPECT_EQ(Shown(row, kResFieldLoading), "Back");
  ASSERT_TRUE(Type(row, kResFieldLoading, "z"));
  EXPECT_EQ(Resource("R1").DefaultLoading, kLoadingBack);
  EXPECT_EQ(Shown(row, kResFieldLoading), "Back");
}

TEST_F(ResourceGridTest, TypeChangesKeepTheCostUnlessGoingThroughTeam) {
  state.SwitchView();
  // The row can be kept for the whole test, since the grid sorts by ID and R1's ID does not
  // change.
  const int row = RowOf("R1");
  const std::string labour = plan->GetResource(Index("_LABOR"))->Description;
  const std::string materials = plan->GetResource(Index("_MATERIALS"))->Description;
  ASSERT_TRUE(Type(row, kResFieldType, labour));
  ASSERT_TRUE(Type(row, kResFieldCost, "250"));
  EXPECT_EQ(Resource("R1").SubResources.at(0).Amount, 250.0);
  // Changing from labour to materials swaps the resource of the entry and leaves its amount of
  // 250.
  ASSERT_TRUE(Type(row, kResFieldType, materials));
  EXPECT_EQ(Resource("R1").SubResources.at(0).Resource, Index("_MATERIALS"));
  EXPECT_EQ(Resource("R1").SubResources.at(0).Amount, 250.0);
  EXPECT_FALSE(Type(row, kResFieldType, materials));  // the same type: no change
  // TEAM stands for having no single cost type, so the entry is removed and the 250 with it. Going
  // back to labour makes a new entry at 0.
  ASSERT_TRUE(Type(row, kResFieldType, "team"));
  EXPECT_TRUE(Resource("R1").SubResources.empty());
  EXPECT_EQ(Shown(row, kResFieldType), "TEAM");
  ASSERT_TRUE(Type(row, kResFieldType, labour));
  EXPECT_EQ(Resource("R1").SubResources.at(0).Amount, 0.0);
}

// The entry's Code tells three states apart: kSubResourceConstant, a profiled code for escalation,
// and 0 or more for a distribution. The test moves through them by typing first letters.
TEST_F(ResourceGridTest, EscalatingNeedsEscalationDates) {
  state.SwitchView();
  const int row = RowOf("R1");
  ASSERT_TRUE(Type(row, kResFieldType, plan->GetResource(Index("_LABOR"))->Description));
  // Refused while the plan has no period starts, since a profile needs dates for its values. The
  // entry stays constant.
  EXPECT_FALSE(Type(row, kResFieldCostUncertainty, "Escalating"));
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "Before escalation can be assigned the escalation dates must be defined.\n\nTo define escalation dates "
            "use command Define Escalation Dates under the File menu.");
  EXPECT_EQ(Resource("R1").SubResources.at(0).Code, kSubResourceConstant);
  // With dates the entry escalates and the panel shows its profile.
  const std::vector<int> starts{0, plan->PlanInfo().StartDate + 10};
  plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
  ASSERT_TRUE(Type(row, kResFieldCostUncertainty, "e"));
  EXPECT_TRUE(IsProfiledSubResourceCode(Resource("R1").SubResources.at(0).Code));
  // The panels follow the selected row, so R1 is selected before they are read. The later change
  // to "d" updates the caption without a new selection.
  Grid().OnSelecting(row, 0);
  EXPECT_EQ(Grid().Panels().costCaption, "Escalating Cost Profile");
  EXPECT_EQ(Grid().Panels().escalationResource, Index("R1"));
  ASSERT_TRUE(Type(row, kResFieldCostUncertainty, "d"));
  EXPECT_GE(Resource("R1").SubResources.at(0).Code, 0);
  EXPECT_EQ(Grid().Panels().costCaption, "Cost Distribution");
  EXPECT_EQ(Shown(row, kResFieldCostUncertainty), "Distribution");
  ASSERT_TRUE(Type(row, kResFieldCostUncertainty, "n"));
  EXPECT_EQ(Resource("R1").SubResources.at(0).Code, kSubResourceConstant);
}

TEST_F(ResourceGridTest, TheUnitSplitsAtTheFirstPlus) {
  // Outer spaces are cut and the text is split at the first plus: "t" and "onnes+x". The second
  // plus stays in the descriptor, and the cell joins both parts with a plus again.
  ASSERT_TRUE(Type(RowOf("R1"), kResFieldUnit, "  t+onnes+x "));
  EXPECT_EQ(Resource("R1").UnitOfMeasure, "t");
  EXPECT_EQ(Resource("R1").PrefixDescriptor, "onnes+x");
  EXPECT_EQ(Shown(RowOf("R1"), kResFieldUnit), "t+onnes+x");
}

TEST_F(ResourceGridTest, DeletingOneRowAsksWithIdAndDescription) {
  const int row = RowOf("R1");
  Cells().SetFocusCell({row, 1});
  context.Prompt().Script(PromptResult::No);
  Grid().PressDelete();
  EXPECT_EQ(context.Prompt().Shown().back().text, "Are you sure you want to delete resource:\n\nR1 - Crane");
  EXPECT_NE(Index("R1"), -1);
  // The row is looked up again before the second attempt, as the grid may have been filled anew.
  Cells().SetFocusCell({RowOf("R1"), 1});
  context.Prompt().Script(PromptResult::Yes);
  // False is returned although the resource is deleted, so the result must not be taken as the
  // outcome. The checks look at the plan and the grid instead.
  EXPECT_FALSE(Cells().PressDelete());
  EXPECT_EQ(Index("R1"), -1);
  EXPECT_EQ(IdCount("R1"), 0);
  // Every row still names the resource it shows.
  for (int r = 1; r < EntryRow(); ++r) EXPECT_EQ(plan->GetResource(Grid().ResourceOfRow(r))->ID, Cells().GetItemText(r, 0));
  // The panels no longer point at a removed record.
  EXPECT_LT(Grid().Panels().subResourceResource, plan->GetRecords().GetResourceCount());
}

TEST_F(ResourceGridTest, DeleteOnTheEntryRowAloneDoesNothing) {
  Cells().SetFocusCell({EntryRow(), 0});
  const std::size_t asked = context.Prompt().Shown().size();
  const int count = plan->GetRecords().GetResourceCount();
  // Neither a question nor a change: the entry row has no resource behind it.
  Cells().PressDelete();
  EXPECT_EQ(context.Prompt().Shown().size(), asked);
  EXPECT_EQ(plan->GetRecords().GetResourceCount(), count);
}

TEST_F(ResourceGridTest, DeletingSeveralRowsAsksOnceThenFollowsThePlansAnswers) {
  ASSERT_TRUE(plan->AddResource("R3", "Pump", kLoadingNormal, 1.0, -1, false, true, false));
  // R2 and R3 are members of R1: deleting them asks the plan's question.
  ASSERT_TRUE(plan->AddSubResource(Index("R1"), Index("R2"), 1.0, kSubResourceConstant));
  ASSERT_TRUE(plan->AddSubResource(Index("R1"), Index("R3"), 1.0, kSubResourceConstant));
  state.FillResourceGrid();
  // Rows are deleted from the bottom up, so a removal does not shift the rows still to be done. R3
  // goes before R2.
  Grid().SetSelectedRows({RowOf("R2"), RowOf("R3")});
  context.Prompt().Script(PromptResult::Yes);       // delete the selected resources?
  context.Prompt().Script(PromptResult::YesToAll);  // R3 (bottom first) is used
  Grid().PressDelete();
  EXPECT_EQ(context.Prompt().Shown().at(0).text, "Are you sure you want to delete the selected resources?");
  // Two questions in all: the grid's own, then the plan's for R3. YesToAll also covers R2, which
  // is a member of R1 as well and would otherwise be asked about.
  EXPECT_EQ(context.Prompt().Shown().size(), 2u);
  EXPECT_EQ(Index("R2"), -1);
  EXPECT_EQ(Index("R3"), -1);
  EXPECT_EQ(IdCount("R2"), 0);
  // Removing records changes the indices of others. Comparing by ID shows that the rows were
  // mapped to the new indices.
  for (int r = 1; r < EntryRow(); ++r) EXPECT_EQ(plan->GetResource(Grid().ResourceOfRow(r))->ID, Cells().GetItemText(r, 0));
}

TEST_F(ResourceGridTest, CancelStopsSeveralDeletionsAndKeepsThoseMade) {
  ASSERT_TRUE(plan->AddResource("R3", "Pump", kLoadingNormal, 1.0, -1, false, true, false));
  ASSERT_TRUE(plan->AddSubResource(Index("R1"), Index("R2"), 1.0, kSubResourceConstant));
  state.FillResourceGrid();
  Grid().SetSelectedRows({RowOf("R2"), RowOf("R3")});
  // The Yes answers the grid's question. R3 is a member of nothing and goes without another, so
  // the Cancel meets the question about R2.
  context.Prompt().Script(PromptResult::Yes);
  context.Prompt().Script(PromptResult::Cancel);  // R2 is used: Cancel
  Grid().PressDelete();
  EXPECT_EQ(Index("R3"), -1);  // bottom first: deleted before the Cancel
  EXPECT_NE(Index("R2"), -1);
  EXPECT_EQ(Cells().GetItemText(RowOf("R2"), 0), "R2");
}

TEST_F(ResourceGridTest, DeletingATypeLeavesItsUsersTeams) {
  // The flags differ from those of R1 and R2: T1 is a cost type here, not a person to assign.
  ASSERT_TRUE(plan->AddResource("T1", "Special", kLoadingNormal, 1.0, -1, true, false, false));
  ASSERT_TRUE(plan->AddSubResource(Index("R1"), Index("T1"), 5.0, kSubResourceConstant));
  state.FillResourceGrid();
  Cells().SetFocusCell({RowOf("T1"), 0});
  // Two answers are needed: one for deleting the row, one because R1 still uses T1.
  context.Prompt().Script(PromptResult::Yes);
  context.Prompt().Script(PromptResult::Yes);
  Grid().PressDelete();
  EXPECT_EQ(Index("T1"), -1);
  state.SwitchView();
  // R1 has lost the entry that gave it a type, which the advanced view shows as TEAM.
  EXPECT_EQ(Shown(RowOf("R1"), kResFieldType), "TEAM");
}

TEST_F(ResourceGridTest, TheSelectionSetsCaptionsAndChoices) {
  const int row = RowOf("R1");
  Grid().OnSelecting(row, Grid().ColumnOf(kResFieldSupply));
  EXPECT_EQ(Grid().Panels().details, "Details for R1 (Crane)");
  EXPECT_FALSE(Grid().Panels().advancedCaption);
  EXPECT_EQ(Grid().Panels().supplyCaption, "No Profiled Supply");
  EXPECT_EQ(Grid().Panels().subResourceCaption, "Sub Resources");
  EXPECT_EQ(Grid().Panels().costCaption, "");
  EXPECT_EQ(Cells().Cell(row, Grid().ColumnOf(kResFieldSupply))->choices,
            (std::vector<std::string>{"Infinite", "Profile", "Constant"}));
  // The entry row clears the details, but the remembered resource stays R1, so a passing visit
  // there does not lose the selection.
  Grid().OnSelecting(EntryRow(), 0);
  EXPECT_EQ(Grid().Panels().details, "");
  EXPECT_EQ(Grid().RememberedResource(), Index("R1"));
}

TEST(ResourceDialogResize, SmallChildrenMoveAndTheClientStopsAtItsMinimum) {
  ResourceDialogSizer sizer;
  sizer.Start(800, 500);
  // The result is the change since the previous size, not since the start: 900 - 800 = 100 and 520
  // - 500 = 20.
  EXPECT_EQ(sizer.Resize(900, 520), (std::pair<int, int>{100, 20}));
  // The client stops at 400 by 200: from 900 by 520 that is -500 and -320, although 300 by 100 was
  // asked for. The next call is smaller still and changes nothing.
  EXPECT_EQ(sizer.Resize(300, 100), (std::pair<int, int>{-500, -320}));
  EXPECT_EQ(sizer.Resize(200, 50), (std::pair<int, int>{0, 0}));
  // The numbers are left, top, width and height. Growing adds 40 to the width and 20 to the
  // height; moving down adds 20 to the top, and widening adds 40 to the width as well.
  const ResourceChildRect grid{10, 30, 500, 200};
  EXPECT_EQ(MoveResourceChild(grid, ResourceChildRole::grow, 40, 20), (ResourceChildRect{10, 30, 540, 220}));
  EXPECT_EQ(MoveResourceChild(grid, ResourceChildRole::moveDown, 40, 20), (ResourceChildRect{10, 50, 500, 200}));
  EXPECT_EQ(MoveResourceChild(grid, ResourceChildRole::moveDownAndWiden, 40, 20),
            (ResourceChildRect{10, 50, 540, 200}));
  // A flat growing window being shrunk moves instead.
  EXPECT_EQ(MoveResourceChild({10, 30, 500, 15}, ResourceChildRole::grow, -40, -20),
            (ResourceChildRect{-30, 10, 500, 15}));
}

}  // namespace
}  // namespace quel
