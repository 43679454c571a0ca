/*
 * Builds a plan in memory that filters can be matched against without the rest of the application.
 * A test fills the record store through the helpers, builds a filter with One and Add, and passes
 * it to Matching, which runs a CFilterMatcher over the tasks in the store. The matcher gets the
 * plan through Access, with the fake reader supplying field values from the same store, so a
 * change to a task shows in the next match. Filters are tied to the plan's field table, so they
 * should not outlive the plan.
 */
#pragma once
// A small plan for filter tests: record store, network, resources, the
// built-in field table, date and duration text, two calendars, and a fake
// field reader that answers from the task records.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "model/dates/duration_text.h"
#include "model/filters/filter.h"
#include "model/filters/filter_matcher.h"
#include "model/dates/plan_dates.h"
#include "model/links/plan_network.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_field_values.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

// Failures show the filter's description and criteria, not its bytes.
inline void PrintTo(const CFilter& filter, std::ostream* out) {
  *out << "'" << filter.GetDescription() << "' " << filter.GetCriteriaCount() << " criteria:";
  // Only the active criteria are printed. Equality also looks at the name, the options and the
  // slots beyond the count, so two filters can print alike and still be unequal.
  for (int i = 0; i < filter.GetCriteriaCount(); ++i) {
    const FilterCriterion& c = filter.GetCriterion(i);
    *out << " [" << c.Logic << " " << c.FieldName.ToText() << " " << c.Test << " '" << c.Selection << "' "
         << c.Position << " " << c.SelLong << " " << c.SelDouble << "]";
  }
}

// Answers from the record members; values set with SetNumber override.
class FakeTaskFieldValues final : public ITaskFieldValues {
 public:
  // Keeps a reference, so the records have to outlive the reader.
  explicit FakeTaskFieldValues(const PlanRecords& records) : records_(records) {}

  // A field id without a case gives an empty text. The unnamed parameters are ignored, so the
  // answer depends on nothing but the field and the task.
  std::string GetTaskFieldText(int fieldId, const CTask& task, int, int, bool, int) const override {
    switch (fieldId) {
      case 0: return task.ID;
      case 2: return task.Description;
      case 3: return task.WBS;
      // The record has no parent ID of its own, so it is looked up through the parent's index. A
      // task without a parent gives an empty text.
      case 6: {
        int parent = -1;
        return task.GetParentIndex(parent) ? records_.GetTask(parent)->ID : std::string();
      }
      case 28: return task.OBS;
      case 29: return task.Comment;
      case 102: {
        static const std::array<std::string, 3> kNames = {"Triangular", "Normal", "Uniform"};
        // The range check comes before the index: 1 gives "Normal", while -1 or 3 gives an empty
        // text instead of reading outside the array.
        return task.DurationRisk >= 0 && task.DurationRisk < 3 ? kNames[static_cast<std::size_t>(task.DurationRisk)]
                                                              : std::string();
      }
      case 114: return task.CrossProjectLinks;
      case 195: return task.GroupCode;
      default: return {};
    }
  }
  // Dates are whole numbers, and 0 is also the answer for a field id that is not listed.
  int GetTaskDateField(int fieldId, const CTask& task, bool, int) const override {
    switch (fieldId) {
      case 12: return task.ActualStart;
      case 13: return task.ActualFinish;
      case 14: return task.Start;
      case 15: return task.Finish;
      case 20: return task.TargetStart;
      case 21: return task.TargetFinish;
      case 184: return task.ConstraintDate;
      default: return 0;
    }
  }
  double GetTaskNumericField(int fieldId, const CTask& task) const override {
    // Overrides are looked up before the switch, so a test can also give a number to a field that
    // has no case below.
    const auto found = numbers_.find({fieldId, task.ID});
    if (found != numbers_.end()) return found->second;
    switch (fieldId) {
      case 7: return task.OriginalDuration;
      case 8: return task.RemainingDuration;
      case 9: return task.PercentComplete;
      case 22: return task.TotalStartFloat;
      case 23: return task.TotalFloat;
      case 30: return task.Priority;
      case 34: return task.BudgetCost;
      case 35: return task.ActualCost;
      case 36: return task.RemainingCost;
      case 106: return task.CriticalityIndex;
      case 141: return task.MeanDuration;
      default: return 0.0;
    }
  }
  bool GetTaskFlagField(int fieldId, const CTask& task) const override {
    switch (fieldId) {
      // This flag is worked out from the link count, so linking a predecessor to a task turns it
      // off without further setup.
      case 26: return task.PredecessorCount == 0;
      case 110: return task.AlwaysCritical;
      case 151: return task.IgnoreTask;
      case 190: return task.Bookmark;
      default: return false;
    }
  }

