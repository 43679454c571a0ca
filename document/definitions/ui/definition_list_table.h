#pragma once
// The list the definition dialogs share: a heading row across both columns,
// then one row per definition with a shared-folder mark and its name.
#include <QAbstractItemView>
#include <string>

class QIcon;
class QTableWidget;
class QWidget;

namespace quel {

// A two-column list without headers, one row selectable at a time.
QTableWidget* MakeDefinitionListTable(QWidget* parent, QAbstractItemView::EditTriggers editTriggers, int minimumHeight);

// Sizes the list for `rows` definitions and writes the heading row; gives
// the mark shown beside definitions of the shared folder.
QIcon StartDefinitionRows(QTableWidget& list, int rows, const std::string& heading);

}  // namespace quel
