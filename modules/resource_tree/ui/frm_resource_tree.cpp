/*
 * Copies a finished ResourceTreeModel into a QTreeWidget and shows it in a modal dialog. The
 * constructor makes the root item by hand, then AddTreeChildren walks the model depth first and
 * adds one item per node. The form is read only while the dialog is being built.
 */
#include "modules/resource_tree/ui/frm_resource_tree.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "modules/resource_tree/resource_tree_form.h"

namespace quel::restree {
namespace {

// The three pictures: plain (root, basic resources, constant amounts), a
// distribution and an escalation.
QIcon NodeIcon(const QStyle& style, NodePicture picture) {
  // There is no default label, so a compiler can warn when a new picture lacks a case. Plain falls
  // through to the file icon.
  switch (picture) {
    case NodePicture::Distribution:
      return style.standardIcon(QStyle::SP_FileDialogInfoView);
    case NodePicture::Escalated:
      return style.standardIcon(QStyle::SP_ArrowUp);
    case NodePicture::Plain:
      break;
  }
  return style.standardIcon(QStyle::SP_FileIcon);
}

// Each new item is owned by its parent item. The recursion ends at nodes without children, so it
// goes as deep as the model does.
void AddTreeChildren(const QStyle& style, const ResourceTreeNode& node, QTreeWidgetItem& item) {
  for (const ResourceTreeNode& child : node.children) {
    auto* childItem = new QTreeWidgetItem(&item, QStringList{QString::fromStdString(child.text)});
    childItem->setIcon(0, NodeIcon(style, child.picture));
    // Keeps the picture's number beside the icon, e.g. 3 for Escalated, because an icon cannot be
    // compared.
    childItem->setData(0, Qt::UserRole, static_cast<int>(child.picture));
    AddTreeChildren(style, child, *childItem);
  }
}

}  // namespace

frmResourceTree::frmResourceTree(const ResourceTreeForm& form, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget), cmdClose_(new QPushButton(QStringLiteral("Close"))) {
  setWindowTitle(QString::fromUtf8(kResourceTreeTitle));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  resize(480, 420);
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  const ResourceTreeModel& model = form.Model();
  auto* root = new QTreeWidgetItem(tree_, QStringList{QString::fromStdString(model.root.text)});
  root->setIcon(0, NodeIcon(*style(), NodePicture::Plain));
  root->setData(0, Qt::UserRole, static_cast<int>(NodePicture::Plain));
  AddTreeChildren(*style(), model.root, *root);
  root->setExpanded(model.rootExpanded);
  // The tree and the button are created without a parent; adding them to this layout makes the
  // dialog their owner.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdClose_);
  layout->addLayout(buttons);
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowResourceTree(const ResourceTreeForm& form, QWidget* parent) {
  frmResourceTree dialog(form, parent);
  dialog.exec();
}

}  // namespace quel::restree
