#pragma once
// A plan for the tests of risk iterations: a real record store with its
// network (links on both tasks, parent-child pairs), resources with a
// sub-resource entry, two calendars on a day axis from January 2000, and a
// risk list the test fills. The services record run errors and roll-ups and
// read calendar-risk dates as "YYYY-MM-DD".
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "model/links/plan_network.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "risk/sampling/apply_samples.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/risk.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

class IterationTestPlan final : public IRiskIterationServices {
 public:
  IterationTestPlan() : calendars(Axis()), applier(records, calendars, *this) {
    calendars.AddCalendar("Standard");
    calendars.AddCalendar("Site");
  }

  static CalendarAxis Axis() {
    CalendarAxis axis;
    axis.subUnitsPerDay = 1;
    axis.startYear = 2000;
    axis.startMonth = 1;
    return axis;
  }
  int Date(int year, int month, int day) const { return calendars.Dates().Date(year, month, day); }

  // ---- Building the plan ---------------------------------------------------
  int AddTask(const std::string& id, int duration = 5, int type = kTaskNormal) {
    CTask task = records.GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    task.RemainingDuration = duration;
    task.SavedRemainingDuration = 0;
    network.AppendTask(task, false);
    return records.GetTaskCount() - 1;
  }
  int Index(std::string_view id) const { return records.GetTaskIndexById(id); }
  CTask& Task(std::string_view id) { return *records.GetTask(Index(id)); }
  void Link(std::string_view from, std::string_view to, int kind = kLinkFinishToStart) {
    LinkValues values;
    values.kind = kind;
    network.AddLink(Index(from), Index(to), values, false);
  }
  void Child(std::string_view parent, std::string_view child) {
    network.AddParentChildLinks(Index(parent), Index(child));
    Task(parent).TaskType = kTaskSummary;
  }
  // Bulk building for large plans (every task appended first, no links
  // yet): stage links and parent-child pairs, then place them at once.
  void StageLink(int from, int to, int kind = kLinkFinishToStart) {
    network.AddImportedLinkHalf(from, to, 0, kind, true, 0.0);
    network.AddImportedLinkHalf(to, from, 0, kind, false, 0.0);
  }
  void StageChild(int parent, int child) {
    network.AddImportedLinkHalf(parent, child, 0, kLinkParentEntry, true, 0.0);
    network.AddImportedLinkHalf(child, parent, 0, kLinkParentEntry, false, 0.0);
    network.AddImportedLinkHalf(parent, child, 0, kLinkChildEntry, false, 0.0);
    network.AddImportedLinkHalf(child, parent, 0, kLinkChildEntry, true, 0.0);
    records.GetTask(parent)->TaskType = kTaskSummary;
  }
  void PlaceStagedLinks() { EXPECT_TRUE(network.FinishImportedLinks(true)); }

