// The totals row of the sheets and a column's best-fit width.
#include <algorithm>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Field kinds whose totals add only the top of each summary branch.
bool RollsUp(int kind) { return kind == 2 || kind == 4; }

}  // namespace

// Leaves the earlier totals in place when totals are switched off. Otherwise it refills one slot
// per column, and a column that asks for no total, or whose field is not numeric, gets 0.0.
void BarchartCells::RecalcTotals() {
  if (settings_.m_showTotals == 0) return;
  for (int c = 0; c < settings_.ColumnCount() && c < kCellColumnCapacity; ++c) {
    const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(c)];
    const int field = def.m_field.GetFieldId();
    double total = 0.0;
    // A calculated column has no plan field to add up, so its cells are worked out one by one.
    if (def.m_bTotal != 0 && field == ColumnDef::kCalculatedField) {
      plan_.SetStatusText(Format(LoadResString(kStrCalculatingTotal), c + 1));
      total = TotalCalculated(c);
    } else if (def.m_bTotal != 0 && plan_.NumericKind(field) != 0) {
      total = RollsUp(plan_.NumericKind(field)) ? SumRollup(field) : SumPlain(field);
    }
    columnTotals_[static_cast<std::size_t>(c)] = total;
  }
  ClearLabelCache(plan_.ListCount());
  plan_.SetStatusText(LoadResString(kStrReady));
}

// Adds the field over the whole list whatever the summary level, so a summary and its children
// both count.
double BarchartCells::SumPlain(int field) const {
  double sum = 0.0;
  for (int i = 0; i < plan_.ListCount(); ++i) {
    const CTask& task = plan_.Task(plan_.ListTaskAt(i));
    if (plan_.IsSheetRestricted(task) || task.TaskType == kTaskMonitor) continue;
    sum += plan_.NumericField(field, task);
  }
  return sum;
}

// Keeps a branch from being added twice. Take a top-level summary of 10 with children of 4 and 6:
// with parents shown only the 10 is added; with the parent filtered out the children give 4 + 6.
double BarchartCells::SumRollup(int field) const {
  double sum = 0.0;
  const bool parentsShown = plan_.FilterShowsParents();
  for (int i = 0; i < plan_.ListCount(); ++i) {
    const CTask& task = plan_.Task(plan_.ListTaskAt(i));
    if (parentsShown) {
      if (task.SummaryLevel != 0 || plan_.IsSheetRestricted(task) || task.TaskType == kTaskMonitor) continue;
    } else if (task.SummaryLevel != 0) {
      // A deeper task counts only when its summary is not counted itself.
      int parent = -1;
      if (task.GetParentIndex(parent) && plan_.PassesFilter(parent)) continue;
    }
    sum += plan_.NumericField(field, task);
  }
  return sum;
}

// The summary letter picks the result: 'a' the plain average, 'w' the average weighted by the last
// column, the rest a sum. Values 10 and 20 with weights 1 and 3 give (10 + 60) / 4 = 17.5.
double BarchartCells::TotalCalculated(int column) {
  const int count = plan_.ListCount();
  if (count == 0) return 0.0;
  const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
  const int summary = def.m_chSummary;
  // Totals read the cells two decimals finer than they show.
  const auto value = [&](const CTask& task) {
    return plan_.ParseNumber(CellText(ColumnDef::kCalculatedField, task, column, false, 0, 2));
  };
  const bool topLevelOnly = summary == 'a' || summary == 'o' || summary == 's' || summary == 'w';
  std::string weightFormula;
  std::string weightDisplay;
  const int weightColumn = settings_.ColumnCount() - 1;
  if (summary == 'w' && weightColumn >= 0) {
    // Compiled once ahead of the loop; each task then evaluates the same compiled formula.
    evaluator_.Compile(settings_.m_columns[static_cast<std::size_t>(weightColumn)].m_strFormula, weightFormula,
                       weightDisplay);
  }
  double sum = 0.0;
  double weights = 0.0;
  int counted = 0;
  for (int i = 0; i < count; ++i) {
    const int index = plan_.ListTaskAt(i);
    const CTask& task = plan_.Task(index);
    if (topLevelOnly && task.SummaryLevel != 0) continue;
    const double v = value(task);
    ++counted;
    if (summary == 'w') {
      // The task's own value is already held in v, so refilling the shared cell values here cannot
      // change it.
      PrepareCellValues();
      evaluator_.Evaluate(weightFormula, weightColumn, index, cellValues_, columnTexts_);
      const CellValue& weight = cellValues_[static_cast<std::size_t>(weightColumn)];
      // An error or empty weight becomes 0, which takes the task out of both the sum and the
      // divisor.
      const double w = weight.type == CellValue::kError || weight.type == CellValue::kEmpty ? 0.0 : weight.value;
      weights += w;
      sum += w * v;
    } else {
      sum += v;
    }
  }
  if (summary == 'a') return counted > 0 ? sum / counted : 0.0;
  if (summary == 'w') return weights != 0.0 ? sum / weights : 0.0;
  return sum;
}

// Sets the column's width in characters and returns the old one; -1 means that nothing was
// changed.
int BarchartCells::BestFitColumn(int column, const BarchartRows& rows, const BarchartGeometry& geometry,
                                 const TextMeasurer& measurer) {
  if (column < 0 || column >= kCellColumnCapacity) return -1;
  ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
  int width = std::max(measurer.TextWidth(geometry.fonts.headingFont, def.m_strHeading1),
                       measurer.TextWidth(geometry.fonts.headingFont, def.m_strHeading2));
  // Indent counts half characters: an indent of 2 at a character width of 6 gives 6 per level, so
  // a level 3 task needs 18 more.
  const int indentStep = def.m_nIndent * geometry.m_rowCharWidth / 2;
  const int field = def.m_field.GetFieldId();
  for (int row = 0; row < rows.RowCount(); ++row) {
    const CTask& task = plan_.Task(rows.GetTaskAtRow(row));
    // The clamp keeps an odd task type inside the style table.
    const int type = std::clamp(task.TaskType, 0, BarchartSettings::kTaskKinds - 1);
    const unsigned style = settings_.m_taskKindText[static_cast<std::size_t>(type)].style & 7U;
    const std::string text = GetCellText(field, task, column, false, 0);
    width = std::max(width, measurer.TextWidth(geometry.fonts.rowFonts[style], text) + indentStep * task.SummaryLevel);
  }
  const int unit = std::max(1, measurer.TextWidth(geometry.fonts.rowFonts[0], "0000000000") / 10);
  // The two spare characters cover the remainder the division drops: 65 at a unit of 6 gives 10 +
  // 2 = 12.
  const int fitted = std::min(width == 0 ? 1 : width / unit + 2, kMaxBestFitWidth);
  if (fitted == def.m_nWidth) return -1;
  const int old = def.m_nWidth;
  def.m_nWidth = fitted;
  return old;
}

}  // namespace quel
