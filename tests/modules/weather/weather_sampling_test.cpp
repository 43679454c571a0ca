// Weather laid into the calendars by real seeded risk runs of small plans:
// the hand-worked cases of a certain event, a constrained task, a 40 %
// event, a window, no-split tasks, and what the plan looks like after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "risk/risk.h"
#include "risk/run/monte_carlo_state.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/modules/weather/weather_plan_fixture.h"

namespace quel {
namespace {

using WeatherSamplingTest = WeatherPlanTest;

// Three standard deviations of a fraction p seen in n trials.
double ThreeSigma(double p, int n) { return 3.0 * std::sqrt(p * (1.0 - p) / n); }

// Lays weather into small plans by real risk runs and checks it at two moments: inside an
// iteration, through a probe, and after the run, when calendars, dates and constraints must be
// back. A test builds its calendars, periods and tasks with the fixture's helpers, notes the
// deterministic dates, starts the listener and then lets the probe join, so that the probe hears
// an iteration after the module has changed it. Fixed amounts make the expected days countable by
// hand; where chance decides, observed shares are held against three standard deviations. The
// seeds are fixed, so a result repeats.
TEST_F(WeatherSamplingTest, ACertainEventDelaysTheTaskByItsAmountInEveryIteration) {
  const int work = HandWorkedWeatherPlan();
  const int storms = plan_->FindCalendar("STORMS");
  const int deterministic = FinishDay(work);
  // 20 to 28 February are 9 days and March adds 31, which makes the 40.
  ASSERT_EQ(deterministic, Day(2027, 3, 31)) << "20 February + 40 days, every day working";

  StartListener();
  // Another plan is the active one: the weather is the event's plan's.
  host_.RunNewPlanCommand();
  // The run below is started on plan_, so weather taken from the active plan would miss its
  // calendars.
  ASSERT_NE(host_.ActivePlanDocument(), plan_);
  std::vector<int> finishes;
  std::vector<int> marchWorking;
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    finishes.push_back(FinishDay(work));
    marchWorking.push_back(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)));
  });
  ASSERT_TRUE(Run(200));
  // The loop below would pass on empty lists, so the number of iterations is checked first.
  ASSERT_EQ(probe.iterations, 200);
  for (std::size_t i = 0; i < finishes.size(); ++i) {
    // The 5 lost days lie inside the task's span, which moves the finish from 31 March to 5 April.
    EXPECT_EQ(finishes[i], deterministic + 5) << "iteration " << i + 1;
    // 31 days of March less the 5 lost ones.
    EXPECT_EQ(marchWorking[i], 26) << "iteration " << i + 1;
  }
  // 9 days of February, 31 of March and 1 April: 41 when nothing is left non-working.
  EXPECT_EQ(WorkingDays(storms, Day(2027, 2, 20), Day(2027, 4, 1)), 41) << "the weather range works again";
  EXPECT_EQ(FinishDay(work), deterministic) << "the deterministic schedule is back";
}

TEST_F(WeatherSamplingTest, AConstrainedTaskIsDelayedAsOftenAsItsDayIsDrawn) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 5);
  const int work = WorkTask("W1", 1);
  Assign(work, "STORMS");
  plan_->GetTask(work)->ConstraintType = kConstraintStartOnOrAfter;
  // Constraint dates count sub-units and not days, so the axis day is multiplied by the units per
  // day.
  plan_->GetTask(work)->ConstraintDate = Day(2027, 3, 10) * UnitsPerDay();
  plan_->RunTimeAnalysis(0, 0);
  ASSERT_EQ(FinishDay(work), Day(2027, 3, 10));

  StartListener();
  constexpr int kIterations = 10000;
  int delayed = 0;
  int delayedTwoOrMore = 0;
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    // A one-day task held to 10 March finishes late by the number of lost days in a row from that
    // day on. With 10 and 11 March lost it finishes on the 12th, which is 2.
    const int late = FinishDay(work) - Day(2027, 3, 10);
    delayed += late >= 1 ? 1 : 0;
    delayedTwoOrMore += late >= 2 ? 1 : 0;
  });
  ASSERT_TRUE(Run(kIterations));
  // 10 March is one of the 5 days of 31; 10 and 11 March both: 2/93.
  const double p1 = 5.0 / 31.0;
  // The second day is drawn from what the first left: 5/31 * 4/30 = 20/930 = 2/93. Both shares
  // rest on days drawn one by one; a single block of 5 would cover 10 March in 5 of its 27
  // positions.
  const double p2 = 2.0 / 93.0;
  // For p1 the tolerance is about 0.011, so a share between roughly 0.150 and 0.172 passes.
  EXPECT_NEAR(static_cast<double>(delayed) / kIterations, p1, ThreeSigma(p1, kIterations));
  EXPECT_NEAR(static_cast<double>(delayedTwoOrMore) / kIterations, p2, ThreeSigma(p2, kIterations));
}