  // The predecessor half on `to` of the link from `from` (kind any logic
  // kind); null when none.
  CLink* FindLinkHalf(std::string_view from, std::string_view to) {
    const CTask& task = Task(to);
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
      CLink* link = records.GetLink(i);
      if (link->Task == Index(from) && !IsHierarchyLinkKind(link->Kind)) return link;
    }
    return nullptr;
  }
  // The successor half on `from`.
  CLink* FindSuccessorHalf(std::string_view from, std::string_view to) {
    const CTask& task = Task(from);
    for (int i = task.FirstLink + task.PredecessorCount; i < task.FirstLink + task.PredecessorCount + task.SuccessorCount;
         ++i) {
      CLink* link = records.GetLink(i);
      if (link->Task == Index(to) && !IsHierarchyLinkKind(link->Kind)) return link;
    }
    return nullptr;
  }
  // The same as references; a missing half is a test failure and gives a
  // scratch record.
  CLink& LinkHalf(std::string_view from, std::string_view to) { return OrScratch(FindLinkHalf(from, to)); }
  CLink& SuccessorHalf(std::string_view from, std::string_view to) { return OrScratch(FindSuccessorHalf(from, to)); }
  CLink& OrScratch(CLink* link) {
    if (link != nullptr) return *link;
    ADD_FAILURE() << "no such link";
    return scratchLink;
  }
  // Both halves ignored (-1 when they disagree or are missing).
  int LinkIgnored(std::string_view from, std::string_view to) {
    const CLink* a = FindLinkHalf(from, to);
    const CLink* b = FindSuccessorHalf(from, to);
    if (a == nullptr || b == nullptr || (a->Ignore != 0) != (b->Ignore != 0)) return -1;
    return a->Ignore != 0 ? 1 : 0;
  }

  // ---- Risks ---------------------------------------------------------------
  CRisk& AddRisk(int kind, int type = kRiskTypeUniform) {
    CRisk& risk = risks.emplace_back(nullptr, kind, type);
    list.push_back(&risk);
    return risk;
  }
  int RiskIndex(const CRisk& risk) const {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == &risk) return static_cast<int>(i);
    return -1;
  }
  // A duration risk on the task: Uniform over [low, high] whole periods.
  CRisk& AddDurationRisk(std::string_view id, double low, double high) {
    CRisk& risk = AddRisk(kRiskKindDuration);
    risk.SetParam(kRiskParamMin, low);
    risk.SetParam(kRiskParamMax, high);
    risk.m_nTaskIndex = Index(id);
    Task(id).DurationRisk = RiskIndex(risk);
    return risk;
  }
  CRisk& AddLinksRisk(std::string_view owner, const std::vector<std::pair<std::string, double>>& entries) {
    CRisk& risk = AddRisk(kRiskKindLinks);
    risk.m_nTaskIndex = Index(owner);
    for (const auto& [id, percent] : entries) risk.m_lstLinkExist.emplace_back(Index(id), kLinkFinishToStart, percent);
    return risk;
  }
  CRisk& AddBranchRisk(std::string_view owner, const std::vector<std::pair<std::string, double>>& entries) {
    CRisk& risk = AddRisk(kRiskKindBranch);
    risk.m_nTaskIndex = Index(owner);
    for (const auto& [id, percent] : entries) risk.m_lstTaskExist.emplace_back(Index(id), percent);
    return risk;
  }
  CRisk& AddExistenceRisk(std::string_view id, double percent, bool removeLinks) {
    CRisk& risk = AddRisk(kRiskKindExistence);
    risk.m_nTaskIndex = Index(id);
    risk.m_lstTaskExist.emplace_back(Index(id), percent);
    risk.m_nProbabilityType = removeLinks ? kRiskRemoveLinksToOtherTasks : kRiskKeepLinksToOtherTasks;
    return risk;
  }
  CRisk& AddCalendarRisk(int calendar, std::vector<CRiskCalendar> entries) {
    CRisk& risk = AddRisk(kRiskKindCalendar);
    risk.m_nCalendarIndex = calendar;
    risk.m_lstCalendar = std::move(entries);
    return risk;
  }

  // Prepares the risks' run data and the applier.
  void Prepare() {
    inputs.Prepare(list);
    applier.PrepareRun(list, inputs, runValues);
  }
  // The risk's uniform number in the numbers the applier reads (0 for risks
  // given none).
  void SetSample(const CRisk& risk, double sample) {
    samples.resize(list.size(), 0.0);
    samples[static_cast<std::size_t>(RiskIndex(risk))] = sample;
    applier.SetSamples(samples);
  }

  // ---- IRiskIterationServices ----------------------------------------------
  void AddRunError(const std::string& text) override { errors.push_back(text); }
  void RollUpSubResourceQuantities() override { ++rollUps; }
  bool ParseRiskDate(std::string_view text, int& date) const override {
    if (text.size() != 10) return false;
    const int year = static_cast<int>(ParseIntegerPrefix(text.substr(0, 4)));
    const int month = static_cast<int>(ParseIntegerPrefix(text.substr(5, 2)));
    const int day = static_cast<int>(ParseIntegerPrefix(text.substr(8, 2)));
    if (!IsValidCivilDate(year, month, day)) return false;
    date = Date(year, month, day);
    return date > 0;
  }

  ApplicationContext context;
  PlanRecords records;
  PlanNumberFormat numbers;
  PlanResources resources{context, records, numbers};
  PlanNetwork network{context, records, resources};
  PlanCalendars calendars;
  std::deque<CRisk> risks;  // stable addresses
  std::vector<const CRisk*> list;
  PreparedRiskInputs inputs;  // by list position
  std::vector<double> samples;  // by list position
  RiskCalendarRunValues runValues;
  std::vector<std::string> errors;
  int rollUps = 0;
  CLink scratchLink;
  RiskSampleApplier applier;
};

}  // namespace quel
