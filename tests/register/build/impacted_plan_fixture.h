/*
 * Builds risk plans from a small source plan and lets tests read the results back from disk. A
 * test adds tasks, links, risks and impacts in memory, then calls Build, which saves the source,
 * ticks the wanted plans and runs the builder against a host without windows. OpenBuilt then loads
 * a built file into a fresh document, so checks see what was saved and not what the builder held
 * in memory. The readers take that document and look tasks up by ID. Durations and lags are stored
 * in sub-units, and Day() converts them from and to days.
 */
#pragma once
// A saved source plan with tasks, links and register risks, a headless host
// that opens built plans from their files, and readers of the built plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_children.h"
#include "register/build/build_selections.h"
#include "register/build/risk_plan_builder.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_impact.h"
#include "register/risk_pid.h"
#include "register/window/register_options.h"
#include "risk/risk.h"
#include "tests/register/register_test_plan.h"
#include "risk/risk_codes.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

// Owns the plans the builder opens and records its other requests in public lists that a test can
// inspect.
class HeadlessBuildHost final : public IRiskPlanBuildHost {
 public:
  HeadlessBuildHost(ApplicationContext& context, CBrenmoDoc& source) : context_(context), source_(source) {}

  CBrenmoDoc* OpenBuiltPlan(const std::filesystem::path& path) override {
    auto plan = std::make_unique<CBrenmoDoc>(context_);
    // A file that cannot be opened gives null, and the half-made document is destroyed here
    // without entering the list.
    if (!plan->OnOpenDocument(path)) return nullptr;
    opened.push_back(std::move(plan));
    // The pointer survives later growth of the list, because the documents are held by unique_ptr;
    // it ends when the plan is closed.
    return opened.back().get();
  }
  std::vector<CBrenmoDoc*> OpenPlans() override {
    // The source comes first and is not owned by the host, so closing built plans never destroys
    // it.
    std::vector<CBrenmoDoc*> plans{&source_};
    for (const auto& plan : opened) plans.push_back(plan.get());
    return plans;
  }
  void ClosePlanUnsaved(CBrenmoDoc& plan) override {
    // The path is copied first because the erase below destroys the document. The caller's
    // reference is dead once this returns.
    closed.push_back(plan.GetPathName());
    plan.OnCloseDocument();
    std::erase_if(opened, [&](const auto& held) { return held.get() == &plan; });
  }
  void MarkBuiltPlan(CBrenmoDoc& plan) override { marked.push_back(&plan); }
  void SetStatus(const std::string& text) override { statuses.push_back(text); }

  std::vector<std::unique_ptr<CBrenmoDoc>> opened;
  std::vector<std::filesystem::path> closed;
  std::vector<CBrenmoDoc*> marked;
  std::vector<std::string> statuses;

 private:
  ApplicationContext& context_;
  CBrenmoDoc& source_;
};

class ImpactedPlanTest : public ::testing::Test {
 protected:
  ImpactedPlanTest() {
    // With the time now at the plan start, no plan time has passed yet when the tests add their
    // work.
    Doc().PlanInfo().TimeNow = Doc().PlanInfo().StartDate;
    sourcePath_ = folder_.path() / "Bridge.plan";
  }
  ~ImpactedPlanTest() override {
    // The host's documents were made on the context that plan_ supplies, so they go before the
    // source document is closed.
    host_.opened.clear();
    Doc().OnCloseDocument();
  }

  CBrenmoDoc& Doc() { return plan_.Doc(); }
  ScriptedPrompt& Prompt() { return plan_.Prompt(); }
  int Day() { return Doc().SubUnitsPerDay(); }

