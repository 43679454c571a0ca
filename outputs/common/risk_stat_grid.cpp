/*
 * Builds the statistics rows and fixes their heights as they are added, measuring with the current
 * font and column widths. Font and widths should therefore be set first, since changing them later
 * does not resize existing rows.
 */
#include "outputs/common/risk_stat_grid.h"

#include <algorithm>

#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

constexpr int kBoldWeight = 700;

}  // namespace

CGridRiskStat::CGridRiskStat(const TextMeasurer& measurer) : measurer_(measurer) {}

LOGFONT CGridRiskStat::RowFont(const RiskStatRow& row) const {
  LOGFONT font = font_;
  if (row.heading) font.lfWeight = kBoldWeight;
  return font;
}

void CGridRiskStat::SetColumnWidth(int column, int width) {
  // Negative widths become 0, and columns other than 0 and 1 are ignored.
  if (column == 0 || column == 1) columnWidths_[column] = std::max(0, width);
}

int CGridRiskStat::GetColumnWidth(int column) const {
  return column == 0 || column == 1 ? columnWidths_[column] : 0;
}

int CGridRiskStat::LineHeight(const RiskStatRow& row) const { return measurer_.Metrics(RowFont(row)).height; }

int CGridRiskStat::AddRow(std::string_view label, std::string_view value, bool bHeading, bool bWrap) {
  RiskStatRow row;
  row.label = std::string(label);
  row.heading = bHeading;
  if (bHeading) row.background = kRiskStatHeadingColour;
  // A heading drops a value passed with it, since its one cell shows the label only.
  row.merged = bHeading || value.empty();
  if (!row.merged) row.value = std::string(value);
  row.wrap = bWrap;
  if (bWrap) {
    const int width = row.merged ? columnWidths_[0] + columnWidths_[1] : columnWidths_[0];
    const int textWidth = measurer_.TextWidth(RowFont(row), row.label);
    const int room = width - kRiskStatWrapAllowance;
    // An empty label still takes its one line.
    if (room > 0) row.lines = std::max(1, (textWidth + room - 1) / room);
  }
  row.height = row.lines * LineHeight(row) + 2 * kRiskStatRowMargin;
  rows_.push_back(std::move(row));
  return GetRowCount() - 1;
}

void CGridRiskStat::SetRowCount(int count) {
  const std::size_t size = static_cast<std::size_t>(std::max(0, count));
  if (size < rows_.size()) {
    rows_.resize(size);
    return;
  }
  while (rows_.size() < size) {
    RiskStatRow row;
    row.height = LineHeight(row) + 2 * kRiskStatRowMargin;
    rows_.push_back(std::move(row));
  }
}

std::string CGridRiskStat::GetText() const {
  std::string text;
  for (const RiskStatRow& row : rows_) {
    // Merged rows also get the tab, followed by an empty value, so the text keeps two columns
    // throughout.
    text += row.label;
    text += '\t';
    text += row.value;
    text += "\r\n";
  }
  return text;
}

}  // namespace quel