TEST_F(WeatherSamplingTest, ACrewWhoseMemberWorksToAWeatherCalendarLosesTheSameDays) {
  // This helper already runs the time analysis. The tasks added further down need another one
  // before their dates can be read.
  const int direct = HandWorkedWeatherPlan();
  const int storms = plan_->FindCalendar("STORMS");
  int hand = -1;
  // A weather calendar's resource has the calendar's name, which is how the crew's member is
  // found.
  ASSERT_TRUE(plan_->FindResourceIndexById("STORMS", hand));
  // A crew on the seven-day calendar whose one member is the weather
  // calendar's resource: while the weather calendar works every day the
  // crew works to its own calendar, in an iteration with weather to the
  // two merged.
  ASSERT_TRUE(plan_->AddResource("CREW", "Crew", kLoadingNormal, 0.0, plan_->GetSevenDayCalendar(), false, false,
                                 false));
  // The new resource is appended, so it has the last index.
  const int crew = plan_->GetRecords().GetResourceCount() - 1;
  CSubResourceEntry member;
  member.Resource = hand;
  member.Amount = 1.0;
  plan_->GetRecords().GetResource(crew)->SubResources.push_back(member);
  // The member was pushed straight into the record, so the crew's work calendar has to be derived
  // again before it is read.
  plan_->RebuildResourceCalendars();
  const int crewCalendar = plan_->GetRecords().GetResource(crew)->WorkCalendar;
  ASSERT_EQ(crewCalendar, plan_->GetSevenDayCalendar());
  const auto crewTask = [&](std::string_view id, int days) {
    const int task = WorkTask(id, days);
    // The crew reaches the task through an ordinary resource assignment. The task itself has no
    // STORMS assignment, so weather can reach it through the crew's member alone.
    CAssignment assignment;
    assignment.Resource = crew;
    assignment.Loading = kLoadingNormal;
    EXPECT_TRUE(plan_->InsertAssignment(task, assignment, kAssignmentGroupResources));
    return task;
  };
  // The same length as the direct task, and on the seven-day calendar too, so both finish on the
  // same deterministic day and must lose the same 5 days.
  const int crewed = crewTask("W2", 40);
  // The same pair on one day of March: a draw that takes 10 March delays
  // both in the same iteration, never one a draw later than the other.
  const int directDay = WorkTask("D1", 1);
  Assign(directDay, "STORMS");
  const int crewedDay = crewTask("D2", 1);
  // Both one-day tasks are held to 10 March, so each shows directly whether that day was taken.
  for (const int t : {directDay, crewedDay}) {
    plan_->GetTask(t)->ConstraintType = kConstraintStartOnOrAfter;
    plan_->GetTask(t)->ConstraintDate = Day(2027, 3, 10) * UnitsPerDay();
  }
  plan_->RunTimeAnalysis(0, 0);
  const int deterministic = FinishDay(direct);
  ASSERT_EQ(FinishDay(crewed), deterministic);
  ASSERT_EQ(FinishDay(crewedDay), Day(2027, 3, 10));

  StartListener();
  int delayed = 0;
  int iteration = 0;
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    ++iteration;
    EXPECT_EQ(FinishDay(crewed), deterministic + 5) << "iteration " << iteration;
    // Stronger than comparing totals: a crew calendar merged one iteration late would give the
    // same share of delays but fail here.
    EXPECT_EQ(FinishDay(crewedDay), FinishDay(directDay)) << "iteration " << iteration;
    delayed += FinishDay(crewedDay) > Day(2027, 3, 10) ? 1 : 0;
  });
  ASSERT_TRUE(Run(200));
  EXPECT_EQ(probe.iterations, 200);
  // Guards against equality that holds because nothing happened. At 5 days in 31, about 32 of the
  // 200 iterations should be delayed.
  EXPECT_GT(delayed, 0) << "10 March is among the lost days in some iterations";
  EXPECT_EQ(WorkingDays(storms, Day(2027, 2, 20), Day(2027, 4, 1)), 41);
  // The merged calendar used during iterations must not stay on the resource.
  EXPECT_EQ(plan_->GetRecords().GetResource(crew)->WorkCalendar, crewCalendar) << "the crew's calendar is back";
  EXPECT_EQ(FinishDay(crewed), deterministic) << "the deterministic schedule is back";
  EXPECT_EQ(FinishDay(crewedDay), Day(2027, 3, 10));
}

