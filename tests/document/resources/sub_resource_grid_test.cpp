// The sub-resource grid of the Resources dialog without its window: the
// entry row, loops and duplicates, member rows, cost uncertainty, views,
// choices and captions, and the cost panel letting go of deleted risks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/resources/rates_grid.h"
#include "document/resources/resource_dialog_state.h"
#include "document/resources/resource_risk_panel.h"
#include "document/resources/sub_resource_grid.h"
#include "model/resources/sub_resource_profiles.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "tests/document/resources/resource_dialog_test_plan.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

// R1 "Crane" and R2 "Digger" from the shared plan, R3 "Driver" added; the
// dialog opened with R1 selected and a cost panel in place.
class SubResourceGridTest : public ::testing::Test, public ResourceDialogPlan {
 public:
  // R3 is added before Initialise and the panel is attached before it too, so the dialog starts
  // with both in place. EXPECT is used because the ASSERT macros return from the function, which a
  // constructor does not allow.
  SubResourceGridTest() : calls(log), panel(*plan, calls), state(*plan) {
    EXPECT_TRUE(plan->AddResource("R3", "Driver", kLoadingNormal, 1.0, -1, false, true, false));
    state.SetRiskPanel(&panel);
    state.Initialise();
    Select("R1");
  }
  // Goes through the resources grid's own selection handler, as the dialog does, so the member
  // grid is filled for that resource. The row is looked up from the resource index and not
  // assumed.
  void Select(const std::string& id) {
    state.Grid().OnSelecting(state.Grid().RowOfResource(Index(id)), 0);
  }
  CGridSubRes& Members() { return state.SubResources(); }
  GridCellModel& Cells() { return state.SubResources().Cells(); }
  // Row 0 is the header and the members follow from row 1, so the entry row is the last one. It is
  // worked out at each call because an added member moves it down by one.
  int EntryRow() { return Cells().RowCount() - 1; }
  bool AddMember(const std::string& text) { return Cells().CommitText(EntryRow(), 0, text); }
  // Reads the plan's record and not the cells, so a test can tell a stored change from one that is
  // only displayed. The order of the entries is kept.
  std::vector<std::string> MemberIds() {
    std::vector<std::string> ids;
    for (const CSubResourceEntry& entry : Resource("R1").SubResources) ids.push_back(plan->GetResource(entry.Resource)->ID);
    return ids;
  }
  // Gives the latest prompt, or an empty text when none has appeared. Earlier prompts stay in the
  // list, so a commit that succeeds does not clear the message of a refused one.
  std::string LastShown() { return context.Prompt().Shown().empty() ? "" : context.Prompt().Shown().back().text; }
  // Defines period 0 and a second period starting 10 after the plan's start date. Tests that
  // choose escalation call this first, because the grid refuses it while the plan has no
  // escalation date.
  void AddEscalationDate() {
    const std::vector<int> starts{0, plan->PlanInfo().StartDate + 10};
    plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
  }

  // The order of these members matters: calls is built on log, and panel on calls. Destruction
  // runs the other way, so state, which was given a pointer to panel, goes first.
  CallLog log;
  FakeDeferredCalls calls;
  ResourceRiskPanel panel;
  ResourceDialogState state;
};

struct MemberTextCase {
  const char* name;
  const char* text;
  // Holds the ID expected in the plan, which may differ from the typed text in case or length.
  const char* added;  // "" when refused
  const char* message;
};

class SubResourceEntryRowTest : public SubResourceGridTest, public ::testing::WithParamInterface<MemberTextCase> {};

