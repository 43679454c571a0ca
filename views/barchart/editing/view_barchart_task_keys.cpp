// The Gantt view's keys that act on the plan rather than on the cell
// selection: the clipboard keys, Delete and Ctrl+I go to their menu
// commands; Ctrl+Left and Ctrl+Right nudge the current task, the keypad's
// + and - stretch it, each as one undo step.
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/editing/tasks/keyboard_nudge_undo.h"
#include "document/editing/tasks/task_bar_undo.h"
#include "model/records/task_record.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kCopyCommand = 57634;
constexpr int kCutCommand = 57635;
constexpr int kPasteCommand = 57637;
constexpr int kDeleteCommand = 33034;
constexpr int kNewTaskCommand = 33035;
constexpr int kStretchMode = 1;
constexpr int kDaysPerWeek = 7;
constexpr int kDaysPerMonthStep = 28;

// The menu command a clipboard key stands for (Insert alone: New Task, as
// Ctrl+I); 0 for other keys.
int ClipboardCommand(BarchartKey key, bool shift, bool control) {
  // Shift is tested before Control, so Ctrl+Shift+Insert pastes and Ctrl+Shift+Delete cuts, while
  // Ctrl+Delete gives 0. The letters need Control and ignore Shift.
  switch (key) {
    case BarchartKey::Insert: return shift ? kPasteCommand : control ? kCopyCommand : kNewTaskCommand;
    case BarchartKey::C: return control ? kCopyCommand : 0;
    case BarchartKey::X: return control ? kCutCommand : 0;
    case BarchartKey::V: return control ? kPasteCommand : 0;
    case BarchartKey::Delete: return shift ? kCutCommand : control ? 0 : kDeleteCommand;
    default: return 0;
  }
}

void RefreshTaskBox(const CBrenmoDoc& document) {
  if (IPlanDocumentShell* shell = document.GetDocumentShell()) shell->UpdateTaskBox();
}

}  // namespace

// The result counts sub-units of a day. With 8 sub-units per day, level 2 gives 8, level 3 gives 7
// * 8 = 56 and higher levels 28 * 8 = 224; a fine step is 1 at every level.
int KeyboardNudgeStep(int zoomLevel, int subUnitsPerDay, bool fine) {
  if (fine || zoomLevel <= 1) return 1;
  if (zoomLevel == 2) return subUnitsPerDay;
  return (zoomLevel == 3 ? kDaysPerWeek : kDaysPerMonthStep) * subUnitsPerDay;
}

bool CViewBarchart::OnClipboardKey(BarchartKey key, bool shift, bool control) {
  const int command = ClipboardCommand(key, shift, control);
  if (command == 0) return false;
  // The key counts as handled even when there is no host to post the command to.
  if (IViewHost* host = GetHost()) host->PostCommand(command);
  if (command == kDeleteCommand) RefreshTaskBox(*GetDocument());
  return true;
}

bool CViewBarchart::OnTaskKey(BarchartKey key, bool shift, bool control) {
  CBrenmoDoc* document = GetDocument();
  // Shift is not tested here because it selects the fine step further down; the stretch keys
  // refuse it, and Control makes no difference to them.
  const bool nudge = control && (key == BarchartKey::Left || key == BarchartKey::Right);
  const bool stretch = !shift && (key == BarchartKey::KeypadPlus || key == BarchartKey::KeypadMinus);
  if (control && key == BarchartKey::I) {
    if (IViewHost* host = GetHost()) host->PostCommand(kNewTaskCommand);
    return true;
  }
  if (!nudge && !stretch) return false;
  const int task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
  const CTask* record = task >= 0 ? document->GetTask(task) : nullptr;
  // The key belongs to this view, so it is consumed even when the anchor row has no task to
  // change.
  if (record == nullptr) return true;
  if (nudge) {
    const int step = KeyboardNudgeStep(settings_.m_zoomLevel, document->GetSubUnitsPerDay(), shift);
    NudgeTaskWithUndo(*document, task, key == BarchartKey::Left ? -step : step);
    RefreshTaskBox(*document);
    return true;
  }
  const bool longer = key == BarchartKey::KeypadPlus;
  // The record must exist before NudgeTask changes the task and take its after values afterwards,
  // or there would be no difference for HasChanged to find.
  auto undo = std::make_unique<CUndoStretch>(*document, record->ID);
  document->NudgeTask(task, kStretchMode, longer ? 1 : -1, true);
  undo->SaveAfterValues();
  undo->SetDescription(LoadResString(longer ? kStrIncreaseDurationUndo : kStrDecreaseDurationUndo));
  // A stretch that changed nothing adds no undo step; the record is then destroyed on return.
  if (undo->HasChanged()) document->AddUndo(std::move(undo), this);
  RefreshTaskBox(*document);
  return true;
}

}  // namespace quel
