/*
 * Pins the wording by which risks are named and the text forms of calendar entries. The fixture
 * builds one small plan, and Make produces a loose risk of a given kind that points into it, so a
 * test can break one index and watch the effect. Description calls are followed through the plan's
 * cacheUpdates counter, which shows when a stale risk asked for a refresh. The calendar tests need
 * no fixture: they move an entry between its stored, function and list forms and check how odd
 * fields are filled in.
 */
#include <gtest/gtest.h>

#include <string>

#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"
#include "risk/texts/risk_descriptions.h"
#include "tests/risk/text_risk_plan.h"

namespace quel {

namespace {

// Task A1000 "Design" with an assignment of CARP (2 units); resource GANG
// "Gang" with a sub-resource entry of CARP (amount 3); calendar "Standard".
class RiskDescriptionsTest : public ::testing::Test {
 protected:
  RiskDescriptionsTest() {
    task = plan.AddTask("A1000", "Design");
    bare = plan.AddTask("A1010", "");
    carp = plan.AddResource("CARP", "Carpenter");
    gang = plan.AddResource("GANG", "Gang");
    // The quantity 2 is shown without decimals and the 3.5 below with its fraction, so both number
    // forms appear in the expected texts.
    plan.tasks[static_cast<std::size_t>(task)].assignments = {{carp, 2.0}};
    plan.resources[static_cast<std::size_t>(gang)].subResources = {{carp, 3.5}};
    plan.calendarNames = {"Standard"};
  }
  // The risk points at the plan but is not in its risk list. Calendar and sub-resource risks drop
  // the task index, because their owner is not a task; undefined kinds such as 4 keep it and are
  // still described as "error".
  CRisk Make(int kind) {
    CRisk risk(&plan, kind, kRiskTypeTriangle);
    risk.m_nTaskIndex = task;
    // This is a position in the task's own assignment list, not a resource index; position 0 there
    // leads to CARP.
    if (kind == kRiskKindAssignment) risk.m_nAssignmentIndex = 0;
    if (kind == kRiskKindSubResource) {
      risk.m_nTaskIndex = -1;
      risk.m_nResourceIndex = gang;
      risk.m_nSubResourceIndex = 0;
    }
    if (kind == kRiskKindCalendar) {
      risk.m_nTaskIndex = -1;
      risk.m_nCalendarIndex = 0;
    }
    if (kind == kRiskKindExistence) risk.m_lstTaskExist.emplace_back(task, 100.0);
    return risk;
  }

