#pragma once
// The Qt picture of a SelectionTree: one widget item per model item, the
// check state as the item's icon. A click on an item's label or icon
// toggles it in the model (the expand button does not) and the widget then
// says so through a queued signal, also for a click on empty space.
#include <QTreeWidget>

#include <map>

#include "exchange/enterprise/dialogs/selection_tree.h"

namespace quel::enterprise {

class SelectionTreeWidget final : public QTreeWidget {
  Q_OBJECT
 public:
  SelectionTreeWidget(SelectionTree& tree, QWidget* parent = nullptr);

  // Rebuilds the items of the model's item (kRoot: the whole tree).
  void Rebuild(SelectionTree::Item item = SelectionTree::kRoot);
  // Every item's icon from the model's states.
  void RefreshIcons();
  QTreeWidgetItem* WidgetItem(SelectionTree::Item item) const;
  SelectionTree::Item ModelItem(const QTreeWidgetItem* item) const;

 signals:
  void Clicked();
  void ModelItemExpanded(int item);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void AddChildren(SelectionTree::Item item, QTreeWidgetItem* parent);

  SelectionTree& tree_;
  std::map<SelectionTree::Item, QTreeWidgetItem*> items_;
};

}  // namespace quel::enterprise
