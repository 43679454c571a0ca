/*
 * Provides the two lists from which the user picks a task or a resource. Each item carries its
 * number as user data, and a change of the current item hands that number to the `picked`
 * callback. Selections made by the program block the list's signals, so they do not come back as
 * picks.
 */
#include "outputs/distribution_graph/ui/item_picker_pages.h"

#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "outputs/distribution_graph/resource_picker_items.h"

namespace quel {
namespace {

// The zero margins let the list fill the whole page.
void FillPage(QWidget& page, QWidget& child) {
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&child);
}

}  // namespace

TaskPickerPage::TaskPickerPage(const PlanRecords& records, ItemPicked picked, QWidget* parent)
    : QWidget(parent), records_(records), list_(new QListWidget(this)) {
  FillPage(*this, *list_);
  auto* plan = new QListWidgetItem(QString::fromStdString(LoadResString(kStrEntirePlan)), list_);
  // -1 stands for the entire plan; the tasks below carry their index in the records, so row 1
  // holds index 0.
  plan->setData(Qt::UserRole, -1);
  for (int index = 0; index < records.GetTaskCount(); ++index) {
    const CTask& task = *records.GetTask(index);
    auto* item = new QListWidgetItem(QString::fromStdString(task.ID + " - " + task.Description), list_);
    item->setData(Qt::UserRole, index);
  }
  // Connected after the list is filled, so building it reports no pick. The list is filled only
  // here and does not follow later changes to the records.
  connect(list_, &QListWidget::currentItemChanged, this, [picked](QListWidgetItem* item, QListWidgetItem*) {
    if (item != nullptr) picked(item->data(Qt::UserRole).toInt());
  });
}

void TaskPickerPage::SelectTask(std::string_view taskId) {
  // An empty id keeps -1 and so selects the entire plan's row.
  int index = -1;
  if (!taskId.empty()) records_.FindTaskIndexById(taskId, index);
  const QSignalBlocker blocker(list_);
  for (int row = 0; row < list_->count(); ++row)
    if (list_->item(row)->data(Qt::UserRole).toInt() == index) list_->setCurrentRow(row);
}

// Starts empty; Fill must run before SelectResource can find anything.
ResourcePickerPage::ResourcePickerPage(const PlanRecords& records, ItemPicked picked, QWidget* parent)
    : QWidget(parent), records_(records), tree_(new QTreeWidget(this)) {
  FillPage(*this, *tree_);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [picked](QTreeWidgetItem* item, QTreeWidgetItem*) {
    // The item is null when nothing is current any more, which is not reported as a pick.
    if (item != nullptr) picked(item->data(0, Qt::UserRole).toInt());
  });
}

// Rebuilds the tree from the records without reporting a pick. The former selection goes with the
// old items, so a caller that wants one must call SelectResource afterwards.
void ResourcePickerPage::Fill() {
  const QSignalBlocker blocker(tree_);
  tree_->clear();
  for (const ResourcePickerItem& entry : ResourcePickerItems(records_)) {
    auto* item = new QTreeWidgetItem(tree_, QStringList{QString::fromStdString(entry.text)});
    item->setData(0, Qt::UserRole, entry.resource);
  }
}

// Searches by the stored resource number, not by row. A number that no item carries leaves the
// current item unchanged.
void ResourcePickerPage::SelectResource(int resource) {
  const QSignalBlocker blocker(tree_);
  for (int row = 0; row < tree_->topLevelItemCount(); ++row)
    if (tree_->topLevelItem(row)->data(0, Qt::UserRole).toInt() == resource)
      tree_->setCurrentItem(tree_->topLevelItem(row));
}

}  // namespace quel
