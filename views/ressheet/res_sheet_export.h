#pragma once
// The resource sheet as a delimited text: a heading line with the fixed
// columns' headings and the periods' start dates, then a line per resource
// and shown value line, from the first period in which any exported series
// has a value. Lines end in "\n" (the file writes CR LF).
#include <functional>
#include <string>
#include <vector>

#include "views/resgraph/res_graph_series.h"

namespace quel {

class CBrenmoDoc;
struct ResSheetSettings;

// One exported row: its resource (-1: none) and its series as the sheet
// computes them.
struct ResSheetExportRow {
  int resource = -1;
  ResGraphSeriesData series;
};

// The first period at which any of the four series of any row is not 0;
// -1 when all are 0 (no period is written).
int FirstExportedPeriod(const std::vector<ResSheetExportRow>& rows);

// `periodStart` gives the text of a period's start date. Fixed texts are
// quoted when they hold a quote, a comma, a line break or the separator;
// values and dates are not.
std::string ResSheetExportText(const CBrenmoDoc& document, const ResSheetSettings& settings,
                               const std::vector<ResSheetExportRow>& rows,
                               const std::function<std::string(int period)>& periodStart, char separator);

}  // namespace quel
