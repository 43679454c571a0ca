// Codes, items and the risk inputs they give, through whole imports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "tests/exchange/olderplanner/mallor_import_run.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// The eight activity items with values: seven texts of four characters
// and a precision item; a ninth item that carries none.
std::vector<MallorTestItem> RiskItems() {
  // The order is a layout: RowValues writes its values by position, seven texts and then two
  // numbers. An item moved or added here has to move there too, or texts land under the wrong
  // item.
  return {{"OPTD", 'C', 4, "Optimistic"}, {"MOST", 'C', 4, "Most likely"}, {"PESS", 'C', 4, "Pessimistic"},
          {"DIST", 'C', 4, "Distribution"}, {"CORR", 'C', 4, "Correlation"}, {"BRCH", 'C', 4, "Branching"},
          {"EXIS", 'C', 4, "Existence"},   {"PREC", 'P', 4, "Precision"},    {"NINE", 'N', 4, "Ninth"}};
}

// One activity of a risk project. The members after texts have defaults, so a test reaches a later
// one only by filling those before it, as in 0, "", true for a finished row.
struct RiskRow {
  std::string id;
  int remaining;
  std::vector<std::string> texts;  // OPTD MOST PESS DIST CORR BRCH EXIS
  std::int32_t precision{};
  // The four codes joined without separators, four characters each: "100 150 220 RATE" holds "100
  // ", "150 ", "220 " and "RATE". A shorter code needs its padding blanks, or the ones after it
  // shift.
  std::string codes{};
  bool finished{};
};

BtrieveBytes RowValues(const RiskRow& row) {
  BtrieveBytes bytes;
  // A list shorter than seven is padded with empty texts: {"3", "", "8"} gives OPTD 3 and PESS 8
  // and leaves MOST and the four after PESS blank.
  for (std::size_t k = 0; k < 7; ++k) bytes = bytes + MallorCharacterValue(k < row.texts.size() ? row.texts[k] : "", 4);
  // PREC takes the row's number. The ninth position gets a fixed 7, so the record has bytes for
  // NINE as well.
  return bytes + MallorNumberValue(row.precision) + MallorNumberValue(7);
}

// With no rows the project still has its titles and items, which is enough for the prompt. The
// result is returned unwritten, so a test can add links, resources or activities of its own before
// writing it.
MallorTestProject RiskProject(const std::vector<RiskRow>& rows) {
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Risky");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  // These widths cut the codes text of a row into four parts, in the order of the four titles
  // below.
  project.CodeLengths({4, 4, 4, 4});
  project.Title(1, "CMIN", "Minimum cost");
  project.Title(2, "CML", "Likely cost");
  project.Title(3, "CMAX", "Maximum cost");
  project.Title(4, "CTYP", "Cost type");
  project.Items(true, RiskItems());
  for (const RiskRow& row : rows) {
    MallorTestActivity activity{.id = row.id, .description = row.id, .planned = row.remaining,
                                .remaining = row.remaining, .codes = row.codes};
    // A finished row lies from 1 to 3 January, before the project date of 8 January.
    if (row.finished) {
      activity.earlyCode = 99;
      activity.lateCode = 99;
      activity.early = MallorDateNumber(2024, 1, 1);
      activity.late = MallorDateNumber(2024, 1, 3);
    }
    project.Activity(activity);
    project.ActivityValues(row.id, RowValues(row));
  }
  return project;
}

class MallorRiskImport : public ::testing::Test {
 protected:
  void Import(const std::vector<RiskRow>& rows) {
    // The answer has to be scripted before the import, which asks during its run. The empty choice
    // changes no list, so the import goes on with the items it preselected.
    run.Prompt().ScriptChoice({});
    ASSERT_EQ(run.Import(RiskProject(rows).Write(run.Folder())), 1) << run.AllWarnings();
  }
  // Goes from the id to the task and from the task's risk index to the risk. Null means that the
  // task got no duration risk.
  const CRisk* DurationRisk(const std::string& id) { return run.Plan().GetRisk(run.Task(id).DurationRisk); }
  // Gives -1 without a risk, a value no test expects, so a missing risk shows as a failed
  // comparison and not as a crash. Maximum keeps the same rule.
  double Minimum(const std::string& id) {
    double value = -1;
    if (const CRisk* risk = DurationRisk(id)) risk->GetMinimum(value);
    return value;
  }
  double Maximum(const std::string& id) {
    double value = -1;
    if (const CRisk* risk = DurationRisk(id)) risk->GetMaximum(value);
    return value;
  }
  MallorImportRun run;
};

