// Risk inputs of an XER import: the values of the user fields the user
// mapped to risk inputs, and table "PROJRISK" as the plan's project risks
// text.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/readers/xer_cost_and_risk_readers.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_project_risks_text.h"
#include "exchange/xer/xer_table_access.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kProjectRisksTextField = 26;
constexpr int kPercentScale = 100;

// A duration read from a mapped user field in whole sub-units; a bare number
// counts in days (of the task's calendar) or hours as the mapping says. A text that is no duration
// reads as 0, with a warning naming the task.
int ReadRiskDuration(XerImport& xer, const CTask& task, std::string text) {
  CBrenmoDoc& plan = xer.Plan();
  text = Trim(text);
  if (text.empty()) return 0;
  // The file writes numbers with a point; the plan's parser reads its own
  // decimal symbol.
  double number = 0.0;
  const PlanNumberSettings& numbers = plan.GetNumberFormat().Settings();
  if (ReadXerNumber(text, number) && numbers.regional && !numbers.decimalSymbol.empty())
    text = ReplaceAll(text, ".", numbers.decimalSymbol);
  int periods = 0;
  // A day is a working day of the task's own calendar, not of the plan's
  // default.
  double hoursPerDay = 0.0;
  double daysPerWeek = 0.0;
  plan.GetCalendars().GetCalendarHoursAndDays(task.Calendar, hoursPerDay, daysPerWeek);
  if (!plan.ParseDuration(periods, text, false, false, hoursPerDay, daysPerWeek,
                          xer.Mappings().Days == 1 ? kDurationDays : kDurationHours)) {
    xer.Run().AddWarning(Format(LoadResString(kStrNotADuration), task.ID, text));
    return 0;
  }
  return periods;
}

// Writes a risk field of the task from its mapped text; the plan's task
// field writer reads it in the field's own notation.
int WriteRiskField(CBrenmoDoc& plan, int index, int fieldId, const std::string& text) {
  TimeAnalysisSuspension suspended(plan.Context());
  return plan.SetTaskField(index, fieldId, nullptr, text, false);
}

// The plan's display duration unit set for a while; the user's own unit is
// back on every way out, a write that throws included.
class DisplayDurationUnitScope {
 public:
  DisplayDurationUnitScope(int& unit, int temporary) : unit_(unit), saved_(unit) { unit_ = temporary; }
  ~DisplayDurationUnitScope() { unit_ = saved_; }
  DisplayDurationUnitScope(const DisplayDurationUnitScope&) = delete;
  DisplayDurationUnitScope& operator=(const DisplayDurationUnitScope&) = delete;

 private:
  int& unit_;
  const int saved_;
};

// The duration function, with bare numbers in the mapping's unit.
void WriteDurationFunction(XerImport& xer, int index, const std::string& text) {
  CBrenmoDoc& plan = xer.Plan();
  const DisplayDurationUnitScope unit(plan.Settings().display.m_eDurFormat,
                                      xer.Mappings().Days == 1 ? kDurationDays : kDurationHours);
  WriteRiskField(plan, index, task_field::kDurationFunction, text);
}

void WriteDurationDistribution(XerImport& xer, int index) {
  CBrenmoDoc& plan = xer.Plan();
  const XerUdfSettings& mappings = xer.Mappings();
  const CTask& task = *plan.GetTask(index);
  const int n = task.ExternalUnique;
  const int minimum = mappings.DurMin == -1 ? 0 : ReadRiskDuration(xer, task, xer.GetXERUDFValue(n, mappings.DurMin));
  const int mostLikely = mappings.DurML == -1 ? task.RemainingDuration
                                              : ReadRiskDuration(xer, task, xer.GetXERUDFValue(n, mappings.DurML));
  const int maximum = mappings.DurMax == -1 ? 0 : ReadRiskDuration(xer, task, xer.GetXERUDFValue(n, mappings.DurMax));
  if (minimum == 0 && maximum == 0) return;
  // Stored as read; a triple out of order is told, as the risk analysis
  // cannot sample it as meant.
  if (minimum > mostLikely || mostLikely > maximum)
    xer.Run().AddWarning(Format(LoadResString(kStrUnorderedDurations), task.ID, plan.FormatDuration(minimum, false),
                                plan.FormatDuration(mostLikely, false), plan.FormatDuration(maximum, false)));
  plan.SetTaskDurationRisk(minimum, mostLikely, maximum, index, true);
}

