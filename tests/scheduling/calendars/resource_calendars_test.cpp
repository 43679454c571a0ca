#include "scheduling/calendars/resource_calendars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/scheduling/calendars/chrono_oracle.h"
#include "tests/scheduling/calendars/test_axis.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

namespace co = chrono_oracle;

constexpr int kStandard = 0;
constexpr int kSevenDay = 1;
constexpr int kSixDay = 2;
constexpr const char* kSlotsWarning = "WARNING: Resource calendars will not be calculated correctly.";

class ResourceCalendars : public ::testing::Test {
 protected:
  ResourceCalendars() : prompt(std::make_shared<ScriptedPrompt>()) {
    context.SetPrompt(prompt);
    calendars.CreateDefaultCalendars();
  }

  // Appends a resource with its own calendar and (sub-resource, amount) entries.
  int AddResource(int calendar, std::vector<std::pair<int, double>> subs = {}, double cost = 0.0) {
    CResource resource;
    resource.ID = "R" + std::to_string(records.GetResourceCount());
    resource.Calendar = calendar;
    resource.WorkCalendar = calendar;
    resource.Cost = cost;
    for (const auto& [sub, amount] : subs) {
      CSubResourceEntry entry;
      entry.Resource = sub;
      entry.Amount = amount;
      resource.SubResources.push_back(entry);
    }
    EXPECT_TRUE(records.AppendResource(resource));
    return records.GetResourceCount() - 1;
  }

  int Effective(int r) const { return records.GetResource(r)->WorkCalendar; }
  ResourceCalendarsResult Rebuild() { return RebuildResourceCalendars(records, calendars, &context); }

  CalendarAxis axis = TestAxis(1);
  PlanCalendars calendars{axis};
  PlanRecords records;
  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt;
};

TEST_F(ResourceCalendars, SixDayCrewWithAStandardMemberWorksMondayToFriday) {
  const int worker = AddResource(kStandard);
  const int crew = AddResource(kSixDay, {{worker, 1.0}});
  const ResourceCalendarsResult result = Rebuild();
  EXPECT_EQ(result.temporaryCalendars, 1);
  EXPECT_FALSE(result.slotsRanOut);
  EXPECT_EQ(Effective(crew), 999);
  EXPECT_EQ(Effective(worker), kStandard);
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 1);
  // Weekdays from <chrono>: four weeks from the first Monday of the axis.
  int day = 0;
  while (co::Weekday(co::DateOfAxisDay(axis, day)) != 0) ++day;
  for (int d = day; d < day + 28; ++d)
    EXPECT_EQ(calendars.IsWorkingPeriod(999, d), co::Weekday(co::DateOfAxisDay(axis, d)) < 5) << d;
  EXPECT_EQ(*calendars.GetBitmap(999), *calendars.GetBitmap(kStandard));
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(ResourceCalendars, AMergeEqualToTheCrewsOwnCalendarNeedsNoTemporaryCalendar) {
  const int worker = AddResource(kSixDay);
  const int crew = AddResource(kStandard, {{worker, 1.0}});
  EXPECT_EQ(Rebuild().temporaryCalendars, 0);
  EXPECT_EQ(Effective(crew), kStandard);
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 0);
}

TEST_F(ResourceCalendars, ResourcesWithTheSameMembersShareOneSlot) {
  const int worker = AddResource(kStandard);
  const int first = AddResource(kSixDay, {{worker, 2.0}});
  const int second = AddResource(kSixDay, {{worker, 1.0}});
  // Another combination: its own 7 Day with a Standard worker.
  const int third = AddResource(kSevenDay, {{worker, 1.0}});
  const ResourceCalendarsResult result = Rebuild();
  EXPECT_EQ(result.temporaryCalendars, 2);
  EXPECT_EQ(Effective(first), 999);
  EXPECT_EQ(Effective(second), 999);
  EXPECT_EQ(Effective(third), 998);
  EXPECT_EQ(*calendars.GetBitmap(998), *calendars.GetBitmap(kStandard));
  // Running again derives the same slots from nothing.
  EXPECT_EQ(Rebuild().temporaryCalendars, 2);
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 2);
}

