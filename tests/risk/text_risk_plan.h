/*
 * Implements the two plan interfaces in memory, so that risk code can run against a small plan
 * built by hand. The Add methods append to plain tables and return positions, and the interface
 * queries take those positions back as task, resource and risk indices. A query with an unknown
 * index answers with an empty text, false, -1 or null and leaves its output arguments alone.
 * Whatever the risk code reports ends up in messages, editErrors, lastError and cacheUpdates,
 * where a test can read it. The tables are public, so tests also change them directly.
 */
#pragma once
// A plan for the tests of risk texts, descriptions and checks: tasks with
// IDs, descriptions and risk slots, predecessor links, resources with
// assignments and sub-resource entries, named calendars, dates of the form
// "01/Jan/08", and an owned risk list. Durations read and write as "<n>d"
// (either case; negative durations are refused). Messages, edit errors and
// the last error are recorded.
#include <array>
#include <cctype>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "risk/texts/risk_text_plan.h"
#include "risk/string_ids.h"
#include "scheduling/calendars/calendar_bitmap.h"

namespace quel {

// The item at an int position (positions are checked by the callers).
template <typename Container>
const typename Container::value_type& ItemAt(const Container& container, int index) {
  // The caller's range check matters here: a negative position would turn into a huge index in
  // this cast.
  return container[static_cast<std::size_t>(index)];
}

// Risks added here are given the plan's address, so the plan has to stay where it is and outlive
// them; copying or moving a plan would leave its risks pointing at the old one.
class TextRiskPlan final : public IRiskPlan, public IRiskTextPlan {
 public:
  struct Task {
    std::string id;
    std::string description;
    bool ignored = false;
    // Each slot holds a position in the plan's risk list, with -1 for no risk of that kind.
    std::array<int, 10> riskSlots{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // by kind
    std::vector<std::pair<int, double>> assignments;                       // resource, quantity
  };
  struct Link {
    int predecessor = -1;
    int successor = -1;
    // Type 2 is finish-to-start, the value of kRiskLinkFinishToStart.
    int type = 2;
    // Only IsBranchTarget looks at this flag; the two link searches still find an ignored link.
    bool ignored = false;
  };
  struct Resource {
    std::string id;
    std::string description;
    std::vector<std::pair<int, double>> subResources;  // designated resource, amount
  };

  // ---- Building --------------------------------------------------------------
  int AddTask(std::string id, std::string description = {}) {
    Task task;
    task.id = std::move(id);
    task.description = std::move(description);
    tasks.push_back(std::move(task));
    return static_cast<int>(tasks.size()) - 1;
  }
  void AddLink(int predecessor, int successor, int type) {
    Link link;
    link.predecessor = predecessor;
    link.successor = successor;
    link.type = type;
    links.push_back(link);
  }
  int AddResource(std::string id, std::string description) {
    Resource resource;
    resource.id = std::move(id);
    resource.description = std::move(description);
    resources.push_back(std::move(resource));
    return static_cast<int>(resources.size()) - 1;
  }
  // A risk of the plan on a task (kinds 0, 1, 6, 7, 9), entered in the
  // task's slot; returns its list position.
  int AddTaskRisk(int kind, int task, int type = kRiskTypeTriangle) {
    // The reference stays good when more risks are added, because growing a deque at its end does
    // not move its elements.
    CRisk& risk = risks.emplace_back(this, kind, type);
    risk.m_nTaskIndex = task;
    const int index = static_cast<int>(risks.size()) - 1;
    // An existence risk starts with its own task at 100 percent, since the plain text form needs
    // an entry whose probability it can set.
    if (kind == kRiskKindExistence) risk.m_lstTaskExist.emplace_back(task, 100.0);
    // Assignment risks get no slot, so GetTaskRiskIndex keeps answering -1 for them. For the other
    // kinds a second risk on the same task takes over the slot, while the first stays in the list.
    // The task and kind are used as indices unchecked.
    if (kind != kRiskKindAssignment) tasks[static_cast<std::size_t>(task)].riskSlots[static_cast<std::size_t>(kind)] = index;
    return index;
  }
  CRisk& Risk(int index) { return risks[static_cast<std::size_t>(index)]; }

