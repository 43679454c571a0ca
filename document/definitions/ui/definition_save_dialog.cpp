#include "document/definitions/ui/definition_save_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/definitions/ui/definition_list_table.h"
#include "document/string_ids.h"

namespace quel {

namespace {

QString Text(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

}  // namespace

CDocFileDlg::CDocFileDlg(ApplicationContext& context, int type, QWidget* parent)
    : QDialog(parent), model_(context, type) {
  model_.Open();
  setWindowTitle(QString::fromStdString(model_.GetCaption()));
  auto* layout = new QVBoxLayout(this);
  prompt_ = new QLabel(QString::fromStdString(model_.GetPromptText()), this);
  layout->addWidget(prompt_);
  name_ = new QLineEdit(this);
  layout->addWidget(name_);

  auto* folders = new QHBoxLayout;
  folders->addWidget(new QLabel(Text(kStrSaveTo), this));
  userFolder_ = new QRadioButton(Text(kStrUserFolder), this);
  sharedFolder_ = new QRadioButton(Text(kStrSharedFolder), this);
  folders->addWidget(userFolder_);
  folders->addWidget(sharedFolder_);
  folders->addStretch();
  layout->addLayout(folders);

  list_ = MakeDefinitionListTable(this, QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed, 220);
  layout->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  save_ = new QPushButton(QStringLiteral("Save"), this);
  save_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  delete_->setAutoDefault(false);
  buttons->addWidget(save_);
  buttons->addWidget(cancel);
  buttons->addWidget(delete_);
  layout->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, &CDocFileDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CDocFileDlg::reject);
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (model_.DeleteFocusRow()) ShowRows();
  });
  connect(userFolder_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUserFolder(true);
  });
  connect(sharedFolder_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.SetUserFolder(false);
  });
  // Typing drops the row taken over, so Delete no longer acts on it.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetName(text.toStdString());
    list_->clearSelection();
  });
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });
  connect(list_, &QTableWidget::cellChanged, this, &CDocFileDlg::OnNameEdited);

  ShowFolder();
  ShowRows();
}

void CDocFileDlg::accept() {
  model_.SetName(name_->text().toStdString());
  if (model_.Save()) QDialog::accept();
}

void CDocFileDlg::ShowFolder() {
  (model_.IsUserFolder() ? userFolder_ : sharedFolder_)->setChecked(true);
}

void CDocFileDlg::ShowRows() {
  filling_ = true;
  const QIcon sharedMark = StartDefinitionRows(*list_, model_.GetRowCount(), model_.GetHeaderText());
  for (int row = 0; row < model_.GetRowCount(); ++row) {
    const CDocFileSaveModel::Row& listed = model_.GetRow(row);
    SetDefinitionRow(*list_, row, sharedMark, !listed.user, listed.name);
  }
  filling_ = false;
}

void CDocFileDlg::OnRowClicked(int row) {
  if (row < 1) return;
  model_.SelectRow(row - 1);
  ShowFolder();
  name_->setText(QString::fromStdString(model_.GetName()));
  list_->selectRow(row);
}

void CDocFileDlg::OnNameEdited(int row, int column) {
  if (filling_ || row < 1 || column != 1) return;
  const QTableWidgetItem* item = list_->item(row, column);
  const std::string text = item != nullptr ? item->text().toStdString() : std::string();
  // Refused or not, the list shows the files as they now are, once the
  // edit that changed the cell has finished.
  model_.RenameRow(row - 1, text);
  QMetaObject::invokeMethod(this, [this] { ShowRows(); }, Qt::QueuedConnection);
}

}  // namespace quel