TEST_F(ResourceCalendars, CrewsThatNeedNoMergeKeepTheirCalendar) {
  struct Case {
    const char* name;
    int crewCalendar;
    std::vector<int> memberCalendars;
    int expected;
  };
  const std::vector<Case> cases = {
      {"members on the crew's own calendar", kSixDay, {kSixDay, kSixDay}, kSixDay},
      {"no calendars at all", -1, {-1, -1}, -1},
      // One member calendar and none of its own: the crew cannot work when
      // its members cannot, so it works on theirs.
      {"members all on one calendar, crew none", -1, {kSixDay, kSixDay}, kSixDay},
      // Standard is non-working only where 6 Day is too (and more).
      {"members non-working only where the crew is", kStandard, {kSixDay}, kStandard},
  };
  for (const Case& c : cases) {
    PlanRecords fresh;
    std::vector<std::pair<int, double>> subs;
    for (const int calendar : c.memberCalendars) {
      CResource member;
      member.Calendar = calendar;
      fresh.AppendResource(member);
      subs.emplace_back(fresh.GetResourceCount() - 1, 1.0);
    }
    CResource crew;
    crew.Calendar = c.crewCalendar;
    for (const auto& [sub, amount] : subs) crew.SubResources.push_back({sub, 0, amount, -1, 0});
    fresh.AppendResource(crew);
    const ResourceCalendarsResult result = RebuildResourceCalendars(fresh, calendars, &context);
    EXPECT_EQ(result.temporaryCalendars, 0) << c.name;
    EXPECT_EQ(fresh.GetResource(fresh.GetResourceCount() - 1)->WorkCalendar, c.expected) << c.name;
  }
}

