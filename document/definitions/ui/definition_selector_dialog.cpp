#include "document/definitions/ui/definition_selector_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/definitions/ui/definition_list_table.h"
#include "document/string_ids.h"

namespace quel {

CDocFileSelectorDlg::CDocFileSelectorDlg(ApplicationContext& context, int type, std::filesystem::path chosen,
                                         QWidget* parent)
    : QDialog(parent), model_(context, type, std::move(chosen)) {
  model_.Open();
  setWindowTitle(QString::fromStdString(model_.GetCaption()));
  auto* layout = new QVBoxLayout(this);

  list_ = MakeDefinitionListTable(this, QAbstractItemView::NoEditTriggers, 240);
  layout->addWidget(list_);

  // The current choice is kept in a hidden label, as the list shows it.
  current_ = new QLabel(QString::fromStdString(model_.GetCurrentText()), this);
  current_->hide();
  layout->addWidget(current_);
  box_ = new QCheckBox(QString::fromStdString(LoadResString(kStrNewSheet)), this);
  box_->hide();
  box_->setEnabled(false);
  layout->addWidget(box_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDocFileSelectorDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDocFileSelectorDlg::reject);
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row < 1) return;
    OnRowClicked(row);
    accept();
  });
  ShowRows();
}

void CDocFileSelectorDlg::SetShowBox(bool show) {
  model_.SetShowBox(show);
  box_->setVisible(model_.IsBoxShown());
  box_->setEnabled(model_.IsBoxShown());
}

void CDocFileSelectorDlg::accept() {
  if (model_.Ok(box_->isChecked())) {
    QDialog::accept();
    return;
  }
  // A chosen file that has gone is no longer listed.
  ShowRows();
}

void CDocFileSelectorDlg::ShowRows() {
  const QIcon sharedMark = StartDefinitionRows(*list_, model_.GetRowCount(), model_.GetHeaderText());
  for (int row = 0; row < model_.GetRowCount(); ++row) {
    const DefinitionEntry& entry = model_.GetRow(row);
    SetDefinitionRow(*list_, row, sharedMark, !entry.IsUser(), entry.GetDisplayName());
  }
}

void CDocFileSelectorDlg::OnRowClicked(int row) {
  if (row < 1) return;
  model_.SelectRow(row - 1);
  current_->setText(QString::fromStdString(model_.GetCurrentText()));
  list_->selectRow(row);
}

}  // namespace quel
