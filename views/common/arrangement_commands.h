#pragma once
// The plan menu's commands that rearrange a plan window: remove, rename and
// move sheets, remove and move views. Each acts on the window's active view
// and its sheet, asks before removing, and leaves one undo step on the plan.
// The Can* rules are the menu items' enabled states.
namespace quel {

class CQuelTabView;

bool CanRemoveSheet(const CQuelTabView& window);
bool CanMoveSheetLeft(const CQuelTabView& window);
bool CanMoveSheetRight(const CQuelTabView& window);
bool CanRemoveView(const CQuelTabView& window);
bool CanMoveViewUp(const CQuelTabView& window);
bool CanMoveViewDown(const CQuelTabView& window);

// After "Are you sure you want to remove this sheet?"; the plan is marked
// modified without the views hearing of it.
void RemoveActiveSheet(CQuelTabView& window);
// Moving a sheet does not mark the plan modified.
void MoveActiveSheetLeft(CQuelTabView& window);
void MoveActiveSheetRight(CQuelTabView& window);
// Asks for the active sheet's title.
void RenameActiveSheet(CQuelTabView& window);
// After "Are you sure you want to remove this view?".
void RemoveActiveView(CQuelTabView& window);
void MoveActiveViewUp(CQuelTabView& window);
void MoveActiveViewDown(CQuelTabView& window);

}  // namespace quel