  int AddTask(const std::string& id, int days) {
    const int index = Doc().AppendNewTask(false);
    CTask& task = *Doc().GetTask(index);
    task.ID = id;
    task.Description = "Task " + id;
    task.RemainingDuration = days * Day();
    // The ID was written straight into the record, so the lookup by ID that Index relies on must
    // be told its index is stale.
    Doc().GetRecords().InvalidateTaskIdIndex();
    return index;
  }
  int Index(CBrenmoDoc& plan, const std::string& id) {
    // Stays -1 when the ID is unknown, which tests use to check that a task is absent.
    int index = -1;
    plan.LookupTaskIndex(id, index);
    return index;
  }
  void LinkTasks(const std::string& from, const std::string& to, int kind, int lagDays = 0) {
    // ASSERT_TRUE leaves just this helper on failure; the calling test records the failure but
    // carries on.
    ASSERT_TRUE(Doc().AddLink(Index(Doc(), from), Index(Doc(), to), lagDays * Day(), kind, false));
  }
  CQualitativeRisk& AddRisk(const std::string& id, int type, double probability, int status = kRiskOpen) {
    auto risk = std::make_unique<CQualitativeRisk>(context_);
    risk->ID = id;
    risk->Title = "Risk " + id;
    risk->Type = type;
    risk->Status = status;
    risk->Quantified = true;
    risk->PreMitigation.ProbabilityPercent = probability;
    // Both assessments start with the same probability, so the two plans differ in it only if a
    // test changes one.
    risk->PostMitigation.ProbabilityPercent = probability;
    risks_.push_back(std::move(risk));
    return *risks_.back();
  }
  // The same impact in both assessments; days for the duration.
  CRiskImpact& AddImpact(CQualitativeRisk& risk, const std::string& taskId, int shape, int minimum, int likely,
                         int maximum) {
    // A local task that carries nothing but the ID; the impact gets its task by that name and not
    // by a plan index.
    CTask named;
    named.ID = taskId;
    CRiskImpact impact(&risk, named, shape);
    // Impacts start without a cost and uncorrelated; ChangeImpacts is the way to switch these on.
    impact.CostShape = kShapeNone;
    impact.DurMin = minimum * Day();
    impact.DurLikely = likely * Day();
    impact.DurMax = maximum * Day();
    impact.Correlate = false;
    impact.CorrelateExistence = false;
    risk.PostMitigation.TaskImpacts.push_back(impact);
    risk.PreMitigation.TaskImpacts.push_back(impact);
    // This refers to the copy before mitigation, so edits through it do not reach the other
    // assessment. The impacts are stored by value, so another AddImpact on the same risk may
    // invalidate it.
    return risk.PreMitigation.TaskImpacts.back();
  }
  // Both assessments' impact at the position take the change.
  template <typename Change>
  void ChangeImpacts(CQualitativeRisk& risk, Change change) {
    // Visits all impacts added so far, not a single position: a risk on three tasks gets six
    // calls, three per assessment.
    for (CRiskImpact& impact : risk.PreMitigation.TaskImpacts) change(impact);
    for (CRiskImpact& impact : risk.PostMitigation.TaskImpacts) change(impact);
  }

  std::vector<CQualitativeRisk*> Risks() const {
    std::vector<CQualitativeRisk*> risks;
    for (const auto& risk : risks_) risks.push_back(risk.get());
    return risks;
  }
  // Saves the source and builds the checked plans from every risk.
  bool Build(std::vector<bool> checked = {true, true}, bool save = true) {
    // A failed save stops the build. The built files take their names from this one, as
    // Bridge.plan leads to Bridge-Pre-mitigated.plan.
    if (save && !Doc().DoSave(sourcePath_, true)) return false;
    selections_.Fill(Doc(), Risks(), RegisterRiskPlanNames(), 0, Doc().Context().GetProfile());
    // The loop ends at the shorter list, and a plan beyond it keeps the tick that Fill gave it.
    // {true, false} leaves just the plan before mitigation.
    for (std::size_t i = 0; i < checked.size() && i < selections_.plans.size(); ++i) selections_.plans[i].checked = checked[i];
    return BuildImpactedRiskPlans({Doc(), selections_, options_, userFields_}, host_);
  }
  std::filesystem::path BuiltPath(const std::string& plan) const { return folder_.path() / ("Bridge-" + plan + ".plan"); }
  // The built plan read again from its file.
  std::unique_ptr<CBrenmoDoc> OpenBuilt(const std::string& plan = "Pre-mitigated") {
    auto built = std::make_unique<CBrenmoDoc>(plan_.Context());
    built->SetOpenedAsCopy(true);
    // A plan that was not ticked has no file in the fresh folder, so this gives null and callers
    // check for it.
    if (!built->OnOpenDocument(BuiltPath(plan))) return nullptr;
    return built;
  }