TEST_F(WeatherSamplingTest, ALikelyEventIsOneBlockInsideItsPeriodOrNothing) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  const int first = Day(2027, 3, 1);
  const int last = Day(2027, 3, 10);
  // 4 days with a 40 % chance, in a period of 10 days.
  FixedPeriod(storms, first, last, 4, 40.0);
  StartListener();
  constexpr int kIterations = 2000;
  int none = 0;
  int lastDayTaken = 0;
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    std::vector<int> off;
    // Looks 3 days beyond the period on both sides, so a block that spills over an end is seen.
    for (int day = first - 3; day <= last + 3; ++day)
      if (WorkingDays(storms, day, day) == 0) off.push_back(day);
    // No lost day means the event did not occur, which is a valid outcome and is counted for the
    // share checked below.
    if (off.empty()) {
      ++none;
      return;
    }
    // Leaves only this call of the probe when it fails; the run goes on with the next iteration.
    ASSERT_EQ(off.size(), 4U);
    // Four different days whose first and last lie 3 apart can have no gap.
    EXPECT_EQ(off.back() - off.front(), 3) << "one contiguous block";
    EXPECT_GE(off.front(), first);
    EXPECT_LE(off.back(), last);
    lastDayTaken += off.back() == last ? 1 : 0;
  });
  ASSERT_TRUE(Run(kIterations));
  // The event stays away in 60 % of the iterations. The tolerance is about 0.033 for 2000 of them.
  EXPECT_NEAR(static_cast<double>(none) / kIterations, 0.6, ThreeSigma(0.6, kIterations));
  // A block of 4 in 10 days has 7 possible starts, and the one on 7 March ends on the 10th. A draw
  // that stops one start short would leave this count at zero.
  EXPECT_GT(lastDayTaken, 0) << "a block can end on the period's last day";
}

TEST_F(WeatherSamplingTest, AnAmountOfNothingOrAnEventThatDoesNotOccurChangesNothing) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  // This period occurs in every iteration but takes 0 days.
  FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 0);
  // The 50 % gives the task an existence risk, whose probability is then set to zero. The 3 days
  // would show in March if the amount were laid without asking whether the event occurs.
  const int never = FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 3, 50.0);
  // The engine's existence draw fails in every iteration.
  plan_->GetRisk(plan_->GetTask(never)->ExistenceRisk)->m_lstTaskExist.front().m_dProbability = 0.0;
  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 31);
  });
  ASSERT_TRUE(Run(50));
  EXPECT_EQ(probe.iterations, 50);
}

TEST_F(WeatherSamplingTest, AWindowIsNonWorkingFromItsSampledStartToItsSampledFinish) {
  MarkWeatherPlan();
  std::string why;
  // The window description marks this calendar as a window, which is non-working over a whole span
  // and not for an amount of days.
  const int canal = CreateWeatherCalendar(*plan_, "CANAL", kWeatherWindowDescription, why);
  ASSERT_GE(canal, 0) << why;
  ASSERT_TRUE(plan_->CopyCalendar(canal, plan_->GetSevenDayCalendar()));
  // Follows the copy, so the calendar ends up as CANAL whatever the copy did to its name.
  ASSERT_TRUE(plan_->RenameCalendar(canal, "CANAL"));
  // Gives the task of the window's start and that of its finish. A negative index means failure,
  // with the reason in `why`.
  const auto [start, end] = NewWindowTasks(*plan_, canal, Day(2027, 6, 1), Day(2027, 6, 20), why);
  ASSERT_GE(end, 0) << why;
  // The samples the test sets: a start offset of 3 days, a finish offset of 0.
  for (const int task : {start, end}) plan_->DeleteRisk(plan_->GetTask(task)->DurationRisk);
  // With its distribution deleted, the remaining duration is the offset in every iteration: 1 June
  // plus 3 days makes 4 June the first non-working day.
  plan_->GetTask(start)->RemainingDuration = 3 * UnitsPerDay();
  plan_->GetTask(end)->RemainingDuration = 0;
  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    EXPECT_EQ(WorkingDays(canal, Day(2027, 6, 1), Day(2027, 6, 3)), 3);
    EXPECT_EQ(WorkingDays(canal, Day(2027, 6, 4), Day(2027, 6, 20)), 0);
    // The finish day belongs to the window: with an offset of 0, 20 June is still off and 21 June
    // works.
    EXPECT_EQ(WorkingDays(canal, Day(2027, 6, 21), Day(2027, 6, 25)), 5);
  });
  ASSERT_TRUE(Run(5));
  EXPECT_EQ(probe.iterations, 5);
  // 1 to 21 June all work again, the window's 17 days included.
  EXPECT_EQ(WorkingDays(canal, Day(2027, 6, 1), Day(2027, 6, 21)), 21);
}

