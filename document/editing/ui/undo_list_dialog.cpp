/*
 * Shows the descriptions of a plan's undo and redo records in two lists. They are read from the
 * history each time the dialog is shown, so SetHistory() must come before that, and the history
 * must still exist then.
 */
#include "document/editing/ui/undo_list_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QShowEvent>

#include "document/editing/undo/undo_list.h"

namespace quel {

namespace {

void FillList(QListWidget& list, const std::vector<std::string>& descriptions) {
  // The dialog can be shown repeatedly; without clearing, each showing would append the
  // descriptions again.
  list.clear();
  for (const std::string& text : descriptions) list.addItem(QString::fromStdString(text));
}

}  // namespace

CUndoList::CUndoList(QWidget* parent)
    : QDialog(parent), undoList_(new QListWidget(this)), redoList_(new QListWidget(this)) {
  setWindowTitle(tr("Undo List"));
  undoList_->setObjectName("undoList");
  redoList_->setObjectName("redoList");
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(undoList_);
  layout->addWidget(redoList_);
  // Two side-by-side lists of about 118 x 81 dialog units.
  resize(380, 155);
}

void CUndoList::showEvent(QShowEvent* event) {
  Fill();
  QDialog::showEvent(event);
}

void CUndoList::Fill() {
  // With no history set, the lists keep what they hold.
  if (history_ == nullptr) return;
  FillList(*undoList_, history_->GetUndoDescriptions());
  FillList(*redoList_, history_->GetRedoDescriptions());
}

}  // namespace quel
