// CBrenmoDoc: the iteration values of a risk analysis as comma-separated
// text for spreadsheets.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "core/application_context.h"
#include "core/text/csv_text.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/app/wait_cursor_scope.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/risk/risk_run_services.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// The columns of a task, in file order.
constexpr std::array<int, 5> kTaskColumnTypes = {kResultStart, kResultFinish, kResultDuration, kResultFloat,
                                                 kResultCost};

// A number style of the plan's number texts: no grouping, leading minus.
constexpr int kPlainNumberStyle = 3;

// One value series of the results file; not read when the file does not
// hold the item (its cells stay empty).
struct ExportSeries {
  int type = 0;
  bool read = false;
  std::vector<double> values;
  std::vector<int> counted;
};

// A header cell: always in quotes, quotes inside doubled.
std::string QuotedCell(std::string_view text) {
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

std::string NameCell(std::string_view id, std::string_view description) {
  return QuotedCell(Format("%s - %s", std::string(id), std::string(description)));
}

}  // namespace

int CBrenmoDoc::ExportRiskIterationData(std::string& error, const std::filesystem::path& path,
                                        std::span<const int> tasks, std::span<const int> resources,
                                        std::span<const int> cashFlows) {
  DocumentRiskRunServices services(*this);
  CRiskFile results(&services);
  switch (results.CheckStatus()) {
    case CRiskFile::kStatusNoResults:
      ShowDocumentMessage(context_, results.GetStatusText(), PromptButtons::Ok);
      return 0;
    case CRiskFile::kStatusStale:
      if (ShowDocumentMessage(context_, LoadResString(kStrResultsStale), PromptButtons::YesNo,
                              PromptIcon::Question, PromptResult::Yes)
              .result != PromptResult::Yes) {
        return 0;
      }
      break;
    default:
      break;
  }
  const WaitCursorScope wait(context_);
  // A folder that is not there fails before the results are read.
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::error_code code;
  if (!std::filesystem::is_directory(folder, code)) {
    error = LoadResString(kStrCouldNotCreate) + path.string();
    return 0;
  }

  const PlanRecords& records = GetRecords();
  const int taskCount = records.GetTaskCount();
  std::string names;
  std::string headings = LoadResString(kStrIteration);
  const std::string taskHeadings =
      Format("%s,%s,%s,%s,%s", LoadResString(kStrStart), LoadResString(kStrFinish), LoadResString(kStrDuration),
             LoadResString(kStrFloat), LoadResString(kStrCost));

  // Task items first learn their IDs; their series are read below in the
  // file's task order, so that the results file is read in a few large
  // sequential reads however the items are ordered.
  std::vector<ExportSeries> series;
  series.reserve(tasks.size() * kTaskColumnTypes.size() + resources.size() + cashFlows.size());
  std::vector<std::pair<int, std::string>> taskOrder;  // (plan order, ID) per task item
  for (const int task : tasks) {
    const CTask* record = task >= 0 && task < taskCount ? records.TryGetTask(task) : nullptr;
    const bool wholePlan = record == nullptr;
    names += ',' + (wholePlan ? NameCell(LoadResString(kStrEntirePlan), GetTitle())
                              : NameCell(record->ID, record->Description)) +
             ",,,,";
    headings += ',' + taskHeadings;
    taskOrder.emplace_back(wholePlan ? taskCount : task, wholePlan ? std::string() : record->ID);
    for (const int type : kTaskColumnTypes) series.push_back({type, false, {}, {}});
  }
  std::vector<std::size_t> byFileOrder(tasks.size());
  for (std::size_t i = 0; i < byFileOrder.size(); ++i) byFileOrder[i] = i;
  std::stable_sort(byFileOrder.begin(), byFileOrder.end(),
                   [&](std::size_t a, std::size_t b) { return taskOrder[a].first < taskOrder[b].first; });
  for (const std::size_t item : byFileOrder) {
    for (std::size_t c = 0; c < kTaskColumnTypes.size(); ++c) {
      ExportSeries& column = series[item * kTaskColumnTypes.size() + c];
      column.read = results.ReadTaskValues(column.type, taskOrder[item].second, column.values, column.counted);
    }
  }

  for (const int resource : resources) {
    const CResource* record =
        resource >= 0 && resource < records.GetResourceCount() ? records.GetResource(resource) : nullptr;
    names += ',' + (record != nullptr ? NameCell(record->ID, record->Description) : QuotedCell({}));
    headings += ',' + LoadResString(kStrUnits);
    ExportSeries& column = series.emplace_back(ExportSeries{kResultResources, false, {}, {}});
    column.read = record != nullptr && results.ReadResourceValues(record->ID, column.values);
  }
  for (const int cashFlow : cashFlows) {
    const bool irr = cashFlow != 0;
    names += ',' + QuotedCell(LoadResString(irr ? kStrInternalRateOfReturn : kStrDiscountedCashFlow));
    headings += ',' + LoadResString(irr ? kStrPercent : kStrValue);
    ExportSeries& column = series.emplace_back(ExportSeries{irr ? kResultIrr : kResultNpv, false, {}, {}});
    column.read = results.ReadNpvValues(irr, column.values);
  }

  std::string text = names + '\n' + headings + '\n';
  const int iterations = results.GetIterationCount();
  for (int k = 0; k < iterations; ++k) {
    const auto at = static_cast<std::size_t>(k);
    text += std::to_string(k + 1);
    for (const ExportSeries& column : series) {
      text += ',';
      if (!column.read || at >= column.values.size()) continue;
      const double value = column.values[at];
      if (IsDateResultType(column.type)) {
        // An iteration without the task has no dates.
        if (at < column.counted.size() && column.counted[at] == 0) continue;
        text += CsvQuote(FormatDate(static_cast<int>(std::trunc(value)), false));
      } else if (std::isfinite(value)) {
        text += CsvQuote(FormatNumber(value, kPlainNumberStyle, 2));
      }
    }
    text += '\n';
  }

  std::string writeError;
  if (!WriteFileAtomically(path, text, writeError)) {
    error = LoadResString(kStrCouldNotCreate) + path.string();
    return 0;
  }
  return 1;
}

}  // namespace quel