TEST_F(WeatherSamplingTest, AnHourPlanLaysWholeDaysAndReadsOffsetsInWorkingDays) {
  std::string why;
  // Done before anything else is added, so the calendars and durations below are made in the new
  // units: 24 to the calendar day.
  ASSERT_TRUE(plan_->RestructureSubUnits(24, nullptr, why)) << why;
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  const int period = FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 5);
  ASSERT_EQ(plan_->GetTask(period)->RemainingDuration, 5 * 8) << "five working days of 8 hours";
  // Made by the helper for event calendars, and so with that description; the window comes from
  // the two tasks added next.
  const int canal = SevenDayWeatherCalendar("CANAL");
  const auto [start, end] = NewWindowTasks(*plan_, canal, Day(2027, 6, 1), Day(2027, 6, 20), why);
  ASSERT_GE(end, 0) << why;
  for (const int task : {start, end}) plan_->DeleteRisk(plan_->GetTask(task)->DurationRisk);
  // 24 sub-units of an 8-hour day are 3 days.
  plan_->GetTask(start)->RemainingDuration = 24;
  plan_->GetTask(end)->RemainingDuration = 0;
  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 26);
    // Had the 24 been read as one calendar day, the window would start on 2 June and just one of
    // these days would work.
    EXPECT_EQ(WorkingDays(canal, Day(2027, 6, 1), Day(2027, 6, 3)), 3);
    EXPECT_EQ(WorkingDays(canal, Day(2027, 6, 4), Day(2027, 6, 20)), 0);
  });
  ASSERT_TRUE(Run(20));
  EXPECT_EQ(probe.iterations, 20);
  EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 31);
}

TEST_F(WeatherSamplingTest, ANoSplitTaskIsPushedPastWeatherAndGetsItsOwnConstraintBack) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  // The period covers 1 to 20 March, across the days where the task would otherwise lie, so
  // weather can fall on it.
  FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 20), 3);
  const int work = WorkTask("W1", 10);
  Assign(work, "STORMS");
  // The setting is stored on the task, which is where the tab's no-split box writes it too.
  SaveWeatherSetting(*plan_->GetTask(work), "nosplit", "True");
  // The planner's own constraint, earlier than any weather.
  plan_->GetTask(work)->ConstraintType = kConstraintStartOnOrAfter;
  plan_->GetTask(work)->ConstraintDate = Day(2027, 3, 2) * UnitsPerDay();
  // Switched off so that the last check can tell whether the run gave the plan its own setting
  // back.
  plan_->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  plan_->RunTimeAnalysis(0, 0);
  // The start under the planner's constraint alone, to compare with after the run.
  const int start = plan_->GetTask(work)->Start;

  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc& plan) {
    const CTask& task = *plan.GetTask(work);
    // In one piece: every day from its start to its finish works.
    const int first = WeatherDayOf(plan, task.Start);
    const int last = FinishDay(work);
    // A lost day inside the task would leave fewer working days than the span has. Together with
    // the next check, the task covers exactly 10 days, all working.
    EXPECT_EQ(WorkingDays(storms, first, last), last - first + 1) << "split by weather";
    EXPECT_EQ(last - first + 1, 10);
  });
  ASSERT_TRUE(Run(100));
  const CTask& after = *plan_->GetTask(work);
  // Pushing works through the constraint, so type and date must both return to the planner's
  // values; otherwise the task would stay where the last iteration put it.
  EXPECT_EQ(after.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(after.ConstraintDate, Day(2027, 3, 2) * UnitsPerDay());
  EXPECT_EQ(after.Start, start);
  EXPECT_FALSE(plan_->GetTimeAnalysis().GetAutoTimeAnalyse()) << "the plan's own setting";
}