  // Readers of a built plan.
  const CTask& Task(CBrenmoDoc& plan, const std::string& id) {
    const int index = Index(plan, id);
    EXPECT_GE(index, 0) << id;
    // An unknown ID records a failure but still returns a valid reference, so the remaining checks
    // can run. It is static because the reference outlives the call.
    static const CTask missing;
    return index >= 0 ? *plan.GetTask(index) : missing;
  }
  std::string ParentId(CBrenmoDoc& plan, const std::string& id) {
    const int parent = GetParentTaskIndex(plan.GetRecords(), Index(plan, id));
    // Empty for a task at the top level.
    return parent >= 0 ? plan.GetTask(parent)->ID : std::string();
  }
  std::string Field(CBrenmoDoc& plan, const std::string& id, const std::string& name) {
    return plan.GetTaskUserFieldTextByName(Task(plan, id), name);
  }
  // Logic links "from>to kind lag(days)" into the task, sorted.
  std::vector<std::string> LinksInto(CBrenmoDoc& plan, const std::string& id) {
    std::vector<std::string> links;
    const CTask& task = Task(plan, id);
    // A task's incoming links lie in one run that starts at FirstLink, so no search over the
    // plan's links is needed.
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
      const CLink& link = *plan.GetLink(i);
      if (IsHierarchyLinkKind(link.Kind)) continue;
      // A start-to-finish link from P2 with a lag of 2 * Day() reads "P2>B:OPPNODE SF 2". The
      // division drops any part of a day.
      links.push_back(plan.GetTask(link.Task)->ID + ">" + id + " " + KindName(link.Kind) + " " +
                      std::to_string(link.Lag / Day()));
    }
    // Sorting frees the expected lists from the order in which the builder inserted the links.
    std::sort(links.begin(), links.end());
    return links;
  }
  static std::string KindName(int kind) {
    // The position in the table is the link code, so the order has to match the codes; anything
    // outside 0 to 3 becomes "?".
    static const char* names[] = {"SS", "SF", "FS", "FF"};
    return kind >= 0 && kind < 4 ? names[kind] : "?";
  }
  // One line per task: ID, type, parent, RiskTaskType, the logic links into
  // it, remaining days, its duration risk (type min/likely/max in days),
  // existence percent and same-as parent, and its assignments.
  std::string DumpBuiltPlan(CBrenmoDoc& plan) {
    std::string dump;
    for (int i = 0; i < plan.GetTaskCount(); ++i) {
      const CTask& task = *plan.GetTask(i);
      const std::string id = task.ID;
      dump += id + " | type " + std::to_string(task.TaskType) + " | parent " + ParentId(plan, id) + " | " +
              plan.GetTaskUserFieldTextByName(task, "RiskTaskType") + " | rem " +
              std::to_string(task.RemainingDuration / Day()) + " | links";
      for (const std::string& link : LinksInto(plan, id)) dump += " [" + link + "]";
      // A task without a duration risk gives null and the whole part is left out. Values are cut
      // to whole days, so a single value of 5 days reads 5/5/5.
      if (const CRisk* duration = plan.GetRisk(task.DurationRisk))
        dump += " | duration " + std::to_string(duration->m_nType) + " " +
                std::to_string(static_cast<int>(duration->Param(kRiskParamMin)) / Day()) + "/" +
                std::to_string(static_cast<int>(duration->Param(kRiskParamMostLikely)) / Day()) + "/" +
                std::to_string(static_cast<int>(duration->Param(kRiskParamMax)) / Day());
      // The percentage is cut to a whole number: 60.0 prints as "exists 60", followed by "same-as"
      // when the risk has a parent.
      if (const CRisk* existence = plan.GetRisk(task.ExistenceRisk))
        dump += " | exists " + std::to_string(static_cast<int>(existence->GetExistenceProbability())) +
                (existence->m_nCorrelParent >= 0 ? " same-as" : "");
      for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
        const CAssignment& assignment = *plan.GetAssignment(a);
        dump += " | " + plan.GetResource(assignment.Resource)->ID + " " + std::to_string(static_cast<int>(assignment.Amount)) +
                (assignment.Risk >= 0 ? " risk" : "");
      }
      dump += "\n";
    }
    return dump;
  }
  // The dump against the reviewed file in tests/data/register_build.
  void ExpectDumpMatches(CBrenmoDoc& plan, const std::string& name) {
    const std::filesystem::path golden = SourceTreePath("tests/data/register_build") / name;
    const std::string dump = DumpBuiltPlan(plan);
    // Binary mode compares the bytes as they are, so the expected file needs plain "\n" line ends.
    std::ifstream in(golden, std::ios::binary);
    // If the file did not open, its size is not asked for, which would throw; the text stays empty
    // and the comparison fails.
    std::string expected(static_cast<std::size_t>(in ? std::filesystem::file_size(golden) : 0), '\0');
    in.read(expected.data(), static_cast<std::streamsize>(expected.size()));
    EXPECT_EQ(dump, expected) << golden;
  }
  const CRisk* DurationRiskOf(CBrenmoDoc& plan, const std::string& id) { return plan.GetRisk(Task(plan, id).DurationRisk); }
  const CRisk* ExistenceRiskOf(CBrenmoDoc& plan, const std::string& id) { return plan.GetRisk(Task(plan, id).ExistenceRisk); }
  // Null when the task has no assignment of that resource, which tests use to show that a resource
  // has moved away.
  const CAssignment* AssignmentOf(CBrenmoDoc& plan, const std::string& id, const std::string& resource) {
    return plan.FindTaskAssignmentById(Task(plan, id), resource);
  }

  // Members are destroyed in reverse order, so the folder outlasts the documents, and plan_
  // outlasts the scheme, context and host that refer to it. Keep this order.
  TempDir folder_;
  RegisterTestPlan plan_;
  CRiskPID scheme_{&plan_.Doc()};
  RiskRegisterContext context_{plan_.Doc(), &scheme_, false};
  std::vector<std::unique_ptr<CQualitativeRisk>> risks_;
  RR2Options options_;
  UserFieldDefinitions userFields_;
  RiskPlanBuildSelections selections_;
  HeadlessBuildHost host_{plan_.Context(), plan_.Doc()};
  std::filesystem::path sourcePath_;
};

}  // namespace quel