  // ---- IRiskPlan ---------------------------------------------------------------
  const RiskProfileValues& GetRiskProfileValues() const override { return profile; }
  const PlanNumberFormat& GetNumberFormat() const override { return numbers; }
  std::string FormatTaskDuration(int subUnits, int /*task*/) const override { return Format("%dd", subUnits); }
  // Accepts a whole number with an optional "d": for "12d" two characters are used and the rest is
  // "d". "12 d" fails because the rest keeps its blank. On failure subUnits is left unchanged.
  bool ParseTaskDuration(std::string_view text, int /*task*/, int& subUnits) const override {
    std::size_t used = 0;
    const long long value = ParseIntegerPrefix(text, &used);
    if (used == 0 || value < 0) return false;
    const std::string_view rest = text.substr(used);
    if (!rest.empty() && rest != "d" && rest != "D") return false;
    subUnits = static_cast<int>(value);
    return true;
  }
  int DurationTextToSubUnits(std::string_view text, int task) const override {
    int subUnits = 0;
    // A text the strict form refuses still yields its leading number, so "12x" gives 12.
    return ParseTaskDuration(text, task, subUnits) ? subUnits : ParseIntPrefix(text);
  }
  bool IsMostLikelyLinked(int /*kind*/) const override { return false; }
  // Owner values can be neither read nor written through this plan, so risk code sees a refusal in
  // both directions.
  bool GetOwnerValue(const CRisk& /*risk*/, double& /*value*/) const override { return false; }
  bool SetOwnerValue(CRisk& /*risk*/, double /*value*/, bool /*relocate*/) override { return false; }
  void OnPlanDataChanged() override {}
  RiskOwnerHandle MakeOwnerHandle(const CRisk& /*risk*/) const override { return {}; }
  int GetRiskCount() const override { return static_cast<int>(risks.size()); }
  const CRisk* GetRisk(int index) const override {
    return index < 0 || index >= GetRiskCount() ? nullptr : &risks[static_cast<std::size_t>(index)];
  }
  bool CopyCalendarBitmap(int /*calendar*/, CalendarBitmap& /*copy*/) const override { return false; }
  void ShowRiskMessage(const std::string& text) override {
    messages.push_back(text);
    lastError = text;
  }

