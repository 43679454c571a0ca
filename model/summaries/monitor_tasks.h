#pragma once
// Monitor tasks: a monitor task (type 3) summarises, without owning them,
// the tasks a filter selects. Its dates span theirs, its costs add up
// theirs and its progress follows theirs. The plan keeps up to 300 monitor
// definitions, each a filter paired with the monitor task's index, in
// fixed slots (the plan file stores them by slot).
//
// The plan document owns one PlanMonitors and forwards to it. Filters are
// reached only as task matchers; the document supplies them through
// IMonitorFilterFactory, so this table does not depend on how filters are
// stored or evaluated.
#include <array>
#include <memory>
#include <vector>

#include "model/records/record_renumbering.h"
#include "model/filters/task_matcher.h"

namespace quel {

class ApplicationContext;
class ITaskTypeServices;
class PlanNetwork;
class PlanRecords;
class PlanResources;

// Makes the filters of monitor entries for the plan.
class IMonitorFilterFactory {
 public:
  virtual ~IMonitorFilterFactory() = default;
  // A new, empty filter of the plan.
  virtual std::unique_ptr<ITaskMatcher> NewFilter() = 0;
  // A new filter of the plan assigned from the given one.
  virtual std::unique_ptr<ITaskMatcher> CopyFilter(const ITaskMatcher& filter) = 0;
};

// One monitor definition: the monitor task's index and its own filter.
class MonitorTaskFilter {
 public:
  // With a new filter from the document.
  MonitorTaskFilter(int task, IMonitorFilterFactory& document);
  MonitorTaskFilter(const MonitorTaskFilter&) = delete;
  MonitorTaskFilter& operator=(const MonitorTaskFilter&) = delete;

  int GetTaskIndex() const { return task_; }
  void SetTaskIndex(int task) { task_ = task; }
  // Null only when the document could not make one (then nothing matches).
  const ITaskMatcher* GetFilter() const { return filter_.get(); }
  // The entry's filter becomes a new filter of the document assigned from
  // the given one; the old filter is deleted.
  void SetFilter(const ITaskMatcher& filter);

 private:
  int task_;
  IMonitorFilterFactory& document_;
  std::unique_ptr<ITaskMatcher> filter_;
};

// Results of PlanMonitors::MakeMonitorTask and RemoveMonitorTask.
inline constexpr int kMonitorDone = 0;
inline constexpr int kMonitorRefused = 1;  // refused or cancelled
inline constexpr int kMonitorNotFound = -1;

class PlanMonitors final : private IRecordRenumberingObserver {
 public:
  static constexpr int kMaxMonitorTasks = 300;

  // All must outlive the table; it follows the store's task renumbering
  // from construction to destruction (a deleted task's entry goes).
  PlanMonitors(ApplicationContext& context, PlanRecords& records, PlanResources& resources, PlanNetwork& network,
               ITaskTypeServices& plan, IMonitorFilterFactory& filters);
  ~PlanMonitors() override;
  PlanMonitors(const PlanMonitors&) = delete;
  PlanMonitors& operator=(const PlanMonitors&) = delete;

  // Makes the task a monitor with a new, empty filter in the first free
  // slot (the caller fills it with SetFilter). Refused (kMonitorRefused)
  // for an indented task (edit error 37) and when every slot is used (edit
  // error 5), shown with showErrors; with showErrors the user is warned
  // that links and assignments go and may cancel. The task loses its
  // resource assignments and every link, becomes type 3 with durations and
  // percentages 0 and the summary/monitor percent-complete method, and
  // loses its duration risk. A task that already has an entry keeps it
  // (kMonitorDone); a bad index is refused silently.
  int MakeMonitorTask(int task, bool showErrors);
  // Removes the task's entry and its filter; with ask the user may cancel
  // (kMonitorRefused). kMonitorNotFound when no slot names the task (then
  // nothing is asked). The task's type is the caller's to change.
  int RemoveMonitorTask(int task, bool ask);

  // Recomputes the monitor from the tasks its filter selects (other than
  // monitors): dates, costs, summary-resource quantities cleared, actual
  // dates, calculated and remaining duration, percent complete by its
  // method. Nothing when no slot names the task.
  void UpdateMonitorTask(int task);
  // Every used slot, in slot order (after each time analysis).
  void UpdateAllMonitorTasks();

  // ---- The table -------------------------------------------------------------
  int GetMonitorCount() const { return count_; }
  // Null for an empty slot or a slot outside 0..kMaxMonitorTasks-1.
  MonitorTaskFilter* GetMonitorSlot(int slot);
  const MonitorTaskFilter* GetMonitorSlot(int slot) const;
  // The entry of the first slot naming the task; null when none.
  MonitorTaskFilter* FindMonitorTask(int task);
  const MonitorTaskFilter* FindMonitorTask(int task) const;
  // For plan readers: puts a new entry with a new, empty filter into the
  // slot (replacing what it held) and returns it; null for a bad slot.
  MonitorTaskFilter* SetMonitorSlot(int slot, int task);
  // Empties every slot.
  void RemoveAllMonitors();

 private:
  int FindSlot(int task) const;
  void RemoveTaskLinks(int task);
  void ClearSlot(int slot);
  // IRecordRenumberingObserver.
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;

  ApplicationContext& context_;
  PlanRecords& records_;
  PlanResources& resources_;
  PlanNetwork& network_;
  ITaskTypeServices& plan_;
  IMonitorFilterFactory& filters_;
  std::array<std::unique_ptr<MonitorTaskFilter>, kMaxMonitorTasks> slots_;
  int count_ = 0;
  // UpdateMonitorTask's per-task selection marks, kept between calls so a
  // risk run's updates allocate nothing.
  std::vector<char> selectedWork_;
};

}  // namespace quel