TEST_F(MallorRiskImport, AFirstImportPreselectsTheItemsOfTheDefaultNames) {
  // The import asks for its items even when the project has no activities, so an empty row list
  // will do.
  Import({});
  ASSERT_EQ(run.Prompt().Choices().size(), 1u);
  const ChoicePromptRequest& request = run.Prompt().Choices()[0];
  EXPECT_EQ(request.caption, "Import Mallor Risk data");
  // at() throws on an index out of range, and a selection of -1 becomes a huge number in the cast.
  // A list without a selection therefore fails the test.
  const auto shown = [&](std::size_t list) {
    const ChoiceGroup& group = request.groups.at(list);
    return group.options.at(static_cast<std::size_t>(group.selected));
  };
  EXPECT_EQ(shown(0), "OPTD - Optimistic");
  EXPECT_EQ(shown(1), "MOST - Most likely");
  EXPECT_EQ(shown(2), "PESS - Pessimistic");
  EXPECT_EQ(shown(3), "DIST - Distribution");
  EXPECT_EQ(shown(4), "CORR - Correlation");
  EXPECT_EQ(shown(6), "BRCH - Branching");
  // The project does have an item EXIS, yet nothing is preselected here; the last check of this
  // test finds the same for the existence key.
  EXPECT_EQ(shown(5), "<nothing>");
  EXPECT_EQ(shown(7), "<nothing>");
  // Codes and items side by side, sorted.
  const std::vector<std::string>& options = request.groups[0].options;
  EXPECT_EQ(options.front(), "<nothing>");
  // The first entry is pinned to its place, so only those after it are checked for their order.
  EXPECT_TRUE(std::is_sorted(options.begin() + 1, options.end()));
  EXPECT_NE(std::find(options.begin(), options.end(), "CML - Likely cost"), options.end());
  // The choices are remembered per project.
  EXPECT_EQ(run.UserProfile().GetProfileString("Mallor", "ABCDOPTD", ""), "OPTD - Optimistic");
  // The default "x" differs from the expected text, so this proves that a choice of nothing is
  // written too and not just left out.
  EXPECT_EQ(run.UserProfile().GetProfileString("Mallor", "ABCDEXIS", "x"), "<nothing>");
}

// With 99 days remaining, one unit of the text is one day: 99 - 99 * 10 / 99 = 89 and 99 + 99 * 25
// / 99 = 124. A divisor of 100 would give 89.1 and 123.75. The most likely text is blank, so the
// remaining duration is the base.
TEST_F(MallorRiskImport, PercentFormDividesByNinetyNine) {
  Import({{"A1", 99, {"10", "", "25", "M"}}});
  EXPECT_DOUBLE_EQ(Minimum("A1"), 89);
  EXPECT_DOUBLE_EQ(Maximum("A1"), 124);
}

// A2 has a most likely value of 10, so 10P takes off 10% for 9 and 20P adds 20% for 12. Reckoned
// from the 5 remaining days they would be 4.5 and 6. The texts of A3 have no P and are the limits
// themselves.
TEST_F(MallorRiskImport, PercentTextsTakeTheirShareOfTheMostLikely) {
  Import({{"A2", 5, {"10P", "10", "20P"}}, {"A3", 5, {"3", "", "8"}}});
  EXPECT_DOUBLE_EQ(Minimum("A2"), 9);
  EXPECT_DOUBLE_EQ(Maximum("A2"), 12);
  EXPECT_DOUBLE_EQ(Minimum("A3"), 3);
  EXPECT_DOUBLE_EQ(Maximum("A3"), 8);
}

TEST_F(MallorRiskImport, NoOptimisticTextMeansNoRisk) {
  // A1 lacks the optimistic text although the other two are there. A2 has one, but its texts are
  // all 0, which gives no risk either.
  Import({{"A1", 5, {"", "5", "9"}}, {"A2", 5, {"0", "0", "0", "0"}}});
  EXPECT_EQ(DurationRisk("A1"), nullptr);
  EXPECT_EQ(DurationRisk("A2"), nullptr);
}

TEST_F(MallorRiskImport, AFinishedTaskKeepsItsRiskSwitchedOff) {
  // Both rows have the same texts and differ only in the finished mark, so the switch can only
  // come from that.
  Import({{"A1", 5, {"3", "", "8"}, 0, "", true}, {"A2", 5, {"3", "", "8"}}});
  ASSERT_NE(DurationRisk("A1"), nullptr);
  EXPECT_EQ(DurationRisk("A1")->m_bRiskOn, 0);
  EXPECT_NE(DurationRisk("A2")->m_bRiskOn, 0);
}

