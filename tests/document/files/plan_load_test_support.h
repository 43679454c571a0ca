#pragma once
// Helpers of the plan loader tests: a plan with records of every kind, a
// host that records the document steps the loader asks for, and loading of
// bytes into a fresh document, or of a plan's file saved through the
// document.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/document_shell.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/native_plan_writer.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/calendars/resource_calendars.h"
#include "tests/document/files/plan_file_test_support.h"

namespace quel {

// Tasks in a chain of FS links, a summary of nothing, three resources and a
// crew (own "6 Day" with a worker on "Standard") after the plan's own
// resources, assignments in the tasks' blocks, a split, a calendar exception
// and a few settings.
inline void PopulatePlan(PlanFileHarness& plan, int taskCount) {
  CBrenmoDoc& doc = plan.Doc();
  PlanRecords& records = doc.GetRecords();
  for (int i = 0; i < taskCount; ++i) {
    CTask task = records.GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.Description = "Task " + std::to_string(i);
    task.RemainingDuration = 1 + i % 9;
    task.Calendar = i % 4 - 1;
    task.ActualStart = i % 3 == 0 ? 100 + i : 0;
    task.ActualFinish = task.ActualStart > 0 ? task.ActualStart + 2 : 0;
    task.PredecessorCount = i > 0 ? 1 : 0;
    task.SuccessorCount = i + 1 < taskCount ? 1 : 0;
    task.FirstLink = i == 0 ? 0 : 2 * i - 1;
    if (i < 4) {
      task.FirstAssignment = i;
      task.AssignmentCount = 1;
    }
    records.AppendTask(task);
  }
  for (int i = 0; i + 1 < taskCount; ++i) {
    CLink successor;
    successor.Task = i + 1;
    successor.Kind = kLinkFinishToStart;
    successor.Lag = i % 3;
    successor.LagCalendar = i % 5 - 3;
    successor.Reserved28 = 2 * i + 1;
    CLink predecessor = successor;
    predecessor.Task = i;
    predecessor.Reserved28 = 2 * i + 2;
    records.AppendLinkRecord(successor);
    records.AppendLinkRecord(predecessor);
  }
  // The new plan's own resources come first.
  const int firstResource = doc.GetRecords().GetResourceCount();
  const int calendars[] = {-1, 0, 2};
  for (int r = 0; r < 3; ++r) {
    CResource resource;
    resource.ID = "R" + std::to_string(r);
    resource.Number = r + 1;
    resource.Cost = 10.0 * (r + 1);
    resource.Calendar = calendars[r];
    doc.AppendResource(resource);
  }
  CResource crew;
  crew.ID = "CREW";
  crew.Number = 4;
  crew.Calendar = doc.GetSixDayCalendar();
  crew.SubResources.push_back({firstResource + 1, 0, 2.0, -1, 0});
  doc.AppendResource(crew);
  for (int a = 0; a < 4 && a < taskCount; ++a) {
    CAssignment assignment;
    assignment.Resource = firstResource + a;
    assignment.Amount = a + 0.5;
    assignment.Loading = kLoadingNormal;
    doc.AppendAssignment(assignment);
  }
  PlanCalendars& calendarTable = doc.GetCalendars();
  calendarTable.ApplyCalendarException(0, calendarTable.AddCalendarException("Holiday", 200, 202, {0}), true);
  doc.GetSplitTable().AppendSplit(120, 125);
  doc.PlanInfo().Title = "Populated";
  plan.Values().planExtraText = "extra text";
  // The state a loaded plan has: effective calendars and rolled-up costs.
  RebuildResourceCalendars(records, calendarTable, nullptr);
}

inline std::string StorePlanBytes(PlanFileHarness& plan) {
  CArchive archive = CArchive::ForStoring("test.plan");
  if (!StorePlan(archive, plan.Parts())) throw std::runtime_error("not stored");
  return archive.TakeBuffer();
}

// Records the document steps in the order the loader asks for them.
class RecordingLoadHost : public PlanLoadHost {
 public:
  bool LoadVersion7(CArchive& archive, ApplicationContext&, PlanLoadResult&) override {
    calls.push_back("LoadVersion7 at " + std::to_string(archive.GetPosition()));
    return version7Result;
  }
  void ApplyPendingCorrelations() override { calls.push_back("ApplyPendingCorrelations"); }
  void UpdateRiskCache() override { calls.push_back("UpdateRiskCache"); }
  void UpdateProfilesInUseFlag() override { calls.push_back("UpdateProfilesInUseFlag"); }
  void AfterResourceCalendarsRebuilt() override { calls.push_back("AfterResourceCalendarsRebuilt"); }
  void AfterPlanRead() override { calls.push_back("AfterPlanRead"); }
  bool ConvertPlanningUnits(std::string& reason) override {
    calls.push_back("ConvertPlanningUnits");
    if (!convertResult) reason = "Its planning units were not converted, so it was not opened.";
    return convertResult;
  }
  void SetViewsLoading(bool loading) override { calls.push_back(loading ? "ViewsLoading on" : "ViewsLoading off"); }
  void RunTimeAnalysisAndUpdateViews() override {
    calls.push_back("RunTimeAnalysisAndUpdateViews");
    if (analysisFails) throw std::runtime_error("analysis failed");
  }
  void ActivatePlanView() override { calls.push_back("ActivatePlanView"); }
  bool IsQuietAutomationOpen() const override { return quiet; }

  std::vector<std::string> calls;
  bool version7Result = true;
  bool convertResult = false;
  bool analysisFails = false;
  bool quiet = false;
};

struct LoadedPlan {
  std::unique_ptr<PlanFileHarness> plan;
  PlanLoadResult result;
  std::size_t remaining = 0;
};

inline LoadedPlan LoadPlanBytes(DocumentTestContext& context, const std::string& bytes, PlanLoadHost& host) {
  LoadedPlan loaded;
  loaded.plan = std::make_unique<PlanFileHarness>(context, false);
  CArchive archive = CArchive::ForLoading(bytes, "test.plan");
  archive.SetContext(&context.Context());
  loaded.result = LoadPlan(archive, loaded.plan->Parts(), host);
  loaded.remaining = archive.Remaining();
  return loaded;
}

// Saves the plan to the file and opens that file into a fresh document,
// both through the shell. The fresh document opens it as a copy (the
// saving plan holds the file's lock). Null, with the failure reported, when
// the opening is refused.
inline std::unique_ptr<CBrenmoDoc> SaveAndReopenPlan(DocumentTestContext& context, IPlanDocumentShell& shell,
                                                     CBrenmoDoc& plan, const std::filesystem::path& file) {
  plan.SetDocumentShell(&shell);
  EXPECT_TRUE(plan.OnSaveDocument(file)) << file;
  auto reopened = context.MakeDocument();
  reopened->SetDocumentShell(&shell);
  reopened->SetOpenedAsCopy(true);
  if (!reopened->OnOpenDocument(file)) {
    ADD_FAILURE() << file << " refused: \"" << reopened->GetLastLoadResult().failure << "\"";
    return nullptr;
  }
  return reopened;
}

}  // namespace quel