TEST_F(WeatherSamplingTest, ANoSplitTaskOverItsOwnWeekendIsNotPushed) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  // An amount of 0 takes no day away, so a gap in the task can come only from its own calendar.
  FixedPeriod(storms, Day(2027, 5, 1), Day(2027, 5, 31), 0);
  const int work = WorkTask("W1", 10);
  // The standard calendar has non-working weekends, and 10 working days must cross at least one.
  // STORMS works every day, so the gap is not weather.
  plan_->GetTask(work)->Calendar = plan_->GetStandardCalendar();
  Assign(work, "STORMS");
  SaveWeatherSetting(*plan_->GetTask(work), "nosplit", "TRUE");
  plan_->RunTimeAnalysis(0, 0);
  const int start = plan_->GetTask(work)->Start;
  const int finish = plan_->GetTask(work)->Finish;
  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc& plan) {
    EXPECT_EQ(plan.GetTask(work)->Start, start);
    EXPECT_EQ(plan.GetTask(work)->Finish, finish);
    // No constraint may be put on even for the length of an iteration, since the task's own gaps
    // are no reason to push it.
    EXPECT_EQ(plan.GetTask(work)->ConstraintType, 0);
  });
  ASSERT_TRUE(Run(10));
}

TEST_F(WeatherSamplingTest, APlanNotMarkedExactlyTrueIsNotTouched) {
  const int storms = SevenDayWeatherCalendar("STORMS");
  std::string why;
  // The fields and the summary task are added as for a weather plan; just the mark is left out, so
  // it alone decides.
  AddWeatherUserFields(*plan_);
  ASSERT_GE(EnsureWeatherSummary(*plan_, why), 0);
  FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 5);
  const int work = WorkTask("W1", 40);
  Assign(work, "STORMS");
  plan_->RunTimeAnalysis(0, 0);
  const int deterministic = FinishDay(work);
  StartListener();
  // The spelling counts: "true" and "True" leave the plan as untouched as "FALSE" or an empty text
  // does.
  for (const char* mark : {"true", "True", "FALSE", ""}) {
    plan_->SetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", mark);
    int moved = 0;
    // Declared inside the loop, so the probe leaves before the next mark's run and the count
    // belongs to one mark.
    WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) { moved += FinishDay(work) != deterministic; });
    ASSERT_TRUE(Run(20));
    EXPECT_EQ(moved, 0) << '"' << mark << '"';
    EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 31) << '"' << mark << '"';
  }
}

TEST_F(WeatherSamplingTest, OneSeedGivesTheSameWeatherTwice) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 5);
  // A second period with a 40 % chance, so the comparison covers the draw for whether an event
  // occurs as well as the draw of its days.
  FixedPeriod(storms, Day(2027, 4, 1), Day(2027, 4, 30), 6, 40.0);
  StartListener();
  const auto runOnce = [&](int seed) {
    std::vector<std::uint64_t> words;
    WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc& plan) {
      const auto bits = plan.GetCalendars().GetBitmap(storms)->Words();
      // Appends the whole bitmap in every iteration. Equal lists therefore mean the same days in
      // the same order of iterations, not just the same totals.
      words.insert(words.end(), bits.begin(), bits.end());
    });
    EXPECT_TRUE(Run(30, seed));
    return words;
  };
  const std::vector<std::uint64_t> first = runOnce(11);
  EXPECT_EQ(runOnce(11), first);
  // Without this, weather that ignored the seed would also pass.
  EXPECT_NE(runOnce(12), first);
}

TEST_F(WeatherSamplingTest, APeriodThatEndsBeforeItStartsIsSkippedAndListed) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  // Starts on 31 March and ends on 1 March.
  const int backwards = FixedPeriod(storms, Day(2027, 3, 31), Day(2027, 3, 1), 5);
  FixedPeriod(storms, Day(2027, 4, 1), Day(2027, 4, 30), 2);
  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 31);
    // April's 30 days less 2.
    EXPECT_EQ(WorkingDays(storms, Day(2027, 4, 1), Day(2027, 4, 30)), 28) << "the other period still lays its weather";
  });
  ASSERT_TRUE(Run(5));
  const std::vector<std::string>& errors = plan_->GetRiskRunState().m_arrRiskRunErrors;
  const std::string id = plan_->GetTask(backwards)->ID;
  // One line for the run, although 5 iterations met the same period. The line is recognised by the
  // task's ID.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& line) { return line.find(id) != std::string::npos; }),
            1);
}

