/*
 * Shows the session's text boxes as list lines and passes edits and deletions on to the session by
 * row number. After a change Fill rebuilds the whole list, so rows and session items keep the same
 * order. The dialog holds no changes of its own: ListFreeTexts creates the session, runs the
 * dialog on it and then reports OK or Cancel through Finish.
 */
#include "views/barchart/ui/free_text_list_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "core/resource_strings.h"
#include "views/string_ids.h"

namespace quel {

CFreeTextListDlg::CFreeTextListDlg(FreeTextListSession& session, FreeTextPropertiesDialog properties, QWidget* parent)
    : QDialog(parent), session_(session), properties_(std::move(properties)) {
  setWindowTitle(QStringLiteral("Text Boxes and Pictures"));
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  list_->installEventFilter(this);
  layout->addWidget(list_, 1);
  auto* side = new QVBoxLayout;
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  // Buttons with the action role do not emit accepted or rejected, so Edit and Delete leave the
  // dialog open.
  edit_ = buttons->addButton(QStringLiteral("&Edit"), QDialogButtonBox::ActionRole);
  delete_ = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(edit_, &QPushButton::clicked, this, &CFreeTextListDlg::EditSelected);
  connect(delete_, &QPushButton::clicked, this, &CFreeTextListDlg::DeleteSelected);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditSelected(); });
  side->addWidget(buttons);
  layout->addLayout(side);
  Fill(0);
}

// Rebuilds the list and selects the wanted row, limited to the rows present: with three lines, 3
// selects row 2 and -1 selects row 0. An empty session gets one line of explanation instead, with
// the list and both buttons disabled and no row selected by this method.
void CFreeTextListDlg::Fill(int select) {
  list_->clear();
  const std::vector<std::string> lines = session_.Lines();
  const bool any = !lines.empty();
  if (!any) list_->addItem(QString::fromStdString(LoadResString(kStrNoFreeTextItems)));
  for (const std::string& line : lines) list_->addItem(QString::fromStdString(line));
  list_->setEnabled(any);
  edit_->setEnabled(any);
  delete_->setEnabled(any);
  if (any) list_->setCurrentRow(std::min(std::max(select, 0), list_->count() - 1));
}

void CFreeTextListDlg::EditSelected() {
  const int row = list_->currentRow();
  // The explanation line of an empty session is also a row of the list, so the row number alone
  // does not prove there is a text box behind it.
  if (row < 0 || session_.Count() == 0) return;
  // The list is rebuilt only when the session reports a change, and the same row stays selected.
  if (session_.Edit(row, properties_)) Fill(row);
}

void CFreeTextListDlg::DeleteSelected() {
  const int row = list_->currentRow();
  if (row < 0 || session_.Count() == 0) return;
  // The session's answer to the deletion is the row to select next, which Fill limits to the lines
  // that are left.
  Fill(session_.Delete(row));
}

bool CFreeTextListDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeleteSelected();
    // Returning true ends the handling of the key, so the list does not see it too.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool ListFreeTexts(CViewBarchart& view, FreeTextPropertiesDialog properties, QWidget* parent,
                   const std::function<bool(CFreeTextListDlg&)>& exec) {
  // Declared before the dialog, which keeps a reference to it, so it is destroyed after the
  // dialog.
  FreeTextListSession session(view);
  CFreeTextListDlg dialog(session, std::move(properties), parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  // Runs on both outcomes, since edits and deletions went to the session while the dialog was open
  // and Cancel needs it as much as OK.
  session.Finish(ok);
  return ok;
}

}  // namespace quel
