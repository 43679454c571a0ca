#pragma once
// The sheet cell editor: the one edit of a sheet cell in the whole program.
// It collects the text in an editor window laid over the cell and asks the
// view to apply it when a key, a click or a change of focus ends the edit.
// What is sent to the editor window takes effect at once; what is posted
// goes through the deferred-call queue and runs after the current event, in
// order.
#include <memory>
#include <string>
#include <vector>

#include "document/task_edit/cell_editor_ports.h"

namespace quel {

// Modifier keys held when a key is released.
struct CellKeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

class CTopEdit {
 public:
  // Commit results of the view.
  static constexpr int kApplied = 0;
  static constexpr int kRefused = 1;
  static constexpr int kNothingToApply = 2;

  CTopEdit(ICellEditorHost& host, IDeferredCalls& calls);
  // Destroys the editor window; calls still queued do nothing.
  ~CTopEdit();
  CTopEdit(const CTopEdit&) = delete;
  CTopEdit& operator=(const CTopEdit&) = delete;

  void CreateTextEditor(const CellRect& rect, bool multiLine);
  void CreateDateEditor(const CellRect& rect, bool finishSense);
  // The list is sorted as the drop-down list shows it; its dropped width is
  // the widest text times 1.2, truncated.
  void CreateListEditor(const CellRect& rect, std::vector<std::string> items, int itemHeight);

  // The view that owns the edit; null when that view goes: the edit loses
  // its view, its text is emptied and the editor window disabled.
  void SetView(ICellEditClient* view);
  ICellEditClient* GetView() const { return view_; }
  void SetMaxLength(int length) { maxLength_ = length; }
  // Shows the text in the editor window (posted).
  void SetText(std::string text);
  std::string GetEditText() const;
  // Gives the editor the focus; a list also drops down (posted).
  void Activate();
  int CommitEdit(bool force, int key);
  void EndEdit(bool cancelled);
  // After the view repainted: the editor runs its text-changed routine.
  void Refresh(const ICellEditClient* view);
  // The main frame gained the focus from `outside` the frame (another
  // program): the edit stays open and takes the focus back.
  void OnFocusChanged(bool fromOutsideFrame);

  bool IsEditing() const { return editing_; }
  void SetEditing(bool editing) { editing_ = editing; }
  bool IsCommitPending() const { return commitPending_; }
  void SetCommitPending(bool pending) { commitPending_ = pending; }
  void SetBusy(bool busy) { busy_ = busy; }
  bool IsBusy() const { return busy_; }
  bool IsOpen() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  bool IsEditMode() const { return editMode_; }
  void SetEditMode(bool editMode) { editMode_ = editMode; }
  bool IsModified() const { return modified_; }
  bool IsPickerOpen() const { return pickerOpen_; }
  // The date editor's picker dialog is shown (or has closed).
  void SetPickerOpen(bool open) { pickerOpen_ = open; }
  // Where a code-list cell's drop button goes: the scroll-bar sizes, each at
  // most the cell's size less 4, 2 pixels inside its top right corner. An
  // empty rectangle when the cell is hidden (every coordinate -2) or the
  // button is.
  static CellRect DropButtonRect(const CellRect& cell, int scrollBarWidth, int scrollBarHeight, bool hidden);
  int GetLastResult() const { return lastResult_; }
  // The list item a text opens on: the first whose first character equals
  // the text's, ignoring case; -1 for none.
  int FindListItem(const std::string& text) const;

  // ---- What the editor window reports ----
  void OnEditorKeyDown(int key);
  // A key released (auto-repeat releases are not reported).
  void OnEditorKeyUp(int key, CellKeyModifiers modifiers);
  // A character typed; false: it is dropped (the control never sees it).
  bool OnEditorChar(char32_t character);
  // Alt+Enter in the text editor: a line break, not a commit.
  void OnEditorAltEnter();
  // The control changed its text (typed, pasted, cut).
  void OnEditorTextChanged();
  void OnEditorFocusIn();

 private:
  void ReplaceEditor(CellEditorKind kind);
  void Post(std::function<void()> call);
  void CancelSequence();

  ICellEditorHost& host_;
  IDeferredCalls& calls_;
  std::shared_ptr<bool> alive_;
  bool finishSense_ = false;
  bool open_ = false;
  bool editMode_ = false;
  bool pickerOpen_ = false;
  ICellEditClient* view_ = nullptr;
  int maxLength_ = 0;
  bool editing_ = false;
  bool commitPending_ = false;
  bool busy_ = false;
  int lastResult_ = 0;
  bool hasEditor_ = false;
  bool modified_ = false;
  CellEditorKind kind_ = CellEditorKind::Text;
  std::string text_;
  std::vector<std::string> items_;
  bool keyDown_ = false;
  bool altEnter_ = false;
};

}  // namespace quel
