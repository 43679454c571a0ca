/*
 * The constructor does all the work in one pass: it fills a new document, links each child row to
 * the latest summary above it, runs the time analysis once and only then creates and lays out the
 * view. The document is built on the context and the view on the document, so member order
 * matters: destruction runs in reverse and takes the view first.
 */
#pragma once
// A plan of 50,000 tasks for the Gantt chart's printing benchmarks: summaries
// of nine tasks each, their tasks spread over a year, and a Gantt view on it.
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/barchart/view_barchart.h"

namespace quel {

struct BarchartPrintBenchPlan {
  static constexpr int kTasks = 50000;
  static constexpr int kChildren = 9;
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan = std::make_unique<CBrenmoDoc>(context);
  std::unique_ptr<CViewBarchart> view;

  BarchartPrintBenchPlan() {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    doc.PlanInfo().Title = "Printed plan";
    // One record is reused for all rows, so each field that differs between summary and child is
    // set on both branches.
    CTask task = doc.GetRecords().GetDefaultTask();
    int summary = -1;
    for (int i = 0; i < kTasks; ++i) {
      const bool isSummary = i % (kChildren + 1) == 0;
      task.ID = "T" + std::to_string(i);
      task.Description = "Printed task " + std::to_string(i);
      task.TaskType = isSummary ? kTaskSummary : kTaskNormal;
      task.SummaryLevel = isSummary ? 0 : 1;
      task.RemainingDuration = isSummary ? 0 : 1 + i % 7;
      task.ConstraintType = isSummary ? 0 : kConstraintStartOnOrAfter;
      // Row 53 starts 371 % 365 = 6 days after the plan's start.
      task.ConstraintDate = isSummary ? 0 : doc.PlanInfo().StartDate + (i * 7) % 365;
      doc.AppendTask(task, false);
      if (isSummary)
        summary = i;
      else
        doc.AddParentChildLinks(summary, i);
    }
    doc.RunTimeAnalysis(0, 0);
    view = std::make_unique<CViewBarchart>(&doc);
    view->RecalcLayout();
  }
};

}  // namespace quel
