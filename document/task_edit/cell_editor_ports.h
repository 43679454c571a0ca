#pragma once
// What the sheet cell editor drives: the editor window over the cell (made
// by the window that shows the view), the queue that stands in for posted
// messages, and the view whose cell is edited.
#include <functional>
#include <string>
#include <vector>

namespace quel {

// Keys as the editor reports them: virtual-key codes.
namespace cell_keys {
inline constexpr int kNone = -1;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kC = 'C';
inline constexpr int kV = 'V';
inline constexpr int kX = 'X';
inline constexpr int kF2 = 113;
}  // namespace cell_keys

// 0 code list, 1 text, 2 date.
enum class CellEditorKind : int { List = 0, Text = 1, Date = 2 };

struct CellRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

enum class ClipboardAction { Copy, Cut, Paste };

// The one editor window over the cell.
class ICellEditorHost {
 public:
  virtual ~ICellEditorHost() = default;
  // Each replaces the editor window there was.
  virtual void CreateTextEditor(const CellRect& rect, bool multiLine) = 0;
  virtual void CreateDateEditor(const CellRect& rect, bool finishSense) = 0;
  virtual void CreateListEditor(const CellRect& rect, const std::vector<std::string>& items, int itemHeight,
                                int dropWidth) = 0;
  virtual void DestroyEditor() = 0;
  // Pixels of a text in the editor's font.
  virtual int TextWidth(const std::string& text) const = 0;
  // Text and date editors: the text with the caret at its end. List
  // editor: selects the item `select` (-1 none).
  virtual void ShowText(const std::string& text, int select) = 0;
  virtual std::string EditorText() const = 0;
  // Cuts the shown text to `text`, keeping the caret within it.
  virtual void CutText(const std::string& text) = 0;
  virtual void FocusEditor() = 0;
  virtual void ShowDropDown() = 0;
  virtual void DisableEditor() = 0;
  virtual void Clipboard(ClipboardAction action) = 0;
  // Puts a line break at the caret of a multi-line editor.
  virtual void InsertLineBreak() = 0;

 protected:
  ICellEditorHost() = default;
  ICellEditorHost(const ICellEditorHost&) = default;
  ICellEditorHost& operator=(const ICellEditorHost&) = default;
};

// Calls run after the current event, in the order posted.
class IDeferredCalls {
 public:
  virtual ~IDeferredCalls() = default;
  virtual void Post(std::function<void()> call) = 0;

 protected:
  IDeferredCalls() = default;
  IDeferredCalls(const IDeferredCalls&) = default;
  IDeferredCalls& operator=(const IDeferredCalls&) = default;
};

// The view whose cell is edited.
class ICellEditClient {
 public:
  virtual ~ICellEditClient() = default;
  virtual void OnCellTextChanged(const std::string& /*text*/) {}
  virtual void OnCellEditorFocus() {}
  // 0 applied, 1 refused (the editor stays open), 2 nothing to apply.
  virtual int CommitCellEdit(int key) = 0;
  virtual void EndCellEdit(bool cancelled) = 0;
  virtual void OnCellEditEscape() {}
  // Closes the editor (later, through the queue).
  virtual void CancelCellEdit() = 0;
  // The view takes the keyboard focus.
  virtual void TakeFocus() = 0;
  virtual void SetWaitCursor(bool /*busy*/) {}
  // The exclamation beep.
  virtual void Beep() {}

 protected:
  ICellEditClient() = default;
  ICellEditClient(const ICellEditClient&) = default;
  ICellEditClient& operator=(const ICellEditClient&) = default;
};

}  // namespace quel
