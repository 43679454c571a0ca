// The view's custom bars on a task's row: each definition that selects the
// task draws a bar between two of its date fields behind the task's own
// bars, and in the symbols layer again in front when so placed, with a
// symbol at each end and up to four texts around it.
#include <algorithm>
#include <string>

#include "core/shape_style.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

namespace {

// Texts reach this far from their anchor; they are never clipped.
constexpr int kTextReach = 2000;

}  // namespace

void BarchartPainter::MarkCustomBarUsed(std::size_t position) {
  if (used_.customBars.size() < settings_.m_customBars.size()) used_.customBars.resize(settings_.m_customBars.size());
  used_.customBars[position] = true;
}

void BarchartPainter::DrawCustomBars(ChartCanvas& canvas, const CTask& task, int u, int n, bool full) {
  const int height = geometry_.m_lineHeight;
  for (std::size_t i = 0; i < settings_.m_customBars.size(); ++i) {
    const CCustomBars& bar = settings_.m_customBars[i];
    if (bar.display == 0 || !plan_.CustomBarApplies(bar, task)) continue;
    const int y = u + bar.row * height / 4;
    // A finish date stands at the end of its period.
    const auto date = [&](const CFieldName& name) {
      const int field = plan_.FieldId(name);
      if (field < 0) return 0;
      const int t = plan_.TaskDateField(field, task);
      return t != 0 && plan_.IsFinishDateField(field) ? t + 1 : t;
    };
    const int start = date(bar.startField);
    const int finish = date(bar.endField);
    MarkCustomBarUsed(i);
    const bool both = start != 0 && finish != 0;
    if (both && (!full || bar.inFront != 0)) DrawBar(canvas, &task, start, finish, y, n, 0.0, &bar.bar, true, true);
    // A missing date has no place on the chart: its symbol is left out and
    // the texts stand at the other end.
    if (!full || (start == 0 && finish == 0)) continue;
    const int x1 = TimeXRounded(start != 0 ? start : finish);
    const int x2 = TimeXRounded(finish != 0 ? finish : start);
    const int symbolTop = y + static_cast<int>(0.1 * height);
    if (start != 0 && bar.startSymbol.Value(ShapeStyle::kSymbol) > 0)
      DrawStyleSymbol(canvas, bar.startSymbol, x1, symbolTop);
    if (finish != 0 && bar.finishSymbol.Value(ShapeStyle::kSymbol) > 0)
      DrawStyleSymbol(canvas, bar.finishSymbol, x2, symbolTop);
    DrawCustomBarTexts(canvas, task, bar, std::min(x1, x2), std::max(x1, x2), y);
  }
}

void BarchartPainter::DrawCustomBarTexts(ChartCanvas& canvas, const CTask& task, const CCustomBars& bar, int x1,
                                         int x2, int y) const {
  const auto shown = [](int field) { return field >= 0 && field != task_field::kNothing; };
  if (!shown(bar.leftText) && !shown(bar.rightText) && !shown(bar.topText) && !shown(bar.insideText)) return;
  const int unit = geometry_.m_rowCharWidth;
  const LOGFONT& font = geometry_.fonts.rowFonts[static_cast<std::size_t>(TaskFontBits(task))];
  const int height = canvas.Measurer().Metrics(font).height;
  canvas.SaveState();
  canvas.SetFont(font);
  canvas.SetTextColour(GetTaskTextColour(task, false));
  const unsigned format = kTextSingleLine | kTextNoClip;
  const auto draw = [&](int field, const CanvasRect& rect, unsigned align) {
    if (!shown(field)) return;
    const std::string text = plan_.CellText(field, task, -1);
    if (!text.empty()) canvas.DrawText(rect, text, format | align);
  };
  draw(bar.leftText, {x1 - 2 * unit - kTextReach, y + 1, x1 - 2 * unit, y + 1 + height}, kTextRight);
  draw(bar.rightText, {x2 + 2 * unit, y + 2, x2 + 2 * unit + kTextReach, y + 2 + height}, kTextLeft);
  const int aboveY = y - geometry_.m_lineHeight + 2;
  draw(bar.topText, {x1, aboveY, x1 + kTextReach, aboveY + height}, kTextLeft);
  const int middle = (x1 + x2) / 2;
  draw(bar.insideText, {middle - kTextReach, y, middle + kTextReach, y + height}, kTextCentre);
  canvas.RestoreState();
}

}  // namespace quel
