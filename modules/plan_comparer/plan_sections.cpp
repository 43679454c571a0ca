/*
 * Writes the plan-level sections of the comparison report: titles, added and deleted tasks, plan
 * dates, calendars, resources and escalation data. Each section reads both plans through
 * automation calls and writes to the report's one writer, so the cells land on whatever row is
 * current and the order of calls shapes the page. SetPlanTitles has to come first, since the
 * sections put its titles in their headings. The task section can also collect the IDs both plans
 * share into the report context.
 */
#include <algorithm>
#include <functional>

#include "modules/common/automation_calls.h"
#include "modules/common/locale_numbers.h"
#include "modules/common/report_texts.h"
#include "modules/plan_comparer/comparison_calls.h"
#include "modules/plan_comparer/report_context.h"

namespace quel::comparer {
namespace {

// Each member of the collection, each visit on its own: a failing visit
// (or a failing walk) ends only itself.
void ForEachIgnoringFailures(Dispatch& collection, const std::function<void(Dispatch&)>& visit) {
  // The inner guard covers one visit, the outer one the walk. The collection itself is fetched by
  // the caller before this call, so a failure to get it is not caught here.
  IgnoringFailures([&] { ForEachMember(collection, [&](Dispatch& member) { IgnoringFailures([&] { visit(member); }); }); });
}

void StartSection(ReportContext& report, const std::string& title) {
  report.writer.AddReportRow();
  report.writer.AddReportRow();
  report.writer.WriteSectionTitle(title);
}

// A section listing names with what happened to them.
void StartNameDifferenceSection(ReportContext& report, const std::string& title) {
  // The section ends on a fresh row. Its users therefore write their cells first and add a row
  // afterwards, and a "No Difference" text can go straight onto the waiting row.
  StartSection(report, title + " " + report.titleB);
  report.writer.WriteHeaderCell("Name", 0);
  report.writer.WriteHeaderCell("Difference", 1);
  report.writer.AddReportRow();
}

// A lookup that finds nothing costs no exception: most tasks are found.
bool HasTask(Dispatch& tasks, const std::string& id) {
  try {
    const Ref<Dispatch> found = FindCollectionItem(tasks, id);
    // The ID is read back and must match exactly, so a lookup that answers with some other task
    // does not count as found.
    return found && GetText(*found, "ID") == id;
  } catch (const AutomationFailure&) {
    return false;
  }
}

// Writes to the current row; the caller must have started it.
void WriteTaskRow(ReportContext& report, Dispatch& task) {
  report.writer.WriteDataCell(GetText(task, "ID"), 0);
  report.writer.WriteDataCell(GetText(task, "Description"), 1);
  report.writer.WriteDataCell(std::to_string(GetLong(task, "RemainingDuration")), 2);
}

void WritePlanDateRow(ReportContext& report, const std::string& label, double dateA, double dateB) {
  ReportWriter& writer = report.writer;
  writer.AddReportRow();
  writer.WriteHeaderCell(label, 0);
  writer.WriteDataCell(LocaleDateText(dateA), 1);
  writer.WriteDataCell(LocaleDateText(dateB), 2);
  // The difference is plan B minus plan A in days: 45000 against 45010 gives 10, and an earlier
  // date in plan B gives a negative number.
  writer.WriteDataCell(dateA == dateB ? "No Difference" : LocaleNumberText(dateB - dateA) + " Days", 3);
}

// A collection member of the plan (Calendars, Resources) found by name.
bool HasNamed(Dispatch& plan, const char* collection, const std::string& name) {
  // Here a missing name may show itself as a null object or as a failing call; both answer false.
  try {
    return static_cast<bool>(GetObjectValue(*GetObjectValue(plan, collection), "Item", {Variant::Text(name)}));
  } catch (const AutomationFailure&) {
    return false;
  }
}

// Lists what planX has and planY lacks. The direction comes only from the order of the two plans,
// so swapping them turns a list of deletions into one of additions, and `kind` must be chosen to
// match.
void WriteMissingByName(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                        const std::string& kind, const char* collection) {
  ReportWriter& writer = report.writer;
  StartNameDifferenceSection(report, title);
  bool written = false;
  ForEachIgnoringFailures(*GetObjectValue(planX, collection), [&](Dispatch& item) {
    const std::string name = GetText(item, "Name");
    if (HasNamed(planY, collection, name)) return;
    writer.WriteDataCell(name, 0);
    writer.WriteDataCell(kind, 1);
    writer.AddReportRow();
    // Set only after the row is complete, so an item whose name cannot be read does not count as
    // written.
    written = true;
  });
  if (!written) writer.WriteDataCell("No Difference", 0);
}

// The plan's sub-resource of the named resource among `subResources`.
Ref<Dispatch> SubResourceNamed(Dispatch& subResources, const std::string& name) {
  Ref<Dispatch> found;
  ForEachMember(subResources, [&](Dispatch& sub) {
    // The first match is kept although the walk runs on to the end; the result is null when no
    // sub-resource has the name.
    if (!found && GetText(*GetObjectValue(sub, "Resource"), "Name") == name) found = Ref<Dispatch>(&sub);
  });
  return found;
}

std::string EscalationDateLabel(ReportContext& report, std::int32_t dateIndex) {
  // Plan A's date is preferred, and plan B's is used when plan A's cannot be read, as for an index
  // only plan B has. If both fail, the label has empty brackets.
  for (Dispatch* plan : {report.planA.Get(), report.planB.Get()}) {
    try {
      const double date = GetReal(*GetObjectValue(*plan, "Resources"), "EscalationDate", {Variant::I4(dateIndex)});
      return ReplacePlaceholders("Value Changed for Date (%x)", {Variant::Date(date)});
    } catch (const AutomationFailure&) {
    }
  }
  return ReplacePlaceholders("Value Changed for Date (%x)", {Variant::Text("")});
}

void WriteEscalationValueRows(ReportContext& report, Dispatch& resourceA, Dispatch& resourceB, std::int32_t last) {
  const std::string name = GetText(resourceA, "Name");
  const Ref<Dispatch> subsB = GetObjectValue(resourceB, "SubResources");
  ForEachIgnoringFailures(*GetObjectValue(resourceA, "SubResources"), [&](Dispatch& subA) {
    const Ref<Dispatch> subB = SubResourceNamed(*subsB, GetText(*GetObjectValue(subA, "Resource"), "Name"));
    constexpr std::int32_t kEscalated = 1;
    // Values are compared only where both sides have the escalated amount type; a sub-resource
    // without a partner in plan B is passed over.
    if (!subB || GetLong(subA, "AmountType") != kEscalated || GetLong(*subB, "AmountType") != kEscalated) return;
    // Index 1 is the initial value and index i above 1 belongs to escalation date i - 1, so value
    // 3 is labelled with date 2.
    for (std::int32_t i = 1; i <= last; ++i) {
      const std::string valueA = EscalationValueText(subA, i);
      const std::string valueB = EscalationValueText(*subB, i);
      // The texts are compared, not the numbers. "No Value" thus takes part: a value only one plan
      // has gives a row, while two missing ones are equal.
      if (valueA == valueB) continue;
      ReportWriter& writer = report.writer;
      writer.WriteDataCell(name, 0);
      writer.WriteDataCell(i == 1 ? "Value Changed for Initial Value" : EscalationDateLabel(report, i - 1), 1);
      writer.WriteDataCell(valueA, 2);
      writer.WriteDataCell(valueB, 3);
      writer.AddReportRow();
    }
  });
}

}  // namespace

void SetPlanTitles(ReportContext& report) {
  report.titleA = GetText(*GetObjectValue(*report.planA, "Information"), "Title");
  if (report.titleA.empty()) report.titleA = "Plan A";
  report.titleB = GetText(*GetObjectValue(*report.planB, "Information"), "Title");
  if (report.titleB.empty()) report.titleB = "Plan B";
  if (report.titleA == report.titleB) {
    report.titleA += "(A)";
    report.titleB += "(B)";
  }
}

// Leaves the last path on the current row without a row after it; StartSection adds its own rows
// before the next title.
void WriteTitleBlock(ReportContext& report) {
  ReportWriter& writer = report.writer;
  writer.WriteSectionTitle("Compared Plans");
  writer.WriteHeaderCell("Title", 0);
  writer.WriteHeaderCell("Path", 1);
  writer.AddReportRow();
  writer.WriteDataCell(report.titleA, 0);
  writer.WriteDataCell(GetText(*report.planA, "Path"), 1);
  writer.AddReportRow();
  writer.WriteDataCell(report.titleB, 0);
  writer.WriteDataCell(GetText(*report.planB, "Path"), 1);
}

// `deleted` chooses the direction: plan A's tasks are looked up in plan B, or the reverse. Either
// direction meets the same common tasks, so `collect` should be set for just one of the two calls,
// or commonTaskIds holds each ID twice.
void WriteTasksAddedDeletedSection(ReportContext& report, const std::string& title, bool collect, bool deleted) {
  ReportWriter& writer = report.writer;
  Dispatch& planX = deleted ? *report.planA : *report.planB;
  Dispatch& planY = deleted ? *report.planB : *report.planA;
  StartSection(report, title + " " + report.titleB);
  writer.WriteHeaderCell("Name", 0);
  writer.WriteHeaderCell("Description", 1);
  writer.WriteHeaderCell("Duration", 2);
  // Each listed task adds its row before writing, so a current row still equal to this one after
  // the walk means no task was listed.
  const std::int32_t header = writer.CurrentRow();
  const Ref<Dispatch> tasksY = GetObjectValue(planY, "Tasks");
  ForEachIgnoringFailures(*GetObjectValue(planX, "Tasks"), [&](Dispatch& task) {
    const std::string id = GetText(task, "ID");
    if (!HasTask(*tasksY, id)) {
      writer.AddReportRow();
      WriteTaskRow(report, task);
    } else if (collect) {
      report.commonTaskIds.push_back(id);
    }
  });
  if (writer.CurrentRow() == header) {
    writer.AddReportRow();
    writer.WriteDataCell("None Found", 0);
  }
}

void WritePlanDatesSection(ReportContext& report) {
  const bool start = report.request.Has(CompareCategory::StartDate);
  const bool dataDate = report.request.Has(CompareCategory::TimeNow);
  // With neither date chosen, not even the section title is written.
  if (!start && !dataDate) return;
  ReportWriter& writer = report.writer;
  StartSection(report, "Plan Dates");
  writer.WriteHeaderCell(report.titleA, 1);
  writer.WriteHeaderCell(report.titleB, 2);
  writer.WriteHeaderCell("Difference", 3);
  const Ref<Dispatch> infoA = GetObjectValue(*report.planA, "Information");
  const Ref<Dispatch> infoB = GetObjectValue(*report.planB, "Information");
  if (start) WritePlanDateRow(report, "Start Date", GetReal(*infoA, "StartDate"), GetReal(*infoB, "StartDate"));
  if (dataDate) WritePlanDateRow(report, "Data Date", GetReal(*infoA, "DataDate"), GetReal(*infoB, "DataDate"));
}

void WriteCalendarsSection(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                           const std::string& kind) {
  WriteMissingByName(report, title, planX, planY, kind, "Calendars");
}

void WriteResourcesSection(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                           const std::string& kind) {
  WriteMissingByName(report, title, planX, planY, kind, "Resources");
}

void WriteEscalationDatesSection(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                                 const std::string& kind) {
  ReportWriter& writer = report.writer;
  StartNameDifferenceSection(report, title);
  bool written = false;
  IgnoringFailures([&] {
    const Ref<Dispatch> resourcesX = GetObjectValue(planX, "Resources");
    const Ref<Dispatch> resourcesY = GetObjectValue(planY, "Resources");
    const std::int32_t count = GetLong(*resourcesX, "EscalationDateCount");
    // Escalation dates are numbered from 1 and compared position by position; a row shows planX's
    // date.
    for (std::int32_t i = 1; i <= count; ++i)
      IgnoringFailures([&] {
        const double dateX = GetReal(*resourcesX, "EscalationDate", {Variant::I4(i)});
        const double dateY = GetReal(*resourcesY, "EscalationDate", {Variant::I4(i)});
        if (dateX == dateY) return;
        writer.WriteDataCell(LocaleDateText(dateX), 0);
        writer.WriteDataCell(kind, 1);
        writer.AddReportRow();
        written = true;
      });
  });
  if (!written) writer.WriteDataCell("No Difference", 0);
}

void WriteEscalationValuesSection(ReportContext& report) {
  ReportWriter& writer = report.writer;
  // The returned header row must go back to EndChangeSection, which is reached even when nothing
  // below is compared.
  const std::int32_t header =
      writer.StartChangeSection("Escalation Value changes in Plan - " + report.titleB, report.titleA, report.titleB);
  const Ref<Dispatch> resourcesA = GetObjectValue(*report.planA, "Resources");
  const Ref<Dispatch> resourcesB = GetObjectValue(*report.planB, "Resources");
  const std::int32_t countA = GetLong(*resourcesA, "EscalationDateCount");
  if (countA > 0 && report.request.Has(CompareCategory::PlanEscalutionVal)) {
    std::int32_t countB = 0;
    // If plan B's count cannot be read it stays 0, and plan A's count alone sets the range.
    IgnoringFailures([&] { countB = GetLong(*resourcesB, "EscalationDateCount"); });
    // One more than the longer list of dates, because the initial value takes index 1: 3 dates
    // against 5 gives the indexes 1 to 6.
    const std::int32_t last = std::max(countA, countB) + 1;
    ForEachIgnoringFailures(*resourcesA, [&](Dispatch& resourceA) {
      if (GetBool(resourceA, "IsSystemResource")) return;
      Ref<Dispatch> resourceB;
      try {
        resourceB = GetObjectValue(*resourcesB, "Item", {Variant::Text(GetText(resourceA, "Name"))});
      } catch (const AutomationFailure&) {
        // Ends only this resource's visit: a resource plan B lacks has no values to compare.
        return;
      }
      if (resourceB) WriteEscalationValueRows(report, resourceA, *resourceB, last);
    });
  }
  writer.EndChangeSection(header);
}

// A failing read becomes a text instead of an exception, so the value loop can run past the end of
// the plan with fewer dates and still compare each index.
std::string EscalationValueText(Dispatch& subResource, std::int32_t index) {
  try {
    return LocaleNumberText(GetReal(subResource, "EscalationData", {Variant::I4(index)}));
  } catch (const AutomationFailure&) {
    return "No Value";
  }
}

}  // namespace quel::comparer