TEST_P(SubResourceEntryRowTest, ATypedTextNamesTheMemberOrIsRefused) {
  const MemberTextCase& c = GetParam();
  const bool taken = AddMember(c.text);
  // The conversion to std::string makes this a comparison of contents; two const char pointers
  // would be compared by address.
  EXPECT_EQ(taken, std::string(c.added) != "");
  EXPECT_EQ(LastShown(), c.message);
  if (!taken) {
    EXPECT_TRUE(Resource("R1").SubResources.empty());
    return;
  }
  // Stops the test unless there is exactly one member, since the lines below read entry 0.
  ASSERT_EQ(MemberIds(), std::vector<std::string>{c.added});
  // A member added by its name alone starts with an amount of 1 and a constant cost.
  EXPECT_EQ(Resource("R1").SubResources[0].Amount, 1.0);
  EXPECT_EQ(Resource("R1").SubResources[0].Code, kSubResourceConstant);
  EXPECT_EQ(Cells().GetItemText(1, 0), std::string(c.added) + " - " + Resource(c.added).Description);
  EXPECT_EQ(Cells().GetItemText(1, 1), "1");
  // After the addition a fresh entry row follows the member, and its item data of -1 marks it as
  // having no entry behind it.
  EXPECT_EQ(Cells().GetItemData(EntryRow(), 0), -1);
}

