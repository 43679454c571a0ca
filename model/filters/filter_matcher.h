#pragma once
// Tests tasks against a filter. A matcher is made for one pass over tasks:
// it copies the filter and prepares it (selections read once, chains of
// linked tasks and resource trees walked once), then answers MatchTask for
// each task. While it lives the plan's tasks, fields, calendars and
// resources must not change.
//
// Field values come through the plan's field reader (ITaskFieldValues);
// the record store supplies what only records hold: task type, calendar,
// criticality and the other coded members, links, assignments, the summary
// hierarchy and user-field values.
//
// Chain criteria keep their marks in the matcher, one set per criterion, so
// matchers of one plan never disturb each other and two chain criteria
// joined by AND pass the tasks on both chains.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/dates/duration_text.h"
#include "model/filters/filter.h"
#include "model/filters/task_matcher.h"

namespace quel {

class CTask;
class CTaskFields;
class ITaskFieldValues;
class PlanDates;
class PlanNumberFormat;
class PlanRecords;

// One calendar of the plan as filters read it: its name (Calendar
// criteria) and its day and week (duration selections).
struct FilterCalendar {
  std::string name;
  DurationPeriods periods;
};

// What a matcher reads of the plan. Everything referred to must outlive the
// matcher; the calendars are in calendar index order.
struct FilterPlanAccess {
  const PlanRecords& records;
  const CTaskFields& fields;
  const ITaskFieldValues& values;
  const PlanNumberFormat& numbers;
  const PlanDates& dates;
  const DurationText& durations;
  std::span<const FilterCalendar> calendars;
  std::int32_t dataDate = 0;
};

class CFilterMatcher final : public ITaskMatcher {
 public:
  // Copies the filter and prepares the copy. With excludeIgnoredTasks, tasks
  // whose Ignore Task flag is set never pass (monitor tasks and their
  // summaries ask for this; task lists do not).
  CFilterMatcher(const FilterPlanAccess& plan, const CFilter& filter, bool excludeIgnoredTasks);
  CFilterMatcher(const CFilterMatcher&) = delete;
  CFilterMatcher& operator=(const CFilterMatcher&) = delete;

  // True when the task (a record of the plan's store) passes: every
  // AND-separated group of criteria has a passing criterion. Criteria are
  // tested in order and the first decisive one ends the test.
  bool MatchTask(const CTask& task) const override;

  // The filter as prepared (selections converted, fields resolved).
  const CFilter& GetPreparedFilter() const { return filter_; }

  // Whether criterion `index` passes for the task.
  bool TestCriterion(const CTask& task, int index) const;

  // The text comparison of text criteria: <0, 0 or >0. With a Position p
  // of 1 or more, the selection must stand at p; with Position 0, result 0
  // means the text contains the selection.
  static int CompareText(const FilterCriterion& criterion, std::string_view text, bool caseSensitive);
  // Yes/no selections: empty, or starting with "n", "N" or "0", means no.
  static bool SelectionMeansNo(std::string_view selection);

 private:
  // How a criterion finds its difference, chosen once when prepared.
  enum class Kind : std::uint8_t {
    Zero,
    Text,
    ParentTask,
    SubtasksUnder,
    TaskType,
    Calendar,
    Duration,
    IntegerValue,
    Date,
    NumberValue,
    CostTotal,
    CostVariance,
    Flag,
    NumericFlag,
    TextFlag,
    Chain,
    ResourceTree,
    ResourceExact,
    Critical,
    Warnings,
    CodedValue,
    Distribution,
    UserText,
    UserInteger,
    UserDuration,
    UserNumber,
    UserCode,
    UserDate,
    Other,
  };

  struct Prepared {
    Kind kind = Kind::Other;
    int fieldId = 0;
    // The working copy of the selection ("<Is Blank>" made empty), or its
    // lower-cased form for distribution names.
    std::string text;
    // Task type selected by the selection's letters, and the code of its
    // first character.
    int selectedType = -1;
    int firstCode = 0;
    bool selectionMeansNo = false;
    // A user field's GUID text.
    std::string guid;
    // Duration selections: [0] for tasks without a calendar, [c + 1] for
    // calendar c.
    std::vector<int> durationByCalendar;
    // Tasks on the criterion's chain.
    std::unordered_set<const CTask*> chain;
    // Resource criteria: per resource index, whether an assignment to it
    // passes.
    std::vector<std::uint8_t> passingResources;
    // Code user fields: upper-cased trimmed code -> first index.
    std::unordered_map<std::string, int> codeIndexes;
  };

  void Prepare();
  void PrepareCriterion(FilterCriterion& criterion, Prepared& prepared);
  void PrepareDate(FilterCriterion& criterion, Prepared& prepared);
  void PrepareDurations(Prepared& prepared);
  void PrepareUserField(FilterCriterion& criterion, Prepared& prepared, int fieldId);
  void PrepareResource(FilterCriterion& criterion, Prepared& prepared);
  void PrepareChain(Prepared& prepared, bool predecessors);

  double Difference(const CTask& task, const FilterCriterion& criterion, const Prepared& prepared) const;
  int DateDifference(const CTask& task, const FilterCriterion& criterion, int taskDate) const;
  int DurationSelection(const CTask& task, const Prepared& prepared) const;
  int SubtasksUnderDifference(const CTask& task, const FilterCriterion& criterion) const;
  bool HasAssignmentTo(const CTask& task, const Prepared& prepared) const;
  std::string UserValue(const CTask& task, const Prepared& prepared) const;

  FilterPlanAccess plan_;
  CFilter filter_;
  bool excludeIgnoredTasks_ = false;
  int orJoins_ = 0;
  std::vector<Prepared> prepared_;
};

}  // namespace quel
