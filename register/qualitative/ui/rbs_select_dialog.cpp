/*
 * Fills a tree from the selection engine's nodes and passes the GUID of each newly current item
 * back to it, so the chosen GUID is ready when the dialog closes.
 */
#include "register/qualitative/ui/rbs_select_dialog.h"

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quel {
namespace {

constexpr int kGuidRole = Qt::UserRole;

// A null parent puts the nodes at the top of the tree; the recursion then passes each item as the
// parent of its children.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<RbsTreeNode>& nodes, const std::string& select) {
  for (const RbsTreeNode& node : nodes) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, QString::fromStdString(node.name));
    item->setData(0, kGuidRole, QString::fromStdString(node.guid));
    AddNodes(item, tree, node.children, select);
    if (!node.children.empty()) item->setExpanded(true);
    if (node.guid == select) tree->setCurrentItem(item);
  }
}

}  // namespace

RbsSelectDialog::RbsSelectDialog(const CRiskRegisterDlg& owner, const std::string& guid, QWidget* parent)
    : QDialog(parent), select_(owner, guid) {
  setWindowTitle("Select Risk Breakdown");
  setObjectName("RbsSelect");
  resize(440, 360);
  auto* layout = new QVBoxLayout(this);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  layout->addWidget(tree_);
  // Filled before the signals are connected, so making the initial entry current here is not
  // reported as a new selection.
  AddNodes(nullptr, tree_, select_.Tree(), select_.InitialSelection());
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) select_.OnSelectionChanged(item->data(0, kGuidRole).toString().toStdString());
  });
  // The double-clicked entry is reported again before accept, so the result holds even if it was
  // current already.
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) select_.OnSelectionChanged(item->data(0, kGuidRole).toString().toStdString());
    accept();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  tree_->setFocus();
}

}  // namespace quel
