/*
 * Edits the working columns held by FormatColumnsModel, with the two grids as mere pictures of the
 * model. Each button turns the selection into field or row numbers, hands them to the model and
 * has FillColumns redraw the column list around the row that the model returns. Only accept tells
 * the model to hand over the result, so closing the dialog any other way discards the work.
 */
#include "document/task_select/ui/format_columns_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "document/task_select/format_columns_model.h"

namespace quel {
namespace {

QString FormatColumnsText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

}  // namespace

CTaskSelectorFormatColumnsDlg::CTaskSelectorFormatColumnsDlg(const CTaskFields& fields,
                                                             std::vector<TaskSelectorColumn>& columns,
                                                             QWidget* parent)
    : QDialog(parent), model_(std::make_unique<FormatColumnsModel>(fields, columns)) {
  setWindowTitle(QStringLiteral("Format Columns"));
  tabs_ = new QTabBar(this);
  tabs_->addTab(FormatColumnsText(kStrGroupedFieldsTab));
  tabs_->addTab(FormatColumnsText(kStrAlphabeticFieldsTab));
  fieldGrid_ = new QTreeWidget(this);
  fieldGrid_->setHeaderLabels({FormatColumnsText(kStrSelectorFieldsHeading)});
  fieldGrid_->setHeaderHidden(true);
  fieldGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  fieldGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  columnGrid_ = new QListWidget(this);
  columnGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  add_ = new QPushButton(QStringLiteral("&>"), this);
  remove_ = new QPushButton(QStringLiteral("&<"), this);
  up_ = new QPushButton(QStringLiteral("&Up"), this);
  down_ = new QPushButton(QStringLiteral("&Down"), this);
  // An auto-default button in a QDialog can answer Return, so this leaves that key to OK.
  for (QPushButton* button : {add_, remove_, up_, down_}) button->setAutoDefault(false);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  for (QPushButton* button : {add_, remove_, up_, down_}) middle->addWidget(button);
  middle->addStretch();
  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(tabs_);
  left->addWidget(fieldGrid_);
  auto* grids = new QHBoxLayout;
  grids->addLayout(left, 1);
  grids->addLayout(middle);
  grids->addWidget(columnGrid_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids);
  layout->addWidget(buttons);
  resize(620, 380);

  connect(buttons, &QDialogButtonBox::accepted, this, &CTaskSelectorFormatColumnsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected only now because adding the first tab makes it current and emits this signal, at a
  // time when fieldGrid_ does not exist yet.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int) { FillFields(); });
  connect(add_, &QPushButton::clicked, this, &CTaskSelectorFormatColumnsDlg::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CTaskSelectorFormatColumnsDlg::OnRemove);
  connect(up_, &QPushButton::clicked, this, [this] { OnMove(true); });
  connect(down_, &QPushButton::clicked, this, [this] { OnMove(false); });
  connect(fieldGrid_, &QTreeWidget::itemDoubleClicked, this, [this] { OnAdd(); });
  connect(columnGrid_, &QListWidget::itemDoubleClicked, this, [this] { OnRemove(); });
  FillFields();
  FillColumns(-1);
}

// Defaulted here, where FormatColumnsModel is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CTaskSelectorFormatColumnsDlg::~CTaskSelectorFormatColumnsDlg() = default;

void CTaskSelectorFormatColumnsDlg::FillFields() {
  fieldGrid_->clear();
  // The field number travels in the item's user data, which OnAdd reads back; the text is for
  // display only.
  const auto fieldItem = [this](QTreeWidgetItem* parent, int field) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(fieldGrid_);
    item->setText(0, QString::fromStdString(model_->FieldName(field)));
    item->setData(0, Qt::UserRole, field);
  };
  if (tabs_->currentIndex() == 0) {
    for (const FieldGroupRow& group : model_->Groups()) {
      auto* row = new QTreeWidgetItem(fieldGrid_, {QString::fromStdString(group.text)});
      // A group heading adds nothing.
      row->setData(0, Qt::UserRole, -1);
      for (const int field : group.fields) fieldItem(row, field);
    }
    // Groups need the expand arrows at the root; the alphabetic list is flat and does without
    // them.
    fieldGrid_->setRootIsDecorated(true);
  } else {
    for (const int field : model_->OfferedFields()) fieldItem(nullptr, field);
    fieldGrid_->setRootIsDecorated(false);
  }
}

// Rebuilds the list so that row n shows column n of Working(), which lets the other methods pass
// row numbers to the model as they are. clear() drops the selection too; a current of -1, or one
// past the end, leaves no row chosen.
void CTaskSelectorFormatColumnsDlg::FillColumns(int current) {
  columnGrid_->clear();
  for (int row = 0; row < static_cast<int>(model_->Working().size()); ++row)
    columnGrid_->addItem(QString::fromStdString(model_->ColumnName(row)));
  if (current >= 0 && current < columnGrid_->count()) columnGrid_->setCurrentRow(current);
}

void CTaskSelectorFormatColumnsDlg::OnAdd() {
  std::vector<int> fields;
  // Headings carry -1 and drop out here, so selecting a heading with two of its fields adds just
  // the two; field 0 is valid.
  for (QTreeWidgetItem* item : fieldGrid_->selectedItems())
    if (const int field = item->data(0, Qt::UserRole).toInt(); field >= 0) fields.push_back(field);
  if (fields.empty()) return;
  const int current = columnGrid_->currentItem() != nullptr ? columnGrid_->currentRow() : -1;
  FillColumns(model_->AddFields(fields, current));
}

void CTaskSelectorFormatColumnsDlg::OnRemove() {
  std::vector<int> rows;
  // Row numbers are taken before FillColumns runs, since its clear() deletes these items.
  for (QListWidgetItem* item : columnGrid_->selectedItems()) rows.push_back(columnGrid_->row(item));
  if (rows.empty()) return;
  FillColumns(model_->RemoveRows(rows));
}

void CTaskSelectorFormatColumnsDlg::OnMove(bool up) {
  const QList<QListWidgetItem*> selected = columnGrid_->selectedItems();
  if (selected.size() != 1) return;
  const int row = columnGrid_->row(selected.front());
  const int moved = up ? model_->MoveUp(row) : model_->MoveDown(row);
  // A negative result means nothing moved, and the list keeps its selection.
  if (moved >= 0) FillColumns(moved);
}

void CTaskSelectorFormatColumnsDlg::accept() {
  // The model finishes first, so the caller has the new columns when exec() returns.
  model_->Accept();
  QDialog::accept();
}

}  // namespace quel