// The first member with a risk is the reference of its group, and the others are paired with it. A
// minus turns the sign: -A gives -1 against A1, A gives 1. B1 names group B but has no duration
// texts, so B2 is the reference for B3.
TEST_F(MallorRiskImport, CorrelationGroupsFollowTheirFirstMemberWithARisk) {
  Import({{"A1", 5, {"3", "", "8", "", "A"}},
          {"A2", 5, {"3", "", "8", "", "-A"}},
          {"A3", 5, {"3", "", "8", "", "A"}},
          {"B1", 5, {"", "", "", "", "B"}},
          {"B2", 5, {"3", "", "8", "", "B"}},
          {"B3", 5, {"3", "", "8", "", "-B"}}});
  double r = 0;
  ASSERT_TRUE(GetCorrelation(*DurationRisk("A2"), *DurationRisk("A1"), r));
  EXPECT_DOUBLE_EQ(r, -1.0);
  ASSERT_TRUE(GetCorrelation(*DurationRisk("A3"), *DurationRisk("A1"), r));
  EXPECT_DOUBLE_EQ(r, 1.0);
  // Both are tied to A1, but that makes no pair between the two of them.
  EXPECT_FALSE(GetCorrelation(*DurationRisk("A3"), *DurationRisk("A2"), r));
  ASSERT_TRUE(GetCorrelation(*DurationRisk("B3"), *DurationRisk("B2"), r));
  EXPECT_DOUBLE_EQ(r, -1.0);
}

TEST_F(MallorRiskImport, AnItemPastTheEighthAndACodePastTheLayoutGiveNothing) {
  // The existence list set to the ninth item (source 108): no task gets
  // an existence risk, and so does a code number the layout lacks.
  run.UserProfile().WriteProfileString("Mallor", "ABCDEXIS", "NINE");
  // The row has 50 under EXIS, the seventh item, which gives a risk when that item is chosen. It
  // must not be picked up in place of the ninth.
  Import({{"A1", 5, {"3", "", "8", "", "", "", "50"}}});
  EXPECT_EQ(run.Task("A1").ExistenceRisk, -1);
}

TEST_F(MallorRiskImport, ExistenceTextsGoToTheExistenceField) {
  // The code alone is enough to find the item, although the import stores its choices with the
  // name, as in "OPTD - Optimistic". It has to be in the profile before the import fills its
  // lists.
  run.UserProfile().WriteProfileString("Mallor", "ABCDEXIS", "EXIS");
  Import({{"A1", 5, {"3", "", "8", "", "", "", "50"}}, {"A2", 5, {"3", "", "8"}}});
  const CRisk* risk = run.Plan().GetRisk(run.Task("A1").ExistenceRisk);
  ASSERT_NE(risk, nullptr);
  EXPECT_DOUBLE_EQ(risk->GetExistenceProbability(), 50);
  EXPECT_EQ(run.Task("A2").ExistenceRisk, -1);
}

TEST_F(MallorRiskImport, ItemValuesFillTheirUserFields) {
  Import({{"A1", 5, {"3", "", "8"}, 12345}});
  EXPECT_EQ(run.Plan().GetTaskUserFieldTextByName(run.Task("A1"), "OPTD"), "3");
  // The digits are checked in two pieces, so the test does not fix what stands between 123 and 45.
  const std::string precision = run.Plan().GetTaskUserFieldTextByName(run.Task("A1"), "PREC");
  EXPECT_NE(precision.find("123"), std::string::npos) << precision;
  EXPECT_NE(precision.find("45"), std::string::npos) << precision;
}

