/*
 * Builds the sheet's export text in memory. The first period with a value in any row is found
 * before anything is written, and both the heading and the value lines start there, so their
 * columns line up. Each row then gives one line for each shown kind, with its fixed texts first
 * and its values after them. Cell texts come from the same functions as the sheet's cells, with
 * the format set for a file.
 */
#include "views/ressheet/res_sheet_export.h"

#include <cstddef>

#include "core/text/csv_text.h"
#include "document/brenmo_doc.h"
#include "views/ressheet/res_sheet_cells.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {

namespace {

int FirstNonZero(const std::vector<double>& series) {
  for (std::size_t period = 0; period < series.size(); ++period)
    if (series[period] != 0.0) return static_cast<int>(period);
  return -1;
}

void AppendFixedTexts(std::string& line, const CBrenmoDoc& document, const ResSheetSettings& settings, int resource,
                      int lineKind, char separator) {
  for (int column = 0; column < settings.columnCount; ++column) {
    const ColumnDef& def = settings.columns[static_cast<std::size_t>(column)];
    if (column > 0) line += separator;
    // Passing true treats each line as the first of its block, so the resource's fields repeat on
    // all its lines and each exported line can be read or sorted by itself.
    line += CsvQuoteField(ResSheetFixedCellText(document, def.m_field.GetFieldId(), resource, lineKind, true),
                          separator);
  }
}

}  // namespace

int FirstExportedPeriod(const std::vector<ResSheetExportRow>& rows) {
  int first = -1;
  for (const ResSheetExportRow& row : rows) {
    for (const std::vector<double>* series :
         {&row.series.remaining, &row.series.supply, &row.series.actual, &row.series.budget}) {
      const int at = FirstNonZero(*series);
      // Keeps the lowest index over all series and rows: first values at 4 and 2 give 2. The
      // negative start means that none has been found yet.
      if (at >= 0 && (first < 0 || at < first)) first = at;
    }
  }
  return first;
}

std::string ResSheetExportText(const CBrenmoDoc& document, const ResSheetSettings& settings,
                               const std::vector<ResSheetExportRow>& rows,
                               const std::function<std::string(int period)>& periodStart, char separator) {
  const int first = FirstExportedPeriod(rows);
  std::string text;
  for (int column = 0; column < settings.columnCount; ++column) {
    const ColumnDef& def = settings.columns[static_cast<std::size_t>(column)];
    if (column > 0) text += separator;
    text += CsvQuoteField(def.m_strHeading1 + " " + def.m_strHeading2, separator);
  }
  const int headingPeriods = rows.empty() ? 0 : static_cast<int>(rows.back().series.remaining.size());
  // When all series are 0, first is -1 and the guard leaves out the period columns; without it the
  // loop would start at period -1.
  for (int period = first; first >= 0 && period < headingPeriods; ++period) {
    text += separator;
    text += periodStart(period);
  }
  text += '\n';
  ResSheetValueFormat format;
  format.file = true;
  format.hideZeros = settings.hideZeros != 0;
  format.costs = settings.ShowsCosts();
  format.decimals = settings.decimalPlaces;
  for (const ResSheetExportRow& row : rows) {
    // Differs from row to row, unlike the format's other members, so it must be set before the
    // row's lines are written.
    format.limitedSupply = row.series.limitedSupply;
    for (int kind = 0; kind < kSheetLineKinds; ++kind) {
      if (!settings.ShowsLine(kind)) continue;
      std::string line;
      AppendFixedTexts(line, document, settings, row.resource, kind, separator);
      // Each line ends with its own series, so lines can differ in length: 5 periods with first at
      // 2 give the cells for 2, 3 and 4.
      const auto periods = static_cast<int>(ResSheetLinePeriods(row.series, kind));
      for (int period = first; first >= 0 && period < periods; ++period) {
        line += separator;
        line += ResSheetValueText(document, ResSheetLineValue(row.series, kind, static_cast<std::size_t>(period)),
                                  kind, format);
      }
      text += line + '\n';
    }
  }
  return text;
}

}  // namespace quel
