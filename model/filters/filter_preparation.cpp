// Preparing a filter for matching: every selection is read once into the
// form its field compares with, and chains and resource trees are walked
// once, so that testing a task does no parsing or searching.
#include <algorithm>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "model/fields/field_type_queries.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter_field_ids.h"
#include "model/filters/filter_matcher.h"
#include "model/records/link_record.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/string_ids.h"

namespace quel {

namespace {

using namespace filter_field;

// The calendar index of a calendar name no calendar has.
constexpr std::int32_t kNoSuchCalendar = 999;
// The resource index of a resource ID no resource has.
constexpr std::int32_t kNoSuchResource = 32000;

bool IsDateField(int id) {
  switch (id) {
    case task_field::kActualStart:
    case task_field::kActualFinish:
    case task_field::kStart:
    case task_field::kFinish:
    case task_field::kEarlyStart:
    case task_field::kEarlyFinish:
    case task_field::kLateStart:
    case task_field::kLateFinish:
    case task_field::kBaselineStart:
    case task_field::kBaselineFinish:
    case task_field::kNudgedDate:
    case task_field::kInterimActualStart:
    case task_field::kInterimActualFinish:
    case task_field::kMeanStart:
    case task_field::kMeanFinish:
    case task_field::kConstraintDate:
    case task_field::kJustInTimeStart:
    case task_field::kJustInTimeFinish:
      return true;
    default:
      return false;
  }
}

// Fields whose selection is read as a duration text, once per calendar, as its length depends on
// the calendar's day and week.
bool IsDurationField(int id) {
  switch (id) {
    case kOriginalDuration: case kRemainingDuration:
    case kTotalStartFloat: case kTotalFinishFloat: case kFreeStartFloat: case kFreeFinishFloat:
    case task_field::kDurationMinimum:
    case task_field::kDurationMaximum:
    case task_field::kDurationStdDev:
    case task_field::kDurationMostLikely:
    case task_field::kDurationMean:
      return true;
    default:
      return false;
  }
}

// Risk outputs in sub-units: compared as durations, read as numbers.
bool IsDurationOutputField(int id) {
  return id == task_field::kMeanDuration || id == task_field::kDurationStdDeviation ||
         id == task_field::kDurationStdDeviationElapsed || id == task_field::kMeanDurationElapsed;
}

// Compared as fractional numbers without truncation. Total cost and its variance have kinds of
// their own, because the matcher computes them from other fields.
bool IsNumberField(int id) {
  switch (id) {
    case kBudgetCost: case kActualCost: case kRemainingCost:
    case task_field::kCriticalityIndex:
    case task_field::kDurationShape:
    case task_field::kDurationSensitivity:
    case task_field::kMeanCost:
    case task_field::kCostStdDeviation:
    case task_field::kCostSensitivity:
    case task_field::kDurationCruciality:
    case task_field::kPercentIterationsExisted:
    case task_field::kExpectedPercentComplete:
    case task_field::kScheduleSensitivityIndex:
      return true;
    default:
      return false;
  }
}

bool IsIntegerField(int id) {
  return id == kPercentComplete || id == kPriority || id == kProjectNumber || id == kNumberOfSuspends ||
         id == kSummaryLevel;
}

bool IsTextField(int id) {
  return id == kId || id == kDescription || id == kWbs || id == kObs || id == kComment || id == kGroupCode;
}

// Fields read through the flag reader. Two more yes/no fields, kUseDurationDistribution and
// kCrossProjectLinks, are read as a number and as a text, so PrepareCriterion handles them
// separately.
bool IsFlagField(int id) {
  return id == kStartTaskIndicator || id == kFinishTaskIndicator || id == kAlwaysCritical || id == kIgnoreTask ||
         id == kBeenScheduled || id == kBookmarked;
}

// The index of the list entry equal to the text (with case); -1 when none.
int FindListEntry(unsigned int listString, const std::string& text) {
  StringArray entries;
  LoadStringList(entries, listString);
  const auto found = std::find(entries.begin(), entries.end(), text);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// Task types named by the first letters of an upper-cased selection.
int TaskTypeOfSelection(std::string_view selection) {
  // S begins two types, so it needs a second letter; "S" alone gives -1.
  if (selection.starts_with("ST")) return kTaskStartMilestone;
  if (selection.starts_with("SU")) return kTaskSummary;
  if (selection.starts_with("H")) return kTaskHammock;
  if (selection.starts_with("R")) return kTaskMonitor;
  if (selection.starts_with("F")) return kTaskFinishMilestone;
  if (selection.starts_with("N")) return kTaskNormal;
  return -1;
}

}  // namespace

CFilterMatcher::CFilterMatcher(const FilterPlanAccess& plan, const CFilter& filter, bool excludeIgnoredTasks)
    : plan_(plan), filter_(filter), excludeIgnoredTasks_(excludeIgnoredTasks) {
  // Works on the copy in filter_, so converted selections and rewritten fields do not reach the
  // caller's filter.
  Prepare();
}

void CFilterMatcher::Prepare() {
  // MatchTask returns before it needs prepared criteria when the filter is ignored, so prepared_
  // may stay empty.
  if (filter_.GetIgnoreFilter()) return;
  const int count = filter_.GetCriteriaCount();
  prepared_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    FilterCriterion& criterion = filter_.GetCriterion(i);
    // MatchTask gets its number of groups from this count: four criteria joined by OR, AND, OR
    // give 2, and 4 - 1 - 2 leaves one group after the first. The first criterion's own Logic
    // joins nothing.
    if (i > 0 && criterion.Logic == kFilterOr) ++orJoins_;
    PrepareCriterion(criterion, prepared_[static_cast<std::size_t>(i)]);
  }
}

// User fields are split off first, then whole classes of built-in fields, then single ids. Each
// route sets the kind; a converted selection goes into the criterion, and what matching needs
// beyond it into prepared.
void CFilterMatcher::PrepareCriterion(FilterCriterion& criterion, Prepared& prepared) {
  const int id = criterion.FieldName.Resolve(plan_.fields);
  const bool caseSensitive = filter_.GetCaseSensitive();
  prepared.fieldId = id;
  // The blank marker becomes empty text in the working copy; the criterion keeps the text the user
  // picked.
  prepared.text = criterion.Selection == LoadResString(kStrIsBlank) ? std::string() : criterion.Selection;
  // A reference, not a copy: after a case rewrites prepared.text, working shows the new text.
  const std::string& working = prepared.text;

  if (id >= kBuiltInFieldCount && id < plan_.fields.GetCount()) {
    PrepareUserField(criterion, prepared, id);
    return;
  }
  if (IsTextField(id)) {
    prepared.kind = Kind::Text;
  } else if (IsDateField(id)) {
    PrepareDate(criterion, prepared);
  } else if (IsDurationField(id) || IsDurationOutputField(id)) {
    // The comparison uses the per-calendar durations from PrepareDurations. SelDouble or SelLong
    // is filled as well, so that the prepared filter carries a converted selection.
    prepared.kind = Kind::Duration;
    if (IsDurationOutputField(id)) {
      criterion.SelDouble = plan_.numbers.ParseNumber(working, true);
    } else {
      int subUnits = 0;
      plan_.durations.ParseDuration(subUnits, working, true, false, plan_.durations.Settings().PlanPeriods());
      criterion.SelLong = subUnits;
    }
    PrepareDurations(prepared);
  } else if (IsNumberField(id)) {
    prepared.kind = Kind::NumberValue;
    criterion.SelDouble = plan_.numbers.ParseNumber(working, true);
  } else if (IsIntegerField(id)) {
    prepared.kind = Kind::IntegerValue;
    criterion.SelLong = ParseIntPrefix(working);
  } else if (IsFlagField(id)) {
    prepared.kind = Kind::Flag;
  } else {
    switch (id) {
      case kNumericTaskName:
        prepared.kind = Kind::Zero;
        break;
      case kParentTask:
        prepared.kind = Kind::ParentTask;
        break;
      case kSubtasksUnder:
        prepared.kind = Kind::SubtasksUnder;
        break;
      case kTaskType: {
        prepared.kind = Kind::TaskType;
        criterion.Selection = MakeUpper(criterion.Selection);
        // "MONITOR" becomes "RONITOR": the letter R then finds the monitor type and also becomes
        // firstCode.
        if (criterion.Selection.starts_with("MO")) criterion.Selection[0] = 'R';
        prepared.selectedType = TaskTypeOfSelection(criterion.Selection);
        std::size_t length = 0;
        // A task matches on this code as well as on the type found from the letters, so a
        // selection can also give a type's code itself. Empty text gives 0.
        prepared.firstCode =
            criterion.Selection.empty() ? 0 : static_cast<int>(DecodeUtf8At(criterion.Selection, 0, &length));
        break;
      }
      case kCalendar: {
        prepared.kind = Kind::Calendar;
        const auto same = [caseSensitive](std::string_view a, std::string_view b) {
          return caseSensitive ? a == b : EqualsNoCase(a, b);
        };
        // Stays in place when no name fits. The matcher then finds no match, so Equal passes for
        // no task and NotEqual for every task.
        criterion.SelLong = kNoSuchCalendar;
        if (same(working, LoadResString(kStrNoCalendar))) {
          criterion.SelLong = -1;
        } else {
          for (std::size_t c = 0; c < plan_.calendars.size(); ++c) {
            if (same(working, plan_.calendars[c].name)) {
              criterion.SelLong = static_cast<std::int32_t>(c);
              break;
            }
          }
        }
        break;
      }
      case kResourceWithSubResources:
      case kResourceAssigned:
      case kExactResource:
        PrepareResource(criterion, prepared);
        break;
      case kPredecessorChain:
      case kSuccessorChain:
        PrepareChain(prepared, id == kPredecessorChain);
        break;
      case kCritical: {
        prepared.kind = Kind::Critical;
        const int entry = FindListEntry(kStrCriticalList, working);
        // A text outside the list leaves SelLong as the criterion already held it; the warnings,
        // constraint and stretch cases do the same.
        if (entry >= 0) criterion.SelLong = entry;
        break;
      }
      case kSchedulingWarnings: {
        // None, Overflow, Underflow: their positions are their bit values.
        prepared.kind = Kind::Warnings;
        const int entry = FindListEntry(kStrWarningsList, working);
        if (entry >= 0) criterion.SelLong = entry;
        break;
      }
      case kConstraintType: {
        prepared.kind = Kind::CodedValue;
        const int entry = FindListEntry(kStrConstraintList, working);
        if (entry >= 0) criterion.SelLong = entry;
        break;
      }
      case kCanStretch: {
        // Default, No, Yes as the task stores them: -1, 2, 0.
        prepared.kind = Kind::CodedValue;
        constexpr std::int32_t kStoredValues[] = {-1, 2, 0};
        const int entry = FindListEntry(kStrCanStretchList, working);
        // "No" stands second, entry 1, and is stored as 2. The bound keeps a longer list from
        // reading past the table.
        if (entry >= 0 && entry < 3) criterion.SelLong = kStoredValues[entry];
        break;
      }
      case kTotalCost:
        prepared.kind = Kind::CostTotal;
        criterion.SelDouble = plan_.numbers.ParseNumber(working, true);
        break;
      case kTotalCostVariance:
        prepared.kind = Kind::CostVariance;
        criterion.SelDouble = plan_.numbers.ParseNumber(working, true);
        break;
      case kUseDurationDistribution:
        prepared.kind = Kind::NumericFlag;
        break;
      case kCrossProjectLinks:
        prepared.kind = Kind::TextFlag;
        break;
      case kDurationDistribution:
        prepared.kind = Kind::Distribution;
        prepared.text = MakeLower(criterion.Selection);
        break;
      default:
        prepared.kind = Kind::Other;
        break;
    }
  }
  // Read by the three flag kinds; the other built-in kinds get it without using it.
  prepared.selectionMeansNo = SelectionMeansNo(criterion.Selection);
}

// Serves built-in and user date fields, told apart by fieldId. SelLong takes one of three forms:
// the data date, the negated id of another field, or a parsed date. For field 12 it is -12, and
// DateDifference turns that back into field 12 of the task being tested.
void CFilterMatcher::PrepareDate(FilterCriterion& criterion, Prepared& prepared) {
  prepared.kind = prepared.fieldId >= kBuiltInFieldCount ? Kind::UserDate : Kind::Date;
  const std::string& working = prepared.text;
  int codeField = -1;
  if (EqualsNoCase(working, LoadResString(kStrDataDate))) {
    criterion.SelLong = plan_.dataDate;
  } else if (!working.empty() && plan_.fields.FindFieldByCode(codeField, working)) {
    // Another date of the same task.
    criterion.SelLong = -codeField;
  } else {
    criterion.SelLong =
        plan_.dates.ParseDateValue(working, false, IsFinishDateField(prepared.fieldId, &plan_.fields));
  }
}

void CFilterMatcher::PrepareDurations(Prepared& prepared) {
  // Each calendar reads the selection with its own day and week; tasks
  // without a calendar read it in elapsed days and weeks.
  prepared.durationByCalendar.assign(plan_.calendars.size() + 1, 0);
  // There is one slot more than there are calendars: with two calendars, slot 0 is elapsed time
  // and slots 1 and 2 belong to calendars 0 and 1.
  plan_.durations.ParseDurationOnCalendar(prepared.durationByCalendar[0], prepared.text, true, false,
                                          kElapsedPeriods);
  for (std::size_t c = 0; c < plan_.calendars.size(); ++c)
    plan_.durations.ParseDurationOnCalendar(prepared.durationByCalendar[c + 1], prepared.text, true, false,
                                            plan_.calendars[c].periods);
}

void CFilterMatcher::PrepareUserField(FilterCriterion& criterion, Prepared& prepared, int fieldId) {
  const CTaskField& field = plan_.fields.GetField(fieldId);
  // The matcher looks up a task's user value by this GUID, not by the field's index.
  prepared.guid = field.Guid;
  const std::string& working = prepared.text;
  switch (field.Type) {
    case kFieldTypeText:
      prepared.kind = Kind::UserText;
      break;
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate:
      PrepareDate(criterion, prepared);
      break;
    case kFieldTypeDuration: {
      prepared.kind = Kind::UserDuration;
      int subUnits = 0;
      plan_.durations.ParseDuration(subUnits, working, true, false, plan_.durations.Settings().PlanPeriods());
      criterion.SelLong = subUnits;
      PrepareDurations(prepared);
      break;
    }
    case kFieldTypeInteger:
      prepared.kind = Kind::UserInteger;
      criterion.SelLong = ParseIntPrefix(working);
      break;
    case kFieldTypeNumber:
    case kFieldTypeCost:
      prepared.kind = Kind::UserNumber;
      criterion.SelDouble = plan_.numbers.ParseNumber(working, true);
      break;
    case kFieldTypeCode: {
      prepared.kind = Kind::UserCode;
      // The search gets a copy, so prepared.text stays as it is whatever happens to the argument.
      std::string code = working;
      criterion.SelLong = field.FindCodeValue(code);
      // emplace keeps the first entry for a key, so if "a1" at 0 and "A1 " at 3 become the same
      // key, index 0 stands.
      for (int i = 0; i < field.GetCodeValueCount(); ++i)
        prepared.codeIndexes.emplace(Trim(MakeUpper(field.GetCodeValue(i))), i);
      break;
    }
    default:
      prepared.kind = Kind::Other;
      break;
  }
}

// Finds the selected resource, then marks every resource that lets a task pass when assigned to
// it. Marks are kept per resource index, so testing a task is a lookup per assignment.
void CFilterMatcher::PrepareResource(FilterCriterion& criterion, Prepared& prepared) {
  const bool caseSensitive = filter_.GetCaseSensitive();
  std::string working = caseSensitive ? prepared.text : MakeUpper(prepared.text);
  // A leading ^ asks for the resource itself without those above it: "^CREW" searches for "CREW".
  // The field is rewritten in the criterion and fieldId is changed with it, since the kind below
  // is chosen from fieldId.
  if (working.starts_with("^")) {
    criterion.FieldName = CFieldName();
    criterion.FieldName.FieldId = kExactResource;
    criterion.FieldName.ByName = false;
    prepared.fieldId = kExactResource;
    working.erase(0, 1);
  }
  prepared.kind = prepared.fieldId == kResourceWithSubResources ? Kind::ResourceTree : Kind::ResourceExact;

  const PlanRecords& records = plan_.records;
  const int resourceCount = records.GetResourceCount();
  criterion.SelLong = kNoSuchResource;
  for (int r = 0; r < resourceCount; ++r) {
    const std::string& id = records.GetResource(r)->ID;
    if (caseSensitive ? id == working : MakeUpper(id) == working) {
      criterion.SelLong = r;
      break;
    }
  }
  prepared.passingResources.assign(static_cast<std::size_t>(resourceCount), 0);
  // No mark is set for an unknown ID, so no assignment counts as a match; NotEqual then passes for
  // every task.
  if (criterion.SelLong == kNoSuchResource) return;
  prepared.passingResources[static_cast<std::size_t>(criterion.SelLong)] = 1;
  if (prepared.kind != Kind::ResourceTree) return;

  // Every resource under which the selected one lies, at any depth: walk the
  // sub-resource entries upward from it.
  std::vector<std::vector<int>> owners(static_cast<std::size_t>(resourceCount));
  // Turns the sub-resource lists round: owners[x] holds the resources that list x. Entries outside
  // the table are skipped, as they would index past owners.
  for (int r = 0; r < resourceCount; ++r)
    for (const CSubResourceEntry& entry : records.GetResource(r)->SubResources)
      if (entry.Resource >= 0 && entry.Resource < resourceCount)
        owners[static_cast<std::size_t>(entry.Resource)].push_back(r);
  // If 4 is selected, 2 lists 4 and 0 lists 2, then 4, 2 and 0 are marked, and a task assigned to
  // 0 passes Equal.
  std::vector<int> pending{criterion.SelLong};
  while (!pending.empty()) {
    const int r = pending.back();
    pending.pop_back();
    for (int owner : owners[static_cast<std::size_t>(r)]) {
      std::uint8_t& passes = prepared.passingResources[static_cast<std::size_t>(owner)];
      // Marked when queued, so a resource reached twice is walked once, and sub-resources that
      // contain each other do not loop.
      if (passes == 0) {
        passes = 1;
        pending.push_back(owner);
      }
    }
  }
}

void CFilterMatcher::PrepareChain(Prepared& prepared, bool predecessors) {
  prepared.kind = Kind::Chain;
  const PlanRecords& records = plan_.records;
  int start = -1;
  // An unknown ID leaves the chain empty: no task is on it, so Equal passes for none and NotEqual
  // for every task.
  if (!records.FindTaskIndexById(prepared.text, start)) return;

  // The task, then every task reached through logic links on its side,
  // never entering hammock tasks; each task is entered once.
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(records.GetTaskCount()), 0);
  std::vector<int> pending{start};
  marked[static_cast<std::size_t>(start)] = 1;
  while (!pending.empty()) {
    const int index = pending.back();
    pending.pop_back();
    const CTask& task = *records.GetTask(index);
    // The set holds record addresses, so MatchTask must be given the store's own record; a copy of
    // a task would not be found.
    prepared.chain.insert(&task);
    // Such a task still belongs to the chain, but the walk does not go on through its links.
    if (!records.IsLinkBlockInTable(task)) continue;
    // A task's links lie together, predecessors before successors: with FirstLink 10, two
    // predecessors and three successors, 10 and 11 are the predecessors and 12 to 14 the
    // successors.
    const int first = task.FirstLink + (predecessors ? 0 : task.PredecessorCount);
    const int count = predecessors ? task.PredecessorCount : task.SuccessorCount;
    for (int l = first; l < first + count; ++l) {
      const CLink& link = *records.GetLink(l);
      if (link.Kind < kLinkStartToStart || link.Kind > kLinkFinishToFinish) continue;
      const CTask* other = records.TryGetTask(link.Task);
      // The starting task isn't put to this test, so a chain may begin at a hammock.
      if (other == nullptr || other->TaskType == kTaskHammock) continue;
      std::uint8_t& seen = marked[static_cast<std::size_t>(link.Task)];
      if (seen != 0) continue;
      seen = 1;
      pending.push_back(link.Task);
    }
  }
}

}  // namespace quel
