#include "exchange/enterprise/dialogs/ui/mapping_control_widgets.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include "exchange/enterprise/dialogs/mapping_controls.h"

namespace quel::enterprise {

MappingComboBox::MappingComboBox(QWidget* parent) : QComboBox(parent) {}

void MappingComboBox::Show(const MappingBox& box) {
  clear();
  for (const MappingItem& item : box.Items()) addItem(QString::fromStdString(item.title));
  setCurrentIndex(box.Selected());
  setEnabled(box.enabled);
}

void MappingComboBox::Take(MappingBox& box) const { box.Select(currentIndex()); }

void MappingComboBox::showPopup() {
  std::vector<std::string> titles;
  for (int i = 0; i < count(); ++i) titles.push_back(itemText(i).toStdString());
  const QFontMetrics metrics(font());
  const int width = DroppedWidthToFit(
      titles, [&metrics](std::string_view text) { return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))); },
      style()->pixelMetric(QStyle::PM_ScrollBarExtent), this->width());
  view()->setMinimumWidth(width);
  QComboBox::showPopup();
}

ItemListWidget::ItemListWidget(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void ItemListWidget::Show(const ItemList& list) {
  clear();
  for (const ListItem& entry : list.Items()) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.text), this);
    item->setData(Qt::UserRole, entry.number);
    item->setSelected(entry.selected);
  }
}

void ItemListWidget::Take(ItemList& list) const {
  for (std::size_t i = 0; i < list.Items().size() && static_cast<int>(i) < count(); ++i)
    list.Items()[i].selected = item(static_cast<int>(i))->isSelected();
}

}  // namespace quel::enterprise
