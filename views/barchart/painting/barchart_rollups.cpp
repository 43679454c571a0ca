// Roll-ups: a summary shows its children's bars (down through nested
// summaries) and a monitor the bars of the tasks its filter selects, on
// their own row, part by part, in place of their own bars.
#include <algorithm>

#include "core/shape_style.h"
#include "model/records/task_record.h"
#include "views/barchart/painting/bar_style_choice.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

namespace {

// Style number handed on when a rolled-up task is drawn in its summary's or monitor's style
// instead of one of its own.
constexpr int kRollUpStyleMark = 0;
// Roll-up modes as RollUpMode gives them, where 0 means no roll-up: 1 hands the top style down
// through nested summaries, 2 uses each task's own style, 3 draws the task's complete row.
constexpr int kWholeRows = 3;
constexpr int kOwnStyles = 2;
constexpr int kHandedDown = 1;

BarPart PartOfStyle(int part) {
  if (part == 1) return BarPart::actual;
  if (part == 2) return BarPart::baseline;
  return BarPart::main;
}

// The percent complete style of a rolled-up task's type.
int PercentStyle(const CTask& task) {
  if (task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor) return 29;
  if (task.TaskType == kTaskHammock) return 33;
  return 8;
}

// In mode 2 a rolled-up task's part takes its own style; false when the
// task has no style for the part.
bool TakeOwnStyle(const BarchartSettings& settings, const CTask& task, int part, int mode, ShapeStyle& style,
                  int& number) {
  // Percent parts pass through unchanged, because DrawRolledUpTask picks their style by task type.
  if (mode != kOwnStyles || part > 2) return true;
  number = BarStyleNumber(task, PartOfStyle(part));
  return GetBarStyle(settings, task, style, PartOfStyle(part));
}

}  // namespace

bool BarchartPainter::RollsUp(const CTask& task) const {
  // A stored roll-up mode has no effect while the view's individual styles are off.
  return settings_.m_useIndividualStyles != 0 && plan_.RollUpMode(task) != 0 &&
         (task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor);
}

void BarchartPainter::DrawSymbolAt(ChartCanvas& canvas, const ShapeStyle& style, int time, int u) {
  // A tenth of the bar height centres the 0.8 high symbol: at height 20 it starts 2 below the bar
  // top, is 16 high and leaves 2 underneath.
  DrawStyleSymbol(canvas, style, TimeXRounded(time), u + static_cast<int>(0.1 * geometry_.m_lineHeight));
}

void BarchartPainter::DrawWholeRow(ChartCanvas& canvas, int index, int u, int layer) {
  // Restored instead of set to false, so that a nested call leaves the outer row's float hidden.
  const bool saved = floatHidden_;
  floatHidden_ = true;
  // DrawTaskBars wants the top of the row, while u is the top of the bar, so the offset is taken
  // off again.
  DrawTaskBars(canvas, index, u - geometry_.m_barOffset - 1, layer);
  floatHidden_ = saved;
}

// Draws one part of one task and returns early where the task has nothing to show for it. Parts 0
// to 2 pass no task to DrawBar and so get full bars; the percent parts pass it, to stop at the
// percent point.
void BarchartPainter::DrawRolledUpTask(ChartCanvas& canvas, int index, int u, int part, int layer, int mode,
                                       const ShapeStyle& style, int styleNumber) {
  const CTask& task = plan_.Task(index);
  if (task.IgnoreTask) return;
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  const bool finish = task.TaskType == kTaskFinishMilestone;
  const int dataDate = plan_.DataDate();
  switch (part) {
    case 0:
      if (task.ActualFinish != 0) return;
      if (layer == kLayerBars && !milestone) {
        // Work under way shows what remains from the data date on. With actual start 102, finish
        // 109 and data date 105 this bar runs from 105 to 110, and the actual part fills 102 to
        // 105.
        DrawBar(canvas, nullptr, task.ActualStart != 0 ? dataDate : task.Start, task.Finish + 1, u, styleNumber, 0.0,
                &style, false, false);
      } else if (layer != kLayerBars && milestone) {
        // Outside mode 2 no style number of the task's own reaches this point, so its type's style
        // is marked here for the legend.
        if (mode != kOwnStyles) MarkUsed(BarStyleNumber(task, BarPart::main));
        DrawSymbolAt(canvas, style, finish ? task.Finish + 1 : task.Start, u);
      }
      return;
    case 1:
      if (task.ActualStart == 0) return;
      if (milestone) DrawSymbolAt(canvas, style, task.ActualStart, u);
      else
        DrawBar(canvas, nullptr, task.ActualStart, task.ActualFinish != 0 ? task.ActualFinish + 1 : dataDate, u,
                styleNumber, 0.0, &style, false, false);
      return;
    case 2:
      if (task.TargetStart == 0 && task.TargetFinish == 0) return;
      if (milestone) {
        DrawSymbolAt(canvas, style, task.GetTargetStart(), u);
        // A second symbol appears where the baseline dates differ; equal dates would put both on
        // the same spot.
        if (task.GetTargetFinish() != task.GetTargetStart()) DrawSymbolAt(canvas, style, task.GetTargetFinish(), u);
      } else {
        DrawBar(canvas, nullptr, task.GetTargetStart(), task.GetTargetFinish() + 1, u, styleNumber, 0.0, &style,
                false, false);
      }
      return;
    default: {
      if (milestone || task.PercentComplete <= 0.0) return;
      int s = task.Start;
      int e = task.Finish + 1;
      if (part == 3) {
        // An actual start before the planned one widens the bar to the left; a later one does not
        // shorten it.
        if (task.ActualStart != 0) s = std::min(s, task.ActualStart);
      } else {
        if (task.TargetStart == 0 && task.TargetFinish == 0) return;
        s = task.GetTargetStart();
        e = task.GetTargetFinish() + 1;
      }
      DrawBar(canvas, &task, s, e, u, PercentStyle(task), task.PercentComplete, nullptr, true, false);
      return;
    }
  }
}

