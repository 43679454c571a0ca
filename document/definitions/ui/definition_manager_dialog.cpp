#include "document/definitions/ui/definition_manager_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "document/brenmo_doc.h"
#include "document/definitions/ui/definition_list_table.h"
#include "document/definitions/ui/filter_dialog.h"
#include "document/definitions/ui/sort_dialog.h"
#include "model/sorting/sort_spec.h"
#include "platform/outside_program.h"

namespace quel {

CDocFileManagerDlg::CDocFileManagerDlg(int type, CBrenmoDoc& document, IDefinitionOwner& owner, QWidget* parent)
    : QDialog(parent), manager_(document, type, owner) {
  setWindowTitle(QString::fromStdString(manager_.GetCaption()));
  auto* layout = new QHBoxLayout(this);

  list_ = MakeDefinitionListTable(this, QAbstractItemView::NoEditTriggers, 260);
  layout->addWidget(list_);
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    OnRowClicked(row);
    if (manager_.GetSelectedRow() >= 0) OnModify();
  });

  auto* buttons = new QVBoxLayout;
  const auto button = [&](const char* text) {
    auto* made = new QPushButton(QString::fromUtf8(text), this);
    made->setAutoDefault(false);
    buttons->addWidget(made);
    return made;
  };
  QPushButton* close = button("Close");
  close->setDefault(true);
  apply_ = button("Apply");
  clear_ = button("Clear");
  new_ = button("New...");
  modify_ = button("Modify...");
  delete_ = button("Delete");
  copy_ = button("Make Copy");
  share_ = button("Make Shared");
  QPushButton* help = button("Help");
  buttons->addStretch();
  layout->addLayout(buttons);
  clear_->setVisible(manager_.IsFilterManager());

  connect(close, &QPushButton::clicked, this, &CDocFileManagerDlg::accept);
  connect(apply_, &QPushButton::clicked, this, [this] { manager_.Apply(); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    manager_.Clear();
    UpdateButtons();
  });
  connect(new_, &QPushButton::clicked, this, &CDocFileManagerDlg::OnNew);
  connect(modify_, &QPushButton::clicked, this, &CDocFileManagerDlg::OnModify);
  connect(delete_, &QPushButton::clicked, this, &CDocFileManagerDlg::OnDelete);
  connect(copy_, &QPushButton::clicked, this, &CDocFileManagerDlg::OnMakeCopy);
  connect(share_, &QPushButton::clicked, this, &CDocFileManagerDlg::OnMakeShared);
  connect(help, &QPushButton::clicked, this, [this] {
    ShowHelpTopic(manager_.GetDocument().Context(),
                  manager_.IsFilterManager() ? "dlgf_filterManage.html" : "dlgf_sortManage.html");
  });
}

int CDocFileManagerDlg::exec() {
  manager_.Open();
  ShowRows();
  return QDialog::exec();
}

void CDocFileManagerDlg::accept() {
  manager_.Close();
  QDialog::accept();
}

void CDocFileManagerDlg::ShowRows() {
  const QIcon sharedMark = StartDefinitionRows(*list_, manager_.GetRowCount(), manager_.GetHeaderText());
  for (int row = 0; row < manager_.GetRowCount(); ++row) {
    const CDocFileManager::Row& listed = manager_.GetRow(row);
    SetDefinitionRow(*list_, row, sharedMark, !listed.entry.IsUser(), listed.text);
  }
  if (manager_.GetSelectedRow() >= 0) list_->selectRow(manager_.GetSelectedRow() + 1);
  UpdateButtons();
}

void CDocFileManagerDlg::UpdateButtons() {
  const bool editable = manager_.IsSortManager() || manager_.IsFilterManager();
  new_->setEnabled(editable);
  modify_->setEnabled(editable && manager_.CanModify());
  delete_->setEnabled(manager_.CanDelete());
  copy_->setEnabled(manager_.CanCopyOrShare());
  share_->setEnabled(manager_.CanCopyOrShare());
}

void CDocFileManagerDlg::OnRowClicked(int row) {
  if (row < 1) return;
  manager_.SelectRow(row - 1);
  UpdateButtons();
}

bool CDocFileManagerDlg::EditSort(const CSortSpec* existing) {
  CSortDlg editor(manager_.GetDocument(), false, this);
  if (existing != nullptr) {
    editor.GetSortSpec().Copy(*existing);
    // An accepted sort that came from a file is written back to it.
    editor.Table().overwrite = !existing->GetFilePath().empty();
  }
  if (editor.exec() != QDialog::Accepted) return false;
  manager_.RefillAfterEdit(editor.GetSortSpec());
  ShowRows();
  return true;
}

bool CDocFileManagerDlg::EditFilter(const CFilter* existing) {
  CFilterDlg editor(manager_.GetDocument(), FilterCriteriaTable::Mode::library, false, this);
  if (existing != nullptr) {
    editor.GetFilter() = *existing;
    // An accepted filter that came from a file is written back to it.
    editor.Table().keepFileName = true;
  }
  if (editor.exec() != QDialog::Accepted) return false;
  manager_.RefillAfterEdit(editor.GetFilter());
  ShowRows();
  return true;
}

void CDocFileManagerDlg::OnNew() {
  if (manager_.IsSortManager()) EditSort(nullptr);
  if (manager_.IsFilterManager()) EditFilter(nullptr);
}

void CDocFileManagerDlg::OnModify() {
  if (manager_.IsSortManager()) {
    if (const CSortSpec* working = manager_.GetWorkingSort()) EditSort(working);
  } else if (manager_.IsFilterManager()) {
    if (const CFilter* working = manager_.GetWorkingFilter()) EditFilter(working);
  }
}

void CDocFileManagerDlg::OnDelete() {
  if (manager_.Delete()) ShowRows();
}

void CDocFileManagerDlg::OnMakeCopy() {
  if (manager_.MakeCopy()) ShowRows();
}

void CDocFileManagerDlg::OnMakeShared() {
  if (manager_.MakeShared()) ShowRows();
}

}  // namespace quel
