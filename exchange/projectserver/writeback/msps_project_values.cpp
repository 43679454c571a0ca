/*
 * Writes the mapped risk results into the project's summary row, after checking that the results
 * file can be used. A stale file needs the user's consent, and a file with any other problem is
 * logged and the step passed over. The mappings are then taken measure by measure: a distribution
 * is loaded, a statistic read from it and converted to the target field's kind, and the value
 * written or its row deleted. A failed write is logged and the loop goes on; the step neither
 * begins nor commits a transaction.
 */
#include "exchange/projectserver/writeback/msps_project_values.h"

#include <array>
#include <cstdlib>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text/code_conversions.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/risk/risk_run_services.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/projectserver/writeback/msps_server_database.h"
#include "exchange/projectserver/writeback/msps_update_model.h"
#include "exchange/projectserver/writeback/msps_values.h"
#include "exchange/string_ids.h"
#include "risk/results/risk_results_file.h"

namespace quel {
namespace {

// The whole plan's distribution of each measure: finish date, cost, duration.
constexpr std::array<int, 3> kMspsMeasureTypes = {3, 5, 1};
// Fields 0 to 299 are 100 percentiles, three fields in a row sharing one. Field 7 gives 7 / 3 + 1
// = 3, the 3rd percentile, asked for as 0.03.
constexpr int kMspsPercentileFields = 300;
// Eleven statistics follow the percentiles, again three fields each: 300 + 11 * 3 = 333.
constexpr int kMspsResultFields = 333;
// "The plan has changed since the risk analysis was run. ... Continue anyway?"
// (its name belongs to the result windows, a layer above this one).
constexpr unsigned int kMspsPlanChangedQuestion = 9024;

// Reads one number of an item split at '|'. For "304|12" field 0 is 304, where strtol stops at the
// bar by itself, and field 1 is 12. An item with too few bars gives -1, which the caller passes
// over.
long MspsItemNumber(const std::string& item, std::size_t field) {
  std::size_t start = 0;
  for (std::size_t f = 0; f < field; ++f) {
    const std::size_t bar = item.find('|', start);
    if (bar == std::string::npos) return -1;
    start = bar + 1;
  }
  return std::strtol(item.c_str() + start, nullptr, 10);
}

}  // namespace

// Reads whatever distribution is loaded at the moment, so the caller must first load the one for
// the field's measure. Field 304 gives (304 - 300) / 3 = 1, the maximum; field 332 gives 10 and
// falls to the default, the target confidence.
double MspsResultStatistic(const CRiskFile& file, int resultField) {
  if (resultField < 0 || resultField >= kMspsResultFields) return 0.0;
  if (resultField < kMspsPercentileFields) return file.GetPercentileValue((resultField / 3 + 1) / 100.0, true, false);
  switch ((resultField - kMspsPercentileFields) / 3) {
    case 0: return file.GetMinimum();
    case 1: return file.GetMaximum();
    case 2: return file.GetMean();
    case 3: return file.GetMedian();
    case 4: return file.GetMode();
    case 5: return file.GetMaxHits();
    case 6: return file.GetStdDeviation();
    case 7: return file.GetVariance();
    case 8: return file.GetSkewness();
    case 9: return file.GetDeterministicConfidence(false);
    default: return file.GetTargetConfidence(false);
  }
}

MspsProjectValuesOutcome WriteMspsProjectValues(MspsUpdateModel& model, MallorProgressLog& log,
                                                MspsServerDatabase& database, long project, int minutesPerDay) {
  CBrenmoDoc& plan = model.Plan();
  ApplicationContext& context = plan.Context();
  DocumentRiskRunServices services(plan);
  CRiskFile file(&services);
  const int status = file.CheckStatus();
  if (status == CRiskFile::kStatusStale) {
    PromptRequest question;
    question.text = LoadResString(kMspsPlanChangedQuestion);
    question.buttons = PromptButtons::YesNo;
    question.defaultResult = PromptResult::No;
    // Only a Yes goes on, and the preset answer is No. Stopped is returned before this step has
    // written anything.
    if (context.Prompt().Ask(question).result != PromptResult::Yes) return MspsProjectValuesOutcome::Stopped;
  } else if (status != CRiskFile::kStatusCurrent) {
    // Without results the project level is left as it is; the tasks' values stand.
    log.ReportProgress(-1, LoadResString(kStrMspsRiskFileProblem), "");
    log.ReportProgress(-1, file.GetStatusText(), "");
    return MspsProjectValuesOutcome::Done;
  }
  log.ReportProgress(-1, LoadResString(kStrMspsProjectLevelData), "");
  const std::vector<MspsDefinition>& definitions = model.ProjectDefinitions();
  // The items may be in any order, so the list is searched once per measure. Items of measures 2,
  // 0, 2 then cost two loads, not three. When two items name the same target field, the one of the
  // later measure, or the later in the list, is what remains.
  for (int measure = 0; measure < 3; ++measure) {
    bool selected = false;
    for (const std::string& item : model.ProjectItems()) {
      const long resultField = MspsItemNumber(item, 0);
      if (GetResultMeasure(static_cast<int>(resultField)) != measure) continue;
      const long index = MspsItemNumber(item, 1);
      if (index < 0 || static_cast<std::size_t>(index) >= definitions.size()) continue;
      // Loaded only when the first usable item of the measure turns up, so a measure without
      // mappings costs nothing.
      if (!selected) {
        file.LoadTaskDistribution(kMspsMeasureTypes[static_cast<std::size_t>(measure)], "");
        selected = true;
      }
      const MspsDefinition& definition = definitions[static_cast<std::size_t>(index)];
      log.ReportProgress(-1, LoadResString(kStrMspsUpdatingResult),
                         GetResultFieldName(static_cast<int>(resultField)) + " -> " + definition.name);
      const MspsWriteValue value =
          MspsResultValue(plan, MspsResultStatistic(file, static_cast<int>(resultField)), definition.kind, minutesPerDay);
      std::string error;
      // An empty result is kept as no row at all, which also removes a value written by an earlier
      // run.
      if (value.empty) {
        database.DeleteValue(definition, project, 0, error);
      } else {
        // On failure the log gets the statement with its values, then the database's reason, then
        // an extra line for durations.
        if (!database.WriteValue(definition, project, 0, value.value, error)) {
          log.ReportProgress(-1, LoadResString(kStrMspComError),
                             MspsServerDatabase::WriteText(definition, project, 0, value.text));
          log.ReportProgress(-1, LoadResString(kStrMspComError), error);
          if (definition.kind == "DUR") log.ReportProgress(-1, LoadResString(kStrMspDurationRefused), "");
        }
      }
      log.ReportProgress(-1, LoadResString(kStrMspUpdatingField), value.text);
    }
  }
  return MspsProjectValuesOutcome::Done;
}

}  // namespace quel
