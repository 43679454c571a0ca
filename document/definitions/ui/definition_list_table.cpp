#include "document/definitions/ui/definition_list_table.h"

#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTableWidget>

namespace quel {

namespace {

constexpr int kMarkColumnWidth = 24;
constexpr int kMinimumWidth = 320;

}  // namespace

QTableWidget* MakeDefinitionListTable(QWidget* parent, QAbstractItemView::EditTriggers editTriggers, int minimumHeight) {
  auto* list = new QTableWidget(1, 2, parent);
  list->horizontalHeader()->hide();
  list->verticalHeader()->hide();
  list->setEditTriggers(editTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setColumnWidth(0, kMarkColumnWidth);
  list->horizontalHeader()->setStretchLastSection(true);
  list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list->setSpan(0, 0, 1, 2);
  list->setMinimumSize(kMinimumWidth, minimumHeight);
  return list;
}

QIcon StartDefinitionRows(QTableWidget& list, int rows, const std::string& heading) {
  list.clearSelection();
  list.setRowCount(1 + rows);
  auto* item = new QTableWidgetItem(QString::fromStdString(heading));
  item->setFlags(Qt::ItemIsEnabled);
  list.setItem(0, 0, item);
  return list.style()->standardIcon(QStyle::SP_DriveNetIcon);
}

void SetDefinitionRow(QTableWidget& list, int index, const QIcon& sharedMark, bool shared, const std::string& name) {
  auto* mark = new QTableWidgetItem;
  mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (shared) mark->setIcon(sharedMark);
  list.setItem(index + 1, 0, mark);
  auto* text = new QTableWidgetItem(QString::fromStdString(name));
  text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  list.setItem(index + 1, 1, text);
}

}  // namespace quel