  TextRiskPlan plan;
  int task = -1;
  int bare = -1;
  int carp = -1;
  int gang = -1;
};

TEST_F(RiskDescriptionsTest, DescriptionsOfEveryKind) {
  struct Case {
    int kind;
    const char* description;
    const char* owner;
    const char* ownerId;
    const char* resourceName;
    const char* letter;
  };
  // For sub-resources the two texts differ: the owner form has a comma after the bracket and the
  // description has none.
  const Case cases[] = {
      {0, "duration: A1000 - Design", "A1000 - Design", "A1000", "", "D"},
      {1, "resource: A1000 - CARP[2], Carpenter", "A1000 - CARP[2], Carpenter", "A1000", "CARP", "R"},
      {2, "sub resource: GANG - CARP[3.5] Carpenter", "GANG - CARP[3.5], Carpenter", "GANG", "CARP", "S"},
      {6, "link: A1000 - Design", "A1000 - Design", "A1000", "", "L"},
      {7, "branch: A1000 - Design", "A1000 - Design", "A1000", "", "B"},
      {8, "calendar: Standard", "Standard", "Standard", "", "C"},
      {9, "exist: A1000 - Design", "A1000 - Design", "A1000", "", "E"},
      {4, "error", "error", "error", "error", "U"},
      {12, "error", "error", "error", "error", "U"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const CRisk risk = Make(c.kind);
    EXPECT_EQ(GetDescription(risk), c.description);
    EXPECT_EQ(GetOwnerDescription(risk), c.owner);
    EXPECT_EQ(GetOwnerId(risk), c.ownerId);
    EXPECT_EQ(GetResourceName(risk), c.resourceName);
    EXPECT_EQ(GetKindLetter(risk), c.letter);
  }
  EXPECT_EQ(GetKindWord(Make(2)), "sub resource");
  EXPECT_EQ(GetKindWord(Make(5)), "undefined");
}

TEST_F(RiskDescriptionsTest, TrailingBlanksAreRemoved) {
  CRisk risk = Make(kRiskKindDuration);
  risk.m_nTaskIndex = bare;
  // The empty description leaves "A1010 - ", of which the last blank goes and the dash stays.
  EXPECT_EQ(GetDescription(risk), "duration: A1010 -");
  EXPECT_EQ(GetOwnerDescription(risk), "A1010 -");
  plan.resources[static_cast<std::size_t>(carp)].description = "";
  EXPECT_EQ(GetDescription(Make(kRiskKindSubResource)), "sub resource: GANG - CARP[3.5]");
  // Only blanks are cut, so the comma before the missing description remains.
  EXPECT_EQ(GetDescription(Make(kRiskKindAssignment)), "resource: A1000 - CARP[2],");
}

TEST_F(RiskDescriptionsTest, CachesAreRefreshedOnlyWhenNotValid) {
  const CRisk valid = Make(kRiskKindDuration);
  EXPECT_TRUE(AreRiskCachesValid(valid));
  // The text itself is not wanted here; the call is made to show that a valid risk triggers no
  // refresh.
  GetDescription(valid);
  EXPECT_EQ(plan.cacheUpdates, 0);

  CRisk stale = Make(kRiskKindDuration);
  stale.m_nTaskIndex = 7;  // beyond the task table
  EXPECT_FALSE(AreRiskCachesValid(stale));
  // The unknown task gives an empty ID and description, which is why two blanks stand before the
  // dash. The refresh is asked for once.
  EXPECT_EQ(GetDescription(stale), "duration:  -");
  EXPECT_EQ(plan.cacheUpdates, 1);

  CRisk existence = Make(kRiskKindExistence);
  EXPECT_TRUE(AreRiskCachesValid(existence));
  // One entry for the risk's own task is valid; a second entry is enough to make the risk stale.
  existence.m_lstTaskExist.emplace_back(bare, 50.0);
  EXPECT_FALSE(AreRiskCachesValid(existence));
  CRisk assignment = Make(kRiskKindAssignment);
  // The task has a single assignment, at position 0, so position 1 is out of range.
  assignment.m_nAssignmentIndex = 1;
  EXPECT_FALSE(AreRiskCachesValid(assignment));
  CRisk calendar = Make(kRiskKindCalendar);
  calendar.m_nCalendarIndex = 1;
  EXPECT_FALSE(AreRiskCachesValid(calendar));
  CRisk subResource = Make(kRiskKindSubResource);
  EXPECT_TRUE(AreRiskCachesValid(subResource));
  subResource.m_nResourceIndex = carp;  // has no sub-resource entries
  EXPECT_FALSE(AreRiskCachesValid(subResource));
  EXPECT_FALSE(AreRiskCachesValid(Make(4)));
  // A risk without a plan has nothing to refresh and names nothing.
  const CRisk orphan;
  EXPECT_EQ(GetDescription(orphan), "duration:  -");
}

TEST_F(RiskDescriptionsTest, ElementTexts) {
  const CRisk assignment = Make(kRiskKindAssignment);
  EXPECT_EQ(GetTaskText(assignment), "A1000 - Design");
  // The element text leaves out the quantity that the risk's description shows in brackets.
  EXPECT_EQ(GetAssignmentResourceText(assignment), "CARP - Carpenter");
  const CRisk subResource = Make(kRiskKindSubResource);
  EXPECT_EQ(GetResourceText(subResource), "GANG - Gang");
  EXPECT_EQ(GetSubResourceText(subResource), "CARP - Carpenter");
}

TEST_F(RiskDescriptionsTest, CorrelationList) {
  const int a = plan.AddTaskRisk(kRiskKindDuration, task);
  const int b = plan.AddTaskRisk(kRiskKindDuration, bare);
  const int c = plan.AddTaskRisk(kRiskKindAssignment, task);
  // AddTaskRisk leaves the assignment position unset, and without it the description could not
  // name CARP.
  plan.Risk(c).m_nAssignmentIndex = 0;
  CRisk& risk = plan.Risk(a);
  EXPECT_EQ(FormatCorrelationList(risk), "");

  risk.m_mapCorrelations.Set(plan.Risk(b).m_strKey, 0.5);
  // The map is written directly, so the test has to enter the value on both risks itself.
  plan.Risk(b).m_mapCorrelations.Set(risk.m_strKey, 0.5);
  EXPECT_EQ(FormatCorrelationList(risk), "(50%) duration: A1010 -");
  EXPECT_EQ(FormatCorrelationWith(plan.Risk(b), risk, true), "50%");
  // A pair without a correlation gives an empty text, not 0%.
  EXPECT_EQ(FormatCorrelationWith(risk, plan.Risk(c), true), "");

  risk.m_mapCorrelations.Set(plan.Risk(c).m_strKey, -0.2);
  plan.Risk(c).m_mapCorrelations.Set(risk.m_strKey, -0.2);
  // A key that belongs to no risk of the plan is left out of the list.
  risk.m_mapCorrelations.Set("{names no risk}", 0.9);
  const std::string first = "(50%) duration: A1010 -";
  const std::string second = "(-20%) resource: A1000 - CARP[2], Carpenter";
  // Entries follow the order of the risk keys, which the test does not choose, so the expected
  // order is worked out from them.
  const bool bFirst = plan.Risk(b).m_strKey < plan.Risk(c).m_strKey;
  EXPECT_EQ(FormatCorrelationList(risk), bFirst ? first + " ; " + second : second + " ; " + first);
}

// ---- Calendar entry texts ----------------------------------------------------------

TEST(RiskCalendarEntryTextTest, StoredFormReadsBackAndShowsItsOtherForms) {
  TextRiskPlan plan;
  CRiskCalendar entry;
  // Stored fields run start, end, apply-to, block length, probability, while the constructor takes
  // the probability third.
  ReadStored(entry, "01/Jan/08#31/Mar/08#1#1#0.200000", &plan);
  EXPECT_EQ(entry, CRiskCalendar("01/Jan/08", "31/Mar/08", 0.2, 1, 1));
  EXPECT_EQ(FormatStored(entry, &plan), "01/Jan/08#31/Mar/08#1#1#0.200000");
  EXPECT_EQ(FormatFunction(entry, &plan), "{01/Jan/08;31/Mar/08;A;1;20%}");
  EXPECT_EQ(FormatList(entry, &plan), "01/Jan/08\t31/Mar/08\tEvery year\t1\t20%");
  // Apply-to 0 shows as C or "Current year only", and 1 as A or "Every year".
  entry.m_nApplyTo = 0;
  entry.m_nRangeLength = 7;
  entry.m_dProbability = 0.125;
  EXPECT_EQ(FormatFunction(entry, &plan), "{01/Jan/08;31/Mar/08;C;7;12.5%}");
  EXPECT_EQ(FormatList(entry, &plan), "01/Jan/08\t31/Mar/08\tCurrent year only\t7\t12.5%");
  // The stored form also works without a plan.
  EXPECT_EQ(FormatStored(entry, nullptr), "01/Jan/08#31/Mar/08#0#7#0.125000");
}

TEST(RiskCalendarEntryTextTest, ShortOrOddStoredTexts) {
  TextRiskPlan plan;
  // The entry starts with other values to show that reading replaces them all: fields missing from
  // the text become probability 0, apply-to 0 and length 1, not the old 0.5 and 9.
  CRiskCalendar entry("x", "y", 0.5, 0, 9);
  ReadStored(entry, "01/Jan/08#31/Mar/08", &plan);
  EXPECT_EQ(entry, CRiskCalendar("01/Jan/08", "31/Mar/08", 0.0, 0, 1));
  ReadStored(entry, "a#b#1#0#0.5", &plan);
  // A stored length of 0, like the -4 below, is raised to 1.
  EXPECT_EQ(entry.m_nRangeLength, 1);
  ReadStored(entry, "a#b#1#-4#0.5", &plan);
  EXPECT_EQ(entry.m_nRangeLength, 1);
  // The stored form always uses the point, whatever the plan's separators.
  PlanNumberSettings regional;
  regional.decimalSymbol = ",";
  regional.thousandsSeparator = ".";
  plan.numbers.SetSettings(regional);
  plan.numbers.CheckNumberSeparators();
  ReadStored(entry, "a#b#1#2#0.125000", &plan);
  EXPECT_EQ(entry.m_dProbability, 0.125);
  // The function form follows the plan's comma, unlike the stored form checked next.
  EXPECT_EQ(FormatFunction(entry, &plan), "{a;b;A;2;12,5%}");
  EXPECT_EQ(FormatStored(entry, &plan), "a#b#1#2#0.125000");
}

TEST(RiskCalendarEntryTextTest, EntryFromFields) {
  TextRiskPlan plan;
  EXPECT_EQ(FromFields(&plan, "01/Jan/08", "31/Mar/08", "current", "1", "25"),
            CRiskCalendar("01/Jan/08", "31/Mar/08", 0.25, 0, 1));
  // The percent sign is optional: "25" gives 0.25 just as "40%" gives 0.4.
  EXPECT_EQ(FromFields(&plan, "a", "b", "Current year only", "3", "40%"), CRiskCalendar("a", "b", 0.4, 0, 3));
  EXPECT_EQ(FromFields(nullptr, "a", "b", "Every year", "0", "5"), CRiskCalendar("a", "b", 0.05, 1, 1));
  // An apply-to text that does not name the current year means every year, and an unreadable
  // length becomes 1.
  EXPECT_EQ(FromFields(&plan, "a", "b", "", "abc", ""), CRiskCalendar("a", "b", 0.0, 1, 1));
}

TEST(RiskCalendarEntryTextTest, BlocksAreAppliedWithALengthOfAtLeastOne) {
  for (const int length : {-5, 0, 1}) EXPECT_EQ(EffectiveRangeLength(CRiskCalendar("a", "b", 0.5, 1, length)), 1);
  EXPECT_EQ(EffectiveRangeLength(CRiskCalendar("a", "b", 0.5, 1, 14)), 14);
}

}  // namespace

}  // namespace quel
