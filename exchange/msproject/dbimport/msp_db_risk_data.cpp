// CImport::ImportMSPRiskData: the risk inputs of every normal task from the
// custom fields the mappings name (duration limits, function, correlation,
// existence, branch), written through the plan's field editor.
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_xml_parameters.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_mapped_fields.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr const char* kMspImportingRiskData = "Importing Risk Data...";

}  // namespace

// Tasks must have been imported, with their remaining durations set, before this runs. Each block
// handles one kind of input and is skipped when its mapping is not chosen. A stop request is
// honoured only at the first report; after that the blocks run to the end and the result is 1.
int CImport::ImportMSPRiskData(RecordConnection& connection, MspDatabaseState& state) {
  IProgressWindow* window = GetProgressWindow();
  if (ProgressStopped(ReportProgress(window, -1, kMspImportingRiskData, ""), window)) return 0;
  CBrenmoDoc& plan = *document_;
  const MspImportMappings& mappings = state.mappings;
  MspMappedFieldReader mapped(connection, state, plan);
  // One analysis after the import, not one per value written.
  const TimeAnalysisSuspension suspended(context_);
  // Runs a step for each normal task in plan order, so other task types receive no risk inputs.
  // The task is handed over by reference, and a step that writes fields changes the record behind
  // it.
  const auto normalTasks = [&](const std::function<void(int, const CTask&)>& step) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->TaskType == kTaskNormal) step(t, *plan.GetTask(t));
  };
  // A value the editor refuses is reported with the task's final ID and
  // the editor's reason.
  const auto setReported = [&](int task, int field, const std::string& value, unsigned int refused) {
    // Cleared first so that a reason left by an earlier call is not reported for this task. The
    // reference then shows whatever SetTaskField puts there.
    std::string& lastError = context_.m_strLastError;
    lastError.clear();
    if (plan.SetTaskField(task, field, nullptr, value, false) != kTaskFieldRefused) return;
    ReportProgress(window, -1, LoadResString(refused), plan.GetTask(task)->Comment);
    if (!lastError.empty()) ReportProgress(window, -1, lastError, "");
  };
  // Unlike the blocks below, this one is switched on by a flag of its own, so it can run with any
  // of the three limit fields unchosen; those read as "0".
  if (mappings.durDistribution) {
    ReportProgress(window, -1, LoadResString(kStrMspCreatingTriangles), "");
    normalTasks([&](int t, const CTask& task) {
      const std::string low = mapped.GetMappedFieldValue(mappings.durMin, task, "0");
      std::string likely = mapped.GetMappedFieldValue(mappings.durMl, task, "0");
      const std::string high = mapped.GetMappedFieldValue(mappings.durMax, task, "0");
      // Without a most likely field the remaining duration takes its place, but only if a limit is
      // given. Limits of 4 and 10 on a task whose remaining duration formats as 6 give 4, 6 and
      // 10. With both limits "0" all three texts stay "0" and the task is left alone below.
      if (!IsChosenMspField(mappings.durMl) && (low != "0" || high != "0"))
        likely = plan.FormatDuration(task.RemainingDuration, false);
      // Compares texts, not numbers, so two spellings of the same duration count as different and
      // are written.
      if (low == likely && high == likely) return;
      plan.SetTaskField(t, task_field::kDurationMinimum, nullptr, low, false);
      plan.SetTaskField(t, task_field::kDurationMostLikely, nullptr, likely, false);
      plan.SetTaskField(t, task_field::kDurationMaximum, nullptr, high, false);
    });
  }
  if (IsChosenMspField(mappings.durFunc)) {
    ReportProgress(window, -1, LoadResString(kStrMspCreatingFunctions), "");
    normalTasks([&](int t, const CTask& task) {
      // An empty value leaves the task's present function as it is.
      const std::string value = mapped.GetMappedFieldValue(mappings.durFunc, task, "");
      if (!value.empty()) plan.SetTaskField(t, task_field::kDurationFunction, nullptr, value, false);
    });
  }
  if (IsChosenMspField(mappings.durCorr)) {
    ReportProgress(window, -1, LoadResString(kStrMspCreatingCorrelations), "");
    normalTasks([&](int t, const CTask& task) {
      const std::string value = mapped.GetMappedFieldValue(mappings.durCorr, task, "");
      // Goes through setReported, so a refused correlation reaches the progress window with its
      // task, while refused limits and functions pass silently.
      if (!value.empty()) setReported(t, task_field::kDurationCorrelation, value, kStrCorrelationRefused);
    });
  }
  if (IsChosenMspField(mappings.probExist)) {
    ReportProgress(window, -1, LoadResString(kStrMspCreatingExistence), "");
    normalTasks([&](int t, const CTask& task) {
      const std::string value = mapped.GetMappedFieldValue(mappings.probExist, task, "");
      // A value of "0" is treated like an empty one, so the task's existence is not touched.
      if (!value.empty() && value != "0") plan.SetTaskField(t, task_field::kTaskExistence, nullptr, value, false);
    });
  }
  if (IsChosenMspField(mappings.probBranch)) {
    ReportProgress(window, -1, LoadResString(kStrMspCreatingBranches), "");
    normalTasks([&](int t, const CTask& task) {
      const std::string value = mapped.GetMappedFieldValue(mappings.probBranch, task, "");
      // Only an empty text is skipped here: a "0" still goes to the editor, and a refusal is
      // reported.
      if (!value.empty()) setReported(t, task_field::kProbabilisticBranch, value, kStrBranchRefused);
    });
  }
  return 1;
}

}  // namespace quel
