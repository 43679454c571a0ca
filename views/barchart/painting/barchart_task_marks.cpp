// What a task's type shows at its bar in the symbols layer: two symbols at
// date fields, the constraint mark, the custom bars' front pass and the four
// texts around the bar.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/shape_style.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/painting/bar_style_choice.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {

namespace {

constexpr ColourRef kWhite = MakeRgb(255, 255, 255);
constexpr ColourRef kConstraintYellow = MakeRgb(255, 255, 0);
constexpr ColourRef kOutlineGrey = MakeRgb(128, 128, 128);
constexpr ColourRef kBlack = 0;
// Texts reach this far from their anchor; they are never clipped.
constexpr int kTextReach = 2000;

// A task type without a symbol of its own has no look for one either (white,
// hollow, no border): a task's own shape there is drawn solid, in black
// unless the task gives its colour.
ShapeStyle OwnSymbolBase(const ShapeStyle& typeSymbol) {
  if (typeSymbol.Value(ShapeStyle::kSymbol) > 0) return typeSymbol;
  ShapeStyle base = typeSymbol;
  base.Value(ShapeStyle::kColor1) = static_cast<std::int32_t>(kBlack);
  base.Value(ShapeStyle::kFillStyle) = 1;
  return base;
}

bool TakesStartDate(const CTask& task) {
  const int type = task.ConstraintType;
  return (task.ConstraintDate != 0 && type >= kConstraintStartOn && type <= kConstraintMustStartOn) ||
         type == kConstraintAsLateAsPossible;
}

}  // namespace

void BarchartPainter::DrawTaskMarks(ChartCanvas& canvas, const CTask& task, int rowTop, int u) {
  const auto type = static_cast<std::size_t>(std::clamp(task.TaskType, 0, 5));
  const TaskKindDefaults& defaults = settings_.m_defaultTaskStyles[type];
  const bool individual = settings_.m_useIndividualStyles != 0;
  const ShapeStyle* symbols[] = {&defaults.symbol1Style, &defaults.symbol2Style};
  const CFieldName* dates[] = {&defaults.symbol1Date, &defaults.symbol2Date};
  for (std::size_t i = 0; i < 2; ++i) {
    const ShapeStyle& own = IndividualStyleParts::Style(task, i + 1);
    const bool ownShape = individual && own.Value(ShapeStyle::kSymbol) > 0;
    const ShapeStyle style =
        individual ? (ownShape ? OwnSymbolBase(*symbols[i]) : *symbols[i]).Merge(own) : *symbols[i];
    if (style.Value(ShapeStyle::kSymbol) <= 0) continue;
    used_.symbols[type] = true;
    // The task's own date field, when it names one, places its symbol.
    const int ownField = individual ? plan_.FieldId(IndividualStyleParts::SymbolField(task, i)) : -1;
    DrawDateSymbol(canvas, style, ownField >= 0 ? ownField : plan_.FieldId(*dates[i]), u, task);
  }
  // A curtain in front covers the symbols but not the marks and texts.
  if (settings_.m_curtainMode == 3) DrawCurtainDowntime(canvas, rowTop);
  if (settings_.m_highlightConstraintDates != 0 && task.ConstraintType > kConstraintNone) {
    const int date = TakesStartDate(task) ? (task.ActualStart != 0 ? task.ActualStart : task.Start) : task.Finish;
    DrawConstraintMark(canvas, u, TimeXRounded(date));
  }
  DrawCustomBars(canvas, task, u, BarStyleNumber(task, BarPart::actual), true);
  DrawTaskTexts(canvas, task, u);
}

void BarchartPainter::DrawDateSymbol(ChartCanvas& canvas, const ShapeStyle& style, int field, int u,
                                     const CTask& task) const {
  if (field < 0) return;
  const int t = plan_.TaskDateField(field, task) + (plan_.IsFinishDateField(field) ? 1 : 0);
  DrawStyleSymbol(canvas, style, TimeXRounded(t), u + static_cast<int>(0.1 * geometry_.m_lineHeight));
}

void BarchartPainter::DrawConstraintMark(ChartCanvas& canvas, int y, int x) const {
  const int side = geometry_.m_lineHeight;
  const CanvasRect disc{x, y, x + side, y + side};
  canvas.SaveState();
  // The canvas has no diagonal gradient: the disc shades from top to bottom.
  canvas.SetPen(CanvasPen::Null());
  canvas.SetBrush(CanvasBrush::Gradient(disc, true, kWhite, kConstraintYellow));
  canvas.Ellipse(disc);
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, kOutlineGrey, true, 255});
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Ellipse({x, y, x + side - 1, y + side - 1});
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, kBlack, true, 255});
  const int letter = x - 1 + side / 2;
  canvas.MoveTo({letter, y + static_cast<int>(0.4 * side)});
  canvas.LineTo({letter, y + static_cast<int>(0.7 * side)});
  canvas.MoveTo({letter, y + static_cast<int>(0.25 * side)});
  canvas.LineTo({letter, y + static_cast<int>(0.35 * side)});
  canvas.RestoreState();
}

void BarchartPainter::DrawTaskTexts(ChartCanvas& canvas, const CTask& task, int u) const {
  const auto type = static_cast<std::size_t>(std::clamp(task.TaskType, 0, 5));
  const TaskKindDefaults& defaults = settings_.m_defaultTaskStyles[type];
  const bool individual = settings_.m_useIndividualStyles != 0;
  // The task's own text of a place, when it names a field, replaces the
  // type's.
  const auto field = [&](const CFieldName& name, BarTextPlace place) {
    int id = individual ? plan_.FieldId(IndividualStyleParts::BarText(task, place)) : -1;
    if (id < 0) id = plan_.FieldId(name);
    return id == task_field::kNothing ? -1 : id;
  };
  const int left = field(defaults.leftText, BarTextPlace::left);
  const int right = field(defaults.rightText, BarTextPlace::right);
  const int centre = field(defaults.centreText, BarTextPlace::inside);
  const int above = field(defaults.aboveText, BarTextPlace::top);
  if (left < 0 && right < 0 && centre < 0 && above < 0) return;
  const int unit = geometry_.m_rowCharWidth;
  const int startX = GetTaskStartX(task, true);
  const int finishX = GetTaskFinishX(task);
  const int y = u + 1;
  const int height = canvas.Measurer().Metrics(geometry_.fonts.rowFonts[0]).height;
  canvas.SaveState();
  canvas.SetFont(geometry_.fonts.rowFonts[static_cast<std::size_t>(TaskFontBits(task))]);
  canvas.SetTextColour(GetTaskTextColour(task, false));
  const unsigned format = kTextSingleLine | kTextNoClip;
  const auto draw = [&](int id, const CanvasRect& rect, unsigned align) {
    if (id < 0) return;
    const std::string text = plan_.CellText(id, task, -1);
    if (!text.empty()) canvas.DrawText(rect, text, format | align);
  };
  draw(left, {startX - 2 * unit - kTextReach, y, startX - 2 * unit, y + height}, kTextRight);
  draw(right, {finishX + 2 * unit, y, finishX + 2 * unit + kTextReach, y + height}, kTextLeft);
  draw(centre, {startX - 2 * unit, y, finishX + 2 * unit, y + height}, kTextCentre);
  const int aboveY = u + 2 - geometry_.m_lineHeight;
  draw(above, {startX + unit, aboveY, startX + unit + kTextReach, aboveY + height}, kTextLeft);
  canvas.RestoreState();
}

}  // namespace quel