  // The key is the field id and the task's ID text, so a value can be set before the task exists
  // but is not found once the task's ID changes. Setting the same pair again replaces the value.
  void SetNumber(int fieldId, const std::string& taskId, double value) { numbers_[{fieldId, taskId}] = value; }

 private:
  const PlanRecords& records_;
  std::map<std::pair<int, std::string>, double> numbers_;
};

class FilterTestPlan {
 public:
  // The members are already built when this body runs. The calendar names are collected here
  // because the field table is initialised with them.
  FilterTestPlan() {
    context.SetPrompt(prompt);
    context.LoadNameTables();
    std::vector<std::string> names;
    for (const FilterCalendar& calendar : calendars) names.push_back(calendar.name);
    InitTaskFieldTable(fields, names);
  }

  // Appends a task with the ID and description; returns it.
  CTask& AddTask(const std::string& id, const std::string& description = {}, int type = kTaskNormal) {
    // Starts from the store's default record, so members that are not set here have their usual
    // values.
    CTask task = store.GetDefaultTask();
    task.ID = id;
    task.Description = description;
    task.TaskType = type;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The new task is last in the store, hence the index below.
    EXPECT_TRUE(network.AppendTask(task, false));
    return *store.GetTask(store.GetTaskCount() - 1);
  }
  // The ID must belong to a task already in the store, because the lookup result is used directly.
  CTask& Task(const std::string& id) { return *store.GetTask(store.GetTaskIndexById(id)); }
  void Link(const std::string& from, const std::string& to) {
    LinkValues link;
    link.kind = kLinkFinishToStart;
    ASSERT_TRUE(network.AddLink(store.GetTaskIndexById(from), store.GetTaskIndexById(to), link, false));
  }
  void Child(const std::string& parent, const std::string& child) {
    ASSERT_TRUE(network.AddParentChildLinks(store.GetTaskIndexById(parent), store.GetTaskIndexById(child)));
    // The helper sets the summary type itself, after the link is made, so that the parent's record
    // says what it now is.
    Task(parent).TaskType = kTaskSummary;
  }
  int AddResource(const std::string& id) {
    EXPECT_TRUE(resources.AddResource(id, "", 0, 0.0, -1, false, true, false));
    return store.GetResourceCount() - 1;
  }
  void Assign(const std::string& task, int resource) {
    CAssignment assignment = store.GetDefaultAssignment();
    assignment.Resource = resource;
    ASSERT_TRUE(resources.InsertAssignment(store.GetTaskIndexById(task), assignment, 0));
  }

  // Built anew for each call, so a data date or task changed between two matches is taken into
  // account.
  FilterPlanAccess Access() {
    return FilterPlanAccess{store, fields, values, numbers, dates, durations, calendars, dataDate};
  }

  // The IDs of the tasks that pass, in plan order.
  std::vector<std::string> Matching(const CFilter& filter, bool excludeIgnored = false) {
    const CFilterMatcher matcher(Access(), filter, excludeIgnored);
    std::vector<std::string> ids;
    // ForEach visits the tasks in store order, so expected lists can be compared without sorting.
    store.Tasks().ForEach([&](const CTask& task) {
      if (matcher.MatchTask(task)) ids.push_back(task.ID);
    });
    return ids;
  }

  // A filter of the one criterion.
  CFilter One(int fieldId, int test, const std::string& selection, int position = 0) {
    CFilter filter(&fields);
    Add(filter, kFilterAnd, fieldId, test, selection, position);
    return filter;
  }
  void Add(CFilter& filter, int logic, int fieldId, int test, const std::string& selection, int position = 0) {
    // A full filter gives -1, and the assertion then leaves this helper before a slot is touched.
    // SelLong and SelDouble are not set here; tests that need them write to the slot afterwards.
    const int index = filter.AppendCriterion();
    ASSERT_GE(index, 0);
    FilterCriterion& criterion = filter.GetCriterion(index);
    criterion.Logic = logic;
    criterion.FieldName = CFieldName(fields, fieldId);
    criterion.Test = test;
    criterion.Selection = selection;
    criterion.Position = position;
  }

  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  // Members are built in the order they are declared, and the later ones are given the earlier
  // ones: the store goes into the resources, and both go into the network. Moving one of them up
  // would hand over an object that is not built yet.
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  PlanNetwork network{context, store, resources};
  CTaskFields fields;
  PlanDates dates{context};
  // The lambda is called on the spot, which allows one setting to be changed in an initialiser
  // while the others keep their defaults.
  DurationText durations{context, numbers, [] {
                           DurationSettings settings;
                           settings.m_bUseCalendarTimePeriods = true;
                           return settings;
                         }()};
  std::vector<FilterCalendar> calendars{{"Standard", {8.0, 5.0}}, {"Seven Day", {8.0, 7.0}}};
  std::int32_t dataDate = 100;
  FakeTaskFieldValues values{store};
};

}  // namespace quel
