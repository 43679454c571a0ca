/*
 * Computes the series of the rows to export, has them turned into text and writes that text to
 * disk. The sheet's settings are first converted to graph settings, because the series and the
 * period grid are shared with the resource graph. The bytes go to a neighbouring file that takes
 * the target's name only after a complete write, and a failure on the way is reported through the
 * error argument.
 */
#include "views/ressheet/res_sheet_export_file.h"

#include <cerrno>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/text/ansi_code_page.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/ressheet/res_sheet_export.h"
#include "views/ressheet/res_sheet_geometry.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {

ResSheetExportOutcome WriteResSheetExport(CBrenmoDoc& document, const ResSheetSettings& settings,
                                          const ResSheetExportInput& input, const std::filesystem::path& path,
                                          char separator, CFileException& error) {
  // Returns before any file is touched and leaves the error as it was. A negative firstRow passes
  // this test and is raised to 0 in the loop below.
  if (input.rowResources.empty() || input.firstRow >= static_cast<int>(input.rowResources.size()))
    return ResSheetExportOutcome::NoRows;
  const ResGraphSettings graph = ResSheetGraphSettings(settings);
  const int periodKind = ResGraphPeriodKind(settings.zoomLevel, settings.displayCode);
  const TimescalePlan plan = MakeTimescalePlan(document);
  const ResGraphRange range = ComputeResGraphRange(document, plan, periodKind, input.rangeEnd);
  std::vector<ResSheetExportRow> rows;
  for (std::size_t row = static_cast<std::size_t>(std::max(input.firstRow, 0)); row < input.rowResources.size();
       ++row) {
    ResSheetExportRow& exported = rows.emplace_back();
    exported.resource = input.rowResources[row];
    // A row without a resource keeps its default series but stays in the list, so it still gets
    // its lines.
    if (exported.resource >= 0)
      ComputeResGraphSeries(document, graph, exported.resource, range, periodKind, input.tasks, 1, exported.series);
  }
  // Each period's start, found once for the whole grid.
  std::map<int, int> starts;
  for (const ResGraphPeriod& period : VisibleResGraphPeriods(document, periodKind, range.start, range.start, range.end))
    starts.emplace(period.index, period.start);
  const std::string text = ResSheetExportText(
      document, settings, rows,
      [&](int period) {
        const auto found = starts.find(period);
        // A period without a known start gets an empty heading, which keeps the later columns in
        // place.
        return found != starts.end() ? document.FormatDate(found->second, false) : std::string();
      },
      separator);

  // Written beside the target first: a failed write leaves an existing file as it was.
  std::filesystem::path partial = path;
  // Appends to the name, so plan.csv becomes plan.csv.part in the same folder and the rename need
  // not cross file systems.
  partial += ".part";
  {
    // Binary mode keeps the stream from translating line ends a second time. The enclosing block
    // closes the file before it is renamed.
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (!file) {
      // Streams need not set errno, so a 0 is replaced by a general code instead of reporting
      // success.
      error = CFileException::FromErrno(errno != 0 ? errno : EACCES, path.string());
      return ResSheetExportOutcome::FileError;
    }
    file << AnsiTextFileBytes(text);
    // Forces buffered bytes out now, so that a full disk shows in the test below and not in the
    // destructor, which would swallow it.
    file.flush();
    if (!file) {
      error = CFileException::FromErrno(errno != 0 ? errno : EIO, path.string());
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return ResSheetExportOutcome::FileError;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(partial, path, renamed);
  if (renamed) {
    error = CFileException::FromErrno(renamed.value(), path.string());
    // A separate code, so that a failed removal neither throws nor replaces the error already
    // reported.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return ResSheetExportOutcome::FileError;
  }
  return ResSheetExportOutcome::Written;
}

}  // namespace quel
