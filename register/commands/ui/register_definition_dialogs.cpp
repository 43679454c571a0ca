#include "register/commands/ui/register_definition_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/commands/risk_id_dialog.h"
#include "register/fields/user_fields_dialog.h"
#include "register/rbs/risk_register_rbs.h"
#include "register/string_ids.h"
#include "register/user_field.h"

namespace quel {
namespace {

QString DialogText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

constexpr int kUserFieldTypeCount = 7;

}  // namespace

// ---- Breakdown structure ----

CRiskRegisterRBSDialog::CRiskRegisterRBSDialog(CRiskRegisterRBS& editor, QWidget* parent)
    : QDialog(parent), editor_(editor) {
  setWindowTitle("Risk Breakdown Structure");
  setObjectName("RiskRegisterRBS");
  resize(420, 360);
  auto* layout = new QHBoxLayout(this);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("RbsTree");
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  layout->addWidget(tree_, 1);
  auto* side = new QVBoxLayout;
  const std::pair<const char*, void (CRiskRegisterRBS::*)()> steps[] = {
      {"Insert", &CRiskRegisterRBS::OnInsert}, {"Delete", &CRiskRegisterRBS::OnDelete},
      {"^", &CRiskRegisterRBS::OnMoveUp},      {"v", &CRiskRegisterRBS::OnMoveDown},
      {">", &CRiskRegisterRBS::OnIndent},      {"<", &CRiskRegisterRBS::OnOutdent}};
  auto* edit = new QPushButton("Edit", this);
  edit->setObjectName("Edit");
  connect(edit, &QPushButton::clicked, this, [this] {
    if (QTreeWidgetItem* item = tree_->currentItem()) tree_->editItem(item);
  });
  for (const auto& [caption, step] : steps) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(caption);
    connect(button, &QPushButton::clicked, this, [this, step = step] { Run(step); });
    side->addWidget(button);
    if (std::string_view(caption) == "Insert") side->addWidget(edit);
  }
  side->addStretch(1);
  side->addWidget(OkCancel(this));
  layout->addLayout(side);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (filling_) return;
    editor_.SelectItem(item != nullptr ? static_cast<RbsTreeItem*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr);
  });
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (filling_) return;
    auto* engineItem = static_cast<RbsTreeItem*>(item->data(0, Qt::UserRole).value<void*>());
    const std::string text = item->text(0).toStdString();
    editor_.OnEndLabelEdit(*engineItem, &text);
  });
  Fill();
}

QPushButton* CRiskRegisterRBSDialog::Button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void CRiskRegisterRBSDialog::Fill() {
  filling_ = true;
  tree_->clear();
  QTreeWidgetItem* selected = nullptr;
  const std::function<void(const std::vector<std::unique_ptr<RbsTreeItem>>&, QTreeWidgetItem*)> add =
      [&](const std::vector<std::unique_ptr<RbsTreeItem>>& items, QTreeWidgetItem* parent) {
        for (const auto& item : items) {
          auto* shown = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
          shown->setText(0, QString::fromStdString(editor_.GetItemText(*item)));
          shown->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(item.get())));
          shown->setFlags(shown->flags() | Qt::ItemIsEditable);
          if (item.get() == editor_.GetSelectedItem()) selected = shown;
          add(item->children, shown);
          shown->setExpanded(item->expanded);
        }
      };
  add(editor_.TopItems(), nullptr);
  if (selected != nullptr) tree_->setCurrentItem(selected);
  filling_ = false;
}

void CRiskRegisterRBSDialog::Run(void (CRiskRegisterRBS::*step)()) {
  (editor_.*step)();
  Fill();
  tree_->setFocus();
}

void CRiskRegisterRBSDialog::accept() {
  editor_.OnOK();
  QDialog::accept();
}

// ---- User fields ----