  // ---- IRiskTextPlan -------------------------------------------------------------
  int GetTaskCount() const override { return static_cast<int>(tasks.size()); }
  std::string GetTaskId(int task) const override { return IsTask(task) ? ItemAt(tasks, task).id : std::string(); }
  std::string GetTaskDescription(int task) const override {
    return IsTask(task) ? ItemAt(tasks, task).description : std::string();
  }
  bool FindTaskIndexById(std::string_view id, int& index) const override {
    for (int task = 0; task < GetTaskCount(); ++task) {
      // The comparison is exact, so "A1050" does not find a task named "a1050"; among equal IDs
      // the first in the table wins.
      if (ItemAt(tasks, task).id == id) {
        index = task;
        return true;
      }
    }
    return false;
  }
  bool IsTaskIgnored(int task) const override { return IsTask(task) && ItemAt(tasks, task).ignored; }
  int GetTaskRiskIndex(int task, int kind) const override {
    // The kind is checked against 9 because the slot array has ten places; an unknown task and an
    // empty slot both answer -1.
    if (!IsTask(task) || kind < 0 || kind > 9) return -1;
    return ItemAt(tasks, task).riskSlots[static_cast<std::size_t>(kind)];
  }
  // Direction counts here: the link must run from predecessor to task. FindLinkPair accepts the
  // same link from either side.
  bool HasPredecessorLink(int task, int predecessor, int linkType) const override {
    for (const Link& link : links)
      if (link.successor == task && link.predecessor == predecessor && link.type == linkType) return true;
    return false;
  }
  bool FindLinkPair(int task, int other, int linkType) const override {
    if (!IsTask(task) || !IsTask(other)) return false;
    for (const Link& link : links) {
      const bool between = (link.successor == task && link.predecessor == other) ||
                           (link.successor == other && link.predecessor == task);
      if (between && link.type == linkType) return true;
    }
    return false;
  }
  // A target hangs from the branch when no live task other than the branch task leads to it. With
  // links from A2000 and A1040 to A2030, A2030 is no target of A2000 until A1040 is ignored.
  bool IsBranchTarget(int task, int target) const override {
    int live = 0;
    for (const Link& link : links) {
      // Links into other tasks, ignored links and types above 3 neither count nor block.
      if (link.successor != target || link.type > 3 || link.ignored) continue;
      ++live;
      if (link.predecessor != task && !IsTaskIgnored(link.predecessor)) return false;
    }
    // A task without a counted link into it is not a target.
    return live > 0;
  }
  int GetResourceCount() const override { return static_cast<int>(resources.size()); }
  std::string GetResourceId(int resource) const override {
    return IsResource(resource) ? ItemAt(resources, resource).id : std::string();
  }
  std::string GetResourceDescription(int resource) const override {
    return IsResource(resource) ? ItemAt(resources, resource).description : std::string();
  }
  bool GetAssignmentEntry(int task, int position, int& resource, double& quantity) const override {
    // The task is checked first, since the size test already indexes the task table.
    if (!IsTask(task) || position < 0 || position >= static_cast<int>(ItemAt(tasks, task).assignments.size()))
      return false;
    const auto& entry = ItemAt(tasks, task).assignments[static_cast<std::size_t>(position)];
    resource = entry.first;
    quantity = entry.second;
    return true;
  }
  bool GetSubResourceEntry(int resource, int position, int& subResource, double& amount) const override {
    if (!IsResource(resource) || position < 0 ||
        position >= static_cast<int>(ItemAt(resources, resource).subResources.size()))
      return false;
    const auto& entry = ItemAt(resources, resource).subResources[static_cast<std::size_t>(position)];
    subResource = entry.first;
    amount = entry.second;
    return true;
  }
  int GetCalendarCount() const override { return static_cast<int>(calendarNames.size()); }
  std::string GetCalendarName(int calendar) const override {
    return calendar >= 0 && calendar < GetCalendarCount() ? ItemAt(calendarNames, calendar) : std::string();
  }
  // "dd/Mon/yy" with a known month; an empty text is date 0.
  bool ParseDate(std::string_view text, int& planTime) const override {
    if (text.empty()) {
      planTime = 0;
      return true;
    }
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The length test comes first, so the fixed positions read below exist.
    if (text.size() != 9 || text[2] != '/' || text[6] != '/') return false;
    // isdigit is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (std::size_t i : {0u, 1u, 7u, 8u})
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    // A month name starts at a multiple of 3: "Mar" is found at 6 and gives 2, while "anF" is
    // found at 1 and is refused.
    const std::size_t month = kMonths.find(text.substr(3, 3));
    if (month == std::string_view::npos || month % 3 != 0) return false;
    // Months count as 31 days, which keeps dates within a year in order: 31/Jan gives 31, 01/Feb
    // gives 32, 31/Mar gives 93. The year must be two digits but does not enter the number.
    planTime = static_cast<int>(month / 3) * 31 + ParseIntPrefix(text.substr(0, 2));
    return true;
  }
  int FindRisk(std::string_view key) const override {
    // A copy of a risk carries the same key, so searching with it leads to the risk in the list.
    for (int index = 0; index < GetRiskCount(); ++index)
      if (ItemAt(risks, index).m_strKey == key) return index;
    return -1;
  }
  CRisk* GetRiskToEdit(int index) override {
    return index < 0 || index >= GetRiskCount() ? nullptr : &risks[static_cast<std::size_t>(index)];
  }
  // The call is counted and nothing is repaired, so a stale index is still stale afterwards.
  void UpdateRiskCache() override { ++cacheUpdates; }
  void ShowRiskEditError(int code, bool show) override {
    // The code and lastError are recorded even when show is false; only the entry in messages
    // depends on it.
    editErrors.push_back(code);
    lastError = code == 120 ? LoadResString(kStrInvalidFormula) : Format("edit error %d", code);
    if (show) messages.push_back(lastError);
  }
  void SetRiskLastError(const std::string& text) override { lastError = text; }

  RiskProfileValues profile;
  PlanNumberFormat numbers;
  std::vector<Task> tasks;
  std::vector<Link> links;
  std::vector<Resource> resources;
  std::vector<std::string> calendarNames;
  std::deque<CRisk> risks;  // stable addresses
  std::vector<std::string> messages;
  std::vector<int> editErrors;
  std::string lastError;
  int cacheUpdates = 0;

 private:
  bool IsTask(int task) const { return task >= 0 && task < GetTaskCount(); }
  bool IsResource(int resource) const { return resource >= 0 && resource < GetResourceCount(); }
};

}  // namespace quel
