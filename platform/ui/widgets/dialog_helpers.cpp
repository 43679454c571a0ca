/*
 * Gives dialogs their standard buttons, fits and places controls, and works on scroll bars and
 * tree items. The tree functions share one convention, an integer kept on the item, which
 * TreeItemData and SetTreeItemData read and write and which the copying and searching code relies
 * on. Copying builds the new branch completely before a move deletes the old one, so pointers into
 * a moved branch are dead afterwards and callers go on with the returned item.
 */
#include "platform/ui/widgets/dialog_helpers.h"

#include <utility>

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/ui/widgets/tab_window.h"
#include "platform/widgets/scroll_range.h"

namespace quel {

namespace {

QDialogButtonBox* AddOkCancelBox(QDialog& dialog, QBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout.addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

void AddOkCancelButtons(QDialog& dialog, QBoxLayout& layout) { AddOkCancelBox(dialog, layout); }

QPushButton* AddOkCancelHelpButtons(QDialog& dialog, QBoxLayout& layout, std::function<void()> help) {
  QDialogButtonBox* buttons = AddOkCancelBox(dialog, layout);
  // The help role emits neither accepted nor rejected, which is why the dialog stays open. It is
  // also the role by which PressDialogHelp finds the button for F1.
  QPushButton* helpButton = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  // The dialog is the context of the connection, so `help` is not called once the dialog is gone.
  // It must hold a callable function.
  QObject::connect(helpButton, &QPushButton::clicked, &dialog, std::move(help));
  return buttons->button(QDialogButtonBox::Ok);
}

CQuelTabWnd* CreateTabWndOverControl(QWidget& placeholder) {
  auto* tabs = new CQuelTabWnd(placeholder.parentWidget());
  tabs->setGeometry(placeholder.geometry());
  placeholder.hide();
  // A child added to a parent that is already visible stays hidden until it is shown.
  tabs->show();
  return tabs;
}

void FitControlToText(QWidget& control) {
  const QString text = control.property("text").toString() + QStringLiteral("  ");
  // The part of the width that the contents cannot use is added back to the text width: a control
  // 80 wide with 76 for its contents has a frame of 4, so a text of 50 pixels gives 54.
  const int frame = control.width() - control.contentsRect().width();
  control.resize(QFontMetrics(control.font()).horizontalAdvance(text) + frame, control.height());
}

void AlignLeftToControl(QWidget& control, const QWidget& neighbour) {
  QRect place = control.geometry();
  // Left plus width is the first pixel after the neighbour: left 10 and width 50 give 60, where
  // QRect::right() would give 59 and overlap by one.
  place.setLeft(neighbour.geometry().left() + neighbour.geometry().width());
  control.setGeometry(place);
}

void FillFontSizeCombo(QComboBox& combo) {
  for (int size : kFontSizes) combo.addItem(QString::number(size));
}

void SetScrollRangeMinThumb(QScrollBar& bar, int minimum, int maximum, int page) {
  // The longer side is taken as the track, so the same code serves horizontal and vertical bars.
  const int track = std::max(bar.width(), bar.height());
  const ScrollRange range = ScrollRangeMinThumb(track, minimum, maximum, page);
  // Qt's maximum is the last position of the thumb's start, not the end of
  // the range.
  bar.setRange(range.minimum, std::max(range.minimum, range.maximum - range.page));
  // For a range of 0 to 100 with a page of 20, Qt's maximum becomes 80 and the page step 20. A
  // page larger than the range leaves the maximum at the minimum, so the bar does not move.
  bar.setPageStep(range.page);
}

bool ClampToScrollRange(const QScrollBar& bar, int& position) {
  // Adding the page step to Qt's maximum undoes the subtraction in SetScrollRangeMinThumb: 80 + 20
  // gives the end 100 again.
  ClampToScrollRange(ScrollRange{bar.minimum(), bar.maximum() + bar.pageStep(), bar.pageStep()}, position);
  return true;
}

// An item whose data was never set reads as 0, so a search for 0 finds such items too.
std::int64_t TreeItemData(const QTreeWidgetItem& item) { return item.data(0, Qt::UserRole).toLongLong(); }

void SetTreeItemData(QTreeWidgetItem& item, std::int64_t data) {
  item.setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}

namespace {

bool IsAncestorOf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item) {
  // The walk starts at the item itself, so an item counts as its own ancestor.
  for (const QTreeWidgetItem* walk = item; walk != nullptr; walk = walk->parent()) {
    if (walk == ancestor) return true;
  }
  return false;
}

QTreeWidgetItem* CopyItem(QTreeWidget& tree, QTreeWidgetItem& item, QTreeWidgetItem& parent, bool copy,
                          const TreeDataCopy& copyData, QTreeWidgetItem* after) {
  auto* made = new QTreeWidgetItem;
  for (int column = 0; column < item.columnCount(); ++column) {
    made->setText(column, item.text(column));
    made->setIcon(column, item.icon(column));
    made->setCheckState(column, item.checkState(column));
  }
  made->setFlags(item.flags());
  std::int64_t data = TreeItemData(item);
  // `copyData` supplies the integer for each copied item, parents before children. A move keeps
  // the integers as they are.
  if (copy && copyData) data = copyData(tree, item, data);
  SetTreeItemData(*made, data);
  // An `after` that belongs to another parent is ignored and the item goes to the end; with
  // `after` at index 2 the new item gets index 3.
  const int index = after != nullptr && after->parent() == &parent ? parent.indexOfChild(after) + 1 : parent.childCount();
  parent.insertChild(index, made);
  for (int child = 0; child < item.childCount(); ++child) {
    CopyItem(tree, *item.child(child), *made, copy, copyData, nullptr);
  }
  return made;
}

}  // namespace

QTreeWidgetItem* CopyTreeBranch(QTreeWidget& tree, QTreeWidgetItem* item, QTreeWidgetItem* newParent, bool copy,
                                const TreeDataCopy& copyData, QTreeWidgetItem* after) {
  if (item == nullptr || newParent == nullptr) return nullptr;
  // An item already under this parent is returned before `after` is looked at, so this call does
  // not reorder siblings, and it makes no duplicate even when copying.
  if (item == newParent || item->parent() == newParent) return item;
  // Copying a branch into itself would never finish, because the walk would keep meeting its own
  // new items; moving it would delete the new items along with the old.
  if (IsAncestorOf(item, newParent)) return nullptr;
  QTreeWidgetItem* made = CopyItem(tree, *item, *newParent, copy, copyData, after);
  if (!copy) {
    // The new item carries the integer now, so code that still sees the old item while it is being
    // deleted reads 0.
    SetTreeItemData(*item, 0);
    delete item;
  }
  newParent->setExpanded(true);
  tree.setCurrentItem(made);
  return made;
}

namespace {

QTreeWidgetItem* FindBelow(QTreeWidgetItem& item, std::int64_t data) {
  // The item is tested before its children, so of several items with the same integer the first in
  // display order is found.
  if (TreeItemData(item) == data) return &item;
  for (int child = 0; child < item.childCount(); ++child) {
    if (QTreeWidgetItem* found = FindBelow(*item.child(child), data)) return found;
  }
  return nullptr;
}

}  // namespace

QTreeWidgetItem* FindTreeItemByData(QTreeWidget& tree, QTreeWidgetItem* first, std::int64_t data) {
  if (first == nullptr) first = tree.topLevelItem(0);
  if (first == nullptr) return nullptr;
  // Top-level items have no parent item, so the invisible root stands in for it. Siblings before
  // `first` are not searched.
  QTreeWidgetItem* parent = first->parent() != nullptr ? first->parent() : tree.invisibleRootItem();
  for (int sibling = parent->indexOfChild(first); sibling < parent->childCount(); ++sibling) {
    if (QTreeWidgetItem* found = FindBelow(*parent->child(sibling), data)) return found;
  }
  return nullptr;
}

void CollectTreeItems(QTreeWidget& tree, std::vector<QTreeWidgetItem*>& items, QTreeWidgetItem* item) {
  if (item == nullptr) {
    QTreeWidgetItem* root = tree.invisibleRootItem();
    for (int child = 0; child < root->childCount(); ++child) CollectTreeItems(tree, items, root->child(child));
    return;
  }
  // Items are appended to what the vector already holds, parents before their children.
  items.push_back(item);
  for (int child = 0; child < item->childCount(); ++child) CollectTreeItems(tree, items, item->child(child));
}

}  // namespace quel
