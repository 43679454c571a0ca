/*
 * Lays down the whole batch file for a plan, from project creation to the terminating record.
 * WriteBatchContent fixes the order: calendars, resource calendars, cost rules, dictionaries and
 * work breakdown come before the activities that refer to them. The calendar name list ties the
 * parts together, because a calendar's position in it plus one is its number in the file;
 * WriteCalendars fills it, WriteResourceCalendars may add the seven-day calendar, and
 * WriteBatchActivities looks numbers up in it. The calendar limit is checked before the first
 * record is written and before the plan is touched.
 */
#include "modules/mallor_export/plan_batch_content.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "modules/common/automation_calls.h"
#include "modules/mallor_export/batch/batch_error.h"
#include "modules/mallor_export/batch/batch_operations.h"
#include "modules/mallor_export/batch/export_texts.h"
#include "modules/mallor_export/plan_batch_activities.h"
#include "modules/mallor_export/plan_batch_support.h"

namespace quel::mallor {
namespace {

constexpr int kCodeField = 15;
// Serves both as the title in the file and as the name under which the calendar is found again in
// the name list.
constexpr const char* kSevenDayTitle = "247";
constexpr const char* kSevenDayWeek = "MON TUE WED THU FRI SAT SUN";

std::vector<Ref<Dispatch>> MembersOf(Dispatch& collection) {
  std::vector<Ref<Dispatch>> members;
  ForEachMember(collection, [&](Dispatch& member) { members.emplace_back(&member); });
  return members;
}

// Non-working runs inside the sample week's working days, from the plan
// start to the latest early finish (a calendar that never works again
// cannot make the scan run on).
void WriteCalendarHolidays(Dispatch& calendar, const std::string& id, double start, double last,
                           BatchOperations& writer) {
  WorkingDayFlags week{};
  // Called for the flags it fills in; the returned text is not needed here.
  WorkWeekText(calendar, start, week);
  // Monday, counted as 2, gives (2 + 5) % 7 = 0, and Sunday, counted as 1, gives 6.
  auto inWeek = [&](double day) {
    // GetDayOfWeek counts 1 for Sunday; the flags start on Monday.
    const int weekDay = (OleDateTime(day).GetDayOfWeek() + 5) % 7;
    return week[static_cast<std::size_t>(weekDay)];
  };
  // Starts at midnight of the start day, so that the steps fall on whole days even if the plan
  // starts at some hour.
  for (double day = std::floor(start); day <= last; ++day) {
    if (IsWorkingDay(calendar, day) || !inWeek(day)) continue;
    // Extends the run while the following days are also non-working days of the week pattern. With
    // a Monday to Friday week and holidays on Thursday the 10th and Friday the 11th, the run stops
    // at the 11th, since Saturday is outside the pattern; a holiday on Monday the 14th gets a
    // record of its own.
    double end = day;
    while (end + 1 <= last && !IsWorkingDay(calendar, end + 1) && inWeek(end + 1)) ++end;
    writer.SetCalendarNonWorkPeriodsAndExceptions(id, 'H', day, end, false, false);
    // The day after the run has just been seen to end it, so it needs no second look; the loop's
    // own step moves past it.
    day = end + 1;
  }
}

void WriteCalendars(Dispatch& plan, double start, double latestFinish, BatchOperations& writer,
                    std::vector<std::string>& names, WorkingDayFlags& flags) {
  const std::vector<Ref<Dispatch>> calendars = MembersOf(*GetObjectValue(plan, "Calendars"));
  // Numbers start at 1 in collection order. All calendars are defined in this first pass, and the
  // second pass adds their holidays under the same numbers.
  for (std::size_t i = 0; i < calendars.size(); ++i) {
    writer.StoreCalendarCharacteristicsDaily(std::to_string(i + 1), 0, 6, GetText(*calendars[i], "Name"),
                                             WorkWeekText(*calendars[i], start, flags), false);
  }
  writer.PrintLineBreak(1);
  for (std::size_t i = 0; i < calendars.size(); ++i) {
    WorkWeekText(*calendars[i], start, flags);
    WriteCalendarHolidays(*calendars[i], std::to_string(i + 1), start, latestFinish, writer);
    writer.PrintLineBreak(1);
    // Appended in the same order as the numbers, so that index i stands for calendar i + 1.
    // Sorting or skipping entries would attach tasks and resources to the wrong calendar.
    names.push_back(GetText(*calendars[i], "Name"));
  }
  writer.PrintLineBreak(1);
}

void WriteResourceCalendars(Dispatch& plan, double start, BatchOperations& writer, std::vector<std::string>& names,
                            WorkingDayFlags& flags) {
  // Taken before the seven-day calendar can be added, so its number stays right: after 3 plan
  // calendars it is 4.
  const std::size_t planCalendars = names.size();
  bool sevenDayWritten = false;
  ForEachMember(*GetObjectValue(plan, "Resources"), [&](Dispatch& resource) {
    const Ref<Dispatch> calendar = ObjectOrNothing(resource, "Calendar");
    std::string name = kSevenDayTitle;
    if (calendar) {
      WorkWeekText(*calendar, start, flags);
      name = GetText(*calendar, "Name");
    } else {
      // The seven-day calendar works every day, whatever was sampled last.
      flags.fill(true);
      // Defined at the first resource without a calendar and shared by the later ones, so it takes
      // up one number at most and is absent when no resource needs it.
      if (!sevenDayWritten) {
        writer.StoreCalendarCharacteristicsDaily(std::to_string(planCalendars + 1), 0, 6, kSevenDayTitle,
                                                 kSevenDayWeek, false);
        names.push_back(kSevenDayTitle);
        sevenDayWritten = true;
      }
    }
    // Finds the first calendar with that name; the position found is 0-based and the file counts
    // from 1.
    std::size_t index = 0;
    while (index < names.size() && names[index] != name) ++index;
    writer.StoreResourceCalendar(GetText(resource, "Name"), static_cast<int>(index + 1), true, flags);
  });
  writer.PrintLineBreak(1);
}

// The cost rules are the same for every plan; only the company and the title are read from it.
void WriteCostRulesAndTitles(Dispatch& information, BatchOperations& writer) {
  BatchCostRules rules;
  rules.linkRemDurationAndSchedulePercent = true;
  rules.modifyEstimateAtCompletion = 'S';
  rules.unitPricesRecalculateBudgetCosts = true;
  rules.unitPricesRecalculateActualCosts = true;
  rules.unitPricesRecalculateEstToCompleteCosts = true;
  rules.percentCompleteEstimatesActualQuantity = true;
  rules.percentCompleteEstimatesActualCosts = true;
  rules.linkActualDateAndActualThisPeriod = true;
  rules.linkBudgetAndEac = true;
  rules.calculateVariance = 'B';
  rules.autoCostOption = 'C';
  rules.recalculateCosts = true;
  writer.SetAutoCostRules(rules);
  writer.PrintLineBreak(1);
  writer.AddTitleData(false);
  writer.PrintLineBreak(1);
  writer.AddCompanyDetails(GetText(information, "Company"), GetText(information, "Title"));
}

void WriteDictionaries(Dispatch& plan, BatchOperations& writer) {
  writer.DeleteActivityCode(kCodeField, 10);
  // The numbers 4, 8, 12, 18 and 22 are the last columns of the parts in the string that
  // WriteRiskCodes builds: widths 4, 4, 4, 6 and 4 added up.
  writer.AddActivityCode(kCodeField, 1, "OPTD", 4, "Optimistic");
  writer.AddActivityCode(kCodeField, 2, "MOST", 8, "Most Likely");
  writer.AddActivityCode(kCodeField, 3, "PESS", 12, "Pessimistic");
  writer.AddActivityCode(kCodeField, 4, "EXIS", 18, "Task Existence");
  writer.AddActivityCode(kCodeField, 5, "BRCH", 22, "Probabilistic Branch");
  writer.PrintLineBreak(1);
  ForEachMember(*GetObjectValue(plan, "Resources"), [&](Dispatch& resource) {
    const std::string name = GetText(resource, "Name");
    writer.DefineResourcesinResourcesDictionary(name, GetText(resource, "Description"), false, "", false, "", false);
    writer.DefinePricePerUnitForResources(name, false, false, {{{ResourceUnitPrice(resource), 0}, {}, {}, {}}});
    // Resources of other supply types get no limit record.
    if (GetLong(resource, "SupplyType") == 1) {
      // Rounded before the check, so the test sees the number that will be written: 99999.4 passes
      // as 99999, while 99999.6 becomes 100000 and is refused. The check also comes before the
      // conversion to int, which a huge amount would overflow.
      const double supply = std::nearbyint(GetReal(resource, "SupplyAmount"));
      if (supply > 99999) {
        throw BatchError("The supply amount " + std::to_string(static_cast<long long>(supply)) + " of the resource " +
                         name + " does not fit the 5 columns of the RLIM record");
      }
      const int limit = static_cast<int>(supply);
      writer.StoreResourceLimits(name, false, false, {limit, limit, 0}, {});
    }
    writer.PrintLineBreak(1);
  });
  writer.PrintLineBreak(1);
  // All ten curves are passed with empty texts first; the definitions of curves 0 to 3 must
  // follow, not precede, this loop.
  for (int curve = 0; curve <= 9; ++curve) writer.AddCumulativeResourcePercent(std::to_string(curve), "", "", true);
  // Eleven percentages, from 0 to 100 in steps of ten, each starting 4 columns after the one
  // before. The blanks are part of the layout and must be kept.
  const char* spread = "0   10  20  30  40  50  60  70  80  90  100";
  writer.AddCumulativeResourcePercent("0", "FRONT LOADED", "100 100 100 100 100 100 100 100 100 100 100", false);
  writer.AddCumulativeResourcePercent("1", "BACK LOADED", "0   0   0   0   0   0   0   0   0   0   100", false);
  writer.AddCumulativeResourcePercent("2", "SPREAD", spread, false);
  writer.AddCumulativeResourcePercent("3", "NORMAL", spread, false);
  writer.PrintLineBreak(1);
  // These fields must be defined before WriteDataValues fills them for the activities under the
  // same names.
  writer.DefineAdditionalFields('A', "PS", 'S', 7, "Quellarion Start", "", 0, 0, "", false, false);
  writer.DefineAdditionalFields('A', "PF", 'F', 7, "Quellarion Finish", "", 0, 0, "", false, false);
  writer.DefineAdditionalFields('A', "CRIT", 'P', 5, "Criticality Index", "", 0, 0, "", false, false);
  writer.DefineAdditionalFields('A', "SENS", 'P', 5, "Sensitivity", "", 0, 0, "", false, false);
}

void WriteWorkBreakdown(Dispatch& plan, BatchOperations& writer) {
  // Runs before the depth is taken and before the codes are read, here and later in
  // WriteBatchActivities.
  NumberWbsCodes(plan);
  const int depth = MaxWbsDepth(plan);
  // A plan without work breakdown levels skips the definitions, but the records after this block
  // are written in either case.
  if (depth >= 1) {
    for (int level = 1; level <= depth; ++level) writer.DefineWBSStructureLevels(level, 3, false);
    writer.PrintLineBreak(1);
    ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) {
      if (GetLong(task, "TaskType") != 1) return;
      writer.DefineWBSTitleStructure(StripWbsSeparators(GetTaskWbs(task)), GetText(task, "Description"), false);
    });
    writer.PrintLineBreak(1);
  }
  writer.PrintReturn();
  writer.ProcessActivityData();
  writer.AddOrUpdateActivityData(29, true, true, false);
  writer.PrintLineBreak(1);
}

