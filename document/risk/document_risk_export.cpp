// CBrenmoDoc: the iteration values of a risk analysis as comma-separated
// text for spreadsheets.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
#include "platform/files/atomic_file_writer.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// The columns of a task, in file order.
constexpr std::array<int, 5> kTaskColumnTypes = {kResultStart, kResultFinish, kResultDuration, kResultFloat,
                                                 kResultCost};

// A number style of the plan's number texts: no grouping, leading minus.
constexpr int kPlainNumberStyle = 3;

// A header cell: always in quotes, quotes inside doubled.
std::string QuotedCell(std::string_view text) {
  // Doubling happens while copying, so a"b becomes "a""b" and empty text becomes a pair of quotes.
  // Commas in a name stay inside the cell.
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

// Id and description share one cell, quoted after they are joined: A10 and Dig give "A10 - Dig".
std::string NameCell(std::string_view id, std::string_view description) {
  return QuotedCell(Format("%s - %s", std::string(id), std::string(description)));
}

}  // namespace

// Returns 1 only once the finished file is committed, otherwise 0. When there are no results, or
// the user declines stale ones, error is left untouched because the user has already seen a
// message; the later failures fill it. The columns vector fixes the cell order, so both header
// rows must be built in step with it: tasks, then resources, then cash flows.
int CBrenmoDoc::ExportRiskIterationData(std::string& error, const std::filesystem::path& path,
                                        std::span<const int> tasks, std::span<const int> resources,
                                        std::span<const int> cashFlows) {
  DocumentRiskRunServices services(*this);
  CRiskFile results(&services);
  switch (results.CheckStatus()) {
    case CRiskFile::kStatusNoResults:
      ShowDocumentMessage(context_, results.GetStatusText(), PromptButtons::Ok);
      return 0;
    // Stale results can still be exported, but only if the user answers Yes.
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
  // With the error code overload a failed lookup gives false instead of throwing, so it ends in
  // the same message as a missing folder.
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

  // The values go out a run of iterations at a time into the temporary
  // file that replaces the target once complete, so that only the rows
  // being written are held, however many iterations the file has.
  std::vector<CRiskFile::IterationColumn> columns;
  // Five columns for each task and one for each resource or cash flow: 2 tasks, 1 resource and 1
  // cash flow reserve 12.
  columns.reserve(tasks.size() * kTaskColumnTypes.size() + resources.size() + cashFlows.size());
  for (const int task : tasks) {
    // An index outside the task list, such as -1, gives no record and so selects the entire plan,
    // headed by its title.
    const CTask* record = task >= 0 && task < taskCount ? records.TryGetTask(task) : nullptr;
    const bool wholePlan = record == nullptr;
    // The leading comma leaves the first cell empty above the iteration numbers. The four trailing
    // commas pad the name to the five columns of a task, so they must change along with
    // kTaskColumnTypes.
    names += ',' + (wholePlan ? NameCell(LoadResString(kStrEntirePlan), GetTitle())
                              : NameCell(record->ID, record->Description)) +
             ",,,,";
    headings += ',' + taskHeadings;
    for (const int type : kTaskColumnTypes) columns.push_back(results.TaskColumn(type, wholePlan ? std::string() : record->ID));
  }
  for (const int resource : resources) {
    const CResource* record =
        resource >= 0 && resource < records.GetResourceCount() ? records.GetResource(resource) : nullptr;
    // An unknown resource keeps its place with an empty name and a column that has only its type
    // set, so later columns stay under their own headings.
    names += ',' + (record != nullptr ? NameCell(record->ID, record->Description) : QuotedCell({}));
    headings += ',' + LoadResString(kStrUnits);
    CRiskFile::IterationColumn column;
    column.type = kResultResources;
    columns.push_back(record != nullptr ? results.ResourceColumn(record->ID) : column);
  }
  for (const int cashFlow : cashFlows) {
    // Zero selects the discounted cash flow, any other value the internal rate of return.
    const bool irr = cashFlow != 0;
    names += ',' + QuotedCell(LoadResString(irr ? kStrInternalRateOfReturn : kStrDiscountedCashFlow));
    headings += ',' + LoadResString(irr ? kStrPercent : kStrValue);
    columns.push_back(results.NpvColumn(irr));
  }

  const std::string couldNotCreate = LoadResString(kStrCouldNotCreate) + path.string();
  AtomicFileWriter out;
  std::string writeError;
  std::string text = names + '\n' + headings + '\n';
  if (!out.Open(path, writeError) || !out.Write(text, writeError)) {
    error = couldNotCreate;
    return 0;
  }
  const int iterations = results.GetIterationCount();
  // The number of rows per read depends on the chosen columns, so it is asked for after the list
  // is complete. The loop below advances by it, so it must be at least 1.
  const int perRead = results.IterationRowsPerRead(columns);
  std::vector<double> values;
  std::vector<std::uint8_t> counted;
  for (int first = 0; first < iterations; first += perRead) {
    // The last run may be shorter: 2500 iterations at 1000 per read give 1000, 1000 and 500 rows.
    const int rows = std::min(perRead, iterations - first);
    // Failing here or in a later write returns before Commit, so a partial export does not replace
    // the target.
    if (!results.ReadIterationRows(columns, first, rows, values, counted)) {
      error = results.GetStatusText();
      return 0;
    }
    text.clear();
    for (int k = 0; k < rows; ++k) {
      // Iterations are numbered from 1 across runs: first 1000 and k 0 print 1001.
      text += std::to_string(first + k + 1);
      // Values and counted flags lie row by row, one entry per column. With 7 columns, the row for
      // k 2 starts at entry 14.
      const std::size_t row = static_cast<std::size_t>(k) * columns.size();
      for (std::size_t c = 0; c < columns.size(); ++c) {
        // The comma is written before the value is checked, so a skipped value leaves an empty
        // cell and the row keeps its width.
        text += ',';
        const double value = values[row + c];
        if (IsDateResultType(columns[c].type)) {
          // An iteration without the task has no dates.
          if (counted[row + c] != 0) text += CsvQuote(FormatDate(static_cast<int>(std::trunc(value)), false));
        } else if (std::isfinite(value)) {
          // Infinite and NaN values never reach this line; the others are written with the plain
          // style, whatever their counted flag says.
          text += CsvQuote(FormatNumber(value, kPlainNumberStyle, 2));
        }
      }
      text += '\n';
    }
    if (!out.Write(text, writeError)) {
      error = couldNotCreate;
      return 0;
    }
  }
  // The export counts as successful only after this step, so a failure here is reported like a
  // failed write.
  if (!out.Commit(writeError)) {
    error = couldNotCreate;
    return 0;
  }
  return 1;
}

}  // namespace quel