TEST_F(WeatherSamplingTest, APlanWithoutTheSummaryTaskGetsNoWeatherAndOneLine) {
  // The mark is set without the fields and the summary task that MarkWeatherPlan would add.
  WriteWeatherPlanFlag(plan_, true);
  StartListener();
  ASSERT_TRUE(Run(5));
  // The run's own error list, as the run shows it.
  const std::vector<std::string>& errors = plan_->GetRiskRunState().m_arrRiskRunErrors;
  // Listed once, not once for each of the 5 iterations.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find("\"WEATHER\"") != std::string::npos; }),
            1);
  // A second run lists it again, once.
  ASSERT_TRUE(Run(5));
  // `errors` still refers to the run state's list, so this reads what the second run left. A list
  // carried over from the first run would count 2.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find("\"WEATHER\"") != std::string::npos; }),
            1);
}

TEST_F(WeatherSamplingTest, AWindowBeyondTheCalendarRangeLaysItsDaysInsideAndTheRestGoesOn) {
  MarkWeatherPlan();
  const int storms = SevenDayWeatherCalendar("STORMS");
  FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 5);
  std::string why;
  const int canal = CreateWeatherCalendar(*plan_, "CANAL", kWeatherWindowDescription, why);
  ASSERT_GE(canal, 0) << why;
  ASSERT_TRUE(plan_->CopyCalendar(canal, plan_->GetSevenDayCalendar()));
  ASSERT_TRUE(plan_->RenameCalendar(canal, "CANAL"));
  const auto [start, end] = NewWindowTasks(*plan_, canal, Day(2027, 6, 1), Day(2027, 6, 20), why);
  ASSERT_GE(end, 0) << why;
  for (const int task : {start, end}) plan_->DeleteRisk(plan_->GetTask(task)->DurationRisk);
  // With both offsets at 0 the window begins and ends exactly on the dates stored below.
  plan_->GetTask(start)->RemainingDuration = 0;
  plan_->GetTask(end)->RemainingDuration = 0;
  // The window (a hand-edited "startdate") starts forty days before the
  // plan's time axis ends and would end a month after it (the calendars'
  // range ends a little before the axis).
  const int lastDay = WeatherDayOf(*plan_, plan_->GetDates().GetTimeAxisLength() - 1);
  // The same last day as an OLE date, which is what the stored text is made from; the checks below
  // use the axis day.
  const int oleDay = static_cast<int>(
      plan_->GetDates().DateToOleDate(plan_->GetTimeAxisLength() - 1, false, false).GetValue());
  SaveWeatherSetting(*plan_->GetTask(start), "startdate", weather::WeatherDayText(oleDay - 40));
  // Replaces the finish of 20 June with a day 30 days past the end of the axis.
  SaveWeatherSetting(*plan_->GetTask(end), "startdate", weather::WeatherDayText(oleDay + 30));
  StartListener();
  WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) {
    EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 26) << "the other calendar keeps its weather";
    // Stops 20 days before the axis ends, so the check does not depend on where exactly the
    // calendars' range stops.
    EXPECT_EQ(WorkingDays(canal, lastDay - 40, lastDay - 20), 0) << "the window's days inside the range";
    // The 5 days before the window starts still work, so cutting it at the range did not move its
    // start.
    EXPECT_EQ(WorkingDays(canal, lastDay - 45, lastDay - 41), 5);
  });
  ASSERT_TRUE(Run(5));
  EXPECT_EQ(probe.iterations, 5);
  // From 40 to 20 days before the end, both included, are 21 days.
  EXPECT_EQ(WorkingDays(canal, lastDay - 40, lastDay - 20), 21) << "the range works again after the run";
  EXPECT_EQ(WorkingDays(storms, Day(2027, 3, 1), Day(2027, 3, 31)), 31);
  const std::vector<std::string>& errors = plan_->GetRiskRunState().m_arrRiskRunErrors;
  const std::string id = plan_->GetTask(start)->ID;
  // The start task's ID appears in one line, although the window was cut in all 5 iterations.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& line) { return line.find(id) != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace quel