// Whatever the crew's own calendar (none, one that is no plan calendar, a
// member or not), the calendar it works on has exactly the non-working
// periods of all its members together, and a temporary calendar is made
// only when no calendar of the crew already has them.
TEST_F(ResourceCalendars, TheCrewWorksOnTheUnionOfItsMembersNonWorkingPeriods) {
  ASSERT_TRUE(calendars.AddCalendar("All hours"));
  const int allHours = calendars.FindCalendar("All hours");
  constexpr int kNoPlanCalendar = 50;
  struct Case {
    const char* name;
    int crewCalendar;
    std::vector<int> memberCalendars;
    int temporary;
  };
  const std::vector<Case> cases = {
      {"no calendar, members all working", -1, {kSevenDay, allHours}, 0},
      {"no calendar, one member with weekends", -1, {kSevenDay, kStandard}, 1},
      {"unknown calendar, members all working", kNoPlanCalendar, {allHours}, 0},
      {"unknown calendar, a member with Sundays", kNoPlanCalendar, {kSixDay}, 1},
      {"all working crew, a member with weekends", kSevenDay, {kStandard, allHours}, 1},
      {"crew with weekends, members within them", kStandard, {kSixDay, kSevenDay, allHours}, 0},
      {"6 day crew, members with weekends", kSixDay, {kStandard, kSevenDay}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanRecords fresh;
    std::vector<std::pair<int, double>> subs;
    CalendarBitmap expected(calendars.GetTimeAxisLength());
    for (const int calendar : c.memberCalendars) {
      CResource member;
      member.Calendar = calendar;
      fresh.AppendResource(member);
      subs.emplace_back(fresh.GetResourceCount() - 1, 1.0);
      expected.OrWith(*calendars.GetBitmap(calendar));
    }
    if (c.crewCalendar >= 0 && c.crewCalendar < calendars.GetCalendarCount())
      expected.OrWith(*calendars.GetBitmap(c.crewCalendar));
    CResource crew;
    crew.Calendar = c.crewCalendar;
    for (const auto& [sub, amount] : subs) crew.SubResources.push_back({sub, 0, amount, -1, 0});
    fresh.AppendResource(crew);
    const ResourceCalendarsResult result = RebuildResourceCalendars(fresh, calendars, &context);
    EXPECT_EQ(result.temporaryCalendars, c.temporary);
    const int working = fresh.GetResource(fresh.GetResourceCount() - 1)->WorkCalendar;
    const CalendarBitmap* bitmap =
        working == kNoPlanCalendar || working < 0 ? nullptr : calendars.GetBitmap(working);
    if (bitmap == nullptr) {
      EXPECT_EQ(expected, CalendarBitmap(calendars.GetTimeAxisLength())) << "works on " << working;
    } else {
      EXPECT_EQ(*bitmap, expected) << "works on " << working;
    }
  }
}

TEST_F(ResourceCalendars, GroupMembersWithAnotherOwnCalendarUseTheMergedOne) {
  // Both have members {Standard, 6 Day}; the merge is Standard, the first
  // crew's own calendar. The second crew's own 6 Day would let it work on
  // Saturdays, when its Standard member cannot.
  const int onSixDay = AddResource(kSixDay);
  const int onStandard = AddResource(kStandard);
  const int first = AddResource(kStandard, {{onSixDay, 1.0}});
  const int second = AddResource(kSixDay, {{onStandard, 1.0}});
  EXPECT_EQ(Rebuild().temporaryCalendars, 0);
  EXPECT_EQ(Effective(first), kStandard);
  EXPECT_EQ(Effective(second), kStandard);
}

TEST_F(ResourceCalendars, MemberCalendarsReachThroughNestedCrewsInIndexOrder) {
  const int inner = AddResource(kSixDay, {{AddResource(kStandard), 1.0}});
  const int outer = AddResource(-1, {{inner, 1.0}, {AddResource(kSevenDay), 1.0}});
  EXPECT_EQ(GetResourceMemberCalendars(records, outer), (std::vector<int>{kStandard, kSevenDay, kSixDay}));
  EXPECT_EQ(GetResourceMemberCalendars(records, inner), (std::vector<int>{kStandard, kSixDay}));
  EXPECT_TRUE(GetResourceMemberCalendars(records, 99).empty());
}

TEST_F(ResourceCalendars, WhenTheSlotsReachThePlansCalendarsTheCrewKeepsItsOwn) {
  // 997 more calendars fill the table: slot 999 belongs to the plan.
  for (int c = 3; c < 1000; ++c) ASSERT_TRUE(calendars.AddCalendar("C" + std::to_string(c)));
  const int worker = AddResource(kStandard);
  const int crew = AddResource(kSixDay, {{worker, 1.0}});
  const int other = AddResource(kSevenDay, {{worker, 1.0}});
  const ResourceCalendarsResult result = Rebuild();
  EXPECT_TRUE(result.slotsRanOut);
  EXPECT_EQ(result.temporaryCalendars, 0);
  EXPECT_EQ(Effective(crew), kSixDay);
  EXPECT_EQ(Effective(other), kSevenDay);
  ASSERT_EQ(prompt->Shown().size(), 1u);  // once, for both groups
  EXPECT_EQ(prompt->Shown()[0].text, kSlotsWarning);
  EXPECT_EQ(prompt->Shown()[0].buttons, PromptButtons::Ok);

  // With 999 calendars the last slot is free.
  std::string message;
  ASSERT_TRUE(calendars.DeleteCalendar(999, message, true));
  const ResourceCalendarsResult second = Rebuild();
  EXPECT_EQ(second.temporaryCalendars, 1);
  EXPECT_TRUE(second.slotsRanOut);
  EXPECT_EQ(Effective(crew), 999);
  EXPECT_EQ(Effective(other), kSevenDay);
}

TEST_F(ResourceCalendars, CostsRollUpNestedCrewsFirst) {
  // The outer crew comes first in the table, so its inner crew must be
  // rolled up before it is used.
  const int outer = AddResource(-1, {}, 10.0);
  const int worker = AddResource(-1, {}, 50.0);
  const int machine = AddResource(-1, {}, 100.0);
  const int crew = AddResource(-1, {{worker, 2.0}, {machine, 1.0}}, 0.0);
  records.GetResource(outer)->SubResources.push_back({crew, 0, 3.0, -1, 0});
  Rebuild();
  EXPECT_DOUBLE_EQ(records.GetResource(crew)->UnitCost, 200.0);
  EXPECT_DOUBLE_EQ(records.GetResource(outer)->UnitCost, 610.0);
  EXPECT_DOUBLE_EQ(records.GetResource(worker)->UnitCost, 50.0);
  // Rolling up again starts from the own costs.
  RollUpSubResourceCosts(records);
  EXPECT_DOUBLE_EQ(records.GetResource(outer)->UnitCost, 610.0);
}

TEST_F(ResourceCalendars, LoopsAndBadIndexesInDamagedDataEndTheWalk) {
  const int a = AddResource(kStandard, {}, 1.0);
  const int b = AddResource(kSixDay, {{a, 1.0}}, 1.0);
  records.GetResource(a)->SubResources.push_back({b, 0, 1.0, -1, 0});
  records.GetResource(a)->SubResources.push_back({77, 0, 1.0, -1, 0});
  const ResourceCalendarsResult result = Rebuild();
  EXPECT_LE(result.temporaryCalendars, 1);
  // The walk from a reaches b and stops where b leads back to a.
  EXPECT_EQ(GetResourceMemberCalendars(records, a), (std::vector<int>{kStandard, kSixDay}));
  EXPECT_TRUE(std::isfinite(records.GetResource(a)->UnitCost));
}

TEST_F(ResourceCalendars, APlanWithoutResourcesOnlyFreesTheTemporaryCalendars) {
  const int worker = AddResource(kStandard);
  AddResource(kSixDay, {{worker, 1.0}});
  Rebuild();
  PlanRecords empty;
  EXPECT_EQ(RebuildResourceCalendars(empty, calendars, &context).temporaryCalendars, 0);
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 0);
}

}  // namespace

}  // namespace quel
