/*
 * Gathers a plan's figures in one structure and turns them into text in two ways, as an XML
 * element and as the strings of a dialog page. Both outputs start from their own call of
 * ComputePlanStatistics, which walks the tasks, links and resources and reads the finish from the
 * time analysis, so they share the counting rules but not the formatting. The plan is only read,
 * and a later change to it shows up at the next call.
 */
#include "document/plan_services/plan_statistics.h"

#include <exception>

#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

// Adds one task to exactly one type count and to at most one progress count. The progress counts
// therefore need not add up to the total: an ordinary task with an actual finish but no actual
// start falls into none of them.
void CountTask(const CTask& task, PlanStatistics& figures) {
  switch (task.TaskType) {
    case kTaskNormal: ++figures.normal; break;
    case kTaskSummary: ++figures.summary; break;
    case kTaskMonitor: ++figures.monitor; break;
    case kTaskHammock: ++figures.hammock; break;
    default: ++figures.milestone; break;
  }
  // An actual date of zero or less means that the event has not happened.
  const bool started = task.ActualStart > 0;
  const bool finished = task.ActualFinish > 0;
  if (started && finished) ++figures.completed;
  // Milestones are never in progress. One without an actual start counts as not started even if it
  // has an actual finish, and one with only an actual start is left out of the progress counts.
  if (IsMilestoneTaskType(task.TaskType)) {
    if (!started) ++figures.notStarted;
  } else {
    if (started && !finished) ++figures.inProgress;
    if (!started && !finished) ++figures.notStarted;
  }
}

void AppendChild(CXmlDocumentWrapper& xml, CXmlNodeWrapper& parent, std::string_view name, std::string_view text) {
  parent.AppendChild(xml.CreateElement(name, text));
}

}  // namespace

PlanStatistics ComputePlanStatistics(const CBrenmoDoc& plan) {
  PlanStatistics figures;
  const PlanRecords& records = plan.GetRecords();
  // Position of the current task in the walk, which GetTaskCost takes in place of the task itself.
  // It must advance for every task, including those skipped below, or later costs would come from
  // the wrong tasks.
  int index = 0;
  records.Tasks().ForEach([&](const CTask& task) {
    CountTask(task, figures);
    // Only level 0 is summed, since a summary's cost may already cover the tasks below it and
    // adding those too would count them twice.
    if (task.SummaryLevel == 0 && task.TaskType != kTaskMonitor) {
      figures.budgetCost += plan.GetTaskCost('b', index);
      figures.remainingCost += plan.GetTaskCost('r', index);
      figures.earnedCost += plan.GetTaskCost('e', index);
      figures.actualCost += plan.GetTaskCost('a', index);
    }
    ++index;
  });
  figures.total = records.GetTaskCount();
  // Has to follow the task walk, which completes both sums. With 300 remaining and 200 actual the
  // total is 500; budget and earned cost play no part.
  figures.totalCost = figures.remainingCost + figures.actualCost;

  int linkHalves = 0;
  records.Links().ForEach([&](const CLink& link) {
    // The range test relies on the dependency kinds lying next to each other, from start-to-start
    // to finish-to-finish. A new dependency kind outside that range would not be counted.
    if (link.Kind >= kLinkStartToStart && link.Kind <= kLinkFinishToFinish) ++linkHalves;
  });
  // Three dependencies are stored as six halves and give 3.
  figures.links = linkHalves / 2;

  figures.resources = records.GetResourceCount();
  records.Resources().ForEach([&](const CResource& resource) {
    if (resource.SubResourceCount() > 0) ++figures.resourceTeams;
  });
  figures.resourceDemands = records.GetAssignmentCount();
  figures.calendars = plan.GetCalendars().GetCalendarCount();
  figures.planFinish = plan.GetTimeAnalysis().GetPlanFinish();
  return figures;
}

