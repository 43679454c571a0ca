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

// Writes definition `index` (0 the first, below the heading): the shared
// mark when it is in the shared folder, and its name, editable where the
// list's edit triggers allow.
void SetDefinitionRow(QTableWidget& list, int index, const QIcon& sharedMark, bool shared, const std::string& name);

}  // namespace quel
