#pragma once
// The grid's in-place editors: the plain text editor of text cells, and the
// editors of date and task cells, a text box with a "..." button over the
// cell, the button opening the date picker or the task picker. Tab and
// Enter end the edit, Escape ends it with the cell's text unchanged, arrow
// and page keys end it and move (unless a click started it or Ctrl is
// held), and losing the focus ends it unless a picker is open. Typing widens
// a single-line editor to its text, up to the grid's right edge. A click or
// Backspace start puts the caret at the end of the text; any other start
// leaves the whole text selected (a space that starts it types nothing), so
// a typed character replaces it.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "model/dates/date_entry.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace quel {

// The first key of an edit started by the mouse.
inline constexpr int kEditStartedByClick = -1;

class InPlaceBrowseEdit : public QWidget {
 public:
  // Called once when the edit ends; `lastKey` is the Qt key that ended it
  // (0 for a loss of focus), Qt::Key_Escape when the text is to be dropped.
  using EndHook = std::function<void(InPlaceBrowseEdit& editor, int lastKey)>;

  // A multi-line editor edits in a text box of several lines (Ctrl+Enter
  // starts a new line) and never widens.
  InPlaceBrowseEdit(QWidget* parent, const QString& text, Qt::Alignment alignment, int firstKey,
                    bool multiLine = false);

  // The one-line text box; a multi-line editor has Lines() instead.
  QLineEdit& Edit() { return *edit_; }
  QPlainTextEdit* Lines() { return lines_; }
  bool IsMultiLine() const { return lines_ != nullptr; }
  QToolButton& BrowseButton() { return *browse_; }
  QString Text() const;
  // The text the cell had when the editor opened.
  const QString& InitialText() const { return initialText_; }
  bool IsPickerOpen() const { return pickerOpen_; }
  bool HasEnded() const { return ended_; }
  void SetEndHook(EndHook hook) { endHook_ = std::move(hook); }
  // Runs the picker as the button does.
  void Browse();

 protected:
  // Opens the picker (modal); the text to show on OK, none otherwise.
  virtual std::optional<QString> RunPicker() = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Arrow and page keys that stay in the text go no further, even those
  // the text box has no use for (Up in one line).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void End(int lastKey);
  void GrowToText();
  void SetText(const QString& text);
  QWidget* Control() const;

  QLineEdit* edit_ = nullptr;
  QPlainTextEdit* lines_ = nullptr;
  QToolButton* browse_ = nullptr;
  QString initialText_;
  bool arrowsLeave_ = true;
  bool caretToEnd_ = false;
  bool spaceStarted_ = false;
  bool pickerOpen_ = false;
  bool ended_ = false;
  EndHook endHook_;
};

// The plain text editor of text cells: no button.
class CInPlaceEdit final : public InPlaceBrowseEdit {
 public:
  CInPlaceEdit(QWidget* parent, const QString& text, Qt::Alignment alignment, int firstKey, bool multiLine);

 protected:
  std::optional<QString> RunPicker() override { return std::nullopt; }
};

// Dates of the open plan; the picker opens on the date the cell had, read
// and written in the cell's sense (a finish date as the end of its day).
class CInPlaceDateTime final : public InPlaceBrowseEdit {
 public:
  CInPlaceDateTime(QWidget* parent, const QString& text, Qt::Alignment alignment, int firstKey,
                   const DateEntryPlan& plan, bool dateOnly, bool finish);

  bool IsDateOnly() const { return dateOnly_; }
  bool IsFinishSense() const { return finish_; }

 protected:
  std::optional<QString> RunPicker() override;

 private:
  DateEntryPlan plan_;
  bool dateOnly_;
  bool finish_;
};

// Asks for one task: the context names the dialog that asks, the current
// text is the task ID shown; the picked ID, or none when cancelled.
using TaskPicker =
    std::function<std::optional<std::string>(const std::string& context, const std::string& current, QWidget* parent)>;

class CInPlaceTaskEdit final : public InPlaceBrowseEdit {
 public:
  // Without a picker (no plan open) the button does nothing.
  CInPlaceTaskEdit(QWidget* parent, const QString& text, Qt::Alignment alignment, int firstKey,
                   std::string context, TaskPicker picker);

  const std::string& Context() const { return context_; }

 protected:
  std::optional<QString> RunPicker() override;

 private:
  std::string context_;
  TaskPicker picker_;
};

}  // namespace quel
