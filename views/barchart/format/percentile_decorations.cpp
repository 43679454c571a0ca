/*
 * Turns a table of risk percentile entries into sheet columns and custom bars of a Gantt view.
 * Each entry's field name is resolved to a user field id, and the two helpers then write straight
 * into the view's settings. Both first look for an equal column or bar, so entries that repeat a
 * field do not pile up copies. The layout is recalculated once, after the last entry.
 */
#include "views/barchart/format/percentile_decorations.h"

#include <algorithm>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_fields.h"
#include "views/barchart/format/column_setup.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/styles/custom_bars.h"

namespace quel {

namespace {

constexpr int kRowStep = 3;

// Gives -1 when no user field has the entry's name; callers treat a negative id as nothing to add.
int FieldOfEntry(CTaskFields& fields, const CRiskPercentileEntry& entry) {
  int id = -1;
  return fields.FindUserFieldByName(id, entry.GetFieldName()) ? id : -1;
}

// Compares resolved field ids only, so row and colours do not make a bar different. The ends are
// ordered: a bar from field 5 to field 9 does not match one from 9 to 5.
bool HasBar(std::vector<CCustomBars>& bars, CTaskFields& fields, int start, int end) {
  return std::any_of(bars.begin(), bars.end(), [&fields, start, end](CCustomBars& bar) {
    return bar.startField.Resolve(fields) == start && bar.endField.Resolve(fields) == end;
  });
}

// Sets just the two ends and the row; colours, bar style and symbols keep their defaults until the
// caller changes them.
CCustomBars MakeBar(CTaskFields& fields, int start, int end, int row) {
  CCustomBars bar;
  bar.startField.SetField(fields, start);
  bar.endField.SetField(fields, end);
  bar.row = row;
  return bar;
}

}  // namespace

// False covers a view with no document, a column already there, a full sheet and a refused field
// alike, so a caller can't tell from it which one it was.
bool EnsureFieldColumn(CViewBarchart& view, int fieldId) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return false;
  BarchartSettings& settings = view.Settings();
  CTaskFields& fields = document->GetTaskFields();
  for (int c = 0; c < settings.ColumnCount(); ++c)
    if (settings.m_columns[static_cast<std::size_t>(c)].GetFieldId(fields) == fieldId) return false;
  if (settings.ColumnCount() >= BarchartSettings::kColumnCapacity) return false;
  // The column gets the same defaults as one the Columns dialog adds.
  ColumnSetup setup(document, fields, settings, settings.ColumnCount());
  // The setup was opened with the column count as its current column, which is at or past the
  // right list's blank entry, so AddField appends to the right sheet. With 2 left and 3 right
  // columns the current one is 5. Without this flag the same index would count as the left list's
  // blank entry and the left sheet would grow.
  setup.rightShown = true;
  if (!setup.AddField(fieldId)) return false;
  // Only the columns and the right count can have changed, so the rest of the settings is left
  // alone. The two belong together, as the count says how much of the array is in use, and the
  // formulas are compiled only once both are in place.
  settings.m_columns = setup.Columns();
  settings.m_rightColumnCount = setup.RightCount();
  view.CompileColumnFormulas();
  return true;
}

void AddPercentileBars(CViewBarchart& view, const std::vector<CRiskPercentileEntry>& entries, int index) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr || index < 0 || index >= static_cast<int>(entries.size())) return;
  CTaskFields& fields = document->GetTaskFields();
  const CRiskPercentileEntry& entry = entries[static_cast<std::size_t>(index)];
  const int field = FieldOfEntry(fields, entry);
  if (field < 0) return;
  std::vector<CCustomBars>& bars = view.Settings().m_customBars;
  // Starting at 0 means that bars on negative rows alone still put the new one on row 3. With a
  // highest row of 4 it goes to 7; with 99 the sum of 102 is clamped to 100.
  int highest = 0;
  for (const CCustomBars& bar : bars) highest = std::max(highest, bar.row);
  const int row = std::clamp(highest + kRowStep, -kCustomBarRowLimit, kCustomBarRowLimit);
  // Only the start entry of a pair draws the bar. A finish entry that asks for a bar matches
  // neither branch, so the pair yields one bar whatever its order in the table.
  if (entry.kind == kPercentileStart && entry.customBar == kPercentileBar) {
    const auto finish = std::find_if(entries.begin(), entries.end(), [&entry](const CRiskPercentileEntry& other) {
      return other.customBar == kPercentileBar && other.kind == kPercentileFinish &&
             other.percentile == entry.percentile;
    });
    if (finish == entries.end()) return;
    // The finish entry must name a known user field too, otherwise the start entry adds nothing.
    const int end = FieldOfEntry(fields, *finish);
    if (end < 0 || HasBar(bars, fields, field, end)) return;
    CCustomBars bar = MakeBar(fields, field, end, row);
    // The bar takes its first colour from the start percentile and its second from the finish
    // percentile.
    bar.bar.Value(ShapeStyle::kColor1) = entry.colour;
    bar.bar.Value(ShapeStyle::kColor2) = finish->colour;
    bars.push_back(std::move(bar));
  } else if ((entry.kind == kPercentileStart || entry.kind == kPercentileFinish) &&
             entry.customBar == kPercentileMilestone) {
    // A milestone has the same field at both ends, and that is also how an existing one is
    // recognised.
    if (HasBar(bars, fields, field, field)) return;
    CCustomBars bar = MakeBar(fields, field, field, row);
    bar.bar.Value(ShapeStyle::kBarStyle) = 0;
    // The entry's kind picks the symbol that gets the colour; the other symbol keeps its defaults.
    ShapeStyle& symbol = entry.kind == kPercentileStart ? bar.startSymbol : bar.finishSymbol;
    symbol.Value(ShapeStyle::kColor1) = entry.colour;
    bars.push_back(std::move(bar));
  }
}

void AddPercentileDecorations(CViewBarchart& view, const std::vector<CRiskPercentileEntry>& entries) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return;
  for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
    const CRiskPercentileEntry& entry = entries[static_cast<std::size_t>(index)];
    if (entry.column != 0) {
      const int field = FieldOfEntry(document->GetTaskFields(), entry);
      if (field >= 0) EnsureFieldColumn(view, field);
    }
    // The whole table and an index are passed, not the entry alone, because a start entry has to
    // search the table for its finish.
    if (entry.customBar != kPercentileNoBar) AddPercentileBars(view, entries, index);
  }
  view.RecalcLayout();
}

}  // namespace quel
