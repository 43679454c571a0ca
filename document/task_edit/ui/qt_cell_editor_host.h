#pragma once
// The sheet cell editor's windows over a view: a line edit for text (a
// plain-text edit when the column wraps), a line edit for dates and a
// drop-down list for codes. Keys and characters go to the current cell
// editor first; it decides on the key's release, auto-repeat releases
// skipped.
#include <QObject>

#include <functional>

#include "document/task_edit/cell_editor_ports.h"
#include "model/dates/date_entry.h"

class QComboBox;
class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

namespace quel {

class CTopEdit;

class QtCellEditorHost final : public QObject, public ICellEditorHost {
 public:
  // `parent` is the view's window; `current` gives the program's current
  // cell editor (null: none).
  QtCellEditorHost(QWidget& parent, std::function<CTopEdit*()> current);
  ~QtCellEditorHost() override;

  // The editor window; null when there is none.
  QWidget* Editor() const { return editor_; }
  // The dates of the plan the view shows, for the date editor's picker
  // (no dates: the picker does nothing).
  void SetDatePlan(std::function<DateEntryPlan()> plan) { datePlan_ = std::move(plan); }
  // The date editor's browse button: the picker opens on the typed date and
  // its choice becomes the text; the edit stays open.
  void BrowseDate();
  bool IsPickerShown() const { return pickerShown_; }

  // Draws a code-list cell's drop button through the window's style;
  // returns where (empty when nothing was drawn).
  static QRect DrawDropButton(QPainter& painter, const QWidget& window, const CellRect& cell, bool hidden);

  void CreateTextEditor(const CellRect& rect, bool multiLine) override;
  void CreateDateEditor(const CellRect& rect, bool finishSense) override;
  void CreateListEditor(const CellRect& rect, const std::vector<std::string>& items, int itemHeight,
                        int dropWidth) override;
  void DestroyEditor() override;
  int TextWidth(const std::string& text) const override;
  void ShowText(const std::string& text, int select) override;
  std::string EditorText() const override;
  void CutText(const std::string& text) override;
  void FocusEditor() override;
  void ShowDropDown() override;
  void DisableEditor() override;
  void Clipboard(ClipboardAction action) override;
  void InsertLineBreak() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place(QWidget* editor, const CellRect& rect);
  bool KeyPressed(QKeyEvent& event);

  QWidget& parent_;
  std::function<CTopEdit*()> current_;
  QWidget* editor_ = nullptr;
  QComboBox* list_ = nullptr;
  bool multiLine_ = false;
  bool finishSense_ = false;
  bool pickerShown_ = false;
  std::function<DateEntryPlan()> datePlan_;
};

// The virtual-key code of a Qt key.
int CellKeyOf(int qtKey);

}  // namespace quel