// An ID matches in either case, so "r2" finds R2, and an unfinished "R3 - Dri" is enough for "R3 -
// Driver". The description part must match in case: "R2 - dig" does not find "R2 - Digger". R1 is
// a known resource, so naming it fails as a loop and not as an invalid ID.
INSTANTIATE_TEST_SUITE_P(
    Texts, SubResourceEntryRowTest,
    ::testing::Values(MemberTextCase{"Id", "R2", "R2", ""}, MemberTextCase{"LowerCaseId", "r2", "R2", ""},
                      MemberTextCase{"StartOfIdAndDescription", "R3 - Dri", "R3", ""},
                      MemberTextCase{"WholeIdAndDescription", "R2 - Digger", "R2", ""},
                      MemberTextCase{"DescriptionIsCaseSensitive", "R2 - dig", "", "Invalid Resource ID"},
                      MemberTextCase{"Unknown", "X9", "", "Invalid Resource ID"},
                      MemberTextCase{"Itself", "R1", "", "Resource loop detected."}),
    [](const ::testing::TestParamInfo<MemberTextCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SubResourceGridTest, AResourceHoldingTheShownOneAtAnyDepthIsALoop) {
  // R2 holds R3, which holds R1: R2 as a member of R1 would close a circle.
  plan->AddSubResource(Index("R3"), Index("R1"), 1.0, kSubResourceConstant);
  plan->AddSubResource(Index("R2"), Index("R3"), 1.0, kSubResourceConstant);
  EXPECT_TRUE(Members().CreatesLoop(Index("R2")));
  // The same situation through the entry row: the text names a valid resource, yet the commit
  // fails and the plan is left without a new member.
  EXPECT_FALSE(AddMember("R2"));
  EXPECT_EQ(LastShown(), "Resource loop detected.");
  EXPECT_TRUE(Resource("R1").SubResources.empty());
}

TEST_F(SubResourceGridTest, CyclicDataReadFromAFileEndsTheLoopCheck) {
  // R2 and R3 hold each other (as an import may leave them); neither holds
  // R1, so R2 may join it.
  plan->AddSubResource(Index("R2"), Index("R3"), 1.0, kSubResourceConstant);
  plan->AddSubResource(Index("R3"), Index("R2"), 1.0, kSubResourceConstant);
  // Following the members leads from R2 to R3 and back to R2 without ever meeting R1, so the check
  // has to stop by itself and then answer that there is no loop.
  EXPECT_FALSE(Members().CreatesLoop(Index("R2")));
  EXPECT_TRUE(AddMember("R2"));
  EXPECT_EQ(MemberIds(), std::vector<std::string>{"R2"});
}

TEST_F(SubResourceGridTest, AMemberListedAlreadyIsRefusedAndTheRowItselfMayKeepIt) {
  ASSERT_TRUE(AddMember("R2"));
  EXPECT_FALSE(AddMember("R2"));
  EXPECT_EQ(LastShown(), "Resource is already assigned");
  // The row passed in is left out of the search. Row 1 holds R2 itself and may keep it, while for
  // the entry row the R2 in row 1 counts as a duplicate.
  EXPECT_FALSE(Members().IsAlreadyAssigned(1, Index("R2")));
  EXPECT_TRUE(Members().IsAlreadyAssigned(EntryRow(), Index("R2")));
  EXPECT_EQ(MemberIds(), std::vector<std::string>{"R2"});
}

TEST_F(SubResourceGridTest, The251stMemberIsRefused) {
  // Fills the list through the document, which accepts the same member repeatedly; the grid would
  // refuse the second R2.
  for (int i = 0; i < kMaxSubResources; ++i) plan->AddSubResource(Index("R1"), Index("R2"), 1.0, kSubResourceConstant);
  // The entries were added behind the grid's back, so R1 is selected again to fill the rows before
  // the entry row is used.
  Select("R1");
  // R3 is not in the list and makes no loop, so the limit is the only reason left to refuse it.
  EXPECT_FALSE(AddMember("R3"));
  EXPECT_EQ(LastShown(), "You cannot add any more sub resources.");
  EXPECT_EQ(Resource("R1").SubResourceCount(), kMaxSubResources);
}

TEST_F(SubResourceGridTest, DeleteInColumnZeroRemovesTheMemberWithoutAQuestion) {
  ASSERT_TRUE(AddMember("R2"));
  ASSERT_TRUE(AddMember("R3"));
  ASSERT_TRUE(AddMember("_LABOR"));
  // The count of prompts is taken before the deletion; if it is unchanged afterwards, no question
  // was asked.
  const std::size_t shown = context.Prompt().Shown().size();
  // Rows 1 to 3 hold R2, R3 and _LABOR, so row 2 is R3.
  Cells().SetFocusCell({2, 0});
  EXPECT_TRUE(Cells().PressDelete());
  EXPECT_EQ(context.Prompt().Shown().size(), shown);
  EXPECT_EQ(MemberIds(), (std::vector<std::string>{"R2", "_LABOR"}));
  // Four rows are the header, the two members left and the entry row. _LABOR has moved up from row
  // 3 to row 2.
  EXPECT_EQ(Cells().RowCount(), 4);
  EXPECT_EQ(Cells().GetItemText(2, 0).substr(0, 6), "_LABOR");
}

TEST_F(SubResourceGridTest, DeleteOnTheEntryRowDoesNothing) {
  // No member has been added, so the entry row directly follows the header and there is nothing to
  // remove.
  Cells().SetFocusCell({EntryRow(), 0});
  EXPECT_FALSE(Cells().PressDelete());
  EXPECT_TRUE(context.Prompt().Shown().empty());
  EXPECT_TRUE(Resource("R1").SubResources.empty());
}

TEST_F(SubResourceGridTest, DeleteInTheAmountColumnSetsZero) {
  ASSERT_TRUE(AddMember("R2"));
  // The focused column decides what Delete means: in column 0 it removes the member, here it only
  // sets the amount to zero and the member stays.
  Cells().SetFocusCell({1, 1});
  EXPECT_TRUE(Cells().PressDelete());
  EXPECT_EQ(Resource("R1").SubResources[0].Amount, 0.0);
  EXPECT_EQ(Cells().GetItemText(1, 1), "0");
  EXPECT_EQ(MemberIds(), std::vector<std::string>{"R2"});
}

TEST_F(SubResourceGridTest, ColumnZeroReplacesTheMemberKeepingItsAmount) {
  ASSERT_TRUE(AddMember("R2"));
  ASSERT_TRUE(Cells().CommitText(1, 1, "4"));
  // Committing another resource in an existing row changes which resource the entry names and
  // leaves its other amount of 4 alone, where a new entry would have started at 1.
  EXPECT_TRUE(Cells().CommitText(1, 0, "R3 - Driver"));
  EXPECT_EQ(MemberIds(), std::vector<std::string>{"R3"});
  EXPECT_EQ(Resource("R1").SubResources[0].Amount, 4.0);
  // A refused replacement must leave the row as it was, so the cell still shows R3 and not the
  // rejected text.
  EXPECT_FALSE(Cells().CommitText(1, 0, "R1"));
  EXPECT_EQ(LastShown(), "Resource loop detected.");
  EXPECT_EQ(Cells().GetItemText(1, 0), "R3 - Driver");
}

TEST_F(SubResourceGridTest, TheAmountOfAnEscalatedEntryIsItsInitialValue) {
  AddEscalationDate();
  ASSERT_TRUE(AddMember("R2"));
  ASSERT_TRUE(Cells().CommitText(1, 2, "escalating"));
  ASSERT_TRUE(IsProfiledSubResourceCode(Resource("R1").SubResources[0].Code));
  // Selecting the member again after its code has changed brings up the rates grid for the new
  // profile.
  Members().OnSelecting(1, 1);
  ASSERT_TRUE(state.Rates().IsShown());
  // An escalated entry keeps its first value in two places, the entry's Amount and period 0 of its
  // profile. An edit in the Amount column has to reach both, and row 1 of the rates grid shows the
  // result.
  EXPECT_TRUE(Cells().CommitText(1, 1, "7.5"));
  const CSubResourceEntry& entry = Resource("R1").SubResources[0];
  EXPECT_EQ(entry.Amount, 7.5);
  EXPECT_EQ(plan->GetSubResourceAmount(entry, 0), 7.5);
  EXPECT_EQ(state.Rates().Cells().GetItemText(1, 0), "initial value");
  EXPECT_EQ(state.Rates().Cells().GetItemText(1, 1), "7.5");
  EXPECT_EQ(Members().CostCaption(), "Escalating Cost Profile");
}

TEST_F(SubResourceGridTest, CostUncertaintyActsAsTheResourcesGridDoes) {
  ASSERT_TRUE(AddMember("R2"));
  // No escalation date has been defined in this test, so the choice is refused with a prompt and
  // the cell keeps "None". Only the first 40 characters of the message are compared.
  EXPECT_FALSE(Cells().CommitText(1, 2, "E"));
  EXPECT_EQ(LastShown().substr(0, 40), "Before escalation can be assigned the es");
  EXPECT_EQ(Cells().GetItemText(1, 2), "None");

  // The first letter is enough to pick a choice, in either case.
  EXPECT_TRUE(Cells().CommitText(1, 2, "d"));
  const int code = Resource("R1").SubResources[0].Code;
  // For an entry with a distribution, Code is the number of its risk in the plan, hence not
  // negative and usable with GetRisk.
  ASSERT_GE(code, 0);
  ASSERT_NE(plan->GetRisk(code), nullptr);
  EXPECT_EQ(Cells().GetItemText(1, 2), "Distribution");
  // Choosing Distribution for an entry whose risk is switched off turns that risk on again.
  plan->GetRisk(code)->m_bRiskOn = 0;
  EXPECT_TRUE(Cells().CommitText(1, 2, "Distribution"));
  EXPECT_EQ(plan->GetRisk(code)->m_bRiskOn, 1);

  // Going back to None deletes the risk as well as resetting the code, so the plan's list is one
  // shorter.
  const int risks = plan->GetRiskList().GetCount();
  EXPECT_TRUE(Cells().CommitText(1, 2, "None"));
  EXPECT_EQ(Resource("R1").SubResources[0].Code, kSubResourceConstant);
  EXPECT_EQ(plan->GetRiskList().GetCount(), risks - 1);
  EXPECT_EQ(Cells().GetItemText(1, 2), "None");
}

TEST_F(SubResourceGridTest, TheAdvancedViewHasTwoColumnsAndOffersOnlyAssignableNonTypes) {
  state.SwitchView();
  // R1 is selected again after the change of view, so that the grid is filled for it in the new
  // layout.
  Select("R1");
  ASSERT_EQ(Cells().ColumnCount(), 2);
  EXPECT_EQ(Cells().GetItemText(0, 0), "ID - Description");
  EXPECT_EQ(Cells().GetItemText(0, 1), "Amount");
  // The choices belong to the selected cell, so the cell is selected before they are read.
  Members().OnSelecting(EntryRow(), 0);
  for (const std::string& choice : Cells().Cell(EntryRow(), 0)->choices) {
    // A choice reads "ID - Description"; the part before the first " - " is the ID used to look
    // the resource up.
    const CResource& offered = Resource(choice.substr(0, choice.find(" - ")));
    EXPECT_TRUE(offered.IsSystemAssignable && !offered.IsSystemType) << choice;
  }
}

TEST_F(SubResourceGridTest, ColumnZeroOffersEveryOtherResourceAndTheRowsOwnMember) {
  ASSERT_EQ(Cells().ColumnCount(), 3);
  EXPECT_EQ(Cells().GetItemText(0, 2), "Cost Uncertainty");
  ASSERT_TRUE(AddMember("R2"));
  Members().OnSelecting(1, 0);
  const std::vector<std::string>& choices = Cells().Cell(1, 0)->choices;
  ASSERT_FALSE(choices.empty());
  // The row's own member is put at the end of the list, and must not appear a second time among
  // the others.
  EXPECT_EQ(choices.back(), "R2 - Digger");
  EXPECT_EQ(std::count(choices.begin(), choices.end(), "R2 - Digger"), 1);
  EXPECT_EQ(std::count(choices.begin(), choices.end(), "R1 - Crane"), 0);
  EXPECT_EQ(std::count(choices.begin(), choices.end(), "R3 - Driver"), 1);
  // Only R1, the resource shown, is left out: with R1, R2 and R3 alone the list would hold two
  // choices.
  EXPECT_EQ(static_cast<int>(choices.size()), plan->GetRecords().GetResourceCount() - 1);
  Members().OnSelecting(1, 2);
  EXPECT_EQ(Cells().Cell(1, 2)->choices, (std::vector<std::string>{"None", "Escalating", "Distribution"}));
}

TEST_F(SubResourceGridTest, TheCaptionNamesTheResourceAndTheSelectedMember) {
  EXPECT_EQ(Members().DetailsCaption(), "No sub resource selected");
  ASSERT_TRUE(AddMember("R2"));
  Members().OnSelecting(1, 0);
  EXPECT_EQ(Members().DetailsCaption(), "Details for R1, sub resource R2");
  EXPECT_EQ(Members().CostCaption(), "No Cost Uncertainty");
  // The entry row has no member, so selecting it takes the caption back to its initial text.
  Members().OnSelecting(EntryRow(), 0);
  EXPECT_EQ(Members().DetailsCaption(), "No sub resource selected");
  // An index of -1 means that no resource is shown: the caption is empty, the grid is disabled and
  // only the header row remains.
  Members().Fill(-1);
  EXPECT_EQ(Members().DetailsCaption(), "");
  EXPECT_FALSE(Members().IsEnabled());
  EXPECT_EQ(Cells().RowCount(), 1);
}

TEST_F(SubResourceGridTest, TheDialogRefreshWritesTheMemberRowsAgain) {
  ASSERT_TRUE(AddMember("R2"));
  // These changes go straight to the records, so the cells are out of date until RefreshGrids
  // reads the plan again.
  Resource("R2").Description = "Excavator";
  Resource("R1").SubResources[0].Amount = 3;
  state.RefreshGrids();
  EXPECT_EQ(Cells().GetItemText(1, 0), "R2 - Excavator");
  EXPECT_EQ(Cells().GetItemText(1, 1), "3");
}

TEST_F(SubResourceGridTest, SelectingAnEntryWithADistributionShowsItInThePanel) {
  ASSERT_TRUE(AddMember("R2"));
  ASSERT_TRUE(Cells().CommitText(1, 2, "D"));
  Members().OnSelecting(1, 0);
  // The panel holds the plan's own risk object and not a copy, so it has to let go of it before
  // the risk is deleted.
  EXPECT_EQ(panel.GetRisk(), plan->GetRisk(Resource("R1").SubResources[0].Code));
  EXPECT_TRUE(panel.IsShown());
  EXPECT_FALSE(state.Rates().IsShown());
  EXPECT_EQ(Members().CostCaption(), "Cost Distribution");
  // Moving to a row without a distribution clears the panel's risk and also hides the panel.
  Members().OnSelecting(EntryRow(), 0);
  EXPECT_EQ(panel.GetRisk(), nullptr);
  EXPECT_FALSE(panel.IsShown());
}

// Each change that deletes the shown risk: the panel lets go of it first.
struct PanelRiskRemovalCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing; they reach the
  // plan and the grids through the fixture passed in.
  void (*remove)(SubResourceGridTest& test);
};

