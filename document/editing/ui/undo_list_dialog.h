#pragma once
// The "Undo List" dialog: the plan's undo records on the left, newest at the
// top, and its redo records on the right, the next to redo at the top. It
// only shows them; it closes with the caption's button or Escape.
#include <QDialog>

class QListWidget;

namespace quel {

class PlanUndoHistory;

class CUndoList : public QDialog {
  Q_OBJECT

 public:
  explicit CUndoList(QWidget* parent = nullptr);
  // The plan whose lists the dialog shows when it opens.
  void SetHistory(const PlanUndoHistory* history) { history_ = history; }

  QListWidget* UndoListBox() const { return undoList_; }
  QListWidget* RedoListBox() const { return redoList_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();

  const PlanUndoHistory* history_ = nullptr;
  QListWidget* undoList_;
  QListWidget* redoList_;
};

}  // namespace quel