CRiskRegisterUserFieldsDialog::CRiskRegisterUserFieldsDialog(CRiskRegisterUserFieldsDlg& editor, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      fieldCells_(std::make_unique<GridCellModel>()),
      codeCells_(std::make_unique<GridCellModel>()) {
  setWindowTitle("User Fields");
  setObjectName("RiskRegisterUserFields");
  resize(560, 380);
  fieldCells_->SetFixedRowCount(1);
  codeCells_->SetFixedRowCount(1);
  fieldGrid_ = new GridWidget(*fieldCells_, this);
  fieldGrid_->setObjectName("FieldGrid");
  codeGrid_ = new GridWidget(*codeCells_, this);
  codeGrid_->setObjectName("CodeGrid");
  for (GridWidget* grid : {fieldGrid_, codeGrid_}) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  }
  fieldCells_->SetBeginEditHook([this](int row, int) {
    editor_.OnBeginFieldEdit(row);
    FillCodes();
  });
  fieldCells_->SetValidateEditHook([this](int row, int column, const std::string& text) {
    const bool accepted = editor_.ValidateFieldEdit(row, column, text);
    // The rows follow once the grid has finished with the edit.
    QTimer::singleShot(0, this, [this] {
      FillFields();
      FillCodes();
    });
    return accepted;
  });
  codeCells_->SetValidateEditHook([this](int row, int, const std::string& text) {
    const bool accepted = editor_.ValidateCodeEdit(row, text);
    QTimer::singleShot(0, this, [this] { FillCodes(); });
    return accepted;
  });
  fieldGrid_->SetFocusCellHook([this](int row, int column) {
    fieldCells_->SetFocusCell({row, column});
    // The type of a field is chosen from the list of types.
    if (column == 1 && editor_.FieldOfRow(row) != nullptr) {
      std::vector<std::string> types;
      for (int type = 0; type < kUserFieldTypeCount; ++type) types.push_back(CUserField::TypeToText(type));
      fieldCells_->SetCellClass(row, column, "CGridCellCombo");
      fieldCells_->SetChoices(row, column, types);
    }
    editor_.ShowCodes(editor_.FieldOfRow(row));
    FillCodes();
  });

  auto* layout = new QGridLayout(this);
  layout->addWidget(fieldGrid_, 0, 0);
  layout->addWidget(codeGrid_, 0, 2);
  const auto buttonColumn = [this](std::initializer_list<std::pair<int, const char*>> buttons) {
    auto* column = new QVBoxLayout;
    for (const auto& [id, caption] : buttons) {
      auto* button = new QPushButton(caption, this);
      button->setObjectName(QString("Button%1").arg(id));
      column->addWidget(button);
    }
    column->addStretch(1);
    return column;
  };
  layout->addLayout(buttonColumn({{121, "Delete"}, {3, "Up"}, {4, "Down"}}), 0, 1);
  layout->addLayout(buttonColumn({{122, "Delete"}, {5, "Up"}, {6, "Down"}}), 0, 3);
  connect(Button(121), &QPushButton::clicked, this, [this] { FieldButton(&CRiskRegisterUserFieldsDlg::OnDeleteField); });
  connect(Button(3), &QPushButton::clicked, this, [this] { FieldButton(&CRiskRegisterUserFieldsDlg::OnFieldUp); });
  connect(Button(4), &QPushButton::clicked, this, [this] { FieldButton(&CRiskRegisterUserFieldsDlg::OnFieldDown); });
  connect(Button(122), &QPushButton::clicked, this, [this] { CodeButton(&CRiskRegisterUserFieldsDlg::OnDeleteCode); });
  connect(Button(5), &QPushButton::clicked, this, [this] { CodeButton(&CRiskRegisterUserFieldsDlg::OnCodeUp); });
  connect(Button(6), &QPushButton::clicked, this, [this] { CodeButton(&CRiskRegisterUserFieldsDlg::OnCodeDown); });
  auto* tabName = new QPushButton("Tab Name...", this);
  tabName->setObjectName("Button266");
  connect(tabName, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QString text = QInputDialog::getText(this, DialogText(kStrTabNameCaption), DialogText(kStrTabNamePrompt),
                                               QLineEdit::Normal, QString::fromStdString(editor_.m_strTabName), &ok);
    if (ok) editor_.m_strTabName = text.toStdString();
  });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(tabName);
  bottom->addStretch(1);
  bottom->addWidget(OkCancel(this));
  layout->addLayout(bottom, 1, 0, 1, 4);
  FillFields();
  FillCodes();
}