// The element is built in a local wrapper and handed to node only once it is complete, so the
// caller never receives a partly filled one. A standard exception on the way, from the computation
// as well as from the XML calls, ends in an empty node and 0.
int CDocStats::WriteXml(CXmlDocumentWrapper& xml, CXmlNodeWrapper& node) const {
  try {
    const PlanStatistics figures = ComputePlanStatistics(document_);
    const PlanInformation& info = document_.PlanInfo();
    CXmlNodeWrapper element = xml.CreateElement("PlanStatistics");
    AppendChild(xml, element, "Title", document_.GetTitle());
    AppendChild(xml, element, "Name", document_.GetPathName().string());
    AppendChild(xml, element, "Calendars", IntToText(figures.calendars));
    AppendChild(xml, element, "Links", IntToText(figures.links));
    AppendChild(xml, element, "Resources", IntToText(figures.resources));
    AppendChild(xml, element, "ResourceTeams", IntToText(figures.resourceTeams));
    AppendChild(xml, element, "ResourceDemands", IntToText(figures.resourceDemands));
    // Formatted without the finish sense, unlike the Statistics page, so the two texts for the
    // same finish can differ.
    AppendChild(xml, element, "ExpectedEndDate", document_.FormatDate(figures.planFinish, false));
    // Counts from time now, not from the plan start, with both ends included: a finish of 120 and
    // a time now of 101 give 20. The result is negative when the finish lies well before time now.
    // The cast makes the subtraction run in the wider type.
    AppendChild(xml, element, "TotalDuration",
                IntToText(static_cast<long long>(figures.planFinish) - info.TimeNow + 1));
    AppendChild(xml, element, "BudgetCost", CBrenmoDoc::DoubleToText(figures.budgetCost));
    AppendChild(xml, element, "RemainingCost", CBrenmoDoc::DoubleToText(figures.remainingCost));
    // The earned cost sum goes out under the name ExpectedCost.
    AppendChild(xml, element, "ExpectedCost", CBrenmoDoc::DoubleToText(figures.earnedCost));
    AppendChild(xml, element, "ActualCost", CBrenmoDoc::DoubleToText(figures.actualCost));
    AppendChild(xml, element, "TotalCost", CBrenmoDoc::DoubleToText(figures.totalCost));
    // Keeps the appended node, so that the task counts below become children of TaskSummary rather
    // than of the outer element.
    CXmlNodeWrapper tasks = element.AppendChild(xml.CreateElement("TaskSummary"));
    AppendChild(xml, tasks, "Normal", IntToText(figures.normal));
    AppendChild(xml, tasks, "Summary", IntToText(figures.summary));
    AppendChild(xml, tasks, "Milestone", IntToText(figures.milestone));
    AppendChild(xml, tasks, "Monitor", IntToText(figures.monitor));
    AppendChild(xml, tasks, "Hammock", IntToText(figures.hammock));
    AppendChild(xml, tasks, "TaskTotal", IntToText(figures.total));
    AppendChild(xml, tasks, "CompletedTasks", IntToText(figures.completed));
    AppendChild(xml, tasks, "InprogressTasks", IntToText(figures.inProgress));
    AppendChild(xml, tasks, "NonStartTasks", IntToText(figures.notStarted));
    node = element;
    return 1;
  } catch (const std::exception&) {
    node = CXmlNodeWrapper();
    return 0;
  }
}

int WritePlanStatistics(const CBrenmoDoc& plan, CXmlDocumentWrapper& xml, CXmlNodeWrapper& node) {
  return CDocStats(plan).WriteXml(xml, node);
}

StatisticsPageTexts BuildStatisticsPageTexts(const CBrenmoDoc& plan) {
  const PlanStatistics figures = ComputePlanStatistics(plan);
  StatisticsPageTexts texts;
  texts.normal = IntToText(figures.normal);
  texts.summary = IntToText(figures.summary);
  texts.milestone = IntToText(figures.milestone);
  texts.hammock = IntToText(figures.hammock);
  texts.monitor = IntToText(figures.monitor);
  texts.total = IntToText(figures.total);
  texts.completed = IntToText(figures.completed);
  texts.calendars = IntToText(figures.calendars);
  texts.links = IntToText(figures.links);
  texts.resources = IntToText(figures.resources);
  texts.resourceTeams = IntToText(figures.resourceTeams);
  texts.resourceDemands = IntToText(figures.resourceDemands);
  texts.planFinish = plan.FormatDate(figures.planFinish, true);
  // A span of the calendar, not of working time: counted in 24-hour days and
  // 7-day weeks, or an hour plan would show three times its days.
  texts.planDuration = plan.FormatDuration(figures.planFinish - plan.PlanInfo().StartDate + 1, true);
  // Costs use the plan's own cost format here, whereas the XML element takes them through
  // DoubleToText.
  texts.budget = plan.FormatCost(figures.budgetCost);
  texts.remaining = plan.FormatCost(figures.remainingCost);
  texts.earned = plan.FormatCost(figures.earnedCost);
  texts.actual = plan.FormatCost(figures.actualCost);
  texts.totalCost = plan.FormatCost(figures.totalCost);
  return texts;
}

}  // namespace quel