// Walks the summary's children for one part and calls itself for nested summaries that show their
// children. The given style, if present, replaces the summary's own.
void BarchartPainter::DrawRolledUpBars(ChartCanvas& canvas, int summary, int u, int part, int layer,
                                       const ShapeStyle* given) {
  const CTask& top = plan_.Task(summary);
  const int mode = plan_.RollUpMode(top);
  ShapeStyle style;
  if (given != nullptr) style = *given;
  else if (part <= 2) GetBarStyle(settings_, top, style, PartOfStyle(part));
  const int count = plan_.ChildCount(summary);
  for (int i = 0; i < count; ++i) {
    const int child = plan_.Child(summary, i);
    // A summary listed as its own child would otherwise recurse without end.
    if (child < 0 || child == summary) continue;
    const CTask& task = plan_.Task(child);
    if (task.TaskType == kTaskSummary) {
      int links = plan_.ShowsChildLinks(task);
      // The nested summary's own choice counts when individual styles are on; -1 means it follows
      // the view's setting.
      if (settings_.m_useIndividualStyles == 0 || links == -1)
        links = static_cast<int>(settings_.m_showChildLinksUnderRollup);
      if (links != 0) {
        // Once a style has come from above it is passed on at every deeper level, whatever mode
        // the nested summary has.
        DrawRolledUpBars(canvas, child, u, part, layer, mode == kHandedDown || given != nullptr ? &style : nullptr);
        continue;
      }
    }
    if (part == 0 && mode == kWholeRows) {
      DrawWholeRow(canvas, child, u, layer);
      continue;
    }
    // A fresh copy for each child, so one task's own style does not carry over to the next.
    ShapeStyle own = style;
    int number = kRollUpStyleMark;
    if (!TakeOwnStyle(settings_, task, part, mode, own, number)) continue;
    DrawRolledUpTask(canvas, child, u, part, layer, mode, own, number);
  }
}

void BarchartPainter::DrawMonitorRollup(ChartCanvas& canvas, int monitor, int part, int u, int layer) {
  if (!plan_.HasMonitorEntry(monitor)) return;
  const CTask& watcher = plan_.Task(monitor);
  const int mode = plan_.RollUpMode(watcher);
  // The monitor's parts as the summary's: actual, main, baseline, percent.
  static constexpr int kSummaryPart[] = {1, 0, 1, 0, 2, 4, 3};
  if (part < 0 || part > 6) return;
  // Parts 1 and 3 both become the summary's main part, 0 and 2 its actual part. The range test
  // above has to come before this lookup.
  const int asSummary = kSummaryPart[part];
  ShapeStyle style;
  if (asSummary <= 2) GetBarStyle(settings_, watcher, style, PartOfStyle(asSummary));
  for (int index = 0; index < plan_.TaskCount(); ++index) {
    if (index == monitor) continue;
    const CTask& task = plan_.Task(index);
    // Monitors are left out, so one monitor does not roll up another.
    if (task.TaskType == kTaskMonitor || !plan_.MonitorWatches(monitor, index)) continue;
    if (mode == kWholeRows) {
      // Every part of the row comes with the main part.
      if (asSummary == 0) DrawWholeRow(canvas, index, u, layer);
      continue;
    }
    ShapeStyle own = style;
    int number = kRollUpStyleMark;
    if (!TakeOwnStyle(settings_, task, asSummary, mode, own, number)) continue;
    // The monitor's main part draws milestones as symbols in the bar layer.
    const bool symbol = asSummary == 0 && IsMilestoneTaskType(task.TaskType);
    // DrawRolledUpTask skips main-part milestones when it is given the bars layer, so the layer is
    // switched for them here.
    DrawRolledUpTask(canvas, index, u, asSummary, symbol ? kLayerSymbols : layer, mode, own, number);
  }
}

}  // namespace quel
