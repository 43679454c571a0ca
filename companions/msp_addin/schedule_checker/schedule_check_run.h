#pragma once
// One run of the schedule checker over a Microsoft Project project: the
// tasks it walks, the report document it fills, the tasks it bookmarks, and
// what the failure message names (the task and the check under way).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "companions/common/text_progress.h"
#include "companions/msp_addin/schedule_checker/checker_options.h"
#include "core/text/user_locale.h"
#include "platform/automation/dispatch.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

struct PlanStatistics {
  long normal = 0;
  long summary = 0;
  long milestone = 0;
  long summaryMilestone = 0;
  long taskTotal = 0;
  long completed = 0;
  long links = 0;
  long resourceDemands = 0;
  double cost = 0;
};

struct ScheduleCheckRun {
  ScheduleCheckRun(Ref<Dispatch> application, Ref<Dispatch> project, ScheduleCheckerOptions options);

  Ref<Dispatch> application;
  Ref<Dispatch> project;
  ScheduleCheckerOptions options;
  bool visibleTasksOnly = false;
  // The task set by row; a blank row is null.
  std::vector<Ref<Dispatch>> tasks;
  UserLocale locale = UserLocale::FromEnvironment();
  ITextProgress* progress = nullptr;
  PlanStatistics statistics;
  CXmlDocumentWrapper report;

  long currentTaskId = -1;
  std::string currentTaskName;
  std::string currentCheck;
  // Unique identifiers of reported tasks, each once, in the order reported.
  std::vector<std::string> bookmarks;

  void AddBookmarkTask(Dispatch& task);
  // Every task of the set in row order, blank rows skipped; each one counted
  // for the progress window's percentage and named for a failure message
  // before `visit` sees it.
  void ForEachTask(const std::function<void(Dispatch&)>& visit);

 private:
  std::set<std::string> bookmarked_;
};

// "Summary and Milestone", "Summary", "Milestone" or "Normal".
std::string TaskTypeText(Dispatch& task);
// A duration in working minutes as the application writes it in the
// project's duration unit; a duration's text is kept as it is.
std::string FormatDuration(ScheduleCheckRun& run, const Variant& value);
// The short date, and the time when it is not midnight.
std::string GeneralDateText(double oleDate, const UserLocale& locale);
// At most 15 significant digits, the user's decimal symbol, no grouping.
std::string NumberText(double value, const UserLocale& locale);

// An element with a text (none for the empty text), appended as a copy.
void AddChild(CXmlNodeWrapper& parent, std::string_view name, std::string_view text);
// `Task`, `FromTask`: identifier, name and type of the task (and `RDur`).
void AddTaskReference(ScheduleCheckRun& run, CXmlNodeWrapper& parent, std::string_view element, Dispatch& task,
                      bool withRemainingDuration);
// `ToTask`: the link's task identifier, the successor's name and type.
void AddLinkedTaskReference(CXmlNodeWrapper& parent, long linkId, Dispatch* successor);
// A new element of the report, to be appended to the root when complete.
CXmlNodeWrapper NewReportElement(ScheduleCheckRun& run, std::string_view name, std::string_view text = {});
void AppendSection(ScheduleCheckRun& run, const CXmlNodeWrapper& section);
// Appends a complete finding to its section and bookmarks its task.
void AddFinding(ScheduleCheckRun& run, CXmlNodeWrapper& section, const CXmlNodeWrapper& finding, Dispatch& task);

}  // namespace quel