TEST_F(MallorRiskImport, TriangleCostsGoToTheCostFieldAsDailyRates) {
  // The four cost lists are set to codes here, not items, so the amounts come from the codes text
  // of the rows.
  run.UserProfile().WriteProfileString("Mallor", "ABCDCMIN", "CMIN");
  run.UserProfile().WriteProfileString("Mallor", "ABCDCML", "CML");
  run.UserProfile().WriteProfileString("Mallor", "ABCDCMAX", "CMAX");
  run.UserProfile().WriteProfileString("Mallor", "ABCDCTYPE", "CTYP");
  run.UserProfile().WriteProfileInt("Mallor", "ABCDRESES", 0);
  run.UserProfile().WriteProfileInt("Mallor", "ABCDNORES", 1);
  // An unusual value set beforehand lets the last check tell a switch left or put back as it was
  // from one the import changed.
  run.UserProfile().WriteProfileInt("Risk", "UpdateMostLikely", 7);
  Import({{"A1", 5, {"3", "", "8"}, 0, "100 150 220 RATE"}, {"A2", 5, {"3", "", "8"}, 0, "100 150 220 FIX "}});
  const int cost = run.Plan().FindResourceById("_COST");
  ASSERT_GE(cost, 0);
  // The -2 only picks the second branch: for the FIX row the test asks for a loading other than
  // the normal one, not for a certain one.
  for (const auto& [id, loading] : {std::pair{"A1", kLoadingNormal}, std::pair{"A2", -2}}) {
    const CTask& task = run.Task(id);
    bool found = false;
    // The assignments of a task lie next to each other in the plan, starting at FirstAssignment.
    for (int a = 0; a < task.AssignmentCount; ++a) {
      const CAssignment& assignment = *run.Plan().GetAssignment(task.FirstAssignment + a);
      if (assignment.Resource != cost) continue;
      found = true;
      // Out of 100, 150 and 220 both tasks take the most likely 150; the cost type shows in the
      // loading.
      EXPECT_DOUBLE_EQ(assignment.Amount, 150) << id;
      if (loading == kLoadingNormal) {
        EXPECT_EQ(assignment.Loading, kLoadingNormal) << id;
      } else {
        EXPECT_NE(assignment.Loading, kLoadingNormal) << id;
      }
    }
    // The loop checks nothing when the cost assignment is absent, so its presence has to be asked
    // for separately.
    EXPECT_TRUE(found) << id;
  }
  // The user's own switch is left as it was.
  EXPECT_EQ(run.UserProfile().GetProfileInt("Risk", "UpdateMostLikely", 0), 7);
}

