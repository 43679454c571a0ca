/*
 * Copies a version-7 view block into a resource sheet's settings in place. The first visible date
 * and the fixed area's width are taken whatever the options say; the filter, the graph and sheet
 * values, the timescale and the line fonts each need their own option to be nonzero. What an
 * option holds back keeps the value it had.
 */
#include "views/ressheet/res_sheet_version7.h"

#include <algorithm>
#include <cstdint>

#include "document/brenmo_doc.h"
#include "model/sorting/task_list.h"
#include "views/common/version7/retrieve_view_options.h"
#include "views/common/version7/view_block7.h"
#include "views/resgraph/res_graph_version7.h"
#include "views/ressheet/res_sheet_settings.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

// The font numbers of the Gantt chart's task kinds come first in the group.
constexpr int kTaskKindFontNumbers = 6;

// The calculation letter: 'a' average, 'p' peak, anything else total.
int CalculationOf(std::uint8_t letter) { return letter == 'a' ? 2 : letter == 'p' ? 1 : 0; }

// A stored column as it stands: no field resolution, no heading of the
// field's own.
void ReadColumn(ColumnDef& column, const View7Column& stored) {
  // The first byte is the field number; going through an unsigned byte keeps 189 from turning into
  // -67 where char is signed.
  column.m_field.FieldId = stored.fieldAndTitle.empty() ? 0 : static_cast<std::uint8_t>(stored.fieldAndTitle[0]);
  column.m_strHeading1 = stored.heading1;
  column.m_strHeading2 = stored.heading2;
  column.m_chJustify = static_cast<char16_t>(stored.alignment);
  column.m_nWidth = stored.width;
  column.m_nFormat = stored.small[0];
  column.m_nDecimals = stored.small[1];
  column.m_bHideZeros = stored.small[2];
  column.m_bNoPrint = stored.small[3];
  column.m_chSummary = stored.value5;
}

void ReadSheet(ResSheetSettings& settings, const View7Block& block, const View7Settings& tokens) {
  // The shorter array sets the end, so line kinds the block has no entry for keep their setting.
  for (std::size_t line = 0; line < settings.showLines.size() && line < block.graphSeries.size(); ++line)
    settings.showLines[line] = static_cast<std::uint32_t>(block.graphSeries[line]);
  settings.calculateMode = CalculationOf(block.graphCalculation);
  settings.accumulateCode = block.graphAccumulation[0];
  settings.valueKind = block.graphAccumulation[1];
  // Without stored columns the present ones stay, which keeps the count from becoming 0. Nine
  // stored columns would be cut to the seven slots there are.
  if (!block.sheetColumns.empty()) {
    settings.columnCount = std::min(static_cast<int>(block.sheetColumns.size()), ResSheetSettings::kMaxColumns);
    for (std::size_t column = 0; column < static_cast<std::size_t>(settings.columnCount); ++column)
      ReadColumn(settings.columns[column], block.sheetColumns[column]);
  }
  if (!tokens.Empty() && tokens.Given(tokens.First() + 26)) settings.timescaleWidth = tokens.Int(tokens.First() + 26);
  settings.decimalPlaces = block.sheetValues[0];
  settings.hideZeros = static_cast<std::uint32_t>(block.sheetValues[1]);
  settings.displayList = block.sheetText;
}

}  // namespace

void ReadVersion7ResSheet(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options) {
  // The cast gives null for any other kind of view, and the function then returns before anything
  // is changed.
  auto* sheet = dynamic_cast<CViewResSheet*>(&view);
  CBrenmoDoc* document = view.GetDocument();
  if (sheet == nullptr || document == nullptr) return;
  ResSheetSettings& settings = sheet->Settings();
  const View7Settings tokens(block.settings);
  settings.firstVisibleDate = block.planValue;
  // The sheet's width beside the timescale is always taken.
  settings.fixedAreaWidth = block.sheetWidth;
  if (options.Get("FILTER") != 0)
    if (CTaskList* list = sheet->GetTaskList()) ApplyView7Filter(list->GetFilter(), block.filter, document->GetTaskFields());
  if (options.Get("GRAPH") != 0) ReadSheet(settings, block, tokens);
  if (options.Get("TIMESCALE") != 0) ReadVersion7ResTimescale(settings, block, tokens, true);
  // The line kinds' font numbers follow the Gantt chart's six.
  if (options.Get("BARSTYLES") != 0 && !tokens.Empty()) {
    const int first = tokens.BarFontNumbers() + kTaskKindFontNumbers;
    // With ten font numbers min(10 - 6, 6) gives 4, so kinds 0 to 3 can take a variant; with six
    // or fewer the loop does not run. The colours stay as they are.
    const int count = std::min(tokens.BarFontNumberCount() - kTaskKindFontNumbers, static_cast<int>(kSheetLineKinds));
    for (int kind = 0; kind < count; ++kind)
      if (tokens.Given(first + kind))
        settings.lineFonts[static_cast<std::size_t>(kind)].variant = static_cast<std::uint8_t>(tokens.Int(first + kind));
  }
}

}  // namespace quel
