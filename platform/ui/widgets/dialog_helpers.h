#pragma once
// Helpers shared by dialogs: OK and Cancel buttons, tab windows over a placeholder, stacked pages,
// sizing controls to their text, font-size lists, scroll ranges with a
// grabbable thumb, and copying, moving and finding tree items.
#include <cstdint>
#include <functional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quel {

class CQuelTabWnd;

// The program's tab window laid exactly over the placeholder (which it
// hides).
CQuelTabWnd* CreateTabWndOverControl(QWidget& placeholder);

// OK and Cancel at the end of the layout, accepting and rejecting the
// dialog (its own accept and reject when it overrides them).
void AddOkCancelButtons(QDialog& dialog, QBoxLayout& layout);
// The same with a Help button, which calls `help` and leaves the dialog open;
// gives the OK button.
QPushButton* AddOkCancelHelpButtons(QDialog& dialog, QBoxLayout& layout, std::function<void()> help);

// Resizes the control so it holds its text plus two blanks; height and
// position kept.
void FitControlToText(QWidget& control);
// Moves the control's left edge to the neighbour's right edge, keeping its
// top, right and bottom.
void AlignLeftToControl(QWidget& control, const QWidget& neighbour);
void FillFontSizeCombo(QComboBox& combo);

// Sets the range and page so the thumb stays at least 25 pixels long.
void SetScrollRangeMinThumb(QScrollBar& bar, int minimum, int maximum, int page);
bool ClampToScrollRange(const QScrollBar& bar, int& position);

// Item data of tree items is the integer kept in column 0 under Qt::UserRole.
std::int64_t TreeItemData(const QTreeWidgetItem& item);
void SetTreeItemData(QTreeWidgetItem& item, std::int64_t data);

using TreeDataCopy = std::function<std::int64_t(QTreeWidget&, QTreeWidgetItem&, std::int64_t)>;
// Copies or moves the item with all its children under `newParent` (null:
// the top level is not a parent here, so null gives null) after `after`
// (null: at the end). The item itself when it already is there; null when
// the new parent lies below the item. The new parent is expanded and the new
// item selected.
QTreeWidgetItem* CopyTreeBranch(QTreeWidget& tree, QTreeWidgetItem* item, QTreeWidgetItem* newParent, bool copy,
                                const TreeDataCopy& copyData = {}, QTreeWidgetItem* after = nullptr);
// Depth first from `first` (null: the first top-level item) over it, its
// following siblings and their descendants.
QTreeWidgetItem* FindTreeItemByData(QTreeWidget& tree, QTreeWidgetItem* first, std::int64_t data);
// The item (all top-level items when null) and all its descendants, depth first.
void CollectTreeItems(QTreeWidget& tree, std::vector<QTreeWidgetItem*>& items, QTreeWidgetItem* item);

}  // namespace quel