TEST_F(MallorRiskImport, CancelGivesAPlanWithoutRisks) {
  // Import() would script a choice, so this test runs the import itself. Cancel gives up the risk
  // data only: the plan is still read, and the result is 1.
  run.Prompt().ScriptCancel();
  ASSERT_EQ(run.Import(RiskProject({{"A1", 5, {"3", "", "8"}}}).Write(run.Folder())), 1);
  EXPECT_EQ(run.Plan().GetRisk(run.Task("A1").DurationRisk), nullptr);
  EXPECT_EQ(run.UserProfile().GetProfileString("Mallor", "ABCDOPTD", "unset"), "unset");
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(MallorRiskImport, BranchNodesTakeTheirSuccessorsShares) {
  // The text NODE in BRCH makes N1 a branching task, and its successors give their shares in the
  // same item. S2 gives none.
  MallorTestProject project = RiskProject({{"N1", 5, {"3", "", "8", "", "", "NODE"}},
                                           {"S1", 5, {"3", "", "8", "", "", "40"}},
                                           {"S2", 5, {"3", "", "8"}}});
  project.Link({"N1", "S1", 2, 0});
  project.Link({"N1", "S2", 2, 0});
  run.Prompt().ScriptChoice({});
  ASSERT_EQ(run.Import(project.Write(run.Folder())), 1) << run.AllWarnings();
  const CRisk* branch = run.Plan().GetRisk(run.Task("N1").BranchRisk);
  ASSERT_NE(branch, nullptr);
  ASSERT_EQ(branch->m_lstTaskExist.size(), 2u);
  // The entries are matched by task id, so their order does not matter. S1 has its 40 and S2,
  // without a text, gets 100; the shares are not scaled to add up to 100.
  for (const CRiskTaskExist& entry : branch->m_lstTaskExist) {
    const std::string& id = run.Plan().GetTask(entry.m_nTask)->ID;
    EXPECT_DOUBLE_EQ(entry.m_dProbability, id == "S1" ? 40.0 : 100.0) << id;
  }
}

TEST_F(MallorRiskImport, AssignmentItemsGiveQuantityRisksOnQuantityResources) {
  MallorTestProject project = RiskProject({{"A1", 5, {}}, {"A2", 5, {}}, {"A3", 5, {}}});
  project.Resource("BULL", "Bulldozer", "", 0, {});
  project.Resource("CREW", "Crew", "", 0, {});
  for (const char* id : {"A1", "A2", "A3"}) project.Assignment(id, "BULL", 1000, 0, 1000);
  project.Assignment("A3", "CREW", 500, 0, 500);
  // The false makes these items of assignments, where RiskProject passes true for those of
  // activities.
  project.Items(false, {{"ROPT", 'N', 4, "Low"}, {"RMST", 'N', 4, "Likely"}, {"RPES", 'N', 4, "High"},
                        {"RESO", 'C', 4, "Kind"}, {"RCOR", 'C', 4, "Group"}});
  // The values must follow the order of the five items above, as they are told apart by position.
  const auto values = [](int low, int likely, int high, const std::string& kind, const std::string& group) {
    return MallorNumberValue(low) + MallorNumberValue(likely) + MallorNumberValue(high) +
           MallorCharacterValue(kind, 4) + MallorCharacterValue(group, 4);
  };
  // The Q moves the assignment from BULL to a resource BULLQ, while the U further down leaves CREW
  // in its place.
  project.AssignmentValues("A1", "BULL", values(8, 10, 14, "Q", "G"));
  project.AssignmentValues("A2", "BULL", values(6, 10, 12, "Q", "G"));
  project.AssignmentValues("A3", "BULL", values(0, 0, 0, "Q", "G"));
  project.AssignmentValues("A3", "CREW", values(4, 5, 7, "U", ""));
  run.Prompt().ScriptChoice({});
  ASSERT_EQ(run.Import(project.Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  const int quantity = plan.FindResourceById("BULLQ");
  ASSERT_GE(quantity, 0);
  // A1 and A2 both need BULLQ, which must be made once and shared.
  int copies = 0;
  for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) copies += plan.GetResource(r)->ID == "BULLQ";
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(plan.GetResource(quantity)->DefaultLoading, 3);
  const auto assignmentOf = [&](const std::string& id, const std::string& resource) -> const CAssignment* {
    const CTask& task = run.Task(id);
    for (int a = 0; a < task.AssignmentCount; ++a) {
      const CAssignment* assignment = plan.GetAssignment(task.FirstAssignment + a);
      if (plan.GetResource(assignment->Resource)->ID == resource) return assignment;
    }
    return nullptr;
  };
  const CAssignment* first = assignmentOf("A1", "BULLQ");
  const CAssignment* second = assignmentOf("A2", "BULLQ");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // All three values 0: the record is passed over.
  EXPECT_NE(assignmentOf("A3", "BULL"), nullptr);
  const CAssignment* crew = assignmentOf("A3", "CREW");
  ASSERT_NE(crew, nullptr);
  double value = 0;
  ASSERT_NE(plan.GetRisk(crew->Risk), nullptr);
  plan.GetRisk(crew->Risk)->GetMaximum(value);
  EXPECT_DOUBLE_EQ(value, 7);
  const CRisk* a = plan.GetRisk(first->Risk);
  const CRisk* b = plan.GetRisk(second->Risk);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->GetMinimum(value);
  EXPECT_DOUBLE_EQ(value, 8);
  double r = 0;
  // A1 comes first in group G and is the reference, so A2 is asked against it. Neither has a
  // minus, which gives 1.
  ASSERT_TRUE(GetCorrelation(*b, *a, r));
  EXPECT_DOUBLE_EQ(r, 1.0);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(MallorRiskImport, AValueRecordCutShortGivesItsValuesUpToTheCut) {
  // No row is passed, because RiskProject would write a full record of nine values for it.
  MallorTestProject project = RiskProject({});
  project.Activity({.id = "A1", .description = "Cut", .planned = 5, .remaining = 5});
  // OPTD and MOST only: PESS and the rest lie past the record's end.
  project.ActivityValues("A1", MallorCharacterValue("3", 4) + MallorCharacterValue("5", 4));
  run.Prompt().ScriptChoice({});
  ASSERT_EQ(run.Import(project.Write(run.Folder())), 1) << run.AllWarnings();
  EXPECT_EQ(run.Plan().GetTaskUserFieldTextByName(run.Task("A1"), "OPTD"), "3");
  EXPECT_EQ(run.Plan().GetTaskUserFieldTextByName(run.Task("A1"), "MOST"), "5");
  // A text past the cut reads as empty, and so does the number PREC, which does not turn into 0.
  EXPECT_EQ(run.Plan().GetTaskUserFieldTextByName(run.Task("A1"), "PESS"), "");
  EXPECT_EQ(run.Plan().GetTaskUserFieldTextByName(run.Task("A1"), "PREC"), "");
  // No pessimistic text: no duration risk.
  EXPECT_EQ(DurationRisk("A1"), nullptr);
}

}  // namespace
}  // namespace quel
