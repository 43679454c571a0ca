#pragma once
// What the program does when a plan view becomes the active view of its
// window: an open cell edit is ended first, the status bar shows the new
// view's filter and sort with the plan's costs and finish, and automation
// clients hear that the selected view changed, once per newly selected view.
namespace quel {

class CViewBase;
struct CellEditorSlot;

class ViewActivation {
 public:
  // The program's cell editor; null (an engine without windows): no cell is
  // ever edited.
  void SetCellEditorSlot(CellEditorSlot* slot) { slot_ = slot; }
  // Commits the text of an open cell edit. False when the edit stays open:
  // its picker is showing, or the view refused the text (the view has said
  // why and the editor takes the focus back for correction). An editor busy
  // applying its text is left alone.
  bool CommitOpenCellEdit();
  // `view` became the active view of its window.
  void ViewActivated(CViewBase& view);
  // `view` goes: a new view later made at its address is news again.
  void ViewDestroyed(const CViewBase& view);
  const CViewBase* LastReportedView() const { return lastReported_; }

 private:
  CellEditorSlot* slot_ = nullptr;
  const CViewBase* lastReported_ = nullptr;
};

// The one for the whole program: there is one cell editor and one selected
// view across all plan windows.
ViewActivation& ProgramViewActivation();

}  // namespace quel