// Applies the waiting texts to the field, task by task in plan order, and
// empties them; a text the plan refuses is reported with its task.
void ApplyPendingTexts(XerImport& xer, std::vector<XerImport::PendingRiskText>& pending, int fieldId,
                       unsigned int refusedString) {
  CBrenmoDoc& plan = xer.Plan();
  std::vector<std::pair<int, const std::string*>> texts;
  texts.reserve(pending.size());
  for (const XerImport::PendingRiskText& entry : pending) {
    const int task = xer.FindTaskByExternalId(entry.externalId);
    if (task >= 0) texts.emplace_back(task, &entry.text);
  }
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TimeAnalysisSuspension suspended(plan.Context());
  for (const auto& [task, text] : texts) {
    if (plan.SetTaskField(task, fieldId, nullptr, *text, false) != kTaskFieldRefused) continue;
    const std::string id = xer.GetTaskIDText(task);
    xer.Run().AddWarning(Format(LoadResString(refusedString), id));
    xer.NoteProgress(LoadResString(refusedString), id);
  }
  pending.clear();
  pending.shrink_to_fit();
}

}  // namespace

void ApplyXERRiskMappings(XerImport& xer) {
  const int firstTask = xer.FirstActivityTask();
  CBrenmoDoc& plan = xer.Plan();
  const XerUdfSettings& mappings = xer.Mappings();
  const bool distribution = mappings.DurDistribution != 0 && (mappings.DurMin != -1 || mappings.DurMax != -1);
  if (firstTask < 0) return;
  // Nothing mapped: no task to visit.
  if (mappings.TaskFunc == -1 && !distribution && mappings.Correlation == -1 && mappings.Exists == -1 &&
      mappings.ProbTasks == -1)
    return;
  TimeAnalysisSuspension suspended(plan.Context());
  for (int index = firstTask; index < plan.GetTaskCount(); ++index) {
    const CTask& task = *plan.GetTask(index);
    const int n = task.ExternalUnique;
    if (task.TaskType == kTaskNormal) {
      const std::string function = mappings.TaskFunc == -1 ? std::string() : xer.GetXERUDFValue(n, mappings.TaskFunc);
      if (!function.empty())
        WriteDurationFunction(xer, index, function);
      else if (distribution)
        WriteDurationDistribution(xer, index);
      if (mappings.Correlation != -1) {
        std::string correlation = xer.GetXERUDFValue(n, mappings.Correlation);
        if (!correlation.empty()) xer.PendingCorrelations().push_back({n, std::move(correlation)});
      }
      if (mappings.Exists != -1) {
        const std::string exists = xer.GetXERUDFValue(n, mappings.Exists);
        if (!exists.empty()) WriteRiskField(plan, index, task_field::kTaskExistence, exists);
      }
    }
    if (mappings.ProbTasks != -1) {
      std::string branch = xer.GetXERUDFValue(n, mappings.ProbTasks);
      if (!branch.empty()) xer.PendingBranches().push_back({n, std::move(branch)});
    }
  }
}

void ApplyXERBranches(XerImport& xer) {
  ApplyPendingTexts(xer, xer.PendingBranches(), task_field::kProbabilisticBranch, kStrBranchRefused);
}

void ApplyXERCorrelations(XerImport& xer) {
  ApplyPendingTexts(xer, xer.PendingCorrelations(), task_field::kDurationCorrelation, kStrCorrelationRefused);
}

void ReadXERProjectRisks(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrProjectRisks));
  if (!file.SeekXERTable(kXerTableProjRisk)) return;
  file.ReadXERFieldNames();
  std::string text;
  while (file.ReadXERRecord()) {
    // Its leading digits: "12.5" percent is 1200.
    const long long probability = static_cast<long long>(XerIdentifier(file.GetRawXERValue("prbly_pct"))) * kPercentScale;
    // A "|" in a name must not split it into fields of its own.
    AppendProjectRiskField(text, file.GetXERValue("risk_id"));
    text += '|';
    AppendProjectRiskField(text, file.GetXERValue("risk_name"));
    text += Format("|%lld|100|100|0|0\r\n", probability);
    file.ClearXERRecord();
  }
  xer.Plan().SetPlanUserText(text, kProjectRisksTextField);
}

}  // namespace quel
