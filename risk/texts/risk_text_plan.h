#pragma once
// What the texts, descriptions and checks of a risk need of its plan beyond
// IRiskPlan: the tasks, links, resources and calendars that risk texts name,
// the plan's date reading, the risk list by key and the error reports. The
// plan document implements it next to IRiskPlan; a risk reaches it through
// its plan pointer (RiskTextPlanOf). Without it (a risk made without a plan,
// or a plan that does not offer it) names read empty and lookups fail.
#include <string>
#include <string_view>

namespace quel {

class CRisk;
class IRiskPlan;

class IRiskTextPlan {
 public:
  virtual ~IRiskTextPlan() = default;

  // ---- Tasks ------------------------------------------------------------------
  virtual int GetTaskCount() const = 0;
  // Empty for an index outside the table.
  virtual std::string GetTaskId(int task) const = 0;
  virtual std::string GetTaskDescription(int task) const = 0;
  // The first task whose ID equals the text exactly (case matters).
  virtual bool FindTaskIndexById(std::string_view id, int& index) const = 0;
  // The task's "Ignore Task" flag; false for a bad index.
  virtual bool IsTaskIgnored(int task) const = 0;
  // The task's risk slot of a kind (0 duration, 6 links, 7 branch,
  // 9 existence): the risk's position in the list, -1 none or bad task.
  virtual int GetTaskRiskIndex(int task, int kind) const = 0;

  // ---- Links ------------------------------------------------------------------
  // True when one of the task's predecessor links comes from `predecessor`
  // with that link type (0 SS, 1 SF, 2 FS, 3 FF).
  virtual bool HasPredecessorLink(int task, int predecessor, int linkType) const = 0;
  // The plan's link-pair lookup: both records of the link between the two
  // tasks with that type are found.
  virtual bool FindLinkPair(int task, int other, int linkType) const = 0;
  // The successor test of branching: `target` has a live predecessor link
  // (types 0 to 3) and every such link comes from `task` or from an ignored
  // task.
  virtual bool IsBranchTarget(int task, int target) const = 0;

  // ---- Resources, assignments, sub-resources, calendars ------------------------
  virtual int GetResourceCount() const = 0;
  virtual std::string GetResourceId(int resource) const = 0;
  virtual std::string GetResourceDescription(int resource) const = 0;
  // The assignment at a position among the task's assignments: its resource
  // and remaining quantity; false when there is none.
  virtual bool GetAssignmentEntry(int task, int position, int& resource, double& quantity) const = 0;
  // The sub-resource entry at a position among the resource's entries: the
  // resource it designates and its amount; false when there is none.
  virtual bool GetSubResourceEntry(int resource, int position, int& subResource, double& amount) const = 0;
  virtual int GetCalendarCount() const = 0;
  virtual std::string GetCalendarName(int calendar) const = 0;

  // ---- Dates ------------------------------------------------------------------
  // The plan's date reading: false when the text is not a date of the plan's
  // time axis; an empty text gives 0 and true.
  virtual bool ParseDate(std::string_view text, int& planTime) const = 0;

  // ---- Risk list ----------------------------------------------------------------
  // The position of the first risk whose key equals the text exactly; -1 none.
  virtual int FindRisk(std::string_view key) const = 0;
  // A risk of the list for changing (correlation partners); null for a bad index.
  virtual CRisk* GetRiskToEdit(int index) = 0;
  // Refreshes the element caches of every risk of the list.
  virtual void UpdateRiskCache() = 0;

  // ---- Errors -------------------------------------------------------------------
  // The edit error of a code: kept as the last error text, shown when asked.
  virtual void ShowRiskEditError(int code, bool show) = 0;
  // Keeps a text as the application's last error text without showing it.
  virtual void SetRiskLastError(const std::string& text) = 0;
};

// The text services of the risk's plan; null when it has none.
IRiskTextPlan* RiskTextPlanOf(const CRisk& risk);

// A task named in a risk text: first the task whose ID equals the text
// exactly, then the first whose ID equals it without regard to case (plans
// may hold lower-case IDs while texts arrive upper-cased). False (index -1)
// when none, and for an empty text or a null plan.
bool FindRiskTextTask(const IRiskTextPlan* plan, std::string_view id, int& index);

// The plan's risk at a list position; null for a position outside the list
// or a null plan.
const CRisk* RiskAtIndex(const IRiskPlan* plan, int index);

}  // namespace quel
