/*
 * Translates bar widths between the settings and the text cells of a dialog. For date and duration
 * types the stored width is an index into the list of all period names, while for amounts it is
 * the number itself. AnalyzerBarWidthRows makes the texts, BuildWidthChoices offers replacements,
 * and ApplyBarWidthRows parses the texts back.
 */
#include "outputs/distribution_analyzer/analyzer_format_graph.h"

#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/distribution_analyzer/distr_analyzer_settings.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

bool IsPeriodKind(int kind) { return kind == kAnalyzerKindDate || kind == kAnalyzerKindDuration; }

// The period's place in the list of all period names; -1 for none.
int PeriodIndex(std::string_view name) {
  if (name.empty()) return -1;
  const std::string periods = LoadResString(kStrBarWidthPeriods);
  for (int i = 0;; ++i) {
    const std::string token = GetToken(periods, i, '#');
    if (token.empty()) return -1;
    if (token == name) return i;
  }
}

}  // namespace

std::vector<AnalyzerBarWidthRow> AnalyzerBarWidthRows(const CDistrAnalyzerSettings& settings) {
  std::vector<AnalyzerBarWidthRow> rows;
  for (const auto& [type, width] : settings.barWidths) {
    AnalyzerBarWidthRow row;
    row.type = type;
    row.kind = CDistrAnalyzerDlg::KindOfType(type);
    if (IsPeriodKind(row.kind))
      row.text = width >= 0 ? GetToken(LoadResString(kStrBarWidthPeriods), static_cast<int>(width), '#') : std::string();
    else if (row.kind >= 0)
      row.text = FormatFixed(width, 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> BuildWidthChoices(int kind, std::string_view current) {
  std::vector<std::string> choices;
  if (IsPeriodKind(kind)) {
    const std::string list = LoadResString(kind == kAnalyzerKindDate ? kStrAnalyzerDatePeriods : kStrAnalyzerDurationPeriods);
    // These shorter lists number the periods differently, so only the name may be carried back;
    // PeriodIndex finds its index in the full list.
    for (int i = 1; i <= 6; ++i) choices.push_back(GetToken(list, i, '#'));
    return choices;
  }
  const double width = ParseDoublePrefix(current);
  // Also catches NaN. A negative width would never meet the stop condition below.
  if (!(width > 0)) return {FormatFixed(width, 1)};
  std::vector<double> series;
  bool present = false;
  for (double power = 0.1;; power *= 10) {
    bool done = false;
    for (const double mantissa : {1.0, 2.5, 5.0}) {
      const double value = mantissa * power;
      series.push_back(value);
      // The tolerance is relative because repeated multiplication by 10 leaves rounding errors in
      // `power`.
      if (std::abs(value - width) <= 1e-9 * width) present = true;
      if (value / width >= 9) {
        done = true;
        break;
      }
    }
    if (done) break;
  }
  // An odd width goes last, not in order: 3 runs the series up to 50 and yields 1.0, 2.5, 5.0,
  // 10.0, 25.0, 50.0, 3.0.
  if (!present) series.push_back(width);
  const std::size_t first = series.size() > 7 ? series.size() - 7 : 0;
  for (std::size_t i = first; i < series.size(); ++i) choices.push_back(FormatFixed(series[i], 1));
  return choices;
}

void ApplyBarWidthRows(const std::vector<AnalyzerBarWidthRow>& rows, CDistrAnalyzerSettings& settings) {
  for (const AnalyzerBarWidthRow& row : rows) {
    const int kind = CDistrAnalyzerDlg::KindOfType(row.type);
    if (kind < 0) continue;
    if (IsPeriodKind(kind)) {
      const int period = PeriodIndex(row.text);
      if (period >= 0) settings.SetBarWidth(row.type, period);
      continue;
    }
    settings.SetBarWidth(row.type, ParseDoublePrefix(row.text));
  }
}

}  // namespace quel
