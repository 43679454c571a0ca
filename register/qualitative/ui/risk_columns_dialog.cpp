/*
 * Shows the chooser's column tree as check boxes and writes each tick straight into the chooser.
 * Tree items carry indices rather than pointers, and ItemOf turns these back into chooser items.
 * FillTree rebuilds the display from the chooser, at the start and after a load, while filling_
 * mutes the change signals that the filling raises. The name travels separately, on save and on
 * OK.
 */
#include "register/qualitative/ui/risk_columns_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "register/qualitative/risk_columns_chooser.h"

namespace quel {
namespace {

// The item's place as group and column index, so that a tree item finds its engine item.
constexpr int kGroupRole = Qt::UserRole;
// Holds -1 for a group itself, otherwise the column's place in its group.
constexpr int kChildRole = Qt::UserRole + 1;

}  // namespace

RiskColumnsDialog::RiskColumnsDialog(CRiskRegisterColumns& chooser, IDefinitionDialogs& definitions, QWidget* parent)
    : QDialog(parent), chooser_(chooser), definitions_(definitions) {
  setWindowTitle("Risk Register Columns");
  setObjectName("RiskRegisterColumns");
  resize(380, 480);
  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Name:", this));
  name_ = new QLineEdit(this);
  nameRow->addWidget(name_);
  layout->addLayout(nameRow);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  layout->addWidget(tree_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  save_ = buttons->addButton("Save...", QDialogButtonBox::ActionRole);
  load_ = buttons->addButton("Load...", QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    RiskColumnTreeItem* engine = ItemOf(item);
    if (filling_ || engine == nullptr) return;
    chooser_.SetChecked(*engine, item->checkState(0) == Qt::Checked);
    // Ticking a group can change its columns in the chooser, so their marks are copied back from
    // there. The flag keeps a copied mark from coming in here as a new click. A column has no
    // children and copies nothing.
    filling_ = true;
    for (int child = 0; child < item->childCount(); ++child)
      item->child(child)->setCheckState(0, engine->children[static_cast<std::size_t>(child)].checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    // The typed name is taken first, since OnSave gets the chooser's set and not the edit box.
    chooser_.m_Columns.SetName = name_->text().toStdString();
    chooser_.OnSave(definitions_);
  });
  connect(load_, &QPushButton::clicked, this, [this] {
    chooser_.OnLoad(definitions_);
    FillTree();
  });
  FillTree();
}

// Group 1 with child 2 gives the third column of the second group, and with child -1 the group
// itself. Indices outside the chooser's tree give null. The pointer leads into the chooser's
// vectors, so it is looked up for each signal and not kept.
RiskColumnTreeItem* RiskColumnsDialog::ItemOf(QTreeWidgetItem* item) const {
  if (item == nullptr) return nullptr;
  std::vector<RiskColumnTreeItem>& tree = chooser_.Tree();
  const int group = item->data(0, kGroupRole).toInt();
  const int child = item->data(0, kChildRole).toInt();
  if (group < 0 || group >= static_cast<int>(tree.size())) return nullptr;
  RiskColumnTreeItem& top = tree[static_cast<std::size_t>(group)];
  if (child < 0) return &top;
  return child < static_cast<int>(top.children.size()) ? &top.children[static_cast<std::size_t>(child)] : nullptr;
}

void RiskColumnsDialog::FillTree() {
  filling_ = true;
  tree_->clear();
  name_->setText(QString::fromStdString(chooser_.m_Columns.SetName));
  const std::vector<RiskColumnTreeItem>& tree = chooser_.Tree();
  for (std::size_t group = 0; group < tree.size(); ++group) {
    auto* top = new QTreeWidgetItem(tree_, {QString::fromStdString(tree[group].text)});
    top->setData(0, kGroupRole, static_cast<int>(group));
    top->setData(0, kChildRole, -1);
    top->setCheckState(0, tree[group].checked ? Qt::Checked : Qt::Unchecked);
    for (std::size_t child = 0; child < tree[group].children.size(); ++child) {
      const RiskColumnTreeItem& column = tree[group].children[child];
      auto* item = new QTreeWidgetItem(top, {QString::fromStdString(column.text)});
      item->setData(0, kGroupRole, static_cast<int>(group));
      item->setData(0, kChildRole, static_cast<int>(child));
      item->setCheckState(0, column.checked ? Qt::Checked : Qt::Unchecked);
    }
    top->setExpanded(true);
  }
  filling_ = false;
}

// The ticks are in the chooser already; the name is the one value still to be taken before the
// dialog closes.
void RiskColumnsDialog::accept() {
  chooser_.m_Columns.SetName = name_->text().toStdString();
  QDialog::accept();
}

}  // namespace quel