CRiskRegisterUserFieldsDialog::~CRiskRegisterUserFieldsDialog() = default;

QPushButton* CRiskRegisterUserFieldsDialog::Button(int id) const {
  return findChild<QPushButton*>(QString("Button%1").arg(id));
}

void CRiskRegisterUserFieldsDialog::FillFields() {
  const int rows = editor_.FieldRowCount();
  fieldCells_->SetSize(rows, 2);
  fieldCells_->SetItemText(0, 0, LoadResString(kStrFieldNameHeading));
  fieldCells_->SetItemText(0, 1, LoadResString(kStrTypeHeading));
  for (int row = 1; row < rows; ++row) {
    const CUserField* field = editor_.FieldOfRow(row);
    fieldCells_->SetItemText(row, 0, field != nullptr ? field->Name : std::string());
    fieldCells_->SetItemText(row, 1, field != nullptr ? field->GetTypeText() : std::string());
    // The entry row's type waits for a name.
    fieldCells_->SetReadOnly(row, 1, field == nullptr);
  }
  fieldGrid_->ItemModel().Refresh();
}

void CRiskRegisterUserFieldsDialog::FillCodes() {
  const int rows = editor_.CodeRowCount();
  codeCells_->SetSize(rows, 1);
  codeCells_->SetItemText(0, 0, LoadResString(kStrCodeValuesHeading));
  for (int row = 1; row < rows; ++row) codeCells_->SetItemText(row, 0, editor_.CodeOfRow(row));
  codeGrid_->ItemModel().Refresh();
  for (int id : {122, 5, 6}) Button(id)->setEnabled(editor_.CodeButtonsEnabled());
}

void CRiskRegisterUserFieldsDialog::FieldButton(int (CRiskRegisterUserFieldsDlg::*step)(int)) {
  const GridCellPos focus = fieldCells_->FocusCell();
  const int row = (editor_.*step)(focus.row);
  FillFields();
  fieldCells_->SetFocusCell({row, focus.column < 0 ? 0 : focus.column});
  fieldGrid_->setCurrentIndex(fieldGrid_->model()->index(row, focus.column < 0 ? 0 : focus.column));
  FillCodes();
}

void CRiskRegisterUserFieldsDialog::CodeButton(int (CRiskRegisterUserFieldsDlg::*step)(int)) {
  const GridCellPos focus = codeCells_->FocusCell();
  const int row = (editor_.*step)(focus.row);
  FillCodes();
  codeCells_->SetFocusCell({row, 0});
  codeGrid_->setCurrentIndex(codeGrid_->model()->index(row, 0));
}

void CRiskRegisterUserFieldsDialog::accept() {
  editor_.OnOK();
  QDialog::accept();
}

// ---- Risk id ----

CRiskRegisterRiskIDDialog::CRiskRegisterRiskIDDialog(CRiskRegisterRiskID& editor, QWidget* parent)
    : QDialog(parent), editor_(editor) {
  setWindowTitle(QString::fromStdString(editor_.m_strCaption));
  setObjectName("RiskRegisterRiskID");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromStdString(editor_.m_strPrompt), this));
  edit_ = new QLineEdit(QString::fromStdString(editor_.m_strFormat), this);
  edit_->setObjectName("RiskIdFormat");
  layout->addWidget(edit_);
  layout->addWidget(OkCancel(this));
  connect(edit_, &QLineEdit::editingFinished, this, [this] {
    if (isVisible() && !edit_->hasFocus()) Parse();
  });
}

void CRiskRegisterRiskIDDialog::Parse() {
  editor_.m_strFormat = edit_->text().toStdString();
  if (editor_.ParseFormat()) edit_->setText(QString::fromStdString(editor_.m_strFormat));
}

void CRiskRegisterRiskIDDialog::accept() {
  editor_.m_strFormat = edit_->text().toStdString();
  editor_.OnOK();
  QDialog::accept();
}

}  // namespace quel