// Automatic time analysis stays off while the export stores its task
// settings, and comes back as it was, also when the export fails.
class AnalysisSuspension {
 public:
  // Remembers the setting before changing it; a plan that had analysis off is left alone at both
  // ends.
  explicit AnalysisSuspension(Dispatch& plan) : plan_(plan), was_(GetBool(plan, "AutoTimeAnalyse")) {
    if (was_) PutValue(plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  }
  ~AnalysisSuspension() {
    if (!was_) return;
    // Destructors must not throw: an exception leaving this one would end the program, and with it
    // the error message for a failed export.
    try {
      PutValue(plan_, "AutoTimeAnalyse", {Variant::Bool(true)});
    } catch (const std::exception&) {
    }
  }
  AnalysisSuspension(const AnalysisSuspension&) = delete;
  AnalysisSuspension& operator=(const AnalysisSuspension&) = delete;

 private:
  // A reference, so the plan must outlive this object.
  Dispatch& plan_;
  bool was_;
};

}  // namespace

void WriteBatchContent(Dispatch& plan, Dispatch& information, BatchOperations& writer, bool deleteExisting) {
  const std::int32_t calendarCount = GetLong(*GetObjectValue(plan, "Calendars"), "Count");
  bool anyWithoutCalendar = false;
  // The seven-day calendar takes a number too, so 9 plan calendars together with a resource that
  // has none make 10 and are refused.
  ForEachMember(*GetObjectValue(plan, "Resources"),
                [&](Dispatch& resource) { anyWithoutCalendar = anyWithoutCalendar || !ObjectOrNothing(resource, "Calendar"); });
  if (calendarCount + (anyWithoutCalendar ? 1 : 0) > kMostBatchCalendars) {
    throw BatchError("The plan has more calendars than the 9 a Mallor project can tell apart");
  }
  // Must stay in scope until the activities are written, because MarkBranches saves settings on
  // the tasks there.
  const AnalysisSuspension suspension(plan);
  if (deleteExisting) {
    writer.DeleteProject();
    writer.PrintLineBreak(1);
  }
  writer.CreateNewProject(0);
  writer.PrintLineBreak(1);
  writer.LoadCalendarIntoPlan('D', GetLong(information, "WeekStartDay"), true, 0, 0, 0);
  writer.PrintLineBreak(1);
  const double start = GetReal(information, "StartDate");
  writer.StoreProjectScheduleInfo(GetReal(information, "DataDate"), start, GetReal(information, "FinishDateCalculated"),
                                  0, 0, false, false);
  writer.PrintLineBreak(1);
  // One end date for the holiday scan of all calendars.
  const double latestFinish = LatestEarlyFinish(plan);
  std::vector<std::string> names;
  WorkingDayFlags flags{};
  WriteCalendars(plan, start, latestFinish, writer, names, flags);
  WriteResourceCalendars(plan, start, writer, names, flags);
  WriteCostRulesAndTitles(information, writer);
  WriteDictionaries(plan, writer);
  WriteWorkBreakdown(plan, writer);
  WriteBatchActivities(plan, writer, static_cast<int>(calendarCount), names);
  writer.TerminateBatchFile();
}

}  // namespace quel::mallor