class SubResourcePanelReleaseTest : public SubResourceGridTest,
                                    public ::testing::WithParamInterface<PanelRiskRemovalCase> {};

TEST_P(SubResourcePanelReleaseTest, ThePanelNoLongerPointsAtADeletedRisk) {
  // Needed by the case that changes to escalation, which would be refused without a date and leave
  // the risk in place.
  AddEscalationDate();
  ASSERT_TRUE(AddMember("R2"));
  ASSERT_TRUE(Cells().CommitText(1, 2, "D"));
  Members().OnSelecting(1, 0);
  // Makes sure that a risk is shown before the change, so the null checks below prove a release.
  ASSERT_NE(panel.GetRisk(), nullptr);
  GetParam().remove(*this);
  EXPECT_EQ(panel.GetRisk(), nullptr);
  EXPECT_FALSE(panel.IsShown());
  // The panel's inner grid keeps a risk pointer of its own, which has to be cleared along with the
  // panel's.
  EXPECT_EQ(panel.Grid().GetRisk(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SubResourcePanelReleaseTest,
    ::testing::Values(
        PanelRiskRemovalCase{"MemberDeleted",
                             [](SubResourceGridTest& fixture) {
                               fixture.Cells().SetFocusCell({1, 0});
                               fixture.Cells().PressDelete();
                             }},
        PanelRiskRemovalCase{"DistributionRemoved", [](SubResourceGridTest& fixture) { fixture.Cells().CommitText(1, 2, "None"); }},
        PanelRiskRemovalCase{"EscalationInstead", [](SubResourceGridTest& fixture) { fixture.Cells().CommitText(1, 2, "E"); }},
        PanelRiskRemovalCase{"ResourcesLoaded",
                             [](SubResourceGridTest& fixture) {
                               // The check runs inside the loading callback, because the panel
                               // must have released its risk before the load starts; checking
                               // after the call would not show that order. The callback itself
                               // loads nothing and returns false.
                               fixture.state.LoadResources([&fixture] {
                                 // What a "Delete All" load does first.
                                 EXPECT_EQ(fixture.panel.GetRisk(), nullptr);
                                 return false;
                               });
                             }},
        PanelRiskRemovalCase{"TypeChanged",
                             [](SubResourceGridTest& fixture) {
                               // The resources grid's Type field releases every entry.
                               std::string type;
                               // Takes the description of the first system type in the plan, since
                               // the Type field is committed as text. The loop ends once a
                               // description has been found.
                               for (int r = 0; r < fixture.plan->GetRecords().GetResourceCount() && type.empty(); ++r)
                                 if (fixture.plan->GetResource(r)->IsSystemType) type = fixture.plan->GetResource(r)->Description;
                               // The advanced view shows no member; the panel still holds the risk.
                               CRisk* shown = fixture.panel.GetRisk();
                               fixture.state.SwitchView();
                               // The pointer was saved before the change of view and is put back
                               // here, so that the Type edit alone is what has to release it.
                               fixture.panel.SetRisk(shown);
                               fixture.panel.SetShown(true);
                               CGridResources& grid = fixture.state.Grid();
                               EXPECT_TRUE(grid.Cells().CommitText(grid.RowOfResource(fixture.Index("R1")),
                                                                   grid.ColumnOf(kResFieldType), type));
                             }}),
    [](const ::testing::TestParamInfo<PanelRiskRemovalCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace quel
