#include "exchange/enterprise/dialogs/ui/selection_tree_widget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <array>

namespace quel::enterprise {
namespace {

constexpr int kItemRole = Qt::UserRole + 1;

// The check pictures of the seven states (0: none).
QIcon StateIcon(int state) {
  static const std::array<QIcon, 7> icons = [] {
    std::array<QIcon, 7> made;
    for (int s = 1; s <= 6; ++s) {
      QPixmap picture(16, 16);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      if (s == kTreeNodeNoBox) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        painter.drawLine(2, 8, 14, 8);
      } else {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(2, 2, 11, 11);
        const bool tick = s == kTreeNodeSome || s == kTreeNodeAll || s == kTreeProjectTicked;
        if (tick) {
          painter.setPen(QPen(s == kTreeNodeSome ? Qt::gray : (s == kTreeNodeAll ? Qt::darkGreen : Qt::black), 2));
          painter.drawLine(4, 8, 7, 11);
          painter.drawLine(7, 11, 12, 4);
        }
      }
      made[static_cast<std::size_t>(s)] = QIcon(picture);
    }
    return made;
  }();
  return state >= 1 && state <= 6 ? icons[static_cast<std::size_t>(state)] : QIcon();
}

}  // namespace

SelectionTreeWidget::SelectionTreeWidget(SelectionTree& tree, QWidget* parent) : QTreeWidget(parent), tree_(tree) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    const SelectionTree::Item model = ModelItem(item);
    if (model != SelectionTree::kRoot) emit ModelItemExpanded(model);
  });
}

QTreeWidgetItem* SelectionTreeWidget::WidgetItem(SelectionTree::Item item) const {
  const auto found = items_.find(item);
  return found == items_.end() ? nullptr : found->second;
}

SelectionTree::Item SelectionTreeWidget::ModelItem(const QTreeWidgetItem* item) const {
  return item == nullptr ? SelectionTree::kRoot : item->data(0, kItemRole).toInt();
}

void SelectionTreeWidget::AddChildren(SelectionTree::Item item, QTreeWidgetItem* parent) {
  for (SelectionTree::Item child : tree_.Children(item)) {
    auto* widgetItem = new QTreeWidgetItem({QString::fromStdString(tree_.Text(child))});
    widgetItem->setData(0, kItemRole, child);
    widgetItem->setIcon(0, StateIcon(tree_.State(child)));
    if (parent != nullptr)
      parent->addChild(widgetItem);
    else
      addTopLevelItem(widgetItem);
    items_[child] = widgetItem;
    AddChildren(child, widgetItem);
  }
}

void SelectionTreeWidget::Rebuild(SelectionTree::Item item) {
  const QSignalBlocker quiet(this);
  if (item == SelectionTree::kRoot) {
    clear();
    items_.clear();
    AddChildren(SelectionTree::kRoot, nullptr);
    return;
  }
  QTreeWidgetItem* widgetItem = WidgetItem(item);
  if (widgetItem == nullptr) return;
  for (QTreeWidgetItem* child : widgetItem->takeChildren()) delete child;
  for (auto it = items_.begin(); it != items_.end();) it = tree_.IsAlive(it->first) ? std::next(it) : items_.erase(it);
  AddChildren(item, widgetItem);
  widgetItem->setExpanded(true);
}

void SelectionTreeWidget::RefreshIcons() {
  for (const auto& [item, widgetItem] : items_)
    if (tree_.IsAlive(item)) widgetItem->setIcon(0, StateIcon(tree_.State(item)));
}

void SelectionTreeWidget::mousePressEvent(QMouseEvent* event) {
  QTreeWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // Only a press on the item itself (label or icon), not on the expand button.
    if (item != nullptr && visualItemRect(item).contains(event->position().toPoint())) {
      tree_.Click(ModelItem(item));
      RefreshIcons();
    }
  }
  QTimer::singleShot(0, this, [this] { emit Clicked(); });
}

}  // namespace quel::enterprise
